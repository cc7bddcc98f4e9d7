#include "main.h"

#include "calculate.h"
#include "calculators.h"
#include "mathlib.h"
#include "messages.h"
#include "picturebox.h"
#include "pictures.h"
#include "reportfile.h"
#include "templatecommands.h"
#include "guide.h"
#include "help.h"
#include "version.h"
#include "workbench.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTextBlock>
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

TMainForm* MainForm = nullptr;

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

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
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

    applyFont();
    buildTabs();
    for (const Tab& tab : tabs_)
        colourResults(tab);
    wireEvents();
    SetCaptionBuddies(this);
    // Result pictures draw only results that belong to the inputs on screen.
    auto* pictures = new TabPictures(this, [this] { return decimalSeparator_; });
    pictures->setResultsCurrent([this](const QWidget* sheet) { return resultsCurrent(sheet); });
    connect(this, &TMainForm::resultsStateChanged, pictures, &TabPictures::updateResultPictures);
    InstallTemplateCommands(*this);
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
    // The dialogs this window made go with it.
    if (HelpBox && HelpBox->parent() == this)
        HelpBox = nullptr;
    if (AboutBox && AboutBox->parent() == this)
        AboutBox = nullptr;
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
    const auto calculator = &FindCalculator;
    const QString deg = u"度"_s;
    const QString mm = u"mm"_s;

    tabs_ = {
        {LegTabSheet, calculator("leg"),
         {{LegFrontLabel, LegFrontEdit, deg}, {LegSideLabel, LegSideEdit, deg},
          {LegSeatLabel, LegSeatEdit, deg}, {LegHeightLabel, LegHeightEdit, mm}},
         {{LegAngleLabel, LegAngleEdit, deg}, {LegBevelLabel, LegBevelEdit, deg},
          {LegLengthLabel, LegLengthEdit, mm}}},
        {BoxTabSheet, calculator("box"),
         {{BoxSideLabel, BoxSideEdit, deg}, {BoxMenLabel, BoxMenEdit, u"面"_s}},
         {{BoxWidthLabel, BoxWidthEdit, deg}, {BoxHeightLabel, BoxHeightEdit, deg}}},
        {ArcTabSheet, calculator("arc"),
         {{ArcWidthLabel, ArcWidthEdit, mm}, {ArcHeightLabel, ArcHeightEdit, mm}},
         {{ArcRadiusLabel, ArcRadiusEdit, mm}}},
        {CoveTabSheet, calculator("cove"),
         {{CoveBladeDiaLabel, CoveBladeDiaEdit, mm}, {CoveDepthLabel, CoveDepthEdit, mm},
          {CoveLengthLabel, CoveLengthEdit, mm}, {CoveApexOffsetLabel, CoveApexOffsetEdit, mm}},
         {{CoveFenceAngleLabel, CoveFenceAngleEdit, deg}, {CoveBladeAngleLabel, CoveBladeAngleEdit, deg}}},
    };
}

