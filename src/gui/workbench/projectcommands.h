#pragma once

#include "project.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class JobModels;
class QAction;
class QMenu;
class Workbench;

// The workbench's project commands (新規, 開く, 上書き保存, 名前を付けて保存,
// recent projects, name and notes): one file holds every job's inputs. It
// follows every model, so an edit in the main window's tabs marks the
// project changed too, and asks before changes would be lost.
class ProjectCommands : public QObject {
    Q_OBJECT

public:
    // Puts its commands at the top of `fileMenu`; watches the models and,
    // when the workbench has one, the main window's closing.
    ProjectCommands(Workbench& workbench, const JobModels& models, std::function<char16_t()> decimalSeparator,
                    QMenu* fileMenu);
    ~ProjectCommands() override;

    // The file the project was read from or last saved to; empty for a new one.
    [[nodiscard]] const QString& path() const { return path_; }
    [[nodiscard]] bool modified() const { return modified_; }
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString notes() const;
    void setNameAndNotes(const QString& name, const QString& notes);
    // The title the workbench shows for the project: its name, else its file's.
    [[nodiscard]] QString displayName() const;

    // Each of these asks first when unsaved changes would be lost, and says
    // why in a box when the file cannot be read or written; false when
    // nothing was done.
    bool newProject();
    bool open(const QString& path);
    bool save();
    bool saveAs(const QString& path);
    // Asks 保存 / 保存しない / キャンセル when there are unsaved changes; true
    // unless the user cancelled or the save failed. Quitting the program asks
    // only for a project that was saved, opened or named.
    bool maybeSave();
    // The shop sheet of the page shown, or of every job of the project: one HTML
    // file, or A4 pages when the name ends in .pdf.
    bool saveSheet(const QString& path, bool wholeProject);

    [[nodiscard]] static QStringList recentProjects();
    static constexpr const char* RecentKey = "Workbench/recentProjects";
    static constexpr int RecentCount = 8;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseAndOpen();
    void chooseAndSaveAs();
    void editNameAndNotes();
    void chooseAndSaveSheet(bool wholeProject);
    void fillRecent();
    void setModified(bool modified);
    void updateTitle();
    void remember(const QString& path);
    [[nodiscard]] bool saveTo(const QString& path);

    Workbench& workbench_;
    const JobModels& models_;
    std::function<char16_t()> decimalSeparator_;
    QMenu* recent_ = nullptr;
    QString path_;
    mokusan::Project project_; // name, notes, and what the file held that this program does not know
    bool modified_ = false;
    bool applying_ = false;
};
