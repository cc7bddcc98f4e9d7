// Drives the real main window with random but reproducible actions for a
// fixed time, and after every action checks what must always hold. A failure
// prints the seed and the last actions; --seed N replays the run.

#include "jobmodel.h"
#include "journal.h"
#include "resulttext.h"
#include "texts.h"

#include "application.h"
#include "calculate.h"
#include "help.h"
#include "main.h"
#include "mathlib.h"
#include "report.h"
#include "table.h"
#include "messages.h"
#include "version.h"
#include "figurecanvas.h"
#include "workbench.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStringDecoder>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
// The test for the feature is nested because the preprocessor could not read __has_feature(...) on
// a compiler that does not define it.
#define EXERCISER_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer by this macro. Where both conditions hold, the second
// definition is the same as the first, which the language permits.
#define EXERCISER_SANITIZED 1
#endif
#ifdef EXERCISER_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

using namespace Qt::StringLiterals;
using namespace exerciser;

namespace {

// The window answers within this after every action (its own liveness rule).
constexpr qint64 AnswerLimitMs = 2000;

// The command line's settings, with the defaults for what is not given. Without --seed, parse()
// makes up a seed; main() prints it before the first action so that the run can be repeated.
struct Options {
    std::uint64_t seed = 0;
    bool seedGiven = false;
    int seconds = 20;
    int hangSeconds = 60;
    // A fault planted on purpose after this action, to see the run fail.
    std::string breakKind;
    // Compared with the journal's count at the end of an action, so the fault is planted once,
    // after the first action that reaches this number.
    long breakAt = 30;
    bool verbose = false; // print every action as it is taken
    long actions = 0;     // stop after this many actions (0: only the time counts)
};

// The object name of a field with what is expected of it. watchForms() derives the label's name
// from it by putting Label for Edit. The kind steers what is typed and matters for inputs only;
// outputs keep the default.
struct FieldNames {
    const char* edit;
    const char* unit; // as the report writes it
    FieldKind kind = FieldKind::Length;
};

// The order of the tabs in this table is the order used everywhere else: in tabs_, in current_ and
// for the first pages of the workbench. The first entry must be the tab the window starts on.
struct TabNames {
    const char* sheet;
    const char* calculator;
    std::vector<FieldNames> inputs;
    std::vector<FieldNames> outputs;
};

// A whole piece's workbench page: the page, its inputs' widgets (a text
// field, or a list where `list` is set) and what is typed into each; named
// after the job as the workbench names them.
struct PieceField {
    std::string input;
    FieldKind kind = FieldKind::Length;
    bool list = false;
};

struct PieceNames {
    std::string job;
    std::string page;
    std::vector<PieceField> inputs;
};

// Built once, from the program's own list of calculators, so a new piece is exercised without an
// entry here. Calculators that have a tab in the window are left to tabTable().
const std::vector<PieceNames>& pieceTable()
{
    static const std::vector<PieceNames> table = [] {
        std::vector<PieceNames> pieces;
        for (const mokusan::Calculator& job : mokusan::Calculators()) {
            if (job.windowTab)
                continue;
            PieceNames piece{std::string(job.name), std::string(job.name) + "Page", {}};
            for (std::size_t i = 0; i < job.inputs.size(); ++i) {
                const mokusan::InputField& field = job.inputs[i];
                // Fields are named by their position, such as the job's name followed by Input0.
                // Degrees are typed as angles and all other units as lengths; a field with choices
                // is operated as a list.
                piece.inputs.push_back({piece.job + "Input" + std::to_string(i),
                                        field.unit == mokusan::Unit::Degree ? FieldKind::Angle : FieldKind::Length,
                                        !field.choices.empty()});
            }
            pieces.push_back(std::move(piece));
        }
        return pieces;
    }();
    return table;
}

// Written out by hand, unlike the pieces, since the window's widgets have names of their own. The
// units are repeated here so that reportOf() can build a report without asking the window for it.
const std::vector<TabNames>& tabTable()
{
    static const std::vector<TabNames> table = {
        {"LegTabSheet", "leg",
         {{"LegFrontEdit", "度", FieldKind::Angle}, {"LegSideEdit", "度", FieldKind::Angle},
          {"LegSeatEdit", "度", FieldKind::Angle}, {"LegHeightEdit", "mm", FieldKind::Length}},
         {{"LegAngleEdit", "度"}, {"LegBevelEdit", "度"}, {"LegLengthEdit", "mm"}}},
        {"BoxTabSheet", "box",
         {{"BoxSideEdit", "度", FieldKind::Angle}, {"BoxMenEdit", "面", FieldKind::FaceCount}},
         {{"BoxWidthEdit", "度"}, {"BoxHeightEdit", "度"}}},
        {"ArcTabSheet", "arc",
         {{"ArcWidthEdit", "mm", FieldKind::Length}, {"ArcHeightEdit", "mm", FieldKind::Length}},
         {{"ArcRadiusEdit", "mm"}}},
        {"CoveTabSheet", "cove",
         {{"CoveBladeDiaEdit", "mm", FieldKind::BladeDiameter}, {"CoveDepthEdit", "mm", FieldKind::CoveDepth},
          {"CoveLengthEdit", "mm", FieldKind::CoveWidth}, {"CoveApexOffsetEdit", "mm", FieldKind::CoveOffset}},
         {{"CoveFenceAngleEdit", "度"}, {"CoveBladeAngleEdit", "度"}}},
    };
    return table;
}

// What a modal window that opened was.
enum class BoxKind {
    Refusal,       // the Calculate command's own messages
    Fault,         // the floating-point faults' error box
    MathError,     // the mathematics library's error box
    FileError,     // a report file that could not be written
    Unexpected,    // any other error box: something escaped a handler
    About,
    Help,
    FileDialog,
    PrintDialog,
    DialogMessage, // a question or warning of a standard dialog
    OtherDialog,
    NotADialog,
};

// The names serve in messages and as keys of the count of boxes printed at the end.
const char* kindName(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Refusal: return "message";
    case BoxKind::Fault: return "fault box";
    case BoxKind::MathError: return "math error box";
    case BoxKind::FileError: return "file error box";
    case BoxKind::Unexpected: return "unexpected error box";
    case BoxKind::About: return "About";
    case BoxKind::Help: return "Help";
    case BoxKind::FileDialog: return "file dialog";
    case BoxKind::PrintDialog: return "print dialog";
    case BoxKind::DialogMessage: return "dialog's message";
    case BoxKind::OtherDialog: return "dialog";
    case BoxKind::NotADialog: return "modal window";
    }
    return "?";
}

// One modal window as it was met: classify() fills in all but the answer, which answer() adds. The
// copies of the texts stay usable after the window itself is gone.
struct BoxSeen {
    BoxKind kind = BoxKind::NotADialog;
    QString className;
    QString caption;
    QString text;
    QString answer;

    // Gives for example: message "..." (Enter), leaving out the text or the answer where there is
    // none.
    [[nodiscard]] QString describe() const
    {
        QString d = QString::fromLatin1(kindName(kind));
        if (!text.isEmpty())
            d += u" \""_s + text + u'"';
        if (!answer.isEmpty())
            d += u" ("_s + answer + u')';
        return d;
    }
};

// Short, printable form of a text for the journal.
QString shown(const QString& text)
{
    QString out;
    // Above 40 characters only the first 24 are shown, followed by the full length: a text of 41
    // characters ends in ...(41 chars).
    const QString head = text.size() > 40 ? text.left(24) : text;
    for (const QChar c : head) {
        if (c.isPrint() && c != u'\\')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    }
    if (text.size() > 40)
        out += QStringLiteral("...(%1 chars)").arg(text.size());
    return u'\'' + out + u'\'';
}

// The items of a menu that run something, separators left out.
QList<QAction*> commandsOf(const QMenu* menu)
{
    QList<QAction*> items;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator())
            items << a;
    }
    return items;
}

// The letter after the first ampersand, in upper case: F for &File. A caption without one, or with
// one at its very end, gives a null character, for which keyFor() has no key.
QChar mnemonic(const QString& caption)
{
    const qsizetype amp = caption.indexOf(u'&');
    return amp >= 0 && amp + 1 < caption.size() ? caption.at(amp + 1).toUpper() : QChar();
}

// Upper and lower case share a key; the character itself travels as the event's text. Only what
// the actions type is covered, and key() fails on the rest, so a new character in the generated
// numbers needs an entry here.
Qt::Key keyFor(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return Qt::Key(Qt::Key_0 + (u - u'0'));
    if (u >= u'a' && u <= u'z')
        return Qt::Key(Qt::Key_A + (u - u'a'));
    if (u >= u'A' && u <= u'Z')
        return Qt::Key(Qt::Key_A + (u - u'A'));
    switch (u) {
    case u' ': return Qt::Key_Space;
    case u'.': return Qt::Key_Period;
    case u',': return Qt::Key_Comma;
    case u'-': return Qt::Key_Minus;
    case u'+': return Qt::Key_Plus;
    default: return Qt::Key_unknown;
    }
}

// --- failure paths that cannot return ---------------------------------------

Journal* theJournal = nullptr;
// Global like the journal, because fail() is also reached from the message handler, a plain
// function that is given no object to work with.
QTemporaryDir* theTempDir = nullptr;
// The time of the last sign of life. The window's thread writes it and the watchdog thread reads
// it, hence the atomic.
std::atomic<qint64> lastBeatMs{0};

// Taken from the steady clock, so that a change of the system time cannot look like a hang.
qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Relaxed order is enough, as the watchdog needs the number alone and reads no other data on the
// strength of it.
void beat() { lastBeatMs.store(nowMs(), std::memory_order_relaxed); }

// Ends the process on the spot, from however deep in nested event loops it is called. _exit() runs
// no destructors and flushes no streams, so the output is flushed and the temporary folder removed
// by hand.
[[noreturn]] void fail(const QString& what)
{
    const std::string text = theJournal ? theJournal->report(what) : what.toStdString();
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    std::fflush(stdout);
    if (theTempDir)
        theTempDir->remove();
    ::_exit(1);
}

// Only a text the journal has ready is written, as little may be done inside a signal handler.
// Restoring the default action and raising the signal again makes the process end as it would have
// without the handler.
extern "C" void onFatalSignal(int signal)
{
    if (theJournal)
        theJournal->writePrepared(signal == SIGABRT ? "aborted" : "crashed on a signal");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

#ifdef EXERCISER_SANITIZED
// Called by the sanitizer when it is about to end the process; its own report is out by then, and
// the last actions are added below it.
extern "C" void onSanitizerDeath()
{
    if (theJournal)
        theJournal->writePrepared("the sanitizer report above");
}
#endif

QStringList qtMessagesSeen;

// Turns messages of Qt into failures where they point to a real fault: fatal and critical ones,
// exceptions in an event handler, and the listed warnings. Any other message is printed once and
// tolerated, which keeps notes about the platform from ending a run.
void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        if (theJournal)
            theJournal->writePrepared(qPrintable(u"Qt fatal error: "_s + message));
        std::abort();
    }
    // Qt announces an exception thrown out of an event handler in a message, so it is recognised
    // by its wording.
    if (message.contains(u"caught an exception"_s))
        fail(u"an exception reached the event loop: "_s + message);
    if (type == QtCriticalMsg)
        fail(u"Qt critical message: "_s + message);
    // Warnings that only a misused painter or object model gives.
    static const QStringList faults = {u"QPainter"_s, u"Recursive repaint"_s, u"QObject::connect"_s,
                                       u"QObject::disconnect"_s, u"Cannot create children"_s, u"ASSERT"_s};
    for (const QString& fault : faults) {
        if (message.contains(fault))
            fail(u"Qt warns: "_s + message);
    }
    if (!qtMessagesSeen.contains(message)) {
        qtMessagesSeen << message;
        std::fprintf(stderr, "exerciser: Qt says: %s\n", qPrintable(message));
    }
}

