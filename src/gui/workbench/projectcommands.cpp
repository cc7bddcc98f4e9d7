/*
 * Keeps one project, its file path and a changed flag in step with the job models and the
 * workbench's title. Opening a project or starting a new one goes through maybeSave first and then
 * fills the models with ApplyProject; saving gathers them with ProjectOfModels and writes the file
 * in saveTo. The flag applying_ tells changes made by that filling from the user's edits, which
 * alone mark the project changed. Shop sheets are built from the same models and leave the
 * project's path and changed flag as they were.
 */
#include "projectcommands.h"

#include "errors.h"
#include "jobmodel.h"
#include "messages.h"
#include "projectfile.h"
#include "shopsheet.h"
#include "shopsheetpages.h"
#include "templatepages.h"
#include "workbench.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>

using namespace Qt::StringLiterals;
using namespace mokusan;

namespace {

const QString Filter = u"Mokusan プロジェクト (*.mokusan);;すべてのファイル (*)"_s;

// A text of the file's shown in a window title: on one line, not too long,
// and a "[*]" in it shown as written rather than taken for the changed mark
// (doubled, it stands for itself).
QString TitleText(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    // Control characters and line separators are spaces by now, so this folds each run of them
    // into one space and trims the ends.
    text = text.simplified();
    constexpr qsizetype Longest = 80;
    // A text of 100 characters becomes its first 79 and the ellipsis, 80 in all. The cut comes
    // before the doubling below, so it can't split a doubled mark and the limit counts what is
    // shown.
    if (text.size() > Longest)
        text = text.left(Longest - 1) + u'…';
    return text.replace(u"[*]"_s, u"[*][*]"_s);
}

} // namespace

ProjectCommands::ProjectCommands(Workbench& workbench, const JobModels& models,
                                 std::function<char16_t()> decimalSeparator, QMenu* fileMenu)
    : QObject(&workbench)
    , workbench_(workbench)
    , models_(models)
    , decimalSeparator_(std::move(decimalSeparator))
{
    setObjectName(u"ProjectCommands"_s);
    // Everything below is inserted before the action that was first on entry, so the order of the
    // calls is the order in the menu. In an empty menu this is null, and inserting before null
    // appends.
    QAction* first = fileMenu->actions().value(0);
    auto command = [&](const QString& name, const QString& text, const QList<QKeySequence>& keys, auto handler) {
        auto* action = new QAction(text, fileMenu);
        action->setObjectName(name);
        action->setShortcuts(keys);
        action->setMenuRole(QAction::NoRole);
        // The handler is captured by copy because the connection outlives this constructor, and
        // with it the local lambda's arguments.
        connect(action, &QAction::triggered, this, [this, handler] { Guarded([&] { handler(this); }); });
        fileMenu->insertAction(first, action);
        return action;
    };
    command(u"ProjectNew"_s, u"新規(&N)"_s, {QKeySequence::New}, [](ProjectCommands* p) { p->newProject(); });
    command(u"ProjectOpen"_s, u"開く(&O)..."_s, {QKeySequence::Open}, [](ProjectCommands* p) { p->chooseAndOpen(); });
    recent_ = new QMenu(u"最近使ったプロジェクト(&R)"_s, fileMenu);
    recent_->setObjectName(u"ProjectRecent"_s);
    fileMenu->insertMenu(first, recent_);
    // Filled anew each time it opens, so it follows what remember has stored since.
    connect(recent_, &QMenu::aboutToShow, this, [this] { Guarded([&] { fillRecent(); }); });
    command(u"ProjectSave"_s, u"上書き保存(&S)"_s, {QKeySequence::Save}, [](ProjectCommands* p) { p->save(); });
    command(u"ProjectSaveAs"_s, u"名前を付けて保存(&A)..."_s, {QKeySequence::SaveAs},
            [](ProjectCommands* p) { p->chooseAndSaveAs(); });
    command(u"ProjectInfo"_s, u"プロジェクトの名前とメモ(&M)..."_s, {}, [](ProjectCommands* p) { p->editNameAndNotes(); });
    fileMenu->insertSeparator(first);
    command(u"SheetPage"_s, u"作業手順書を保存 - 表示中のページ(&H)..."_s, {},
            [](ProjectCommands* p) { p->chooseAndSaveSheet(false); });
    command(u"SheetProject"_s, u"作業手順書を保存 - プロジェクト全体(&J)..."_s, {},
            [](ProjectCommands* p) { p->chooseAndSaveSheet(true); });
    fileMenu->insertSeparator(first);

    for (qsizetype i = 0; i < models_.size(); ++i) {
        // Filling the models from a project sends the same signal as typing does; applying_ keeps
        // that from marking a project changed that was just read.
        connect(&models_.at(i), &JobModel::inputChanged, this, [this] {
            if (!applying_)
                setModified(true);
        });
    }
    // Closing the program closes the project: the main window asks first.
    if (QWidget* main = workbench_.parentWidget())
        main->installEventFilter(this);
    updateTitle();
}

