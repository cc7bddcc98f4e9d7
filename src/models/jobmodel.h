#pragma once

#include "calculate.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan {
struct Calculator;
class MathLib;
}

// What one job holds, apart from any widget: its input texts, its result
// texts with the values they were formatted from, and whether those results
// belong to the current input texts. Every view of the job (the window's
// fields and pictures, the template commands, the workbench's page) binds to
// it, and no view reads another's widgets.
class JobModel : public QObject {
    Q_OBJECT

public:
    explicit JobModel(const mokusan::Calculator& job, QObject* parent = nullptr);

    [[nodiscard]] const mokusan::Calculator& job() const { return job_; }
    [[nodiscard]] QString name() const;

    [[nodiscard]] const QStringList& inputs() const { return inputs_; }
    [[nodiscard]] const QStringList& results() const { return results_; }
    // The value a result text was formatted from; NaN where no result was written.
    [[nodiscard]] double resultValue(qsizetype index) const { return values_.at(std::size_t(index)); }
    [[nodiscard]] bool resultsCurrent() const { return current_; }
    // The input texts a new user sees first ('.' as the separator).
    [[nodiscard]] QStringList example() const;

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
    // The same with an empty optional input's default in its place: what the
    // calculation reads, and what pictures, sheets and reports show.
    [[nodiscard]] std::vector<std::u16string> heldTexts() const;
    [[nodiscard]] std::vector<std::u16string> resultTexts() const;
    // The report, line by line, as Copy and the template pages write it.
    [[nodiscard]] QStringList reportLines() const;

    // The settings group input texts are kept under between sessions, by the job's name.
    static constexpr const char* InputsGroup = "Workbench/inputs";
    // Puts back the input texts kept last time, else the example's; a choice
    // kept by a name it no longer has takes the example's. Inputs added since
    // at the end with defaults take them. Each input set is heard as an edit.
    void restoreInputs();
    // Keeps the input texts for the next session.
    void keepInputs() const;

signals:
    void inputChanged(qsizetype index);
    void resultChanged(qsizetype index);
    void resultsCurrentChanged(bool current);

private:
    void setResultsCurrent(bool current);
    [[nodiscard]] QString keptKey() const;

    const mokusan::Calculator& job_;
    QStringList inputs_;
    QStringList results_;
    std::vector<double> values_;
    bool current_ = false;
};

// A model per job of the table, in the table's order: the window's tabs, then
// the whole pieces. Made once by the main window; every view borrows them.
class JobModels : public QObject {
    Q_OBJECT

public:
    explicit JobModels(QObject* parent = nullptr);
    ~JobModels() override;

    [[nodiscard]] qsizetype size() const { return qsizetype(models_.size()); }
    [[nodiscard]] JobModel& at(qsizetype index) const { return *models_.at(std::size_t(index)); }
    // The model of the job of that command-line name, or nullptr.
    [[nodiscard]] JobModel* find(std::string_view name) const;

private:
    std::vector<std::unique_ptr<JobModel>> models_;
};