// --- the exerciser ----------------------------------------------------------

class Exerciser : public QObject {
public:
    Exerciser(const Options& options, Journal& journal, const QString& tempRoot);
    int run();

private:
    // The widgets of one tab, as plain pointers into form_. They are valid only as long as the
    // window, so destroyForms() drops them with it.
    struct Tab {
        QWidget* sheet = nullptr;
        const mokusan::Calculator* calculator = nullptr;
        std::vector<QLineEdit*> inputs;
        std::vector<FieldKind> kinds;
        std::vector<QLineEdit*> outputs;
        QStringList captions; // the labels' texts, inputs then outputs
        QStringList units;
    };
    // The two states the window's commands share: calc for Calculate, and output for Copy and Save
    // together.
    struct Groups {
        bool calc = false;
        bool output = false;
        bool operator==(const Groups&) const = default;
    };
    using Action = void (Exerciser::*)();

    // forms and what the exerciser watches of them
    void createForms();
    void destroyForms();
    void watchForms();
    void onCommand(const QString& name);
    void onInputChanged(int tab);
    [[nodiscard]] int activeTabIndex() const;
    [[nodiscard]] Groups ruleFor(int tab) const;
    [[nodiscard]] Groups groupsShown() const;
    [[nodiscard]] QStringList allTexts() const;
    [[nodiscard]] QString reportOf(int tab) const;
    void checkCalculation(int tab, const std::vector<BoxSeen>& boxes);

    // modal windows
    void tick();
    [[nodiscard]] BoxSeen classify(QWidget* modal) const;
    void answer(QWidget* modal, BoxSeen& seen);
    [[nodiscard]] qint64 modalMs() const;

    // the loop
    void step();
    void settle();
    [[nodiscard]] qint64 roundTrip();
    [[nodiscard]] QString unsettled();
    void pump(int ms);
    void check();
    void checkStartUp();
    void restartAfterExit();
    void plantFault();

    // actions
    void typeChar();
    void typeNumber();
    void fillTab();
    void paste();
    void editKey();
    void focusKey();
    void clickField();
    void contextMenu();
    void switchTab();
    void clickButton();
    void accessKey();
    void menuByKeys();
    void menuByMouse();
    void windowSize();
    void workbench();
    void workbenchPiece(WorkbenchPage* page);
    void checkWorkbench();

    // Gives 0 to count - 1, and count must be at least 1. The actions draw their choices from
    // rng_, so an additional or dropped call changes what a given seed does from there on.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
    // True for the given percentage of draws: chance(20) holds for the values 0 to 19 out of 0 to
    // 99.
    bool chance(int percent) { return pick(100) < percent; }
    QWindow* window() const { return form_->windowHandle(); }
    void key(Qt::Key code, Qt::KeyboardModifiers modifiers = {}, const QString& text = {});
    [[nodiscard]] QString focusName() const;
    QLineEdit* focusedInput() const;
    QLineEdit* focusAnInput();
    void closePopups();
    // Passes on the description so far before the step it announces is carried out. A crash in the
    // middle of an action is then reported with the step that led to it.
    void say(const QString& text)
    {
        description_ += text;
        journal_.describe(description_);
    }

    Options options_;
    Journal& journal_;
    QString tempRoot_;
    QString saveDir_;
    Rng rng_;
    // Separate from rng_ because the answers to boxes are drawn in a timer. If both shared one
    // generator, the moment at which a box is noticed could shift all later actions, and a seed
    // would not replay.
    Rng answerRng_;
    // Replaced by the window's own separator when the window is made; the generated numbers are
    // typed with it.
    QChar separator_ = u'.';

    std::unique_ptr<TMainForm> form_;
    std::vector<Tab> tabs_;
    QTabWidget* pages_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    std::map<QString, QPushButton*> buttons_; // by the command they run
    std::map<QString, QAction*> commands_;   // every menu item, by name
    std::vector<QMenu*> menus_;

    // the model of the enabled states: the rule's answer when it last ran
    Groups expected_;
    // One flag per tab in the order of tabTable(): set when Calculate ends without a stopping
    // message, cleared by a change of an input and by All Clear.
    std::array<bool, 4> current_{};

    // what the current action did
    QString description_;
    // The names of the commands run during the action, by button, key or menu alike; step() and
    // check() read them to know which changes were allowed.
    QStringList commandsRan_;
    std::vector<BoxSeen> pending_; // boxes not yet laid to a command
    QStringList outcome_;
    std::optional<std::pair<QLineEdit*, QString>> unchangedField_; // a key that must not type
    bool noCommandExpected_ = false;
    std::optional<std::pair<QLineEdit*, QString>> altTyped_;
    // The path last confirmed in a file dialog. Save and SaveTemplatePdf look there for their file
    // once they are done.
    QString savedFile_;
    int workbenchTab_ = -1; // the tab whose workbench page the action typed on

    // modal answering
    QTimer watcher_;
    // A QPointer, since the window may delete the box while it is still being watched.
    QPointer<QWidget> modal_;
    BoxSeen modalSeen_;
    qint64 answerAt_ = 0;
    bool answered_ = false;
    QElapsedTimer answeredClock_;
    QElapsedTimer modalClock_;
    // Time spent in boxes that have closed. modalClock_ runs while one is open, and modalMs() adds
    // the two, so that waiting for an answer is not held against the window.
    qint64 modalMs_ = 0;

    // statistics
    qint64 longestRoundTrip_ = 0;
    std::map<QString, int> commandCounts_;
    std::map<QString, int> boxCounts_;
    int restarts_ = 0;
    std::map<QString, qint64> timeByKind_;
};

// Both generators start from the one seed, changed for the second so that the two sequences
// differ. The watcher is only prepared here; run() starts it.
Exerciser::Exerciser(const Options& options, Journal& journal, const QString& tempRoot)
    : options_(options)
    , journal_(journal)
    , tempRoot_(tempRoot)
    , saveDir_(tempRoot + u"/saves"_s)
    , rng_(options.seed)
    , answerRng_(options.seed ^ 0x9e3779b97f4a7c15ULL)
{
    QDir().mkpath(saveDir_);
    watcher_.setInterval(5);
    connect(&watcher_, &QTimer::timeout, this, [this] { tick(); });
}

// The window must be on the screen and should be active before keys are sent to it. The model is
// reset last, to match a window with empty fields; after Exit it still holds the state of the
// window before.
void Exerciser::createForms()
{
    form_ = std::make_unique<TMainForm>();
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get()))
        fail(u"the main window was never shown"_s);
    form_->activateWindow();
    (void)QTest::qWaitForWindowActive(form_.get());
    separator_ = QChar(form_->decimalSeparator());
    watchForms();
    expected_ = {};
    current_ = {};
}

// The containers hold pointers to the window's children, so they are emptied along with it. pages_
// and memo_ are set anew by watchForms().
void Exerciser::destroyForms()
{
    form_.reset();
    tabs_.clear();
    buttons_.clear();
    commands_.clear();
    menus_.clear();
}

// Looks up the widgets by object name and connects the observers. A widget that cannot be found
// fails the run at once, so the rest of the code uses the pointers without checking them.
void Exerciser::watchForms()
{
    // The second parameter is there only to give T its type; the callers pass a null pointer of
    // the wanted class.
    auto find = [this]<typename T>(const char* name, T*) {
        T* w = form_->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            fail(u"the window has no "_s + QString::fromLatin1(name));
        return w;
    };
    pages_ = find("MainPageControl", static_cast<QTabWidget*>(nullptr));
    memo_ = find("DataMemo", static_cast<QPlainTextEdit*>(nullptr));
    tabs_.clear();
    for (const TabNames& names : tabTable()) {
        Tab tab;
        tab.sheet = find(names.sheet, static_cast<QWidget*>(nullptr));
        tab.calculator = mokusan::FindCalculator(names.calculator);
        auto add = [&](const FieldNames& field, std::vector<QLineEdit*>& edits) {
            edits.push_back(find(field.edit, static_cast<QLineEdit*>(nullptr)));
            // LegFrontEdit, for example, belongs to LegFrontLabel. The captions are read from the
            // window because the report is expected to repeat them.
            const QString label = QString::fromLatin1(field.edit).replace(u"Edit"_s, u"Label"_s);
            tab.captions << find(qPrintable(label), static_cast<QLabel*>(nullptr))->text();
            tab.units << QString::fromUtf8(field.unit);
        };
        for (const FieldNames& field : names.inputs) {
            add(field, tab.inputs);
            tab.kinds.push_back(field.kind);
        }
        for (const FieldNames& field : names.outputs)
            add(field, tab.outputs);
        tabs_.push_back(tab);
    }
    // Observers connect after the window's own handlers, so they run once a
    // command has done its work.
    for (int t = 0; t < int(tabs_.size()); ++t) {
        for (QLineEdit* edit : tabs_[std::size_t(t)].inputs)
            connect(edit, &QLineEdit::textChanged, this, [this, t] { onInputChanged(t); });
        // The workbench edits the same models: a text typed over itself there
        // is still an edit, made after the results, though no field here changes.
        if (JobModel* model = form_->models().find(tabs_[std::size_t(t)].calculator->name))
            connect(model, &JobModel::inputChanged, this, [this, t] { onInputChanged(t); });
        else
            fail(u"no model for tab "_s + QString::number(t));
    }
    // The rule also runs when another tab comes to the front.
    connect(pages_, &QTabWidget::currentChanged, this, [this] { expected_ = ruleFor(activeTabIndex()); });

    for (const char* name : {"File", "Edit", "Help"})
        menus_.push_back(find(name, static_cast<QMenu*>(nullptr)));
    for (QMenu* menu : menus_) {
        for (QAction* action : menu->actions()) {
            // Separators and submenus run nothing themselves. Commands are kept by object name,
            // such as HelpMenu or Version, and the rest of the class asks for them by these names.
            if (action->isSeparator() || action->menu())
                continue;
            commands_[action->objectName()] = action;
            connect(action, &QAction::triggered, this, [this, name = action->objectName()] { onCommand(name); });
        }
    }
    // A button reports under the name of the menu item that does the same, so onCommand() applies
    // one set of rules to both ways.
    const std::pair<const char*, const char*> buttons[] = {
        {"CalcButton", "Calc"}, {"AllClearButton", "AllClear"}, {"CopyButton", "Copy"}, {"SaveButton", "Save"}};
    for (const auto& [button, command] : buttons) {
        QPushButton* b = find(button, static_cast<QPushButton*>(nullptr));
        buttons_[QString::fromLatin1(command)] = b;
        connect(b, &QPushButton::clicked, this, [this, name = QString::fromLatin1(command)] { onCommand(name); });
    }
}

