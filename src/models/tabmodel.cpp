/*
 * Holds the texts and values of one tab and announces changes by signals, without keeping anything
 * between sessions. Inputs arrive through setInput, which marks the results stale; calculate sends
 * them to Calculate and stores what comes back through setResult. The flag for current results is
 * changed only in setResultsCurrent, which signals only when it really turns.
 */
#include "tabmodel.h"

#include "table.h"
#include "report.h"
#include "table.h"

#include <cmath>
#include <limits>

using namespace mokusan;

namespace {

std::vector<std::u16string> Texts(const QStringList& list)
{
    std::vector<std::u16string> texts;
    texts.reserve(std::size_t(list.size()));
    for (const QString& text : list)
        texts.push_back(text.toStdU16String());
    return texts;
}

constexpr double None = std::numeric_limits<double>::quiet_NaN();

} // namespace

// The job is kept as a reference, so it has to live longer than the model. Every value starts as
// NaN beside an empty text, the same state clear goes back to.
TabModel::TabModel(const Calculator& job, QObject* parent)
    : QObject(parent)
    , job_(job)
    , values_(job.outputs.size(), None)
{
    for (std::size_t i = 0; i < job.inputs.size(); ++i)
        inputs_ << QString();
    for (std::size_t i = 0; i < job.outputs.size(); ++i)
        results_ << QString();
}

void TabModel::setInput(qsizetype index, const QString& text)
{
    // An edit that gives back the same text is still an edit: the results
    // were made before it.
    inputs_[index] = text;
    setResultsCurrent(false);
    emit inputChanged(index);
}

void TabModel::setResult(qsizetype index, const QString& text, double value)
{
    // at() checks the index before anything is changed, so a result beyond the job's outputs
    // throws and leaves the model as it was.
    double& held = values_.at(std::size_t(index));
    const bool sameValue = held == value || (std::isnan(held) && std::isnan(value));
    if (results_.at(index) == text && sameValue)
        return;
    // Value and text are both stored before the signal, so a slot reads a matching pair.
    held = value;
    results_[index] = text;
    emit resultChanged(index);
}

void TabModel::setResultsCurrent(bool current)
{
    if (current_ == current)
        return;
    current_ = current;
    emit resultsCurrentChanged(current);
}

Outcome TabModel::calculate(char16_t decimalSeparator, MathLib& math)
{
    // If Calculate reports no result, this stays 0 and neither branch below touches the flag of a
    // job with outputs.
    qsizetype written = 0;
    Outcome outcome = Calculate(job_, inputTexts(), decimalSeparator, math,
                                [&](const std::u16string& text, double value) {
                                    setResult(written++, QString::fromStdU16String(text), value);
                                });
    // New results beside old ones belong to no inputs at all.
    if (written == results_.size())
        setResultsCurrent(true);
    else if (written > 0)
        setResultsCurrent(false);
    return outcome;
}

// Inputs go first, so the results are marked stale before their texts disappear.
void TabModel::clear()
{
    for (qsizetype i = 0; i < inputs_.size(); ++i)
        setInput(i, QString());
    for (qsizetype i = 0; i < results_.size(); ++i)
        setResult(i, QString(), None);
    setResultsCurrent(false);
}

std::vector<std::u16string> TabModel::inputTexts() const { return Texts(inputs_); }

std::vector<std::u16string> TabModel::resultTexts() const { return Texts(results_); }

QStringList TabModel::reportLines() const
{
    QStringList lines;
    for (const std::u16string& line : ReportLines(job_, inputTexts(), resultTexts()))
        lines << QString::fromStdU16String(line);
    return lines;
}
