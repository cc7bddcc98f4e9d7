#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "templatepages.h"

#include <functional>
#include <optional>
#include <vector>

class DetailsTable;
class FigureCanvas;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class WorkbenchPage;

namespace mokusan {
struct Calculator;
struct Quantity;
}

// One job as the workbench shows it: the main window's page for it (none for
// a whole piece), its calculator and its fields in the calculator's order.
// Each input of a tab names the main window's field it shares its text with;
// a piece's inputs are the page's own.
struct WorkbenchJob {
    struct Field {
        QString caption;
        QString unit; // as the report writes it
        QLineEdit* shared = nullptr; // inputs only
        // An own input's text the first time (nothing kept from an earlier session).
        QString example;
    };
    QWidget* sheet = nullptr;
    QString title;
    const mokusan::Calculator* calculator = nullptr;
    std::vector<Field> inputs;
    std::vector<Field> outputs;
};

// The workbench (作業台): a resizable window beside the fixed main window with
// a page per job, its inputs shared with the main window's fields, results
// worked out live, large drawings and every quantity. It never touches the
// main window's results or its commands' states: those follow its own 演算.
class Workbench : public QMainWindow {
    Q_OBJECT

public:
    // `parent` is the main window: the workbench closes with it.
    Workbench(std::vector<WorkbenchJob> jobs, const std::function<char16_t()>& decimalSeparator,
              QWidget* parent = nullptr);
    ~Workbench() override;

    // Brings the page of the main window's tab sheet to the front.
    void showJob(const QWidget* sheet);
    // Brings the page of the job of that command-line name to the front.
    void showJob(const QString& name);

    [[nodiscard]] int pageCount() const;
    [[nodiscard]] WorkbenchPage* page(int index) const;
    [[nodiscard]] WorkbenchPage* currentPage() const;

    // The settings key its size and place are kept under.
    static constexpr const char* PlaceKey = "Workbench/geometry";
    // The settings group a piece's input texts are kept under, by the job's name.
    static constexpr const char* InputsGroup = "Workbench/inputs";

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildMenus();
    void restorePlace();
    void savePlace() const;

    QTabWidget* pages_ = nullptr;
    bool placed_ = false;
};

// One job's page: inputs in a form, results and what went wrong in words,
// the input and result figures, and the table of every quantity.
class WorkbenchPage : public QWidget {
    Q_OBJECT

public:
    WorkbenchPage(WorkbenchJob job, std::function<char16_t()> decimalSeparator, QWidget* parent = nullptr);

    [[nodiscard]] const WorkbenchJob& job() const { return job_; }
    // A whole piece's page, with inputs of its own.
    [[nodiscard]] bool isPiece() const;
    // The input's widget: a text field, or a list for a choice.
    [[nodiscard]] QWidget* inputWidget(int index) const { return inputs_.at(std::size_t(index)); }
    // The input's text field; nullptr for a choice.
    [[nodiscard]] QLineEdit* input(int index) const;
    // The input's list of choices; nullptr for a number.
    [[nodiscard]] QComboBox* choice(int index) const;
    // The input's text as the calculation reads it (for a choice, its name).
    [[nodiscard]] QString inputText(int index) const;
    [[nodiscard]] QLineEdit* result(int index) const { return results_.at(std::size_t(index)); }
    [[nodiscard]] QLabel* message() const { return message_; }
    // The input the message names as the one to change, or -1.
    [[nodiscard]] int markedInput() const { return marked_; }
    [[nodiscard]] FigureCanvas* inputFigure() const { return inputFigure_; }
    [[nodiscard]] FigureCanvas* resultFigure() const { return resultFigure_; }
    [[nodiscard]] DetailsTable* details() const { return details_; }
    // True while the results shown belong to the inputs shown.
    [[nodiscard]] bool resultsShown() const { return resultsShown_; }
    // True while a change waits for its live results.
    [[nodiscard]] bool pending() const { return timer_.isActive(); }

    // Works the results out from the inputs now (otherwise this runs a moment
    // after the last change).
    void recalculate();

    // The figure the view commands act on: the one that has or last had the focus.
    [[nodiscard]] FigureCanvas* activeFigure() const;
    void zoomIn();
    void zoomOut();
    void fit();
    void saveFigure();
    void printFigure();
    void saveTemplatePdf();
    void printTemplate();
    // The page shown as templates, or why not in the message line.
    std::optional<mokusan::TemplateDocument> templateDocument();

    // How long after the last change the results are worked out.
    static constexpr int LiveDelayMs = 100;

signals:
    // The results shown changed (worked out, refused, or cleared).
    void resultsUpdated();

private:
    QWidget* makeInput(std::size_t index, const QString& name);
    void inputChanged(std::size_t index);
    void updateInputFigure();
    void showNoResults(const QString& why, bool error);
    void setMessage(const QString& text, bool error);
    void markInput(int index);
    void keepInputs() const;
    [[nodiscard]] QStringList keptInputs() const;
    [[nodiscard]] QStringList inputTexts() const;
    [[nodiscard]] QStringList shownInputTexts() const;
    [[nodiscard]] std::vector<mokusan::Quantity> inputQuantities() const;
    [[nodiscard]] std::vector<FigureCanvas*> viewTargets() const;

    WorkbenchJob job_;
    std::function<char16_t()> decimalSeparator_;
    std::vector<QWidget*> inputs_;
    std::vector<QLabel*> inputLabels_;
    std::vector<QLineEdit*> results_;
    QLabel* message_ = nullptr;
    FigureCanvas* inputFigure_ = nullptr;
    FigureCanvas* resultFigure_ = nullptr;
    FigureCanvas* lastFigure_ = nullptr;
    DetailsTable* details_ = nullptr;
    QTimer timer_;
    QTimer inputFigureTimer_; // one redraw for a burst of keys
    bool resultsShown_ = false;
    int marked_ = -1;
};