// Found by comparing the page in front with the known sheets, which does not depend on the order
// of the pages. Gives -1 if a page outside the table is in front.
int Exerciser::activeTabIndex() const
{
    for (int t = 0; t < int(tabs_.size()); ++t) {
        if (tabs_[std::size_t(t)].sheet == pages_->currentWidget())
            return t;
    }
    return -1;
}

// The window's rule as the exerciser understands it: Calculate needs every input filled, Copy and
// Save also need every output filled and still current. After Calculate on 600 and 50 both hold;
// one more digit in an input clears the flag, and output turns false although the old results are
// still there.
Exerciser::Groups Exerciser::ruleFor(int t) const
{
    if (t < 0)
        return expected_;
    const Tab& tab = tabs_[std::size_t(t)];
    auto filled = [](const std::vector<QLineEdit*>& edits) {
        return std::all_of(edits.begin(), edits.end(), [](const QLineEdit* e) { return !e->text().isEmpty(); });
    };
    Groups g;
    g.calc = filled(tab.inputs);
    // Results count only while they belong to the inputs on screen.
    g.output = g.calc && filled(tab.outputs) && current_[std::size_t(t)];
    return g;
}

// Reads the states from the window and fails if a button and its menu item differ, or if Copy and
// Save do. Two flags are then enough to compare with expected_.
Exerciser::Groups Exerciser::groupsShown() const
{
    const bool calc = buttons_.at(u"Calc"_s)->isEnabled();
    const bool output = buttons_.at(u"Copy"_s)->isEnabled();
    if (commands_.at(u"Calc"_s)->isEnabled() != calc)
        fail(u"CalcButton and the menu item Calc disagree"_s);
    for (const QString& name : {u"Copy"_s, u"Save"_s}) {
        if (buttons_.at(name)->isEnabled() != output || commands_.at(name)->isEnabled() != output)
            fail(u"Copy and Save, buttons and menu items, disagree"_s);
    }
    return {calc, output};
}

// The order, tab by tab with inputs before outputs, matters: step() walks the tabs in the same way
// to find the field an entry belongs to.
QStringList Exerciser::allTexts() const
{
    QStringList texts;
    for (const Tab& tab : tabs_) {
        for (const QLineEdit* e : tab.inputs)
            texts << e->text();
        for (const QLineEdit* e : tab.outputs)
            texts << e->text();
    }
    return texts;
}

// Builds the expected report: for each field its caption, a colon, the text and the unit, with one
// empty line between inputs and outputs. Lines end in CR LF, which counts in the comparisons with
// the clipboard and the file.
QString Exerciser::reportOf(int t) const
{
    const Tab& tab = tabs_[std::size_t(t)];
    QString text;
    // Runs on from the inputs to the outputs, since captions and units of both stand in one list.
    int line = 0;
    for (const auto* edits : {&tab.inputs, &tab.outputs}) {
        if (edits == &tab.outputs)
            text += u"\r\n"_s;
        for (const QLineEdit* e : *edits) {
            text += tab.captions[line] + u" : "_s + e->text() + tab.units[line] + u"\r\n"_s;
            ++line;
        }
    }
    return text;
}

// What Calculate wrote must be what the calculators give for the texts on screen.
void Exerciser::checkCalculation(int t, const std::vector<BoxSeen>& boxes)
{
    const Tab& tab = tabs_[std::size_t(t)];
    std::vector<std::u16string> fields;
    for (const QLineEdit* e : tab.inputs)
        fields.push_back(e->text().toStdU16String());
    // A library without a handler of its own: errors it reports have already appeared as boxes in
    // the window and are not compared here.
    mokusan::MathLib math;
    const mokusan::Outcome outcome = mokusan::Calculate(*tab.calculator, fields, separator_.unicode(), math);
    QString stop;
    // At most one box can match, because onCommand() has already failed a command that went on
    // after its message.
    for (const BoxSeen& box : boxes) {
        if (box.kind == BoxKind::Refusal || box.kind == BoxKind::Fault)
            stop = box.text;
    }
    const QString expectedStop = QString::fromStdString(outcome.message);
    if (stop != expectedStop)
        fail(u"Calculate stopped with "_s + shown(stop) + u" where the calculator gives "_s + shown(expectedStop));
    // Covers the results written before a fault as well. Outputs beyond those the calculation
    // reached are not compared.
    for (std::size_t i = 0; i < outcome.results.size(); ++i) {
        const QString result = QString::fromStdU16String(outcome.results[i]);
        if (tab.outputs[i]->text() != result)
            fail(tab.outputs[i]->objectName() + u" shows "_s + shown(tab.outputs[i]->text())
                 + u" where the calculator gives "_s + shown(result));
    }
}

void Exerciser::onInputChanged(int t)
{
    // The rule runs on every change of an input text, for the tab on screen.
    current_[std::size_t(t)] = false;
    // The changed tab and the one in front can differ, as the workbench edits the same models: the
    // flag belongs to the first, the enabled states to the second.
    expected_ = ruleFor(activeTabIndex());
}

// Runs after the window's own handler, when the boxes the command showed have been answered and
// lie in pending_. They are checked against what this command may show, then its effect is
// compared with the model.
void Exerciser::onCommand(const QString& name)
{
    commandsRan_ << name;
    ++commandCounts_[name];
    std::vector<BoxSeen> boxes;
    // Takes the boxes over and leaves the list empty. Whatever is found in it later, in check(),
    // belongs to no command.
    boxes.swap(pending_);

    // Kinds that are allowed for no command, such as a file error or an unexpected error box, fail
    // the run whenever they appear.
    auto allowed = [&](BoxKind kind) {
        if (name == u"Calc")
            return kind == BoxKind::Refusal || kind == BoxKind::Fault || kind == BoxKind::MathError;
        if (name == u"Save")
            return kind == BoxKind::FileDialog || kind == BoxKind::DialogMessage;
        if (name == u"HelpMenu")
            return kind == BoxKind::Help;
        if (name == u"Version")
            return kind == BoxKind::About;
        // The usage guide is a window beside the main one, never a box.
        if (name == u"AllClear" || name == u"Copy" || name == u"Exit" || name == u"UsageGuide")
            return false;
        // Commands this exerciser does not know yet may ask for a file or a printer.
        return kind == BoxKind::FileDialog || kind == BoxKind::PrintDialog || kind == BoxKind::DialogMessage
               || kind == BoxKind::OtherDialog;
    };
    QStringList shownBoxes;
    bool stopped = false;
    for (const BoxSeen& box : boxes) {
        if (!allowed(box.kind))
            fail(name + u" showed "_s + box.describe());
        if (stopped)
            fail(name + u" went on after its message: "_s + box.describe());
        // A refusal or a fault must be the last box. Math errors do not stop the calculation, so
        // several may come before it.
        stopped = box.kind == BoxKind::Refusal || box.kind == BoxKind::Fault;
        shownBoxes << box.describe();
        ++boxCounts_[QString::fromLatin1(kindName(box.kind))];
    }
    outcome_ << (shownBoxes.isEmpty() ? name : name + u" ["_s + shownBoxes.join(u", "_s) + u']');

    const int t = activeTabIndex();
    if (name == u"Calc") {
        if (t >= 0)
            checkCalculation(t, boxes);
        // A command stopped by its message leaves the enabled states alone.
        if (!stopped) {
            if (t >= 0)
                current_[std::size_t(t)] = true;
            // The flag is set before the rule is asked, because the rule uses it for Copy and
            // Save.
            expected_ = ruleFor(t);
        }
    } else if (name == u"AllClear") {
        if (t >= 0)
            current_[std::size_t(t)] = false;
        expected_ = ruleFor(t);
    } else if (name == u"Copy" && t >= 0) {
        // Compared at once, before a later action can put something else on the clipboard.
        if (QGuiApplication::clipboard()->text() != reportOf(t))
            fail(u"the clipboard holds "_s + shown(QGuiApplication::clipboard()->text())
                 + u", not the report of the tab"_s);
    } else if (name == u"Save" && !savedFile_.isEmpty() && t >= 0) {
        QFile file(savedFile_);
        // Opened without text mode, so the line ends are compared byte for byte.
        if (!file.open(QIODevice::ReadOnly))
            fail(u"Save did not write "_s + savedFile_);
        const QString report = reportOf(t);
        // Characters the encoding cannot hold are replaced: compare only where there are none.
        QStringEncoder encoder(QStringConverter::System);
        const QByteArray expected = encoder.encode(report);
        if (!encoder.hasError() && file.readAll() != expected)
            fail(u"the saved file is not the report of the tab: "_s + savedFile_);
    } else if (name == u"UsageGuide") {
        // The guide has to be visible and must not be modal, so that the main window can be used
        // beside it.
        const auto* guide = form_->findChild<QWidget*>(u"UsageGuideWindow"_s);
        if (!guide || !guide->isVisible() || guide->isModal())
            fail(u"the usage guide did not open beside the window"_s);
        // Calling the command again must show the existing window, not make a second one.
        if (form_->findChildren<QWidget*>(u"UsageGuideWindow"_s).size() != 1)
            fail(u"the usage guide was made again"_s);
    } else if (name == u"SaveTemplatePdf" && !savedFile_.isEmpty()) {
        // Only the five characters a PDF file starts with are looked at, not its contents.
        QFile file(savedFile_);
        if (!file.open(QIODevice::ReadOnly) || !file.read(5).startsWith("%PDF-"))
            fail(u"the templates were not saved as a PDF in "_s + savedFile_);
    }
    // Dropped after each command, so a later one is not compared with a file it did not write.
    savedFile_.clear();
}

// --- modal windows ----------------------------------------------------------

qint64 Exerciser::modalMs() const
{
    // The total of closed boxes plus the one open now, so that two readings can be subtracted even
    // if a box opens or closes in between.
    return modalMs_ + (modalClock_.isValid() ? modalClock_.elapsed() : 0);
}

