#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "calculate.h"
#include "jobmodel.h"
#include "templatepages.h"

#include <functional>
#include <optional>
#include <vector>

class DetailsTable;
class FigureCanvas;
class ProjectCommands;
class QComboBox;
class QLabel;
class QLineEdit;
class WorkbenchPage;

namespace mokusan {
struct Calculator;
struct Quantity;
}

// The workbench (作業台): a resizable window beside the fixed main window with
// a page per job, bound to the same job models as the main window's fields,
// results worked out live, large drawings and every quantity. It never touches
// the models' results or their current flags: those follow the main window's 演算.
class Workbench : public QMainWindow {
    Q_OBJECT

public:
    // A page per model, in their order. `parent` is the main window: the
    // workbench closes with it.
    Workbench(const JobModels& models, const std::function<char16_t()>& decimalSeparator, QWidget* parent = nullptr);
    ~Workbench() override;

    // Brings the page of the job of that command-line name to the front.
    void showJob(const QString& name);

    [[nodiscard]] int pageCount() const;
    [[nodiscard]] WorkbenchPage* page(int index) const;
    [[nodiscard]] WorkbenchPage* currentPage() const;
    // The project the pages' inputs belong to: its file, name and commands.
    [[nodiscard]] ProjectCommands& project() const { return *project_; }

    // The settings key its size and place are kept under.
    static constexpr const char* PlaceKey = "Workbench/geometry";

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildMenus();
    void restorePlace();
    void savePlace() const;

    QTabWidget* pages_ = nullptr;
    ProjectCommands* project_ = nullptr;
    bool placed_ = false;
};

// One job's page: inputs in a form, results and what went wrong in words,
// the input and result figures, and the table of every quantity. Its inputs
// are the model's input texts; its results are its own, worked out live.
class WorkbenchPage : public QWidget {
    Q_OBJECT

public:
    // A piece's page puts back the inputs kept from the last session, else its example.
    WorkbenchPage(JobModel& model, std::function<char16_t()> decimalSeparator, QWidget* parent = nullptr);

    [[nodiscard]] JobModel& model() const { return model_; }
    [[nodiscard]] const mokusan::Calculator& job() const;
    [[nodiscard]] QString title() const;
    // A whole piece's page: no tab of the main window shows its model.
    [[nodiscard]] bool isPiece() const;
    // The input's widget: a text field, or a list for a choice.
    [[nodiscard]] QWidget* inputWidget(int index) const { return inputs_.at(std::size_t(index)); }
    // The input's text field; nullptr for a choice.
    [[nodiscard]] QLineEdit* input(int index) const;
    // The input's list of choices; nullptr for a number.
    [[nodiscard]] QComboBox* choice(int index) const;
    // The input's text as the calculation reads it (for a choice, its name).
    [[nodiscard]] QString inputText(int index) const;
    [[nodiscard]] QString inputCaption(int index) const;
    [[nodiscard]] QLineEdit* result(int index) const { return results_.at(std::size_t(index)); }
    [[nodiscard]] QLabel* message() const { return message_; }
    // The input the message names as the one to change, or -1.
    [[nodiscard]] int markedInput() const { return marked_; }
    [[nodiscard]] FigureCanvas* inputFigure() const { return inputFigure_; }
    [[nodiscard]] FigureCanvas* resultFigure() const { return resultFigure_; }
    [[nodiscard]] DetailsTable* details() const { return details_; }
    // True while the results shown belong to the inputs shown.
    [[nodiscard]] bool resultsShown() const { return resultsShown_; }
    // The live calculation the results shown come from.
    [[nodiscard]] const mokusan::Outcome& outcome() const { return outcome_; }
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
    void showInput(std::size_t index);
    void inputChanged(std::size_t index);
    void updateInputFigure();
    void updateResultFigure();
    void showNoResults(const QString& why, bool error);
    void setMessage(const QString& text, bool error);
    void markInput(int index);
    [[nodiscard]] std::vector<mokusan::Quantity> inputQuantities() const;
    [[nodiscard]] std::vector<FigureCanvas*> viewTargets() const;

    JobModel& model_;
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
    mokusan::Outcome outcome_;
    bool resultsShown_ = false;
    int marked_ = -1;
};
