#pragma once

#include "ui_main.h"

#include <QMainWindow>
#include <QMargins>
#include <QSize>
#include <QStringList>

#include <functional>
#include <vector>

class QFileDialog;
class QLineEdit;
class TAboutBox;
class THelpBox;
class Workbench;

class JobModel;
class JobModels;

// The window's answer to the system's size query.
struct MinMaxInfo {
    QSize minTrackSize;
    QSize maxTrackSize;
    QSize maxSize;
};

class TMainForm : public QMainWindow, private Ui::TMainForm {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The outer size the window keeps for its whole life.
    static constexpr QSize FixedOuterSize{491, 481};

    void CmnEditChange();
    void CalcButtonClick();
    void AllClearButtonClick();
    void CopyButtonClick();
    void SaveButtonClick();
    void ExitClick();
    void HelpMenuClick();
    void VersionClick();
    void WorkbenchMenuClick();
    void BuildReport();

    // Opens the workbench (made on first use) on the page of that tab sheet.
    void openWorkbench(const QWidget* tabSheet);
    // The workbench, or nullptr before it was first opened.
    [[nodiscard]] Workbench* workbench() const { return workbench_; }

    // The Help and About boxes, made on first use as the window's own.
    THelpBox& helpBox();
    TAboutBox& aboutBox();
    // Whether they were made yet: start-up makes neither.
    [[nodiscard]] bool hasHelpBox() const { return helpBox_ != nullptr; }
    [[nodiscard]] bool hasAboutBox() const { return aboutBox_ != nullptr; }

    void WMGetMinMaxInfo(MinMaxInfo& info) const;

    // The text of the last report built, as copied and saved: every line,
    // the last included, ends with CR LF.
    [[nodiscard]] QString reportText() const;

    // The 8-bit encoding reports are saved in; empty means the system's.
    void setReportEncoding(const QByteArray& encoding) { reportEncoding_ = encoding; }

    // The decimal separator used to read and write numbers (the system locale's).
    [[nodiscard]] char16_t decimalSeparator() const { return decimalSeparator_; }

    // Runs the work once the window has been painted for the first time, or
    // at once when it has been: start-up work that the first paint does not need.
    void afterFirstPaint(std::function<void()> work);

    // Whether the tab's result fields hold the results of its current input
    // texts; false for anything that is not one of the tabs.
    [[nodiscard]] bool resultsCurrent(const QWidget* tabSheet) const;

    // The model of the tab on screen, or nullptr.
    [[nodiscard]] const JobModel* activeModel() const;
    // One model per job, the pieces' too: the workbench binds to the same ones.
    [[nodiscard]] JobModels& models() const { return *models_; }

signals:
    // Some tab's results became current, or stopped being so.
    void resultsStateChanged();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    // A tab's page and its fields, bound to its model.
    struct Tab {
        QWidget* sheet;
        JobModel* model;
        std::vector<QLineEdit*> inputs;  // in the job's read order
        std::vector<QLineEdit*> outputs; // in its write order
    };

    [[nodiscard]] const Tab* activeTab() const;
    void colourResults(const Tab& tab);
    [[nodiscard]] QFileDialog* saveDialog();
    void buildTabs();
    void bindTab(const Tab& tab);
    void applyFont();
    void applySizeRule();
    void wireEvents();
    template <typename Source, typename Signal>
    void wire(Source* source, Signal signal, void (TMainForm::*handler)());

    JobModels* models_ = nullptr;
    std::vector<Tab> tabs_;
    QStringList report_; // the lines of the last report built
    QFileDialog* SaveDialog = nullptr; // made when first needed
    THelpBox* helpBox_ = nullptr;      // children of the window, which deletes them
    TAboutBox* aboutBox_ = nullptr;
    QMargins appliedFrame_;
    bool painted_ = false;
    std::vector<std::function<void()>> afterFirstPaint_;
    char16_t decimalSeparator_ = u'.';
    QByteArray reportEncoding_;
    QString lastFileName_;
    Workbench* workbench_ = nullptr;
};