// Tells boxes apart by class, icon, caption and text, going from the narrow cases to the wide
// ones. An error box that fits none of the known texts becomes Unexpected, which fails the run. A
// reworded message therefore has to be changed here as well.
BoxSeen Exerciser::classify(QWidget* modal) const
{
    static const QStringList refusals = {u"無効な値があります"_s, u"面数は 3 以上を指定してください"_s,
                                         u"条件に合う設定が見つかりません"_s};
    static const QStringList faults = {u"0 による浮動小数点数除算."_s, u"不正な浮動小数点数演算命令."_s,
                                       u"浮動小数点数のオーバーフロー."_s};
    // Matches reports like pow: DOMAIN error.
    static const QRegularExpression mathError(u"^[a-z]+: (DOMAIN|SING|OVERFLOW|PLOSS) error$"_s);

    BoxSeen seen;
    seen.className = QString::fromLatin1(modal->metaObject()->className());
    seen.caption = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.text = box->text();
        const bool critical = box->icon() == QMessageBox::Critical;
        // Asked first, because a question of the file dialog, such as one about overwriting, could
        // otherwise be taken for a message of the window.
        if (qobject_cast<QFileDialog*>(box->parentWidget()))
            seen.kind = BoxKind::DialogMessage;
        else if (box->icon() == QMessageBox::NoIcon && refusals.contains(seen.text)
                 && seen.caption == mokusan::ApplicationTitle())
            seen.kind = BoxKind::Refusal;
        else if (critical && faults.contains(seen.text) && seen.caption == mokusan::ApplicationTitle())
            seen.kind = BoxKind::Fault;
        else if (critical && mathError.match(seen.text).hasMatch()
                 && seen.caption == QFileInfo(QCoreApplication::applicationFilePath()).fileName())
            seen.kind = BoxKind::MathError;
        else if (critical && seen.text.startsWith(u"ファイル "_s))
            seen.kind = BoxKind::FileError;
        else
            seen.kind = BoxKind::Unexpected;
    } else if (modal->inherits("TAboutBox")) {
        seen.kind = BoxKind::About;
    } else if (modal->inherits("THelpBox")) {
        seen.kind = BoxKind::Help;
    } else if (qobject_cast<QFileDialog*>(modal)) {
        seen.kind = BoxKind::FileDialog;
    } else if (modal->inherits("QAbstractPrintDialog")) {
        seen.kind = BoxKind::PrintDialog;
    } else if (qobject_cast<QDialog*>(modal)) {
        seen.kind = BoxKind::OtherDialog;
    }
    return seen;
}

// Called every 5 ms by the watcher, also from the event loop of an open box. It keeps the sign of
// life fresh, measures how long boxes are open and sees to their answers.
void Exerciser::tick()
{
    beat();
    QWidget* modal = QApplication::activeModalWidget();
    // A box that is hidden but not yet deleted counts as closed.
    if (modal && !modal->isVisible())
        modal = nullptr;
    if (modal && !modalClock_.isValid())
        modalClock_.start();
    if (!modal && modalClock_.isValid()) {
        modalMs_ += modalClock_.elapsed();
        modalClock_.invalidate();
    }
    if (!modal) {
        modal_ = nullptr;
        return;
    }
    // This is also the case for an outer box that comes back to the front after an inner one has
    // closed: it is treated as new and answered again.
    if (modal != modal_) {
        // A new box: answered after a short while, as a person would.
        modal_ = modal;
        modalSeen_ = classify(modal);
        answered_ = false;
        answerAt_ = nowMs() + std::uniform_int_distribution<int>(0, 60)(answerRng_);
        return;
    }
    if (!answered_ && nowMs() >= answerAt_) {
        answered_ = true;
        answeredClock_.start();
        // Answered from the box's own loop, not from inside this timer: a box
        // that the answer opens in turn must see the timer run again.
        QMetaObject::invokeMethod(this, [this, box = QPointer<QWidget>(modal)] {
            // The box may have closed between the timer and this call.
            if (!box || !box->isVisible())
                return;
            // A copy, because modalSeen_ is overwritten if the answer opens a further box, and
            // this one must still be recorded as it was.
            BoxSeen seen = modalSeen_;
            answer(box, seen);
            pending_.push_back(seen);
        }, Qt::QueuedConnection);
    } else if (answered_ && answeredClock_.elapsed() > 3000) {
        // Three seconds after the answer the same box is still in front, so the key or click had
        // no effect.
        fail(modalSeen_.describe() + u" did not close"_s);
    }
}

// Closes the box in one of the ways a user has, chosen by a draw from 0 to 99, and notes which in
// seen.answer. Keys go to the box's own window.
void Exerciser::answer(QWidget* modal, BoxSeen& seen)
{
    QWindow* w = modal->windowHandle();
    auto press = [&](Qt::Key code, const char* name) {
        seen.answer = QString::fromLatin1(name);
        QTest::keyClick(w, code);
    };
    const int way = std::uniform_int_distribution<int>(0, 99)(answerRng_);
    switch (seen.kind) {
    case BoxKind::Refusal:
    case BoxKind::Fault:
    case BoxKind::MathError:
    case BoxKind::FileError:
    case BoxKind::Unexpected:
    case BoxKind::DialogMessage:
        // Below 40 the OK button is clicked, below 70 Enter is pressed, otherwise the keypad's
        // Enter. A box without an OK button gets Enter for the low values too.
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && way < 40 && box->button(QMessageBox::Ok)) {
            seen.answer = u"OK"_s;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        } else if (way < 70) {
            press(Qt::Key_Return, "Enter");
        } else {
            press(Qt::Key_Enter, "keypad Enter");
        }
        break;
    case BoxKind::About:
    case BoxKind::Help:
        if (way < 25)
            press(Qt::Key_Return, "Enter");
        else
            press(Qt::Key_Escape, "Escape");
        break;
    case BoxKind::FileDialog: {
        auto* dialog = static_cast<QFileDialog*>(modal);
        // The name field of Qt's own file dialog. Where it is not found, the dialog is cancelled.
        auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        savedFile_.clear();
        if (way < 50 || !name) {
            press(Qt::Key_Escape, "Escape");
            break;
        }
        // Only ever into the temporary folder.
        const QStringList offered = dialog->selectedFiles();
        // From 50 to 64 the offered name is kept if it lies in the folder for saves; in the other
        // cases a name is typed.
        const bool keepOffered = way < 65 && !offered.isEmpty() && offered.front().startsWith(saveDir_)
                                 && !QFileInfo(offered.front()).isDir();
        if (!keepOffered) {
            dialog->setDirectory(saveDir_);
            // A draw of 71 gives report-1.txt and 70 gives report-0, with no ending. There are few
            // different names, so files get overwritten as well.
            const QString file = QStringLiteral("report-%1%2").arg(way % 7).arg(way % 2 ? u".txt"_s : QString());
            name->setText(file);
        }
        // Asked again after the change, because only what the dialog itself now has selected will
        // be written.
        const QStringList chosen = dialog->selectedFiles();
        QString path = chosen.isEmpty() ? QString() : chosen.front();
        if (!path.startsWith(saveDir_)) {
            seen.answer = u"Escape (offered "_s + path + u')';
            QTest::keyClick(w, Qt::Key_Escape);
            break;
        }
        // The dialog adds its default ending to a name without one. The same is done here, or the
        // file would be looked for under the wrong name.
        if (QFileInfo(path).suffix().isEmpty() && !dialog->defaultSuffix().isEmpty())
            path += u'.' + dialog->defaultSuffix();
        savedFile_ = path;
        press(Qt::Key_Return, "Enter");
        // Replaces the note Enter that press() has just made.
        seen.answer = u"saved as "_s + QFileInfo(path).fileName();
        break;
    }
    case BoxKind::PrintDialog:
    case BoxKind::OtherDialog:
    case BoxKind::NotADialog:
        press(Qt::Key_Escape, "Escape");
        break;
    }
}

// --- the loop ---------------------------------------------------------------