ProjectCommands::~ProjectCommands()
{
    if (QWidget* main = workbench_.parentWidget())
        main->removeEventFilter(this);
}

QString ProjectCommands::name() const { return QString::fromStdU16String(project_.name); }

QString ProjectCommands::notes() const { return QString::fromStdU16String(project_.notes); }

// Equal texts return early, so pressing OK in the dialog without an edit doesn't mark the project
// changed.
void ProjectCommands::setNameAndNotes(const QString& name, const QString& notes)
{
    if (name == this->name() && notes == this->notes())
        return;
    project_.name = name.toStdU16String();
    project_.notes = notes.toStdU16String();
    setModified(true);
    updateTitle();
}

QString ProjectCommands::displayName() const
{
    if (!project_.name.empty())
        return name();
    // Just the last suffix is dropped: "roof.v2.mokusan" shows as "roof.v2".
    if (!path_.isEmpty())
        return QFileInfo(path_).completeBaseName();
    return u"無題"_s;
}

bool ProjectCommands::newProject()
{
    if (!maybeSave())
        return false;
    // Raised around ApplyProject so that the models' inputChanged signals don't count as edits.
    applying_ = true;
    ApplyProject(models_, {});
    applying_ = false;
    // The file's leftovers go along with the name and notes, and with path_ empty the next save
    // asks for a file name.
    project_ = {};
    path_.clear();
    setModified(false);
    updateTitle();
    return true;
}