template <typename Source, typename Signal>
void TMainForm::wire(Source* source, Signal signal, void (TMainForm::*handler)())
{
    connect(source, signal, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
}

void TMainForm::wireEvents()
{
    for (Tab& tab : tabs_) {
        for (const Field& field : tab.inputs) {
            // Connected first, so the rule already sees the results as stale.
            connect(field.edit, &QLineEdit::textChanged, this,
                    [this, &tab] { Guarded([&] { setResultsCurrent(tab, false); }); });
            wire(field.edit, &QLineEdit::textChanged, &TMainForm::CmnEditChange);
        }
    }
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
    connect(UsageGuide, &QAction::triggered, this, [this] { Guarded([this] { ShowUsageGuide(*this); }); });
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

TMainForm::Tab* TMainForm::activeTab()
{
    return const_cast<Tab*>(std::as_const(*this).activeTab());
}

bool TMainForm::resultsCurrent(const QWidget* tabSheet) const
{
    for (const Tab& tab : tabs_) {
        if (tab.sheet == tabSheet)
            return tab.resultsCurrent;
    }
    return false;
}

void TMainForm::setResultsCurrent(Tab& tab, bool current)
{
    if (tab.resultsCurrent == current)
        return;
    tab.resultsCurrent = current;
    colourResults(tab);
    emit resultsStateChanged();
}

void TMainForm::colourResults(const Tab& tab)
{
    // Stale results stay readable, in the colour that says they no longer apply.
    for (const Field& field : tab.outputs) {
        QPalette palette;
        if (!tab.resultsCurrent) {
            const QColor stale = field.edit->parentWidget()->palette().color(QPalette::Disabled, QPalette::Text);
            palette.setColor(QPalette::Active, QPalette::Text, stale);
            palette.setColor(QPalette::Inactive, QPalette::Text, stale);
        }
        field.edit->setPalette(palette);
    }
}

void TMainForm::CmnEditChange()
{
    const Tab* tab = activeTab();
    if (!tab)
        return;
    auto allFilled = [](const std::vector<Field>& fields) {
        return std::all_of(fields.begin(), fields.end(),
                           [](const Field& f) { return !f.edit->text().isEmpty(); });
    };
    const bool canCalculate = allFilled(tab->inputs);
    const bool canReport = canCalculate && allFilled(tab->outputs) && tab->resultsCurrent;
    CalcButton->setEnabled(canCalculate);
    Calc->setEnabled(canCalculate);
    CopyButton->setEnabled(canReport);
    SaveButton->setEnabled(canReport);
    Copy->setEnabled(canReport);
    Save->setEnabled(canReport);
}

void TMainForm::CalcButtonClick()
{
    Tab* tab = activeTab();
    if (tab && tab->calculator) {
        std::vector<std::u16string> fields;
        for (const Field& field : tab->inputs)
            fields.push_back(field.edit->text().toStdU16String());

        MathLib math([](const std::string& text) { ShowMathError(QString::fromStdString(text)); });
        std::size_t written = 0;
        const Outcome outcome = Calculate(*tab->calculator, fields, decimalSeparator_, math,
                                          [&](const std::u16string& text) {
                                              QLineEdit* edit = tab->outputs.at(written++).edit;
                                              const QString shown = QString::fromStdU16String(text);
                                              edit->setText(shown);
                                              // A clipped result shows its first digits, the whole in the tooltip.
                                              edit->setCursorPosition(0);
                                              edit->setToolTip(shown);
                                          });
        // New results beside old ones belong to no inputs at all.
        if (written == tab->outputs.size())
            setResultsCurrent(*tab, true);
        else if (written > 0)
            setResultsCurrent(*tab, false);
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
                QLineEdit* edit = tab->inputs[std::size_t(outcome.invalidField)].edit;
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
    if (Tab* tab = activeTab()) {
        for (const Field& field : tab->inputs)
            field.edit->clear();
        for (const Field& field : tab->outputs) {
            field.edit->clear();
            field.edit->setToolTip(QString());
        }
        setResultsCurrent(*tab, false);
    }
    CmnEditChange();
}

void TMainForm::BuildReport()
{
    DataMemo->clear();
    const Tab* tab = activeTab();
    if (!tab)
        return;
    const QString separator = u" : "_s;
    for (const Field& field : tab->inputs)
        DataMemo->appendPlainText(field.label->text() + separator + field.edit->text() + field.unit);
    DataMemo->appendPlainText(QString());
    for (const Field& field : tab->outputs)
        DataMemo->appendPlainText(field.label->text() + separator + field.edit->text() + field.unit);
}

QString TMainForm::reportText() const
{
    // Every line of the memo, the last included, ends with CR LF.
    QString text;
    const QTextDocument* document = DataMemo->document();
    if (document->isEmpty())
        return text;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        text += block.text() + u"\r\n"_s;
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

// The two dialogs are made on first use, as the window's own, unless the
// program made them already.
void TMainForm::HelpMenuClick()
{
    if (!HelpBox)
        HelpBox = new THelpBox(this);
    HelpBox->exec();
}

void TMainForm::VersionClick()
{
    if (!AboutBox)
        AboutBox = new TAboutBox(this);
    AboutBox->exec();
}

void TMainForm::WorkbenchMenuClick()
{
    openWorkbench(MainPageControl->currentWidget());
}

void TMainForm::openWorkbench(const QWidget* tabSheet)
{
    if (!workbench_) {
        std::vector<WorkbenchJob> jobs;
        for (const Tab& tab : tabs_) {
            WorkbenchJob job;
            job.sheet = tab.sheet;
            job.title = MainPageControl->tabText(MainPageControl->indexOf(tab.sheet));
            job.calculator = tab.calculator;
            for (const Field& field : tab.inputs)
                job.inputs.push_back({field.label->text(), field.unit, field.edit});
            for (const Field& field : tab.outputs)
                job.outputs.push_back({field.label->text(), field.unit, nullptr});
            jobs.push_back(std::move(job));
        }
        // A window of its own that closes with this one.
        workbench_ = new Workbench(std::move(jobs), [this] { return decimalSeparator_; }, this);
    }
    workbench_->showJob(tabSheet);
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
