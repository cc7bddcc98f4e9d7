#include "main.h"

#include "calculate.h"
#include "table.h"
#include "errors.h"
#include "mathlib.h"
#include "messages.h"
#include "numtext.h"
#include "picturebox.h"
#include "pictures.h"
#include "reportfile.h"
#include "jobmodel.h"
#include "templatecommands.h"
#include "guide.h"
#include "help.h"
#include "version.h"
#include "workbench.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QWindow>

#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

using namespace mokusan;

namespace {

char16_t systemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? u'.' : point.front().unicode();
}

// A key held with Alt or Meta is an access key or nothing; Ctrl+Alt together
// is how Windows reports AltGr, which types characters of its own.
bool typesWithAltOrMeta(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if ((modifiers & Qt::AltModifier) && (modifiers & Qt::ControlModifier))
        return false;
    return (modifiers & (Qt::AltModifier | Qt::MetaModifier)) && !key->text().isEmpty();
}

// Keys that type something other than a digit; editing keys and shortcuts pass.
bool typesNonDigit(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c.isPrint() && !(c >= u'0' && c <= u'9'))
            return true;
    }
    return false;
}

QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

// The fields of one kind on a form page, each at the index its property gives.
// A page that misses one, or numbers one twice, is a fault of the form.
std::vector<QLineEdit*> pageFields(const QWidget* sheet, const char* kind, std::size_t count)
{
    std::vector<QLineEdit*> fields(count, nullptr);
    for (QLineEdit* edit : sheet->findChildren<QLineEdit*>()) {
        const QVariant index = edit->property(kind);
        if (!index.isValid())
            continue;
        const auto i = index.toUInt();
        if (i >= count || fields[i])
            throw std::logic_error("form page " + sheet->objectName().toStdString() + ": " + kind + " field "
                                   + std::to_string(i) + " is not the job's");
        fields[i] = edit;
    }
    if (std::count(fields.begin(), fields.end(), nullptr) != 0)
        throw std::logic_error("form page " + sheet->objectName().toStdString() + " lacks a " + kind + " field");
    return fields;
}

PictureBox* pagePicture(const QWidget* sheet, const QString& kind)
{
    for (PictureBox* picture : sheet->findChildren<PictureBox*>()) {
        if (picture->property("picture").toString() == kind)
            return picture;
    }
    return nullptr;
}

// The caption label of a field: the label whose buddy it is.
void setCaption(const QWidget* sheet, const QLineEdit* edit, std::u16string_view caption)
{
    for (QLabel* label : sheet->findChildren<QLabel*>()) {
        if (label->buddy() == edit)
            label->setText(Q(caption));
    }
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
    , models_(new JobModels(this))
    , decimalSeparator_(systemDecimalSeparator())
{
    InitResources();
    // Before the controls exist, so each inherits the font instead of being told of a change.
    setFont(WindowFont());
    setupUi(this);

    for (QLineEdit* edit : ClientArea->findChildren<QLineEdit*>()) {
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->installEventFilter(this);
    }
    ClientArea->installEventFilter(this);
    DataMemo->hide();

    buildTabs();
    applyFont();
    wireEvents();
    auto* pictures = new TabPictures(this, [this] { return decimalSeparator_; });
    for (const Tab& tab : tabs_)
        pictures->bind(*tab.model, pagePicture(tab.sheet, u"input"_s), pagePicture(tab.sheet, u"result"_s));
    connect(MainPageControl, &QTabWidget::currentChanged, pictures, &TabPictures::updateResultPictures);
    // Alt, a click on another tab, then Escape: the menu bar hands the focus
    // back to the field it took it from, now on a hidden page, where keys
    // would edit what nobody sees. The page shown takes it instead.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this && !now->isVisible()) {
            const Tab* tab = activeTab();
            if (tab && !tab->inputs.empty())
                tab->inputs.front()->setFocus(Qt::OtherFocusReason);
            else
                MainPageControl->setFocus(Qt::OtherFocusReason);
        }
    });
    InstallTemplateCommands(*this, MainPageControl, Copy, SaveTemplatePdf, PrintTemplate);
    // A picture double-clicked opens the workbench on its tab.
    for (const Tab& tab : tabs_) {
        for (PictureBox* picture : tab.sheet->findChildren<PictureBox*>()) {
            connect(picture, &PictureBox::doubleClicked, this,
                    [this, sheet = tab.sheet] { Guarded([&] { openWorkbench(sheet); }); });
        }
    }
    applySizeRule();

    MainPageControl->setCurrentWidget(LegTabSheet);
    CmnEditChange();

    // Reading the first image makes Qt look through its image plugins.
    afterFirstPaint([this] { setWindowIcon(QIcon(u":/res/mokusan-32.png"_s)); });
}

