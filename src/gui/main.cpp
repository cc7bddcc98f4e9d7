#include "main.h"

#include "calculate.h"
#include "calculators.h"
#include "mathlib.h"
#include "messages.h"
#include "reportfile.h"
#include "templatecommands.h"
#include "help.h"
#include "version.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTextBlock>
#include <QFont>
#include <QKeyEvent>
#include <QLocale>
#include <QScreen>
#include <QWindow>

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
    setupUi(this);
    setWindowIcon(QIcon(u":/res/mokusan-32.png"_s));

    for (QLineEdit* edit : ClientArea->findChildren<QLineEdit*>())
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    BoxMenEdit->installEventFilter(this);
    ClientArea->installEventFilter(this);
    DataMemo->hide();

    SaveDialog = new QFileDialog(this);
    SaveDialog->setObjectName(u"SaveDialog"_s);
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    SaveDialog->setDefaultSuffix(u"txt"_s);
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite);

    applyFont();
    buildTabs();
    wireEvents();
    InstallTemplateCommands(*this);
    applySizeRule();

    MainPageControl->setCurrentWidget(LegTabSheet);
    CmnEditChange();
}

TMainForm::~TMainForm() = default;

void TMainForm::applyFont()
{
    setFont(WindowFont());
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
    for (const Tab& tab : tabs_) {
        for (const Field& field : tab.inputs)
            wire(field.edit, &QLineEdit::textChanged, &TMainForm::CmnEditChange);
    }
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
    const bool canReport = canCalculate && allFilled(tab->outputs);
    CalcButton->setEnabled(canCalculate);
    Calc->setEnabled(canCalculate);
    CopyButton->setEnabled(canReport);
    SaveButton->setEnabled(canReport);
    Copy->setEnabled(canReport);
    Save->setEnabled(canReport);
}

void TMainForm::CalcButtonClick()
{
    const Tab* tab = activeTab();
    if (tab && tab->calculator) {
        std::vector<std::u16string> fields;
        for (const Field& field : tab->inputs)
            fields.push_back(field.edit->text().toStdU16String());

        MathLib math([](const std::string& text) { ShowMathError(QString::fromStdString(text)); });
        std::size_t written = 0;
        const Outcome outcome = Calculate(*tab->calculator, fields, decimalSeparator_, math,
                                          [&](const std::u16string& text) {
                                              tab->outputs.at(written++).edit->setText(
                                                  QString::fromStdU16String(text));
                                          });
        if (outcome.status != Status::Ok) {
            // A refusal leaves the command state as it was; a fault ends the
            // command with the error box, the results written so far kept.
            if (IsRefusal(outcome.status))
                ShowMessage(QString::fromStdString(outcome.message));
            else
                ShowException(QString::fromStdString(outcome.message));
            return;
        }
    }
    CmnEditChange();
}

void TMainForm::AllClearButtonClick()
{
    if (const Tab* tab = activeTab()) {
        for (const Field& field : tab->inputs)
            field.edit->clear();
        for (const Field& field : tab->outputs)
            field.edit->clear();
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

void TMainForm::SaveButtonClick()
{
    SaveDialog->setNameFilter(u"ﾃｷｽﾄ(*.txt)"_s);
    if (!lastFileName_.isEmpty())
        SaveDialog->selectFile(lastFileName_);
    if (SaveDialog->exec() != QDialog::Accepted)
        return;
    const QStringList chosen = SaveDialog->selectedFiles();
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

void TMainForm::HelpMenuClick()
{
    if (HelpBox)
        HelpBox->exec();
}

void TMainForm::VersionClick()
{
    if (AboutBox)
        AboutBox->exec();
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

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    switch (event->type()) {
    case QEvent::LocaleChange:
        decimalSeparator_ = systemDecimalSeparator();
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
    // The face count takes typed digits only; pasted text still goes in.
    if (watched == BoxMenEdit && event->type() == QEvent::KeyPress
        && typesNonDigit(static_cast<QKeyEvent*>(event)))
        return true;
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