bool ProjectCommands::open(const QString& path)
{
    // The question comes before the file is read, so choosing to save writes the old project while
    // the models still hold it.
    if (!maybeSave())
        return false;
    QString error;
    const std::optional<Project> read = ReadProjectFile(path, error);
    if (!read) {
        // Nothing changes: the project on screen stays as it was.
        QMessageBox::warning(&workbench_, ApplicationTitle(),
                             u"プロジェクトを開けません。\n%1\n%2"_s.arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    applying_ = true;
    ApplyProject(models_, *read);
    applying_ = false;
    project_ = *read;
    path_ = path;
    setModified(false);
    updateTitle();
    // A project without a page leaves the workbench on the page it shows.
    if (!project_.page.empty())
        workbench_.showJob(QString::fromStdString(project_.page));
    remember(path);
    return true;
}

bool ProjectCommands::save()
{
    // chooseAndSaveAs returns nothing, so its outcome is read from the state: after a cancelled
    // dialog or a failed write path_ is still empty, and this gives false.
    if (path_.isEmpty()) {
        chooseAndSaveAs();
        return !modified_ && !path_.isEmpty();
    }
    return saveTo(path_);
}

bool ProjectCommands::saveAs(const QString& path) { return saveTo(path); }

bool ProjectCommands::saveTo(const QString& path)
{
    // The page shown is noted just when saving, so changing pages alone doesn't mark the project
    // changed.
    if (const WorkbenchPage* page = workbench_.currentPage())
        project_.page = page->model().name().toStdString();
    // project_ is handed in along with the models so that its name, its notes and what the file
    // held beyond them can go into the new file.
    const Project project = ProjectOfModels(models_, project_);
    QString error;
    if (!SaveProjectFile(path, project, error)) {
        QMessageBox::warning(&workbench_, ApplicationTitle(),
                             u"プロジェクトを保存できません。\n%1\n%2"_s.arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // The path and the changed flag move on after a successful write alone. A failed save under a
    // new name leaves the project tied to its old file and still marked changed.
    project_ = project;
    path_ = path;
    setModified(false);
    updateTitle();
    remember(path);
    return true;
}

// Callers go on when this is true: nothing had changed, the user dropped the changes, or the save
// succeeded. Choosing to save and then cancelling the file dialog gives false, so the changes stay
// on screen.
bool ProjectCommands::maybeSave()
{
    if (!modified_)
        return true;
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                    u"プロジェクト「%1」の変更を保存しますか?"_s.arg(displayName()), QMessageBox::NoButton, &workbench_);
    box.setObjectName(u"ProjectUnsaved"_s);
    QPushButton* keep = box.addButton(u"保存(&S)"_s, QMessageBox::AcceptRole);
    QPushButton* drop = box.addButton(u"保存しない(&N)"_s, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(u"キャンセル"_s, QMessageBox::RejectRole);
    keep->setObjectName(u"ProjectUnsavedSave"_s);
    drop->setObjectName(u"ProjectUnsavedDiscard"_s);
    cancel->setObjectName(u"ProjectUnsavedCancel"_s);
    box.setDefaultButton(keep);
    // Escape and the box's close button count as cancel, which falls through to the false at the
    // end.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == drop)
        return true;
    if (box.clickedButton() == keep)
        return save();
    return false;
}

QStringList ProjectCommands::recentProjects() { return QSettings().value(QLatin1StringView(RecentKey)).toStringList(); }

void ProjectCommands::remember(const QString& path)
{
    // Made absolute so that a relative and a full path to one file share an entry, and the entry
    // still holds when the working folder differs.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = recentProjects();
    // Taking the path out before putting it in front moves a known file to the top instead of
    // listing it twice. With eight others stored, a new one makes nine and the oldest drops off.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > RecentCount)
        recent.removeLast();
    QSettings().setValue(QLatin1StringView(RecentKey), recent);
}

void ProjectCommands::fillRecent()
{
    recent_->clear();
    const QStringList recent = recentProjects();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString& file = recent[i];
        // "&" in a file name is a letter, not a shortcut's mark.
        QString text = QDir::toNativeSeparators(file);
        text.replace(u'&', u"&&"_s);
        // The number gives the entry its shortcut, from 1 to 8 for a list kept by remember. The
        // path is put in last, so a "%1" in a file name is not taken for a place to fill.
        auto* action = recent_->addAction(u"&%1 %2"_s.arg(i + 1).arg(text));
        action->setData(file);
        // The path is captured by copy, since the list it comes from ends with this method.
        connect(action, &QAction::triggered, this, [this, file] { Guarded([&] { open(file); }); });
    }
    if (recent.isEmpty())
        recent_->addAction(u"(なし)"_s)->setEnabled(false);
}

void ProjectCommands::chooseAndOpen()
{
    const QString chosen = QFileDialog::getOpenFileName(&workbench_, u"プロジェクトを開く"_s,
                                                        QFileInfo(path_).absolutePath(), Filter);
    if (!chosen.isEmpty())
        open(chosen);
}

void ProjectCommands::chooseAndSaveAs()
{
    QString suggested = path_;
    if (suggested.isEmpty()) {
        QString base = displayName();
        // A slash in a project's name would be read as a folder: "A/B" is suggested as "A_B" with
        // the project suffix.
        base.replace(u'/', u'_');
        suggested = base + QLatin1StringView(ProjectSuffix.data(), qsizetype(ProjectSuffix.size()));
    }
    QString chosen = QFileDialog::getSaveFileName(&workbench_, u"名前を付けて保存"_s, suggested, Filter);
    if (chosen.isEmpty())
        return;
    // A name typed without a suffix gets the project's; one such as "plan.v2" already has a suffix
    // and stays as typed.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1StringView(ProjectSuffix.data(), qsizetype(ProjectSuffix.size()));
    (void)saveTo(chosen);
}

void ProjectCommands::editNameAndNotes()
{
    QDialog dialog(&workbench_);
    dialog.setObjectName(u"ProjectInfoDialog"_s);
    dialog.setWindowTitle(u"プロジェクトの名前とメモ"_s);
    // The form, and through it the fields added as rows, belongs to the dialog and is freed with
    // it on return. The project takes the texts on OK alone.
    auto* form = new QFormLayout(&dialog);
    auto* nameEdit = new QLineEdit(name());
    nameEdit->setObjectName(u"ProjectName"_s);
    auto* notesEdit = new QPlainTextEdit(notes());
    notesEdit->setObjectName(u"ProjectNotes"_s);
    form->addRow(u"名前(&N)"_s, nameEdit);
    form->addRow(u"メモ(&M)"_s, notesEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() == QDialog::Accepted)
        setNameAndNotes(nameEdit->text(), notesEdit->toPlainText());
}

// Builds one sheet per job, or one for the page shown, numbers the template pages across them and
// turns them into HTML. That text is either written as it is or laid out as a PDF, as the path's
// suffix says.
bool ProjectCommands::saveSheet(const QString& path, bool wholeProject)
{
    std::vector<ShopSheet> sheets;
    const char16_t separator = decimalSeparator_();
    if (wholeProject) {
        for (qsizetype i = 0; i < models_.size(); ++i)
            sheets.push_back(BuildShopSheet(models_.at(i).job(), models_.at(i).inputTexts(), separator));
    } else if (const WorkbenchPage* page = workbench_.currentPage()) {
        sheets.push_back(BuildShopSheet(page->job(), page->model().inputTexts(), separator));
    }
    // The pages of the templates the workbench writes for the same jobs.
    NumberTemplatePages(sheets, DefaultTemplatePageSize());
    // The suffix alone decides, in either case of letters: "plan.PDF" gives a PDF, and any other
    // name gives HTML.
    const bool pdf = QFileInfo(path).suffix().compare(u"pdf"_s, Qt::CaseInsensitive) == 0;
    const std::string html = ShopSheetHtml(sheets, project_.name, project_.notes, pdf);
    // Both ways of writing report a failure here; left empty, it means the sheet was written.
    QString reason;
    if (pdf) {
        try {
            WriteShopSheetPdf(path, html);
        } catch (const Exception& e) {
            reason = QString::fromStdString(e.what());
        }
    } else {
        // QSaveFile writes to a temporary file and puts it in place on commit. The tests run in
        // order, so a failed open or a short write never reaches commit, and a file already there
        // keeps its contents.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(html.data(), qint64(html.size())) != qint64(html.size())
            || !file.commit())
            reason = QDir::toNativeSeparators(path) + u"\n"_s + file.errorString();
    }
    if (!reason.isEmpty()) {
        QMessageBox::warning(&workbench_, ApplicationTitle(), u"作業手順書を保存できません。\n%1"_s.arg(reason));
        return false;
    }
    return true;
}

void ProjectCommands::chooseAndSaveSheet(bool wholeProject)
{
    // A whole project is named after the project, a single page after its job; with no page shown
    // the project's name serves for both.
    QString base = wholeProject || !workbench_.currentPage() ? displayName() : workbench_.currentPage()->title();
    base.replace(u'/', u'_');
    QString chosen = QFileDialog::getSaveFileName(&workbench_, u"作業手順書を保存"_s, base + u".html"_s,
                                                  u"HTML (*.html *.htm);;PDF (*.pdf)"_s);
    if (chosen.isEmpty())
        return;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += u".html"_s;
    (void)saveSheet(chosen, wholeProject);
}

void ProjectCommands::setModified(bool modified)
{
    // The flag and the window's changed mark are set together, so the title can't disagree with
    // what maybeSave will ask.
    modified_ = modified;
    workbench_.setWindowModified(modified);
}

void ProjectCommands::updateTitle()
{
    // Qt shows the changed mark where the single "[*]" stands. TitleText has doubled any in the
    // project's name, so this one remains the only placeholder.
    workbench_.setWindowTitle(TitleText(displayName()) + u"[*] - 作業台 - Mokusan"_s);
    workbench_.setWindowModified(modified_);
}

bool ProjectCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Quitting asks only about a project the user keeps (saved, opened or
    // named): work that never was one closes as the main window always has.
    const bool kept = !path_.isEmpty() || !project_.name.empty();
    if (event->type() == QEvent::Close && watched == workbench_.parentWidget() && kept) {
        bool closing = true;
        Guarded([&] { closing = maybeSave(); });
        if (!closing) {
            // Ignoring the event tells Qt the close was refused, and returning true keeps it from
            // the main window, whose own close handling would otherwise still run.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