void TMainForm::afterFirstPaint(std::function<void()> work)
{
    if (painted_ && afterFirstPaint_.empty())
        Guarded(work);
    else
        afterFirstPaint_.push_back(std::move(work));
}

TMainForm::~TMainForm()
{
    // The workbench's pages are bound to the models: they go first.
    delete std::exchange(workbench_, nullptr);
}

void TMainForm::applyFont()
{
    // Labels size themselves to their captions in whatever font was found.
    for (QLabel* label : ClientArea->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            label->adjustSize();
    }
}

void TMainForm::buildTabs()
{
    // Every job with a form page is a tab; its captions come from the job.
    for (const Calculator& job : Calculators()) {
        const QString name = QString::fromUtf8(job.name.data(), qsizetype(job.name.size()));
        for (int index = 0; index < MainPageControl->count(); ++index) {
            QWidget* sheet = MainPageControl->widget(index);
            if (sheet->property("job").toString() != name)
                continue;
            MainPageControl->setTabText(index, Q(job.tabName));
            Tab tab{sheet, models_->find(job.name), pageFields(sheet, "input", job.inputs.size()),
                    pageFields(sheet, "result", job.outputs.size())};
            for (std::size_t i = 0; i < tab.inputs.size(); ++i)
                setCaption(sheet, tab.inputs[i], job.inputs[i].caption);
            for (std::size_t i = 0; i < tab.outputs.size(); ++i)
                setCaption(sheet, tab.outputs[i], job.outputs[i].caption);
            tabs_.push_back(std::move(tab));
        }
    }
}

void TMainForm::bindTab(const Tab& tab)
{
    JobModel* model = tab.model;
    for (std::size_t i = 0; i < tab.inputs.size(); ++i) {
        QLineEdit* edit = tab.inputs[i];
        const auto index = qsizetype(i);
        // First, so the rule already sees the results as stale.
        connect(edit, &QLineEdit::textChanged, model,
                [model, index](const QString& text) { Guarded([&] { model->setInput(index, text); }); });
        wire(edit, &QLineEdit::textChanged, &TMainForm::CmnEditChange);
        connect(model, &JobModel::inputChanged, edit, [model, edit, index](qsizetype changed) {
            if (changed == index && edit->text() != model->inputs()[index])
                edit->setText(model->inputs()[index]);
        });
    }
    for (std::size_t i = 0; i < tab.outputs.size(); ++i) {
        QLineEdit* edit = tab.outputs[i];
        const auto index = qsizetype(i);
        connect(model, &JobModel::resultChanged, edit, [model, edit, index](qsizetype changed) {
            if (changed != index)
                return;
            const QString shown = model->results()[index];
            edit->setText(shown);
            // A clipped result shows its first digits, the whole in the tooltip.
            edit->setCursorPosition(0);
            edit->setToolTip(shown);
        });
        // A text put into a result field by other means is that result; it
        // stays as current as the results were.
        connect(edit, &QLineEdit::textChanged, model, [this, model, index](const QString& text) {
            Guarded([&] {
                if (text == model->results()[index])
                    return;
                model->setResult(index, text, ValueOf(text.toStdU16String(), decimalSeparator_));
            });
        });
    }
    // An edit in the workbench is an edit of this tab too, even one that
    // gives back the text shown: Copy and Save must not report stale results.
    connect(model, &JobModel::inputChanged, this, [this, &tab] {
        if (activeTab() == &tab)
            Guarded([&] { CmnEditChange(); });
    });
    connect(model, &JobModel::resultsCurrentChanged, this, [this, &tab] {
        colourResults(tab);
        emit resultsStateChanged();
    });
    colourResults(tab);
}

