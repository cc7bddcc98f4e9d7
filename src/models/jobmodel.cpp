/*
 * Holds the input and result texts of one job and signals each change to whoever listens. An edit
 * goes through setInput, which first drops the flag that says the results are current. calculate
 * hands the input texts to Calculate, whose callback passes each result on to setResult, and only
 * then settles the flag. Input texts are kept between sessions through QSettings, so the
 * application's identity must be set before restoreInputs or keepInputs runs. JobModels owns one
 * model for each job that Calculators() gives.
 */
#include "jobmodel.h"

#include "report.h"
#include "table.h"

#include <QSettings>

#include <algorithm>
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

// The view need not end in a zero, so its length goes along with the pointer.
QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

bool IsChoiceOf(const InputField& field, const QString& text)
{
    return std::find(field.choices.begin(), field.choices.end(), text.toStdU16String()) != field.choices.end();
}

} // namespace

// The job is held by reference and must outlive the model. The text lists and values_ get their
// sizes here and keep them, so an index into results_ fits values_ too.
JobModel::JobModel(const Calculator& job, QObject* parent)
    : QObject(parent)
    , job_(job)
    , values_(job.outputs.size(), None)
{
    for (std::size_t i = 0; i < job.inputs.size(); ++i)
        inputs_ << QString();
    for (std::size_t i = 0; i < job.outputs.size(); ++i)
        results_ << QString();
}

QString JobModel::name() const { return QString::fromLatin1(job_.name.data(), qsizetype(job_.name.size())); }

QStringList JobModel::example() const
{
    QStringList texts;
    for (const std::u16string_view text : job_.example)
        texts << Q(text);
    return texts;
}

void JobModel::setInput(qsizetype index, const QString& text)
{
    // An edit that gives back the same text is still an edit: the results
    // were made before it.
    inputs_[index] = text;
    // The text is already stored at this point, so a slot on resultsCurrentChanged that reads the
    // inputs sees the new one.
    setResultsCurrent(false);
    emit inputChanged(index);
}

void JobModel::setResult(qsizetype index, const QString& text, double value)
{
    double& held = values_.at(std::size_t(index));
    // NaN never equals itself, so two NaNs are matched by hand; otherwise clearing an already
    // empty result would signal a change each time.
    const bool sameValue = held == value || (std::isnan(held) && std::isnan(value));
    if (results_.at(index) == text && sameValue)
        return;
    held = value;
    results_[index] = text;
    emit resultChanged(index);
}

void JobModel::setResultsCurrent(bool current)
{
    if (current_ == current)
        return;
    current_ = current;
    emit resultsCurrentChanged(current);
}

Outcome JobModel::calculate(char16_t decimalSeparator, MathLib& math)
{
    // Counts the results and is also the index of the next one. With three outputs, a calculation
    // that stops after two leaves 2, and the set is stale; one that stops before the first leaves
    // 0, and the old results keep their flag.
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

void JobModel::clear()
{
    for (qsizetype i = 0; i < inputs_.size(); ++i)
        setInput(i, QString());
    for (qsizetype i = 0; i < results_.size(); ++i)
        setResult(i, QString(), None);
    // The edits above have already done this unless the job has no inputs.
    setResultsCurrent(false);
}

std::vector<std::u16string> JobModel::inputTexts() const { return Texts(inputs_); }

std::vector<std::u16string> JobModel::resultTexts() const { return Texts(results_); }

QStringList JobModel::reportLines() const
{
    QStringList lines;
    for (const std::u16string& line : ReportLines(job_, inputTexts(), resultTexts()))
        lines << QString::fromStdU16String(line);
    return lines;
}

// The slash makes the name a key inside the group, so each job name has its own list.
QString JobModel::keptKey() const { return QLatin1StringView(InputsGroup) + u'/' + name(); }

void JobModel::restoreInputs()
{
    const QStringList fallback = example();
    // Nothing kept gives an empty list, which the loop below leaves alone because it starts only
    // above zero; the example then replaces it.
    QStringList texts = QSettings().value(keptKey()).toStringList();
    // Kept before inputs with a default were added at the end: those take their defaults.
    for (qsizetype i = texts.size(); i > 0 && i < inputs_.size() && !job_.inputs[std::size_t(i)].byDefault.empty(); ++i)
        texts << QString::fromStdU16String(std::u16string(job_.inputs[std::size_t(i)].byDefault));
    // Kept by a program with other inputs for this job: not these.
    if (texts.size() != inputs_.size())
        texts = fallback;
    for (qsizetype i = 0; i < inputs_.size(); ++i) {
        const InputField& field = job_.inputs[std::size_t(i)];
        QString text = texts.value(i);
        // An empty list of choices means free text, which is taken as it was kept.
        if (!field.choices.empty() && !IsChoiceOf(field, text))
            text = fallback.value(i);
        setInput(i, text);
    }
}

void JobModel::keepInputs() const
{
    QSettings settings;
    settings.setValue(keptKey(), inputs_);
}

// ---------------------------------------------------------------------------

JobModels::JobModels(QObject* parent)
    : QObject(parent)
{
    for (const Calculator& job : Calculators())
        models_.push_back(std::make_unique<JobModel>(job));
}

JobModels::~JobModels() = default;

JobModel* JobModels::find(std::string_view name) const
{
    for (const auto& model : models_) {
        if (model->job().name == name)
            return model.get();
    }
    return nullptr;
}
