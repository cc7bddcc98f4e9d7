#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QElapsedTimer>
#include <QTimer>

#include "calculate.h"
#include "jobmodel.h"
#include "templatepages.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CutListTable;
class DetailsTable;
class FigureCanvas;
class ProjectCommands;
class QComboBox;
class QLabel;
class QLineEdit;
class QSplitter;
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

    // Where it first opens (its frame) on a screen's free area `room`: beside
    // the main window's frame `main` where it can be MinimumFirstWidth wide
    // (and `least`, inside a `frame` of that size), else against the screen's
    // far edge, no wider than it must be to work in (MinimumFirstWidth and
    // `least`), so that it hides least of it.
    [[nodiscard]] static QRect FirstPlace(const QRect& room, const QRect& main, const QSize& least, const QSize& frame);
    static constexpr int MinimumFirstWidth = 720;

    // Brings up the usage guide at the page of the job shown.
    void showGuide();

    // The settings keys its size and place, the page last shown and the
    // split between fields and drawings are kept under.
    static constexpr const char* PlaceKey = "Workbench/geometry";
    static constexpr const char* PageKey = "Workbench/page";
    static constexpr const char* SplitKey = "Workbench/split";

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildMenus();
    void buildHelpMenu();
    void restorePlace();
    void savePlace() const;

    std::function<char16_t()> decimalSeparator_;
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
    ~WorkbenchPage() override;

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
    // The 寸勾配 an angle field was typed as, beside it; nullptr for other fields.
    [[nodiscard]] QLabel* reading(int index) const { return readings_.at(std::size_t(index)).label; }
    // The input the message names as the one to change, or -1.
    [[nodiscard]] int markedInput() const { return marked_; }
    [[nodiscard]] FigureCanvas* inputFigure() const { return inputFigure_; }
    [[nodiscard]] FigureCanvas* resultFigure() const { return resultFigure_; }
    [[nodiscard]] DetailsTable* details() const { return details_; }
    // A piece's cut list; nullptr for a tab.
    [[nodiscard]] CutListTable* cutList() const { return cutList_; }
    // The fields beside the drawings, and the splitter between them.
    [[nodiscard]] QSplitter* split() const { return split_; }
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

    // How long after the wheel scrolled the fields' panel a field under the pointer still lets it pass.
    static constexpr int WheelHeldMs = 400;

signals:
    // The results shown changed (worked out, refused, or cleared).
    void resultsUpdated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeInput(std::size_t index, const QString& name);
    void showInput(std::size_t index);
    // A number typed in full-width digits or an angle typed as 寸勾配 becomes
    // the text the main window takes, the 寸勾配 shown beside it.
    void settleInput(std::size_t index);
    [[nodiscard]] std::vector<std::u16string> settledTexts() const;
    void inputChanged(std::size_t index);
    void updateInputFigure();
    void updateResultFigure();
    void showNoResults(const QString& why, bool error, bool drawNow = true);
    void setMessage(const QString& text, bool error);
    void markInput(int index);
    [[nodiscard]] bool wheelHeld() const;
    // What a copy of the table begins with: the page's name and its inputs.
    [[nodiscard]] QString copyHeading() const;
    [[nodiscard]] std::vector<mokusan::Quantity> inputQuantities() const;
    [[nodiscard]] std::vector<FigureCanvas*> viewTargets() const;

    JobModel& model_;
    std::function<char16_t()> decimalSeparator_;
    std::vector<QWidget*> inputs_;
    std::vector<QLabel*> inputLabels_;
    // For an angle field: the 寸勾配 it was last typed as, and the degrees text that became.
    struct Reading {
        QLabel* label = nullptr;
        QString degrees;
        QString typed;
    };
    std::vector<Reading> readings_;
    std::vector<QLineEdit*> results_;
    QLabel* message_ = nullptr;
    FigureCanvas* inputFigure_ = nullptr;
    FigureCanvas* resultFigure_ = nullptr;
    FigureCanvas* lastFigure_ = nullptr;
    DetailsTable* details_ = nullptr;
    CutListTable* cutList_ = nullptr;
    QSplitter* split_ = nullptr;
    QWidget* panel_ = nullptr; // the fields' scrolled viewport
    QElapsedTimer panelWheel_;
    QTimer timer_;
    QTimer inputFigureTimer_; // one redraw for a burst of keys
    mokusan::Outcome outcome_;
    bool resultsShown_ = false;
    bool neutralDue_ = false; // the drawing without results is yet to be drawn
    int marked_ = -1;
};