template <typename Source, typename Signal>
void TMainForm::wire(Source* source, Signal signal, void (TMainForm::*handler)())
{
    connect(source, signal, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
}

void TMainForm::wireEvents()
{
    for (const Tab& tab : tabs_)
        bindTab(tab);
    // Both groups always describe the tab on screen.
    wire(MainPageControl, &QTabWidget::currentChanged, &TMainForm::CmnEditChange);
    wire(CalcButton, &QPushButton::clicked, &TMainForm::CalcButtonClick);
    wire(Calc, &QAction::triggered, &TMainForm::CalcButtonClick);
    wire(AllClearButton, &QPushButton::clicked, &TMainForm::AllClearButtonClick);
    wire(AllClear, &QAction::triggered, &TMainForm::AllClearButtonClick);
    wire(CopyButton, &QPushButton::clicked, &TMainForm::CopyButtonClick);
    wire(Copy, &QAction::triggered, &TMainForm::CopyButtonClick);
    wire(SaveButton, &QPushButton::clicked, &TMainForm::SaveButtonClick);
    wire(Save, &QAction::triggered, &TMainForm::SaveButtonClick);
    wire(Exit, &QAction::triggered, &TMainForm::ExitClick);
    wire(HelpMenu, &QAction::triggered, &TMainForm::HelpMenuClick);
    wire(Version, &QAction::triggered, &TMainForm::VersionClick);
    wire(WorkbenchMenu, &QAction::triggered, &TMainForm::WorkbenchMenuClick);
    connect(UsageGuide, &QAction::triggered, this, [this] { Guarded([this] {
        const JobModel* model = activeModel();
        ShowUsageGuide(*this, model ? QString::fromUtf8(model->job().name) : QString(), decimalSeparator());
    }); });
}

const TMainForm::Tab* TMainForm::activeTab() const
{
    const QWidget* page = MainPageControl->currentWidget();
    for (const Tab& tab : tabs_) {
        if (tab.sheet == page)
            return &tab;
    }
    return nullptr;
}

const JobModel* TMainForm::activeModel() const
{
    const Tab* tab = activeTab();
    return tab ? tab->model : nullptr;
}

bool TMainForm::resultsCurrent(const QWidget* tabSheet) const
{
    for (const Tab& tab : tabs_) {
        if (tab.sheet == tabSheet)
            return tab.model->resultsCurrent();
    }
    return false;
}

void TMainForm::colourResults(const Tab& tab)
{
    // Stale results stay readable, in the colour that says they no longer apply.
    for (QLineEdit* edit : tab.outputs) {
        QPalette palette;
        if (!tab.model->resultsCurrent()) {
            const QColor stale = edit->parentWidget()->palette().color(QPalette::Disabled, QPalette::Text);
            palette.setColor(QPalette::Active, QPalette::Text, stale);
            palette.setColor(QPalette::Inactive, QPalette::Text, stale);
        }
        edit->setPalette(palette);
    }
}

void TMainForm::CmnEditChange()
{
    const Tab* tab = activeTab();
    if (!tab)
        return;
    auto allFilled = [](const QStringList& texts) {
        return std::none_of(texts.begin(), texts.end(), [](const QString& text) { return text.isEmpty(); });
    };
    const JobModel& model = *tab->model;
    const bool canCalculate = allFilled(model.inputs());
    const bool canReport = canCalculate && allFilled(model.results()) && model.resultsCurrent();
    CalcButton->setEnabled(canCalculate);
    Calc->setEnabled(canCalculate);
    CopyButton->setEnabled(canReport);
    SaveButton->setEnabled(canReport);
    Copy->setEnabled(canReport);
    Save->setEnabled(canReport);
}

void TMainForm::CalcButtonClick()
{
    if (const Tab* tab = activeTab()) {
        MathLib math([](const std::string& text) { ShowMathError(QString::fromStdString(text)); });
        const Outcome outcome = tab->model->calculate(decimalSeparator_, math);
        if (outcome.status != Status::Ok) {
            // A refusal leaves the command state as it was; a fault ends the
            // command with the error box, the results written so far kept.
            if (IsRefusal(outcome.status))
                ShowMessage(QString::fromStdString(outcome.message));
            else
                ShowException(QString::fromStdString(outcome.message));
            // The text the message was about is the next thing to change.
            if (outcome.status == Status::Invalid && outcome.invalidField >= 0
                && std::size_t(outcome.invalidField) < tab->inputs.size()) {
                QLineEdit* edit = tab->inputs[std::size_t(outcome.invalidField)];
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
            }
            return;
        }
    }
    CmnEditChange();
}

void TMainForm::AllClearButtonClick()
{
    if (const Tab* tab = activeTab())
        tab->model->clear();
    CmnEditChange();
}

void TMainForm::BuildReport()
{
    DataMemo->clear();
    const Tab* tab = activeTab();
    report_ = tab ? tab->model->reportLines() : QStringList();
    for (const QString& line : std::as_const(report_))
        DataMemo->appendPlainText(line);
}

QString TMainForm::reportText() const
{
    QString text;
    for (const QString& line : report_)
        text += line + u"\r\n"_s;
    return text;
}

void TMainForm::CopyButtonClick()
{
    BuildReport();
    QGuiApplication::clipboard()->setText(reportText());
}

QFileDialog* TMainForm::saveDialog()
{
    // Made on first use, so no folder is read while the window starts; once
    // made, it lives as long as the window, so it offers the last name again.
    if (!SaveDialog) {
        SaveDialog = new QFileDialog(this);
        SaveDialog->setObjectName(u"SaveDialog"_s);
        SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog->setFileMode(QFileDialog::AnyFile);
        SaveDialog->setDefaultSuffix(u"txt"_s);
        SaveDialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return SaveDialog;
}

void TMainForm::SaveButtonClick()
{
    QFileDialog* const dialog = saveDialog();
    dialog->setNameFilter(u"ﾃｷｽﾄ(*.txt)"_s);
    if (!lastFileName_.isEmpty())
        dialog->selectFile(lastFileName_);
    if (dialog->exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return;
    lastFileName_ = chosen.front();
    BuildReport();
    WriteReportFile(lastFileName_, EncodeReport(reportText(), reportEncoding_));
}

void TMainForm::ExitClick()
{
    close();
}

THelpBox& TMainForm::helpBox()
{
    if (!helpBox_)
        helpBox_ = new THelpBox(this);
    return *helpBox_;
}

TAboutBox& TMainForm::aboutBox()
{
    if (!aboutBox_)
        aboutBox_ = new TAboutBox(this);
    return *aboutBox_;
}

void TMainForm::HelpMenuClick()
{
    helpBox().exec();
}

void TMainForm::VersionClick()
{
    aboutBox().exec();
}

void TMainForm::WorkbenchMenuClick()
{
    openWorkbench(MainPageControl->currentWidget());
}

void TMainForm::openWorkbench(const QWidget* tabSheet)
{
    // A window of its own that closes with this one, made on first use; then
    // on the piece last used, which no tab here can ask for instead.
    const bool made = !workbench_;
    if (!workbench_)
        workbench_ = new Workbench(*models_, [this] { return decimalSeparator_; }, this);
    const bool keepPiece = made && workbench_->currentPage() && workbench_->currentPage()->isPiece();
    for (const Tab& tab : tabs_) {
        if (tab.sheet == tabSheet && !keepPiece)
            workbench_->showJob(tab.model->name());
    }
    workbench_->show();
    workbench_->raise();
    workbench_->activateWindow();
}

void TMainForm::WMGetMinMaxInfo(MinMaxInfo& info) const
{
    const QSize outer = frameGeometry().size();
    info.minTrackSize = FixedOuterSize;
    info.maxTrackSize = outer;
    info.maxSize = outer;
}

void TMainForm::applySizeRule()
{
    // The record's minimum is the size the window keeps; the frame the window
    // system adds is known only once the window is shown, so this runs again then.
    MinMaxInfo info;
    WMGetMinMaxInfo(info);
    QMargins frame;
    if (const QWindow* window = windowHandle(); window && isVisible())
        frame = window->frameMargins();
    appliedFrame_ = frame;
    const QSize client(info.minTrackSize.width() - frame.left() - frame.right(),
                       info.minTrackSize.height() - frame.top() - frame.bottom());
    if (minimumSize() != client || maximumSize() != client)
        setFixedSize(client);
    if (size() != client)
        resize(client);
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Some window systems resize past the fixed size (maximizing, tiling); undo it.
    QMetaObject::invokeMethod(this, &TMainForm::applySizeRule, Qt::QueuedConnection);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    applySizeRule();
}

void TMainForm::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // A window manager frames the window after it is shown; the move that
    // follows is the first moment its frame is known.
    if (const QWindow* window = windowHandle(); window && window->frameMargins() != appliedFrame_)
        QMetaObject::invokeMethod(this, &TMainForm::applySizeRule, Qt::QueuedConnection);
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    switch (event->type()) {
    case QEvent::LocaleChange:
        decimalSeparator_ = systemDecimalSeparator();
        break;
    case QEvent::PaletteChange:
        for (const Tab& tab : tabs_)
            colourResults(tab);
        break;
    case QEvent::WindowStateChange:
        // Maximizing only moves the window to the maximized position; its size stays.
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            QMetaObject::invokeMethod(this, [this] {
                setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
                if (const QScreen* s = screen())
                    move(s->availableGeometry().topLeft());
                applySizeRule();
            }, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (typesWithAltOrMeta(key))
            return true;
        // The face count takes typed digits only; pasted text still goes in.
        if (watched == BoxMenEdit && typesNonDigit(key))
            return true;
    }
    // Queued, so the first paint reaches the screen before the waiting work starts.
    if (watched == ClientArea && event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        QMetaObject::invokeMethod(this, [this] {
            for (const auto& work : std::exchange(afterFirstPaint_, {}))
                Guarded(work);
        }, Qt::QueuedConnection);
    }
    // The page control is aligned to the top: it follows the client width.
    if (watched == ClientArea && event->type() == QEvent::Resize)
        MainPageControl->resize(ClientArea->width(), MainPageControl->height());
    return QMainWindow::eventFilter(watched, event);
}

#ifdef Q_OS_WIN
bool TMainForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_GETMINMAXINFO) {
        MinMaxInfo info;
        WMGetMinMaxInfo(info);
        auto* record = reinterpret_cast<MINMAXINFO*>(msg->lParam);
        record->ptMinTrackSize = {info.minTrackSize.width(), info.minTrackSize.height()};
        record->ptMaxTrackSize = {info.maxTrackSize.width(), info.maxTrackSize.height()};
        record->ptMaxSize = {info.maxSize.width(), info.maxSize.height()};
        *result = 0;
        return true;
    }
    return QMainWindow::nativeEvent(eventType, message, result);
}
#endif