void Exerciser::pump(int ms)
{
    // Lets the window work for the given time in an event loop of its own; timers, the watcher
    // among them, keep running.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

qint64 Exerciser::roundTrip()
{
    // The time a posted event takes to come back, less the time a box was
    // open meanwhile (that is the exerciser's own answering delay).
    const qint64 modalBefore = modalMs();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    // Quitting is posted as an event behind those already waiting, so the loop ends only when the
    // window has dealt with them. If 900 ms pass and a box was open for 850 of them, 50 are
    // counted.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
    return clock.elapsed() - (modalMs() - modalBefore);
}

// Names the first reason why the window is not at rest, or gives an empty text. It is not const
// because it also asks for the focus when the window has lost it.
QString Exerciser::unsettled()
{
    if (QApplication::activeModalWidget())
        return u"a modal window is open"_s;
    if (QApplication::activePopupWidget())
        return u"a menu is open"_s;
    for (const auto& [name, button] : buttons_) {
        if (button->isDown())
            return name + u" is still down"_s;
    }
    // A closed window counts as settled; step() decides whether Exit was the cause.
    if (!form_->isVisible())
        return {};
    // The window keeps one outer size, so after an attempt to resize or maximise it must return to
    // that by itself.
    if (form_->frameGeometry().size() != TMainForm::FixedOuterSize) {
        const QSize s = form_->frameGeometry().size();
        return QStringLiteral("the window is %1 x %2").arg(s.width()).arg(s.height());
    }
    if (QApplication::activeWindow() != form_.get()) {
        // The window system would give the focus back once a box closed.
        form_->activateWindow();
        return u"the window is not active"_s;
    }
    return {};
}

// Repeats the round trip until nothing is left to wait for, so check() looks at a window at rest.
// Two limits apply, both without the time boxes were open: one for a single answer and three
// seconds for the whole.
void Exerciser::settle()
{
    QElapsedTimer clock;
    clock.start();
    const qint64 modalBefore = modalMs();
    for (;;) {
        const qint64 answerMs = roundTrip();
        longestRoundTrip_ = std::max(longestRoundTrip_, answerMs);
        if (answerMs > AnswerLimitMs)
            fail(QStringLiteral("the window took %1 ms to answer").arg(answerMs));
        const QString why = unsettled();
        if (why.isEmpty())
            return;
        if (clock.elapsed() - (modalMs() - modalBefore) > 3000)
            fail(u"the window did not come to rest: "_s + why);
        pump(5);
    }
}

// What must hold after any action, whatever it was. It relies on settle() having run; before that
// a menu or box could still be open and states could be about to change.
void Exerciser::check()
{
    if (!pending_.empty()) {
        QStringList boxes;
        for (const BoxSeen& b : pending_)
            boxes << b.describe();
        fail(u"a box came from no command: "_s + boxes.join(u", "_s));
    }
    if (!form_->isVisible())
        fail(u"the window closed"_s);
    const int t = activeTabIndex();
    if (t < 0)
        fail(u"no calculator tab is active"_s);
    if (memo_->isVisible() || QApplication::focusWidget() == memo_)
        fail(u"the report memo is visible or has the focus"_s);

    const Groups state = groupsShown();
    // The window's enabled states against those of the model. A difference means that the rule did
    // not run when it should have, or gave another answer.
    if (state != expected_)
        fail(QStringLiteral("enabled states: Calculate %1, Copy/Save %2; the rule gives %3, %4")
                 .arg(state.calc).arg(state.output).arg(expected_.calc).arg(expected_.output));
    // Looks at all tabs, including those not in front, since the workbench can make their results
    // outdated.
    for (int i = 0; i < int(tabs_.size()); ++i) {
        if (form_->resultsCurrent(tabs_[std::size_t(i)].sheet) != current_[std::size_t(i)])
            fail(QStringLiteral("tab %1: the window says its results are %2current")
                     .arg(i).arg(current_[std::size_t(i)] ? u"not "_s : QString()));
    }
    for (const char* always : {"AllClear", "Exit", "HelpMenu", "Version"}) {
        if (!commands_.at(QString::fromLatin1(always))->isEnabled())
            fail(QString::fromLatin1(always) + u" is disabled"_s);
    }
    if (!buttons_.at(u"AllClear"_s)->isEnabled())
        fail(u"AllClearButton is disabled"_s);
    // The templates need what a report needs, and results that can be drawn.
    bool drawable = false;
    if (const int t = activeTabIndex(); t >= 0) {
        std::vector<std::u16string> texts;
        for (const QLineEdit* e : tabs_[std::size_t(t)].outputs)
            texts.push_back(e->text().toStdU16String());
        drawable = mokusan::ResultsDrawable(texts, form_->decimalSeparator());
    }
    // Asked for by count() first, because these commands are checked only where the menus have
    // them.
    for (const QString& name : {u"SaveTemplatePdf"_s, u"PrintTemplate"_s}) {
        if (commands_.count(name) && commands_.at(name)->isEnabled() != (state.output && drawable))
            fail(name + u" does not follow Copy"_s);
    }

    for (const Tab& tab : tabs_) {
        for (const QLineEdit* e : tab.outputs) {
            // The outputs must hold what a calculation can write, on each tab and at any time,
            // which also catches a text that got there in another way.
            if (!IsResultText(e->text(), separator_))
                fail(e->objectName() + u" holds "_s + shown(e->text()));
        }
    }
    // Set by typeChar() for a key the field has to refuse.
    if (unchangedField_ && unchangedField_->first->text() != unchangedField_->second)
        fail(unchangedField_->first->objectName() + u" took a key it must refuse: now "_s
             + shown(unchangedField_->first->text()));
    // All Clear empties fields and Calculate writes results; only the letter itself is wrong.
    const bool commandWrote = commandsRan_.contains(u"AllClear"_s)
                              || (commandsRan_.contains(u"Calc"_s) && altTyped_ && altTyped_->first->isReadOnly());
    // The excuse for Calculate holds only if the focus was in a read-only field, because it writes
    // to outputs and leaves the inputs as they are.
    if (altTyped_ && altTyped_->first->text() != altTyped_->second && !commandWrote)
        fail(u"an access key typed into "_s + altTyped_->first->objectName() + u": now "_s
             + shown(altTyped_->first->text()));
    // Set for Enter and Escape, which press no button in this window.
    if (noCommandExpected_ && !commandsRan_.isEmpty())
        fail(u"a key that presses no button ran "_s + commandsRan_.join(u", "_s));
    checkWorkbench();
}

// Compares the workbench with the main window once it has been made; until then there is nothing
// to check. It need not be visible.
void Exerciser::checkWorkbench()
{
    const Workbench* bench = form_->workbench();
    if (!bench)
        return;
    // The tabs' pages come first, then the pieces in the order of pieceTable(); the index
    // arithmetic below depends on that.
    if (bench->pageCount() != int(tabs_.size() + pieceTable().size()))
        fail(QStringLiteral("the workbench has %1 pages").arg(bench->pageCount()));
    // The two windows show one set of input texts.
    for (int p = 0; p < bench->pageCount(); ++p) {
        const WorkbenchPage* page = bench->page(p);
        const bool piece = p >= int(tabs_.size());
        if (page->isPiece() != piece)
            fail(page->objectName() + u" is out of place"_s);
        if (piece && page->objectName() != QString::fromStdString(pieceTable()[std::size_t(p) - tabs_.size()].page))
            fail(page->objectName() + u" where the pieces' page was expected"_s);
        // A tab's page is bound to the model of the tab it is at, in the tabs' order.
        const Tab* tab = piece ? nullptr : &tabs_[std::size_t(p)];
        // The very same calculator object is required, not only one of the same name.
        if (tab && &page->job() != tab->calculator)
            fail(page->objectName() + u" is not its tab's page"_s);
        for (std::size_t i = 0; i < page->job().inputs.size(); ++i) {
            const QLineEdit* shared = tab && i < tab->inputs.size() ? tab->inputs[i] : nullptr;
            if (!piece && !shared)
                fail(page->inputWidget(int(i))->objectName() + u" shares nothing"_s);
            // Both windows edit one model, so after an action the two fields must show the same
            // text.
            if (shared && page->input(int(i))->text() != shared->text())
                fail(u"the workbench shows "_s + shown(page->input(int(i))->text()) + u" where "_s
                     + shared->objectName() + u" holds "_s + shown(shared->text()));
        }
        // Live results are result texts, and only beside a quiet message.
        if (!page->pending() && page->resultsShown()) {
            for (std::size_t i = 0; i < page->job().outputs.size(); ++i) {
                if (!IsResultText(page->result(int(i))->text(), separator_))
                    fail(page->result(int(i))->objectName() + u" holds "_s + shown(page->result(int(i))->text()));
            }
        }
        // A page whose calculation is not pending shows either results or a message; an empty page
        // would leave the user without a reason.
        if (!page->pending() && !page->resultsShown() && page->message()->text().isEmpty())
            fail(page->objectName() + u" shows no results and does not say why"_s);
        // A field marked as the one to change is named by the message, and only beside no results.
        const int marked = page->markedInput();
        if (marked >= 0 && page->resultsShown())
            fail(page->inputWidget(marked)->objectName() + u" is marked beside results"_s);
        // The message has to contain the marked field's caption in corner brackets, so that the
        // mark and the words point to the same field.
        if (marked >= 0
            && !page->message()->text().contains(u"「"_s + page->inputCaption(marked) + u"」"_s))
            fail(page->inputWidget(marked)->objectName() + u" is marked, the message names another: "_s
                 + page->message()->text());
    }
}

// Also run after each restart, so nothing of the previous window's texts may carry over into the
// tabs.
void Exerciser::checkStartUp()
{
    if (pages_->currentWidget() != tabs_.front().sheet)
        fail(u"the window did not start on the legs tab"_s);
    for (const QString& text : allTexts()) {
        if (!text.isEmpty())
            fail(u"a field is not empty at start: "_s + shown(text));
    }
    const Groups state = groupsShown();
    if (state.calc || state.output)
        fail(u"Calculate, Copy or Save is enabled at start"_s);
}

// The old window is destroyed before the new one is made, so there are not two at a time.
// Generators, statistics and journal go on, and the seed still determines the rest.
void Exerciser::restartAfterExit()
{
    ++restarts_;
    destroyForms();
    createForms();
    checkStartUp();
}

// Plants one fault of the chosen kind to show that the checks notice it. A run started with
// --break is meant to end in fail() or by the watchdog.
void Exerciser::plantFault()
{
    const std::string& kind = options_.breakKind;
    if (kind == "result") {
        // Three decimals, where the calculators write two; the check of the output texts in
        // check() is to find it.
        tabs_.front().outputs.front()->setText(u"12"_s + separator_ + u"345"_s);
    } else if (kind == "enabled") {
        // Button and menu item are switched together, so they still agree with each other and only
        // the comparison with the rule can fail.
        const bool enable = !buttons_.at(u"Copy"_s)->isEnabled();
        for (const QString& name : {u"Copy"_s, u"Save"_s}) {
            buttons_.at(name)->setEnabled(enable);
            commands_.at(name)->setEnabled(enable);
        }
    } else if (kind == "exception") {
        // What the handlers' guard shows when something unforeseen escapes.
        QTimer::singleShot(0, form_.get(), [] { mokusan::Guarded([] { throw std::out_of_range("planted"); }); });
        settle();
    } else if (kind == "slow") {
        // 2500 ms is above the 2000 ms of AnswerLimitMs, so the round trip in settle() fails as
        // soon as the loop runs again.
        QTimer::singleShot(0, form_.get(), [] { std::this_thread::sleep_for(std::chrono::milliseconds(2500)); });
        settle();
    } else if (kind == "hang") {
        // This handler does not return, so no check in this thread is reached again. Only the
        // watchdog can end the run, after hangSeconds.
        QTimer::singleShot(0, form_.get(), [] {
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        });
        settle();
    } else if (kind == "workbench") {
        // A text the workbench shows but never handed to the main window.
        form_->openWorkbench(pages_->currentWidget());
        // setText() sends no textEdited signal, unlike typing.
        form_->workbench()->currentPage()->input(0)->setText(u"12"_s + separator_ + u"345"_s);
    } else {
        // parse() accepts any word after --break, so an unknown one shows up only here.
        fail(u"no such planted fault: "_s + QString::fromStdString(kind));
    }
}

// One action from start to finish: forget the last one, note all texts, draw and run an action,
// wait for rest, then compare. Changes of texts are judged here because they need the state
// before; all else is left to check().
void Exerciser::step()
{
    struct Kind {
        const char* name;
        Action run;
        int weight;
    };
    // The weights add up to 115. A roll of 45 passes the first two entries, 45 - 30 = 15 and 15 -
    // 14 = 1, and 1 is below the 4 of the third, so a tab is filled in.
    static const Kind kinds[] = {
        {"type a key", &Exerciser::typeChar, 30},
        {"type a number", &Exerciser::typeNumber, 14},
        {"fill in a tab", &Exerciser::fillTab, 4},
        {"paste", &Exerciser::paste, 6},
        {"editing key", &Exerciser::editKey, 8},
        {"Tab", &Exerciser::focusKey, 8},
        {"click a field", &Exerciser::clickField, 6},
        {"context menu", &Exerciser::contextMenu, 3},
        {"change tabs", &Exerciser::switchTab, 6},
        {"click a button", &Exerciser::clickButton, 9},
        {"access key", &Exerciser::accessKey, 6},
        {"menu by keys", &Exerciser::menuByKeys, 5},
        {"menu by mouse", &Exerciser::menuByMouse, 3},
        {"window size", &Exerciser::windowSize, 1},
        {"workbench", &Exerciser::workbench, 6},
    };
    static const int total = [] {
        int sum = 0;
        for (const Kind& k : kinds)
            sum += k.weight;
        return sum;
    }();

    description_.clear();
    commandsRan_.clear();
    outcome_.clear();
    unchangedField_.reset();
    altTyped_.reset();
    savedFile_.clear();
    workbenchTab_ = -1;
    noCommandExpected_ = false;
    // Read before the action, to find afterwards which fields it changed.
    const QStringList before = allTexts();
    const int tabBefore = activeTabIndex();

    int roll = pick(total);
    const Kind* kind = &kinds[0];
    for (const Kind& k : kinds) {
        if (roll < k.weight) {
            kind = &k;
            break;
        }
        roll -= k.weight;
    }
    QElapsedTimer took;
    took.start();
    // Opens the journal entry before anything happens, so that a crash is not put down to the
    // previous action.
    journal_.begin(u"(starting)"_s);
    try {
        (this->*kind->run)();
        // Keys reach the menu bar once it has the focus, and open its menus.
        if (QApplication::activePopupWidget()) {
            say(u", a menu opened"_s);
            closePopups();
        }
        // Inside the try, because handlers started by the action may run only now, and their
        // exceptions count as well.
        settle();
    } catch (const std::exception& e) {
        fail(u"an exception reached the event loop: "_s + QString::fromUtf8(e.what()));
    } catch (...) {
        fail(u"an exception of an unknown kind reached the event loop"_s);
    }
    journal_.complete(outcome_.join(u"; "_s));
    timeByKind_[QString::fromLatin1(kind->name)] += took.elapsed();
    if (options_.verbose)
        std::printf("%s\n", qPrintable(journal_.last()));

    // After Exit the window is made anew and the action ends here: the pointers have been
    // replaced, and the texts noted before belong to the old window.
    if (commandsRan_.contains(u"Exit"_s) || !form_->isVisible()) {
        if (!commandsRan_.contains(u"Exit"_s))
            fail(u"the window closed without Exit"_s);
        if (form_->isVisible())
            fail(u"Exit left the window open"_s);
        restartAfterExit();
        journal_.complete(u"started again"_s);
        return;
    }

    // Results change only by Calculate and All Clear; tabs not shown do not change at all.
    const QStringList after = allTexts();
    const int tabAfter = activeTabIndex();
    int index = 0;
    for (int t = 0; t < int(tabs_.size()); ++t) {
        const Tab& tab = tabs_[std::size_t(t)];
        // Three tabs may change: the one in front before the action, the one in front after it,
        // and the one whose page was edited in the workbench.
        const bool touched = t == tabBefore || t == tabAfter || t == workbenchTab_;
        for (std::size_t i = 0; i < tab.inputs.size() + tab.outputs.size(); ++i, ++index) {
            if (before[index] == after[index])
                continue;
            // The indices are counted through inputs and outputs, as in allTexts(); those from the
            // number of inputs on are outputs.
            const bool output = i >= tab.inputs.size();
            const QString name = output ? tab.outputs[i - tab.inputs.size()]->objectName()
                                        : tab.inputs[i]->objectName();
            if (!touched)
                fail(name + u" changed on a tab not shown"_s);
            if (output && !commandsRan_.contains(u"Calc"_s) && !commandsRan_.contains(u"AllClear"_s))
                fail(name + u" changed without Calculate or All Clear: "_s + shown(after[index]));
        }
    }
    // Planted after the comparison of the texts and before check(), so that the fault is met by
    // the general checks. Clearing the kind keeps it from being planted twice.
    if (!options_.breakKind.empty() && journal_.count() >= options_.breakAt) {
        plantFault();
        options_.breakKind.clear();
    }
    check();
}

// Runs actions until the time or the given number is used up, then prints the statistics. It gives
// 0 in all cases, because a failure ends the process in fail() and does not come back here.
int Exerciser::run()
{
    createForms();
    checkStartUp();
    std::printf("exerciser: decimal separator '%s'\n", qPrintable(QString(separator_)));
    std::fflush(stdout);
    // Started after the first window has passed its checks; from here on boxes are noticed and
    // answered.
    watcher_.start();

    QElapsedTimer clock;
    clock.start();
    // How many actions fit into the time depends on the machine. --actions stops a replay at a
    // fixed point instead.
    while (clock.elapsed() < qint64(options_.seconds) * 1000
           && (options_.actions == 0 || journal_.count() < options_.actions)) {
        beat();
        step();
    }
    watcher_.stop();
    const double seconds = double(clock.elapsed()) / 1000.0;

    std::printf("exerciser: %ld actions in %.1f s (%.1f a second), seed %llu\n", journal_.count(), seconds,
                double(journal_.count()) / seconds, static_cast<unsigned long long>(journal_.seed()));
    QStringList counts;
    for (const auto& [name, n] : commandCounts_)
        counts << QStringLiteral("%1 %2").arg(name).arg(n);
    std::printf("  commands run: %s\n", qPrintable(counts.join(u", "_s)));
    counts.clear();
    for (const auto& [name, n] : boxCounts_)
        counts << QStringLiteral("%1 %2").arg(name).arg(n);
    std::printf("  boxes answered: %s\n", qPrintable(counts.join(u", "_s)));
    std::printf("  restarts after Exit: %d; longest answer %lld ms\n", restarts_,
                static_cast<long long>(longestRoundTrip_));
    counts.clear();
    for (const auto& [name, ms] : timeByKind_)
        counts << QStringLiteral("%1 %2 ms").arg(name).arg(ms);
    std::printf("  time taken by: %s\n", qPrintable(counts.join(u", "_s)));
    // Destroyed here, while the application object still exists.
    destroyForms();
    return 0;
}

// --- actions ----------------------------------------------------------------

void Exerciser::key(Qt::Key code, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (code == Qt::Key_unknown)
        fail(u"the exerciser has no key for "_s + shown(text));
    // Sent to the window, not to a widget, so that Qt itself finds the field with the focus or the
    // access key, as it does for a real key.
    QTest::sendKeyEvent(QTest::Click, window(), code, text, modifiers);
}

// The class name stands in where the widget has no name, so that the journal still says where a
// key went.
QString Exerciser::focusName() const
{
    const QWidget* w = QApplication::focusWidget();
    if (!w)
        return u"(no focus)"_s;
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Only an input of the tab in front counts; for an output field, a workbench field or a button it
// gives null.
QLineEdit* Exerciser::focusedInput() const
{
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const int t = activeTabIndex();
    if (!edit || t < 0)
        return nullptr;
    const auto& inputs = tabs_[std::size_t(t)].inputs;
    return std::find(inputs.begin(), inputs.end(), edit) != inputs.end() ? edit : nullptr;
}

// Keeps the focus if it is already in an input and otherwise clicks one at random, as a user would
// before typing.
QLineEdit* Exerciser::focusAnInput()
{
    if (QLineEdit* edit = focusedInput())
        return edit;
    const Tab& tab = tabs_[std::size_t(std::max(activeTabIndex(), 0))];
    QLineEdit* edit = tab.inputs[std::size_t(pick(int(tab.inputs.size())))];
    QTest::mouseClick(edit, Qt::LeftButton);
    say(u"click "_s + edit->objectName() + u", "_s);
    return edit;
}

// Each Escape closes one menu level. The limit of five ends the loop even if a menu refuses to
// close; settle() then reports it.
void Exerciser::closePopups()
{
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
        say(u", Escape"_s);
    }
}

void Exerciser::typeChar()
{
    static const QString letters = u"abcdefghijklmnopqrstuvwxyz"_s;
    QChar c;
    // Three draws in eight give a digit, the others one each: the separator, a sign or exponent
    // letter, the other separator, a space, or a letter.
    switch (pick(8)) {
    case 0: case 1: case 2: c = QChar(u'0' + pick(10)); break;
    case 3: c = separator_; break;
    case 4: c = QString(u"+-eE"_s).at(pick(4)); break;
    case 5: c = separator_ == u'.' ? u',' : u'.'; break;
    case 6: c = u' '; break;
    default: c = letters.at(pick(int(letters.size()))); break;
    }
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The face count field accepts digits only. Its text is kept so that check() can see whether
    // this key has changed it.
    if (edit && edit->objectName() == u"BoxMenEdit" && !(c >= u'0' && c <= u'9'))
        unchangedField_ = {edit, edit->text()};
    say(u"type "_s + shown(QString(c)) + u" in "_s + focusName());
    key(keyFor(c), {}, QString(c));
}

// Types over the whole text of an input, with a number that suits the kind of field.
void Exerciser::typeNumber()
{
    QLineEdit* edit = focusAnInput();
    const int t = activeTabIndex();
    const Tab& tab = tabs_[std::size_t(t)];
    // The position of the field in its tab gives its kind. focusAnInput() returns an input of the
    // active tab, so the search succeeds.
    const auto at = std::find(tab.inputs.begin(), tab.inputs.end(), edit) - tab.inputs.begin();
    const QString text = NumberText(rng_, tab.kinds[std::size_t(at)], separator_);
    say(u"type "_s + shown(text) + u" over "_s + edit->objectName());
    // Selects everything, so the first character typed replaces the old text.
    key(Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text)
        key(keyFor(c), {}, QString(c));
}

void Exerciser::fillTab()
{
    // As a user who knows what to enter: every input, then Calculate.
    const Tab& tab = tabs_[std::size_t(std::max(activeTabIndex(), 0))];
    say(u"fill in"_s);
    for (std::size_t i = 0; i < tab.inputs.size(); ++i) {
        const QString text = NumberText(rng_, tab.kinds[i], separator_);
        say(u" "_s + shown(text));
        QTest::mouseClick(tab.inputs[i], Qt::LeftButton);
        key(Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text)
            key(keyFor(c), {}, QString(c));
    }
    // In 40 of 100 cases Calculate is run by its access key, in 40 by its button, and in 20 the
    // filled tab is left uncalculated.
    const int next = pick(100);
    if (next < 40) {
        say(u", Alt+G"_s);
        key(Qt::Key_G, Qt::AltModifier, u"g"_s);
    } else if (next < 80) {
        // Calculate, then report what came out while it is current.
        say(u", click CalcButton"_s);
        QTest::mouseClick(buttons_.at(u"Calc"_s), Qt::LeftButton);
        if (chance(50)) {
            // The commands that report a result. Chosen by pure chance they would seldom come
            // while the results are current, so they follow directly here.
            QStringList outputs = {u"Copy"_s, u"Save"_s};
            for (const QString& name : {u"SaveTemplatePdf"_s, u"PrintTemplate"_s}) {
                if (commands_.count(name))
                    outputs << name;
            }
            const QString name = outputs[pick(int(outputs.size()))];
            if (buttons_.count(name)) {
                QPushButton* button = buttons_.at(name);
                say(u", click "_s + button->objectName() + (button->isEnabled() ? QString() : u" (disabled)"_s));
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                // A menu item without a button: through its menu, by access keys.
                QAction* item = commands_.at(name);
                // The menu that holds the item. One is found, since commands_ was filled from the
                // same menus.
                QMenu* menu = nullptr;
                for (QMenu* m : menus_) {
                    if (m->actions().contains(item))
                        menu = m;
                }
                const QChar menuLetter = mnemonic(menu->title());
                const QChar itemLetter = mnemonic(item->text());
                say(u", Alt+"_s + menuLetter + u", "_s + itemLetter + u" ("_s + name + u')');
                key(keyFor(menuLetter), Qt::AltModifier, QString(menuLetter.toLower()));
                // The item's letter is sent only if the menu did open; otherwise it could land
                // somewhere else.
                if (QApplication::activePopupWidget() == menu)
                    QTest::keyClick(menu->windowHandle(), keyFor(itemLetter));
                closePopups();
            }
        }
    }
}

void Exerciser::paste()
{
    QString text;
    // One case in four pastes what is there, one a number of a kind used on this tab, and half of
    // them a strange text.
    switch (pick(4)) {
    case 0: // whatever the clipboard holds (a report after Copy)
        text = QGuiApplication::clipboard()->text();
        break;
    case 1: {
        const Tab& tab = tabs_[std::size_t(std::max(activeTabIndex(), 0))];
        text = NumberText(rng_, tab.kinds[std::size_t(pick(int(tab.kinds.size())))], separator_);
        QGuiApplication::clipboard()->setText(text);
        break;
    }
    default:
        text = StrangeText(rng_, separator_);
        QGuiApplication::clipboard()->setText(text);
        break;
    }
    // Half the time the old text is selected first and replaced, otherwise the new one goes in at
    // the cursor.
    const bool replace = chance(50);
    say(u"paste "_s + shown(text) + (replace ? u" over "_s : u" into "_s) + focusName());
    if (replace)
        key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
}

void Exerciser::editKey()
{
    struct Key {
        Qt::Key code;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const Key keys[] = {
        {Qt::Key_Backspace, {}, "Backspace"},
        {Qt::Key_Delete, {}, "Delete"},
        {Qt::Key_Home, {}, "Home"},
        {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
        {Qt::Key_Left, {}, "Left"},
        {Qt::Key_Right, {}, "Right"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
        {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
        {Qt::Key_Return, {}, "Enter"},
        {Qt::Key_Escape, {}, "Escape"},
        {Qt::Key_Space, {}, "Space"},
    };
    const Key& k = keys[pick(int(std::size(keys)))];
    say(QString::fromLatin1(k.name) + u" in "_s + focusName());
    // No button is the default or the cancel button.
    noCommandExpected_ = (k.code == Qt::Key_Return || k.code == Qt::Key_Escape)
                         && !qobject_cast<QMenuBar*>(QApplication::focusWidget());
    // Only Space carries a text, as it is the one key here that types a character. On a button it
    // is a press, which is why it is not among the keys that must run nothing.
    key(k.code, k.modifiers, k.code == Qt::Key_Space ? u" "_s : QString());
}

void Exerciser::focusKey()
{
    const bool back = chance(40);
    say((back ? u"Shift+Tab from "_s : u"Tab from "_s) + focusName());
    if (back)
        key(Qt::Key_Backtab, Qt::ShiftModifier);
    else
        key(Qt::Key_Tab);
}

// Outputs can be clicked as well, so later keys also meet read-only fields. The click falls 1 px
// inside the edges at least: a field 100 px wide gives 1 to 98.
void Exerciser::clickField()
{
    const Tab& tab = tabs_[std::size_t(std::max(activeTabIndex(), 0))];
    const std::size_t n = tab.inputs.size() + tab.outputs.size();
    const std::size_t i = std::size_t(pick(int(n)));
    QLineEdit* edit = i < tab.inputs.size() ? tab.inputs[i] : tab.outputs[i - tab.inputs.size()];
    say(u"click "_s + edit->objectName());
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(1 + pick(std::max(1, edit->width() - 2)), edit->height() / 2));
}

void Exerciser::contextMenu()
{
    // The field's own menu: paste, cut, delete, undo without the keyboard.
    const Tab& tab = tabs_[std::size_t(std::max(activeTabIndex(), 0))];
    const std::size_t n = tab.inputs.size() + tab.outputs.size();
    const std::size_t i = std::size_t(pick(int(n)));
    QLineEdit* edit = i < tab.inputs.size() ? tab.inputs[i] : tab.outputs[i - tab.inputs.size()];
    say(u"right-click "_s + edit->objectName());
    const QPoint at(edit->width() / 2, edit->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &event);
    // The field shows its menu without waiting for a choice, so it is open and can be fetched when
    // sendEvent() returns.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return;
    // Mostly what the menu offers; now and then a greyed item.
    const bool anyItem = chance(20);
    QList<QAction*> items;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator() && (anyItem || a->isEnabled()))
            items << a;
    }
    if (items.isEmpty() || chance(15)) {
        closePopups();
        return;
    }
    QAction* item = items[pick(int(items.size()))];
    // A menu text holds the shortcut after a tab character; only the part before it is noted,
    // without the ampersand.
    say(u", "_s + QString(item->text()).remove(u'&').section(u'\t', 0, 0)
        + (item->isEnabled() ? QString() : u" (disabled)"_s));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

void Exerciser::switchTab()
{
    // Keys forward, keys backward and a click on a tab are equally likely. The click may hit the
    // tab that is already in front, which changes nothing.
    switch (pick(3)) {
    case 0:
        say(u"Ctrl+Tab in "_s + focusName());
        key(Qt::Key_Tab, Qt::ControlModifier);
        break;
    case 1:
        say(u"Ctrl+Shift+Tab in "_s + focusName());
        key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    default: {
        QTabBar* bar = pages_->tabBar();
        const int i = pick(bar->count());
        say(u"click tab "_s + QString::number(i));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        break;
    }
    }
}

void Exerciser::clickButton()
{
    // Calc stands here twice, so that it comes in two draws out of five. Disabled buttons are
    // clicked too, and must then run nothing the model does not expect.
    static const char* const names[] = {"Calc", "Calc", "AllClear", "Copy", "Save"};
    const QString name = QString::fromLatin1(names[pick(int(std::size(names)))]);
    QPushButton* button = buttons_.at(name);
    say(u"click "_s + button->objectName() + (button->isEnabled() ? QString() : u" (disabled)"_s));
    QTest::mouseClick(button, Qt::LeftButton);
}

void Exerciser::accessKey()
{
    static const QString commands = u"GGACT"_s;
    // Mostly letters that name a command, with G twice as likely as the others; in 30 of 100 cases
    // any letter from A to Z. If one opens a menu, step() closes it.
    const QChar letter = chance(70) ? commands.at(pick(int(commands.size()))) : QChar(u'A' + pick(26));
    say(u"Alt+"_s + letter + u" in "_s + focusName());
    // An access key never types its letter, whether it names a command or not.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        altTyped_ = {edit, edit->text()};
    key(keyFor(letter), Qt::AltModifier, QString(letter.toLower()));
}

void Exerciser::menuByKeys()
{
    QMenu* menu = menus_[std::size_t(pick(int(menus_.size())))];
    const QChar letter = mnemonic(menu->title());
    say(u"Alt+"_s + letter);
    key(keyFor(letter), Qt::AltModifier, QString(letter.toLower()));
    // Each of the three menus must open by its own letter, so no other outcome is accepted.
    if (QApplication::activePopupWidget() != menu)
        fail(u"Alt+"_s + letter + u" did not open the menu "_s + menu->objectName());
    const QList<QAction*> items = commandsOf(menu);
    QAction* item = items[pick(int(items.size()))];
    // Exit starts the window anew: rarely, or the run would mostly restart.
    if (chance(15) || (item->objectName() == u"Exit" && !chance(20))) {
        closePopups();
        return;
    }
    const QChar itemLetter = mnemonic(item->text());
    if (keyFor(itemLetter) == Qt::Key_unknown)
        fail(u"the menu item "_s + item->objectName() + u" has no access key"_s);
    say(u", "_s + itemLetter + u" ("_s + item->objectName() + (item->isEnabled() ? u")"_s : u", disabled)"_s));
    // The letter goes to the menu's own window. A disabled item leaves the menu open, so
    // closePopups() follows in any case.
    QTest::keyClick(menu->windowHandle(), keyFor(itemLetter));
    closePopups();
}

void Exerciser::menuByMouse()
{
    QMenu* menu = menus_[std::size_t(pick(int(menus_.size())))];
    QMenuBar* bar = form_->menuBar();
    say(u"click menu "_s + menu->objectName());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (QApplication::activePopupWidget() != menu)
        fail(u"clicking "_s + menu->objectName() + u" did not open it"_s);
    const QList<QAction*> items = commandsOf(menu);
    QAction* item = items[pick(int(items.size()))];
    // Exit is taken in only one of five draws that hit it, as in menuByKeys().
    if (item->objectName() == u"Exit" && !chance(20)) {
        closePopups();
        return;
    }
    say(u", click "_s + item->objectName() + (item->isEnabled() ? QString() : u" (disabled)"_s));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    closePopups();
}

// Works on the workbench as a second window beside the main one. If it is not on the screen, the
// action only opens it and checks the page it opens on; otherwise it does one thing on the page in
// front, and pages of whole pieces go to workbenchPiece().
void Exerciser::workbench()
{
    Workbench* bench = form_->workbench();
    if (!bench || !bench->isVisible() || chance(3)) {
        say(u"open the workbench"_s);
        const bool existed = bench != nullptr;
        // Read before the command runs, since opening the workbench may store another page.
        const QString lastPage = QSettings().value(QLatin1StringView(Workbench::PageKey)).toString();
        commands_.at(u"WorkbenchMenu"_s)->trigger();
        bench = form_->workbench();
        if (!bench || !bench->isVisible())
            fail(u"WorkbenchMenu did not show the workbench"_s);
        // Made now, it reopens on the piece last used; otherwise on the active tab's page.
        const WorkbenchPage* shown = bench->currentPage();
        const bool lastPiece = !existed && shown->isPiece() && shown->model().name() == lastPage;
        const int active = activeTabIndex();
        if (!lastPiece && (active < 0 || &shown->job() != tabs_[std::size_t(active)].calculator))
            fail(u"the workbench opened on another tab's page"_s);
        return;
    }
    WorkbenchPage* page = bench->currentPage();
    if (page->isPiece()) {
        workbenchPiece(page);
        return;
    }
    // Notes which tab shares its model with this page; step() allows changes in the fields of that
    // tab even if it is not in front.
    for (int t = 0; t < int(tabs_.size()); ++t) {
        if (tabs_[std::size_t(t)].calculator == &page->job())
            workbenchTab_ = t;
    }
    if (workbenchTab_ < 0)
        fail(u"a workbench page belongs to no tab"_s);
    const Tab& tab = tabs_[std::size_t(workbenchTab_)];
    const int field = pick(int(page->job().inputs.size()));
    QLineEdit* edit = page->input(field);
    // Ctrl is held in 40 of 100 cases; the arrow keys and the wheel over a field use it.
    const Qt::KeyboardModifiers ctrl = chance(40) ? Qt::ControlModifier : Qt::NoModifier;
    switch (pick(8)) {
    case 0:
    case 1: {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (chance(80)) {
            const QString text = NumberText(rng_, tab.kinds[std::size_t(field)], separator_);
            say(u"workbench: type "_s + shown(text) + u" into "_s + edit->objectName());
            QTest::keyClicks(edit, text);
        } else {
            // Strange texts can be long: pasted, as the other windows' are.
            const QString text = StrangeText(rng_, separator_);
            say(u"workbench: paste "_s + shown(text) + u" into "_s + edit->objectName());
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        break;
    }
    case 2: {
        const bool up = chance(50);
        say(u"workbench: "_s + (ctrl ? u"Ctrl+"_s : QString()) + (up ? u"Up"_s : u"Down"_s) + u" in "_s
            + edit->objectName());
        QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down, ctrl);
        break;
    }
    case 3: {
        // Gives -3 to 3, with 0 among them: an event that turns by nothing is tried too. A notch
        // is 120 in Qt's units.
        const int notches = pick(7) - 3;
        say(QStringLiteral("workbench: wheel %1 in ").arg(notches) + edit->objectName());
        edit->setFocus();
        const QPointF at = QRectF(edit->rect()).center();
        QWheelEvent wheel(at, edit->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, ctrl,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &wheel);
        break;
    }
    case 4: {
        FigureCanvas* canvas = chance(50) ? page->inputFigure() : page->resultFigure();
        const int how = pick(4);
        say(u"workbench: zoom "_s + QString::number(how) + u" on "_s + canvas->objectName());
        canvas->setFocus();
        if (how == 0)
            QTest::keyClick(canvas, Qt::Key_Plus, Qt::ControlModifier);
        else if (how == 1)
            QTest::keyClick(canvas, Qt::Key_Minus, Qt::ControlModifier);
        else if (how == 2)
            QTest::keyClick(canvas, Qt::Key_0, Qt::ControlModifier);
        else {
            const QPointF at(pick(std::max(1, canvas->width())), pick(std::max(1, canvas->height())));
            QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120 * (pick(5) - 2)), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(canvas, &wheel);
        }
        // Written as a negated range so that a NaN fails as well: comparisons with it are false,
        // and a test for below or above would let it through.
        if (!(canvas->zoom() >= FigureCanvas::MinZoom && canvas->zoom() <= FigureCanvas::MaxZoom))
            fail(QStringLiteral("the zoom went to %1").arg(canvas->zoom()));
        break;
    }
    case 5: {
        const int choice = pick(3);
        if (choice == 0) {
            // From 200 x 150 up to 1799 x 1049. Unlike the main window, the workbench is not held
            // to a fixed size.
            const QSize size(200 + pick(1600), 150 + pick(900));
            say(QStringLiteral("workbench: resize to %1 x %2").arg(size.width()).arg(size.height()));
            bench->resize(size);
        } else if (choice == 1) {
            say(u"workbench: maximize"_s);
            bench->showMaximized();
        } else {
            say(u"workbench: show normal"_s);
            bench->showNormal();
        }
        break;
    }
    case 6: {
        auto* pages = bench->findChild<QTabWidget*>(u"WorkbenchPages"_s);
        const int to = pick(pages->count());
        say(u"workbench: page "_s + QString::number(to));
        // This can lead to a piece's page, which the next action on the workbench then works on.
        pages->setCurrentIndex(to);
        break;
    }
    default:
        // Long enough for the live results.
        say(u"workbench: wait for the results"_s);
        // 50 ms more than the delay before the live calculation. After that nothing may be pending
        // on the page.
        pump(WorkbenchPage::LiveDelayMs + 50);
        if (page->pending())
            fail(u"the workbench's results did not come"_s);
        break;
    }
}

// Edits one input of a whole piece. workbenchTab_ stays at -1, so step() still fails if a field of
// a hidden tab changes along with it.
void Exerciser::workbenchPiece(WorkbenchPage* page)
{
    const PieceNames* names = nullptr;
    for (const PieceNames& piece : pieceTable()) {
        if (page->objectName() == QString::fromStdString(piece.page))
            names = &piece;
    }
    // The page must be in the table and have as many inputs as its calculator, before an index is
    // drawn from one and used on the other.
    if (!names || names->inputs.size() != page->job().inputs.size()) {
        fail(page->objectName() + u" is no piece's page"_s);
        return;
    }
    const int field = pick(int(names->inputs.size()));
    const PieceField& named = names->inputs[std::size_t(field)];
    QWidget* input = page->inputWidget(field);
    if (input->objectName() != QString::fromStdString(named.input))
        fail(input->objectName() + u" where "_s + QString::fromStdString(named.input) + u" was expected"_s);
    if (named.list) {
        auto* list = page->choice(field);
        if (!list) {
            fail(input->objectName() + u" is no list"_s);
            return;
        }
        const int to = pick(list->count());
        say(QStringLiteral("workbench: choose %1 in ").arg(to) + input->objectName());
        list->setFocus();
        // Home brings the list to its first entry, so that as many Down keys as the index lead to
        // the wanted choice. The result is checked right after.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < to; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        if (list->currentIndex() != to)
            fail(input->objectName() + QStringLiteral(" shows choice %1").arg(list->currentIndex()));
        return;
    }
    QLineEdit* edit = page->input(field);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // 80 of 100 draws type a number. The rest are split evenly between a strange text and an arrow
    // key, which makes about ten each.
    if (chance(80)) {
        const QString text = NumberText(rng_, named.kind, separator_);
        say(u"workbench: type "_s + shown(text) + u" into "_s + edit->objectName());
        QTest::keyClicks(edit, text);
    } else if (chance(50)) {
        const QString text = StrangeText(rng_, separator_);
        say(u"workbench: paste "_s + shown(text) + u" into "_s + edit->objectName());
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        const bool up = chance(50);
        say(u"workbench: "_s + (up ? u"Up"_s : u"Down"_s) + u" in "_s + edit->objectName());
        QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down);
    }
}

// Tries to change the main window's size in the ways a window manager might. Nothing is compared
// here; settle() waits until the window is back at its fixed size.
void Exerciser::windowSize()
{
    switch (pick(4)) {
    case 0: {
        const QSize size(200 + pick(900), 150 + pick(700));
        say(QStringLiteral("resize to %1 x %2").arg(size.width()).arg(size.height()));
        form_->resize(size);
        break;
    }
    case 1:
        say(u"maximize"_s);
        form_->showMaximized();
        break;
    case 2:
        say(u"show normal"_s);
        form_->showNormal();
        break;
    default: {
        // Even a start size of 100 x 100 is asked for, together with a new position.
        const QRect geometry(pick(300), pick(300), 100 + pick(900), 100 + pick(700));
        say(QStringLiteral("set geometry %1 x %2").arg(geometry.width()).arg(geometry.height()));
        form_->setGeometry(geometry);
        break;
    }
    }
}

// --- set-up -----------------------------------------------------------------

std::optional<Options> parse(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as a number and moves on past it. If there is none or it has
        // other characters at its end, the result is empty, the branches below do not match, and
        // the usage text follows.
        auto value = [&]() -> std::optional<unsigned long long> {
            if (i + 1 >= argc)
                return std::nullopt;
            char* end = nullptr;
            const unsigned long long v = std::strtoull(argv[++i], &end, 10);
            if (*end != '\0')
                return std::nullopt;
            return v;
        };
        std::optional<unsigned long long> v;
        if (arg == "--seed" && (v = value())) {
            options.seed = *v;
            options.seedGiven = true;
        } else if (arg == "--seconds" && (v = value())) {
            options.seconds = int(*v);
        } else if (arg == "--hang-seconds" && (v = value())) {
            options.hangSeconds = int(*v);
        } else if (arg == "--actions" && (v = value())) {
            options.actions = long(*v);
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--break" && i + 1 < argc) {
            options.breakKind = argv[++i];
        } else if (arg == "--at" && (v = value())) {
            options.breakAt = long(*v);
        } else {
            std::fprintf(stderr,
                         "usage: exerciser [--seed N] [--seconds N] [--actions N] [--hang-seconds N] [--verbose]\n"
                         "                 [--break result|enabled|exception|slow|hang [--at ACTION]]\n");
            return std::nullopt;
        }
    }
    if (!options.seedGiven) {
        std::random_device device;
        // Two 32-bit draws make up the 64 bits. The time is mixed in, so that seeds also differ
        // where the random device repeats itself.
        options.seed = (std::uint64_t(device()) << 32) ^ device()
                       ^ std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return options;
}

// Everything the window and its dialogs might write goes below one folder.
bool confine(const QString& root)
{
    // The variables are set before QApplication exists, so Qt and the platform's dialogs find
    // their folders through them from the start.
    const std::pair<const char*, const char*> places[] = {
        {"HOME", "home"},           {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
        {"XDG_CACHE_HOME", "cache"}, {"XDG_STATE_HOME", "state"},   {"XDG_RUNTIME_DIR", "runtime"},
        {"TMPDIR", "tmp"},
    };
    for (const auto& [variable, folder] : places) {
        const QString path = root + u'/' + QString::fromLatin1(folder);
        if (!QDir().mkpath(path))
            return false;
        // For the owner alone, as is required of the runtime folder.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(path));
    }
    const QString work = root + u"/work"_s;
    // The working directory is moved too, so that a file named without a path is written inside
    // the folder.
    return QDir().mkpath(work) && QDir::setCurrent(work);
}

} // namespace

// The order of the set-up matters: folders and locale before QApplication, journal and handlers
// before anything that can fail, the watchdog last. The exit code is 2 if the run could not be set
// up, 1 for a failure found by fail() or the watchdog, and 0 for a completed run.
int main(int argc, char* argv[])
{
    const std::optional<Options> options = parse(argc, argv);
    if (!options)
        return 2;

    QTemporaryDir temp(QDir::tempPath() + u"/mokusan-exerciser-XXXXXX"_s);
    if (!temp.isValid() || !confine(temp.path())) {
        std::fprintf(stderr, "exerciser: cannot make a temporary folder\n");
        return 2;
    }
    theTempDir = &temp;
    QStandardPaths::setTestModeEnabled(true);
    // Half the seeds run under a decimal comma: numbers are read and written
    // with the system's separator.
    qunsetenv("LC_ALL");
    // An odd seed such as 7 gets the comma, an even one the point. LC_ALL is removed first because
    // it takes precedence over LC_NUMERIC.
    qputenv("LC_NUMERIC", options->seed % 2 ? "de_DE.UTF-8" : "C");

    Journal journal(options->seed, options->seconds);
    theJournal = &journal;
    std::printf("exerciser: seed %llu, %d s (replay with --seed %llu)\n",
                static_cast<unsigned long long>(options->seed), options->seconds,
                static_cast<unsigned long long>(options->seed));
    std::fflush(stdout);

    std::signal(SIGABRT, onFatalSignal);
#ifdef EXERCISER_SANITIZED
    // The sanitizer keeps its own handlers for crashes, whose reports say more; only the journal
    // is added to them.
    __sanitizer_set_death_callback(onSanitizerDeath);
#else
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(s, onFatalSignal);
#endif
    // Installed before the application object is made, so that messages from its construction are
    // seen too.
    qInstallMessageHandler(onQtMessage);

    QApplication application(argc, argv);
    mokusan::SetApplicationIdentity();
    // A run starts from the pieces' examples, so a seed replays it.
    QSettings().remove(QLatin1StringView(JobModel::InputsGroup));
    // Exit closes the window; the exerciser starts it again instead of ending.
    QApplication::setQuitOnLastWindowClosed(false);

    // The watchdog: a window that stops answering altogether never returns
    // to the loop that would report it.
    std::atomic<bool> done{false};
    // The time starts at 0, which would look like a very long silence to the watchdog; it is set
    // before the thread begins.
    beat();
    // Looks five times a second whether the other thread still gives signs of life. Those come
    // from step to step and from the watcher, also while a box is open, so silence means that no
    // event loop runs.
    std::thread watchdog([&] {
        while (!done.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const qint64 silent = nowMs() - lastBeatMs.load();
            if (silent > qint64(options->hangSeconds) * 1000) {
                // Uses the text prepared in the journal, as the window's thread may be stuck in
                // the middle of any operation.
                journal.writePrepared("the window stopped answering");
                ::_exit(1);
            }
        }
    });

    int result = 0;
    {
        // The block destroys the exerciser before the watchdog is told to stop, and well before
        // the application object goes.
        Exerciser exerciser(*options, journal, temp.path());
        result = exerciser.run();
    }
    done.store(true);
    // The thread uses the journal and done by reference, so it has to end before they do.
    watchdog.join();
    // The handlers stay installed while the local objects are destroyed. With the pointers
    // cleared, a late message or signal does not touch them.
    theJournal = nullptr;
    theTempDir = nullptr;
    return result;
}
