#pragma once

#include "calculate.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace mokusan {
struct Calculator;
class MathLib;
}

// What one tab holds, apart from any widget: its input texts, its result
// texts with the values they were formatted from, and whether those results
// belong to the current input texts. Every view of the tab (the window's
// fields, its pictures, the template commands) binds to it.
class TabModel : public QObject {
    Q_OBJECT

public:
    explicit TabModel(const mokusan::Calculator& job, QObject* parent = nullptr);

    [[nodiscard]] const mokusan::Calculator& job() const { return job_; }

    [[nodiscard]] const QStringList& inputs() const { return inputs_; }
    [[nodiscard]] const QStringList& results() const { return results_; }
    // The value a result text was formatted from; NaN where no result was written.
    [[nodiscard]] double resultValue(qsizetype index) const { return values_.at(std::size_t(index)); }
    [[nodiscard]] bool resultsCurrent() const { return current_; }

    // Any edit, even one that gives back the same text, makes the results
    // stale before anyone hears of the text.
    void setInput(qsizetype index, const QString& text);

    // A result text and the value it stands for (NaN for none), as the
    // Calculate command or a view writes it; whether the results are current
    // is left as it was.
    void setResult(qsizetype index, const QString& text, double value);

    // The Calculate command on the input texts: each result is set as it is
    // written; a complete set is current, a partial one is not.
    mokusan::Outcome calculate(char16_t decimalSeparator, mokusan::MathLib& math);

    // All Clear: every text empty, no results.
    void clear();

    [[nodiscard]] std::vector<std::u16string> inputTexts() const;
    [[nodiscard]] std::vector<std::u16string> resultTexts() const;
    // The report, line by line, as Copy and the template pages write it.
    [[nodiscard]] QStringList reportLines() const;

signals:
    void inputChanged(qsizetype index);
    void resultChanged(qsizetype index);
    void resultsCurrentChanged(bool current);

private:
    void setResultsCurrent(bool current);

    const mokusan::Calculator& job_;
    QStringList inputs_;
    QStringList results_;
    std::vector<double> values_;
    bool current_ = false;
};
