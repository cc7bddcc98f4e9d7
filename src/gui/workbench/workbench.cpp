#include "workbench.h"

#include "calculate.h"
#include "cutlist.h"
#include "cutlisttable.h"
#include "table.h"
#include "details.h"
#include "detailstable.h"
#include "errors.h"
#include "drawguard.h"
#include "figurecanvas.h"
#include "guide.h"
#include "jobmodel.h"
#include "quantity.h"
#include "mathlib.h"
#include "report.h"
#include "messages.h"
#include "numtext.h"
#include "projectcommands.h"
#include "templateprint.h"
#include "templatepages.h"
#include "typedtext.h"
#include "valuestepper.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include <exception>

using namespace Qt::StringLiterals;
using namespace mokusan;

namespace {

QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

std::vector<Quantity> QuantitiesOf(const QStringList& texts, char16_t separator)
{
    std::vector<Quantity> all;
    all.reserve(std::size_t(texts.size()));
    for (const QString& text : texts)
        all.push_back(QuantityOf(text.toStdU16String(), separator));
    return all;
}

// A field's text as the main window's rules read it, with the 寸勾配 it was
// typed as; the text itself when it is not a number the field takes.
struct Settled {
    QString text;
    QString reading;
};

Settled SettledField(const InputField& field, const QString& text, char16_t separator)
{
    if (!field.choices.empty())
        return {text, {}};
    const SettledText settled = Settle(text.toStdU16String(), field.unit == Unit::Degree, separator);
    return {Q(settled.text), Q(settled.reading)};
}

// Red that reads on the palette's paper, light or dark.
QColor ErrorColour(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightness() < 128 ? QColor(255, 120, 110) : QColor(190, 0, 0);
}

// What to change when the arithmetic fails on the inputs.
QString FaultAdvice(Status status)
{
    switch (status) {
    case Status::ZeroDivide:
        return u"0 で割る計算になります。0 や 90 度の値を変えてください"_s;
    case Status::InvalidOp:
        return u"計算できない値の組み合わせです。値を変えてください"_s;
    case Status::Overflow:
        return u"値が大きすぎます。値を小さくしてください"_s;
    default:
        return {};
    }
}

// Every quantity of the calculation, as the details list gives it.
std::vector<DetailRow> DetailRows(const Calculator& job, const Outcome& outcome, char16_t separator)
{
    std::vector<DetailRow> rows;
    const DetailsFunction details = job.details;
    if (!details)
        return rows;
    for (const Detail& detail : details(outcome.inputValues, outcome.resultValues)) {
        const DetailTexts texts = TextsOf(detail, separator);
        rows.push_back({QString::fromStdString(detail.key), QString::fromStdU16String(texts.value),
                        QString::fromStdU16String(texts.unit), QString::fromStdU16String(texts.slope),
                        QString::fromStdString(detail.meaning)});
    }
    return rows;
}

// A piece's parts to cut, as its table shows them.
std::vector<std::vector<std::u16string>> CutListRows(const Calculator& job, const Outcome& outcome, char16_t separator)
{
    std::vector<std::vector<std::u16string>> rows;
    for (const CutPart& part : job.cutList(outcome.inputValues, outcome.resultValues))
        rows.push_back(CutListTexts(part, separator));
    return rows;
}

// The piece and its inputs, so a copied cut list says what it was cut for.
QStringList CutListInputLines(const Calculator& job, const std::vector<std::u16string>& held)
{
    QStringList lines{Q(job.tabName)};
    for (std::size_t i = 0; i < held.size() && i < job.inputs.size(); ++i) {
        const InputField& field = job.inputs[i];
        lines << Q(field.caption) + u'\t' + QString::fromStdU16String(ShownInput(field, held[i])) + u'\t'
                     + Q(UnitText(field.unit));
    }
    return lines;
}

} // namespace

// ---------------------------------------------------------------------------

Workbench::Workbench(const JobModels& models, const std::function<char16_t()>& decimalSeparator, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , decimalSeparator_(decimalSeparator)
{
    setObjectName(u"Workbench"_s);
    setWindowTitle(u"作業台 - Mokusan"_s);
    // Fields, units, tables and drawings in the main window's letters.
    setFont(WindowFont());
    pages_ = new QTabWidget(this);
    pages_->setObjectName(u"WorkbenchPages"_s);
    pages_->setDocumentMode(true);
    for (qsizetype i = 0; i < models.size(); ++i) {
        auto* shown = new WorkbenchPage(models.at(i), decimalSeparator, pages_);
        pages_->addTab(shown, shown->title());
    }
    setCentralWidget(pages_);
    buildMenus();
    buildHelpMenu();
    showJob(QSettings().value(QLatin1StringView(PageKey)).toString());
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        if (const WorkbenchPage* shown = currentPage())
            QSettings().setValue(QLatin1StringView(PageKey), shown->model().name());
    });
    // After the pages: a piece's page puts back its kept inputs, which changes no project.
    project_ = new ProjectCommands(*this, models, decimalSeparator, findChild<QMenu*>(u"WorkbenchFile"_s));
}

Workbench::~Workbench()
{
    if (placed_)
        savePlace();
}

void Workbench::buildMenus()
{
    auto command = [this](QMenu* menu, const QString& name, const QString& text, void (WorkbenchPage::*handler)(),
                          const QList<QKeySequence>& keys = {}) {
        auto* action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcuts(keys);
        action->setMenuRole(QAction::NoRole);
        connect(action, &QAction::triggered, this, [this, handler] {
            if (WorkbenchPage* current = currentPage())
                Guarded([&] { (current->*handler)(); });
        });
        return action;
    };
    QMenu* file = menuBar()->addMenu(u"ﾌｧｲﾙ(&F)"_s);
    file->setObjectName(u"WorkbenchFile"_s);
    // Ctrl+S saves the project.
    command(file, u"WorkbenchSaveFigure"_s, u"図を保存(&G)..."_s, &WorkbenchPage::saveFigure);
    command(file, u"WorkbenchPrintFigure"_s, u"図を印刷(&I)..."_s, &WorkbenchPage::printFigure, {QKeySequence::Print});
    file->addSeparator();
    command(file, u"WorkbenchSaveTemplatePdf"_s, u"型紙をPDFに保存(&P)..."_s, &WorkbenchPage::saveTemplatePdf);
    command(file, u"WorkbenchPrintTemplate"_s, u"型紙を印刷(&R)..."_s, &WorkbenchPage::printTemplate);
    file->addSeparator();
    auto* close = file->addAction(u"閉じる(&C)"_s);
    close->setObjectName(u"WorkbenchClose"_s);
    close->setShortcuts(QKeySequence::Close);
    close->setMenuRole(QAction::NoRole);
    connect(close, &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(u"表示(&V)"_s);
    view->setObjectName(u"WorkbenchView"_s);
    command(view, u"WorkbenchZoomIn"_s, u"拡大(&I)"_s, &WorkbenchPage::zoomIn,
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    command(view, u"WorkbenchZoomOut"_s, u"縮小(&O)"_s, &WorkbenchPage::zoomOut, {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    command(view, u"WorkbenchFit"_s, u"全体を表示(&F)"_s, &WorkbenchPage::fit, {QKeySequence(Qt::CTRL | Qt::Key_0)});
}

void Workbench::buildHelpMenu()
{
    QMenu* help = menuBar()->addMenu(u"ヘルプ(&H)"_s);
    help->setObjectName(u"WorkbenchHelp"_s);
    auto* guide = help->addAction(u"使い方(&U)"_s);
    guide->setObjectName(u"WorkbenchGuide"_s);
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    guide->setMenuRole(QAction::NoRole);
    connect(guide, &QAction::triggered, this, [this] { Guarded([this] { showGuide(); }); });
}

void Workbench::showGuide()
{
    // One guide for both windows: the main window's.
    QWidget* owner = parentWidget() ? parentWidget() : this;
    const WorkbenchPage* shown = currentPage();
    ShowUsageGuide(*owner, shown ? shown->model().name() : QString(), decimalSeparator_ ? decimalSeparator_() : u'.');
}

void Workbench::showJob(const QString& name)
{
    for (int i = 0; i < pages_->count(); ++i) {
        if (page(i)->model().name() == name)
            pages_->setCurrentIndex(i);
    }
}

int Workbench::pageCount() const { return pages_->count(); }

WorkbenchPage* Workbench::page(int index) const { return qobject_cast<WorkbenchPage*>(pages_->widget(index)); }

WorkbenchPage* Workbench::currentPage() const { return qobject_cast<WorkbenchPage*>(pages_->currentWidget()); }

void Workbench::showEvent(QShowEvent* event)
{
    if (!placed_)
        restorePlace();
    placed_ = true;
    QMainWindow::showEvent(event);
}

void Workbench::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    savePlace();
}

void Workbench::restorePlace()
{
    const QSettings settings;
    if (restoreGeometry(settings.value(QLatin1StringView(PlaceKey)).toByteArray()))
        return;
    const QScreen* s = screen();
    const QRect room = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const QWidget* main = parentWidget();
    // The window's frame, as the main window's shows it (a guess before any is shown).
    QMargins frame(4, 28, 4, 4);
    if (main && main->isVisible()) {
        const QRect inner = main->geometry();
        const QRect outer = main->frameGeometry();
        const QMargins seen(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                            outer.bottom() - inner.bottom());
        if (seen.top() > 0)
            frame = seen;
    }
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect placed = FirstPlace(room, main && main->isVisible() ? main->frameGeometry() : QRect(),
                                    minimumSizeHint(), frameSize);
    // The window inside the frame: where a window manager puts it whatever frame it draws.
    setGeometry(placed.marginsRemoved(frame));
}

QRect Workbench::FirstPlace(const QRect& room, const QRect& main, const QSize& least, const QSize& frame)
{
    constexpr int Gap = 8;
    const int height = std::min(room.height(), 800 + frame.height());
    const int widest = 1300 + frame.width();
    if (main.isEmpty()) {
        const int width = std::min(room.width(), widest);
        return {room.left() + (room.width() - width) / 2, room.top(), width, height};
    }
    const int right = room.right() + 1 - (main.right() + 1 + Gap);
    const int left = main.left() - Gap - room.left();
    const bool toRight = right >= left;
    const int side = std::max(right, left);
    if (side >= std::max(least.width(), MinimumFirstWidth) + frame.width()) {
        // Beside it, clear of it.
        const int width = std::min(side, widest);
        const int x = toRight ? main.right() + 1 + Gap : main.left() - Gap - width;
        return {x, room.top(), width, height};
    }
    // No room beside it: against the far edge, as wide as it must be to work in, over as little of it as can be.
    const int width = std::min(room.width(), std::max(std::max(least.width(), MinimumFirstWidth) + frame.width(), side));
    const int x = toRight ? room.right() + 1 - width : room.left();
    return {x, room.top(), width, height};
}

void Workbench::savePlace() const
{
    QSettings settings;
    settings.setValue(QLatin1StringView(PlaceKey), saveGeometry());
}

// ---------------------------------------------------------------------------

namespace {

// A list that takes the wheel only with the focus, and not while the panel it is on is being scrolled.
class QuietList : public QComboBox {
public:
    explicit QuietList(std::function<bool()> held)
        : held_(std::move(held))
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        if (!hasFocus() || held_()) {
            event->ignore();
            return;
        }
        QComboBox::wheelEvent(event);
    }

private:
    std::function<bool()> held_;
};

// The name the calculation reads for the entry at `index` of a choice's list; empty for none.
QString ChoiceName(const InputField& field, int index)
{
    if (index < 0 || std::size_t(index) >= field.choices.size())
        return {};
    return Q(field.choices[std::size_t(index)]);
}

// The entry shown for a choice's text; an empty one shows its default.
int ChoiceIndex(const InputField& field, const QString& text)
{
    const std::u16string name = text.isEmpty() ? std::u16string(field.byDefault) : text.toStdU16String();
    const auto found = std::find(field.choices.begin(), field.choices.end(), name);
    return found == field.choices.end() ? -1 : int(found - field.choices.begin());
}

} // namespace

WorkbenchPage::WorkbenchPage(JobModel& model, std::function<char16_t()> decimalSeparator, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , decimalSeparator_(std::move(decimalSeparator))
{
    const Calculator& row = job();
    const QString name = model_.name();
    setObjectName(name + u"Page"_s);

    // A piece's long captions read on one or two lines.
    const int captionWidth = isPiece() ? 150 : 0;
    // Every unit as wide as the widest, so the fields end in one line.
    int unitWidth = 0;
    for (const InputField& field : row.inputs)
        unitWidth = std::max(unitWidth, fontMetrics().horizontalAdvance(Q(UnitText(field.unit))));
    for (const OutputField& field : row.outputs)
        unitWidth = std::max(unitWidth, fontMetrics().horizontalAdvance(Q(UnitText(field.unit))));
    auto fieldRow = [unitWidth](QWidget* field, Unit unit) {
        auto* line = new QHBoxLayout;
        line->addWidget(field, 1);
        auto* label = new QLabel(Q(UnitText(unit)));
        label->setMinimumWidth(unitWidth);
        line->addWidget(label);
        return line;
    };
    auto* inputs = new QGroupBox(u"入力"_s);
    auto* inputForm = new QFormLayout(inputs);
    for (std::size_t i = 0; i < row.inputs.size(); ++i) {
        QWidget* widget = makeInput(i, name);
        auto* label = new QLabel(Q(row.inputs[i].caption));
        label->setBuddy(widget);
        label->setWordWrap(true);
        label->setMinimumWidth(captionWidth);
        QHBoxLayout* line = fieldRow(widget, row.inputs[i].unit);
        QLabel* readingLabel = nullptr;
        if (row.inputs[i].unit == Unit::Degree && row.inputs[i].choices.empty()) {
            readingLabel = new QLabel;
            readingLabel->setObjectName(name + u"Reading"_s + QString::number(i));
            line->addWidget(readingLabel);
        }
        inputForm->addRow(label, line);
        inputs_.push_back(widget);
        inputLabels_.push_back(label);
        readings_.push_back({readingLabel, {}, {}});
    }
    // A piece's inputs are nobody else's: what was left in them last time,
    // else its example. A tab's are the main window's, as they stand.
    if (isPiece())
        model_.restoreInputs();
    // Each edit goes to the model; the model's texts come back to every view.
    for (std::size_t i = 0; i < row.inputs.size(); ++i) {
        showInput(i);
        const auto index = qsizetype(i);
        if (QComboBox* list = choice(int(i))) {
            connect(list, &QComboBox::currentIndexChanged, this, [this, index](int at) {
                Guarded([&] { model_.setInput(index, ChoiceName(job().inputs[std::size_t(index)], at)); });
            });
        } else {
            connect(input(int(i)), &QLineEdit::textEdited, this,
                    [this, index](const QString& text) { Guarded([&] { model_.setInput(index, text); }); });
            connect(input(int(i)), &QLineEdit::editingFinished, this,
                    [this, i] { Guarded([&] { settleInput(i); }); });
        }
    }
    connect(&model_, &JobModel::inputChanged, this, [this](qsizetype index) {
        Guarded([&] {
            showInput(std::size_t(index));
            inputChanged(std::size_t(index));
        });
    });

    auto* results = new QGroupBox(u"結果"_s);
    auto* resultForm = new QFormLayout(results);
    for (std::size_t i = 0; i < row.outputs.size(); ++i) {
        const QString caption = Q(row.outputs[i].caption);
        auto* edit = new QLineEdit;
        edit->setObjectName(name + u"Result"_s + QString::number(i));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setAccessibleName(caption);
        auto* label = new QLabel(caption);
        label->setBuddy(edit);
        label->setWordWrap(true);
        label->setMinimumWidth(captionWidth);
        resultForm->addRow(label, fieldRow(edit, row.outputs[i].unit));
        results_.push_back(edit);
    }

    message_ = new QLabel;
    message_->setObjectName(name + u"Message"_s);
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    details_ = new DetailsTable;
    details_->setObjectName(name + u"Details"_s);
    details_->setAccessibleName(title() + u"のすべての値"_s);
    auto* detailsLabel = new QLabel(u"すべての値(&L)"_s);
    detailsLabel->setBuddy(details_);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(inputs);
    leftLayout->addWidget(results);
    leftLayout->addWidget(message_);
    leftLayout->addWidget(detailsLabel);
    leftLayout->addWidget(details_, 1);
    if (row.cutList) {
        cutList_ = new CutListTable;
        cutList_->setObjectName(name + u"CutList"_s);
        cutList_->setAccessibleName(title() + u"の木取り表"_s);
        auto* cutListLabel = new QLabel(u"木取り表(&K)"_s);
        cutListLabel->setBuddy(cutList_);
        leftLayout->addWidget(cutListLabel);
        leftLayout->addWidget(cutList_);
    }
    // A few rows of the table always show; a page too tall for the window scrolls.
    details_->setMinimumHeight(details_->horizontalHeader()->sizeHint().height()
                               + 5 * details_->verticalHeader()->defaultSectionSize());
    // Narrow enough to leave the drawings room on the smallest workbench.
    left->setMinimumWidth(320);
    auto* leftScroll = new QScrollArea;
    leftScroll->setObjectName(name + u"Fields"_s);
    leftScroll->setWidget(left);
    leftScroll->setWidgetResizable(true);
    leftScroll->setFrameShape(QFrame::NoFrame);
    leftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftScroll->setMinimumWidth(left->minimumWidth() + leftScroll->verticalScrollBar()->sizeHint().width());
    // Every notch of the wheel that reaches the panel scrolls it (or would): noted, so the fields let the next pass.
    panel_ = leftScroll->viewport();
    panel_->installEventFilter(this);

    inputFigure_ = new FigureCanvas;
    inputFigure_->setObjectName(name + u"InputFigure"_s);
    inputFigure_->setAccessibleName(title() + u": 入力の図"_s);
    resultFigure_ = new FigureCanvas;
    resultFigure_->setObjectName(name + u"ResultFigure"_s);
    resultFigure_->setAccessibleName(title() + u": 結果の図"_s);
    lastFigure_ = resultFigure_;
    for (FigureCanvas* canvas : {inputFigure_, resultFigure_})
        connect(canvas, &FigureCanvas::focused, this, [this, canvas] { lastFigure_ = canvas; });

    auto* figures = new QSplitter(Qt::Vertical);
    figures->addWidget(inputFigure_);
    figures->addWidget(resultFigure_);
    figures->setChildrenCollapsible(false);
    // The results' drawing has more views than the inputs'.
    figures->setStretchFactor(0, 2);
    figures->setStretchFactor(1, 3);

    split_ = new QSplitter(Qt::Horizontal);
    split_->setObjectName(name + u"Split"_s);
    split_->addWidget(leftScroll);
    split_->addWidget(figures);
    // Extra room goes mostly to the drawings; the fields and the table widen too.
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 3);
    split_->setChildrenCollapsible(false);
    const QString splitKey = QLatin1StringView(Workbench::SplitKey) + u'/' + name;
    // A third for the fields, two for the drawings, until the user drags it.
    if (!split_->restoreState(QSettings().value(splitKey).toByteArray()))
        split_->setSizes({1000, 2000});
    connect(split_, &QSplitter::splitterMoved, this,
            [this, splitKey] { QSettings().setValue(splitKey, split_->saveState()); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(split_);

    // Timer slots are entered from the event loop: nothing may escape them.
    timer_.setSingleShot(true);
    timer_.setInterval(LiveDelayMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Guarded([this] { recalculate(); }); });
    inputFigureTimer_.setSingleShot(true);
    inputFigureTimer_.setInterval(0);
    connect(&inputFigureTimer_, &QTimer::timeout, this, [this] {
        Guarded([this] {
            updateInputFigure();
            if (std::exchange(neutralDue_, false))
                updateResultFigure();
        });
    });

    updateInputFigure();
    recalculate();
}

WorkbenchPage::~WorkbenchPage()
{
    // A page closed as a window of its own loses the focus in QWidget's
    // destructor, after this one: no field may be settled then.
    for (QWidget* widget : inputs_)
        widget->disconnect(this);
}

QWidget* WorkbenchPage::makeInput(std::size_t index, const QString& name)
{
    const InputField& taken = job().inputs[index];
    QWidget* widget = nullptr;
    if (!taken.choices.empty()) {
        auto* list = new QuietList([this] { return wheelHeld(); });
        for (const std::u16string_view caption : taken.choiceCaptions)
            list->addItem(Q(caption));
        // Long names are read whole in the open list.
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        widget = list;
    } else {
        auto* edit = new QLineEdit;
        edit->setAlignment(Qt::AlignRight);
        // Unlike the main window's fields, these take what a Japanese input
        // method types: full-width digits, and 寸勾配 for an angle.
        edit->setAttribute(Qt::WA_InputMethodEnabled, true);
        // Left empty, it takes the value shown greyed.
        edit->setPlaceholderText(Q(taken.byDefault));
        auto* stepper = new ValueStepper(edit, ValueStepper::kindOfUnit(taken.unit), decimalSeparator_);
        stepper->setWheelHeld([this] { return wheelHeld(); });
        widget = edit;
    }
    widget->setObjectName(name + u"Input"_s + QString::number(index));
    widget->setAccessibleName(Q(taken.caption));
    return widget;
}

bool WorkbenchPage::wheelHeld() const { return panelWheel_.isValid() && panelWheel_.elapsed() < WheelHeldMs; }

bool WorkbenchPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel_ && event->type() == QEvent::Wheel)
        panelWheel_.start();
    return QWidget::eventFilter(watched, event);
}

QString WorkbenchPage::copyHeading() const
{
    QString text = u"Mokusan 作業台\n"_s + title() + u'\n';
    const Calculator& row = job();
    for (std::size_t i = 0; i < row.inputs.size() && i < inputs_.size(); ++i) {
        const QComboBox* list = choice(int(i));
        const QString value = list ? list->currentText() : model_.inputs().at(qsizetype(i));
        text += QStringList{inputCaption(int(i)), value, Q(UnitText(row.inputs[i].unit))}.join(u'\t') + u'\n';
    }
    return text + u'\n';
}

const Calculator& WorkbenchPage::job() const { return model_.job(); }

QString WorkbenchPage::title() const { return Q(job().tabName); }

bool WorkbenchPage::isPiece() const { return !job().windowTab; }

QLineEdit* WorkbenchPage::input(int index) const { return qobject_cast<QLineEdit*>(inputWidget(index)); }

QComboBox* WorkbenchPage::choice(int index) const { return qobject_cast<QComboBox*>(inputWidget(index)); }

QString WorkbenchPage::inputText(int index) const { return model_.inputs().at(index); }

QString WorkbenchPage::inputCaption(int index) const { return Q(job().inputs[std::size_t(index)].caption); }

void WorkbenchPage::showInput(std::size_t index)
{
    const QString& text = model_.inputs().at(qsizetype(index));
    if (QComboBox* list = choice(int(index))) {
        const int at = ChoiceIndex(job().inputs[index], text);
        if (list->currentIndex() != at) {
            // The model has it already: not an edit to hand back.
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(at);
        }
        return;
    }
    // The field's own edit comes back unchanged: its cursor stays where it is.
    QLineEdit* edit = input(int(index));
    if (edit->text() != text)
        edit->setText(text);
    // The reading stays while the field shows the degrees it was turned into.
    const Reading& shown = readings_[index];
    if (shown.label)
        shown.label->setText(text == shown.degrees ? shown.typed : QString());
}

void WorkbenchPage::settleInput(std::size_t index)
{
    const QString& text = model_.inputs().at(qsizetype(index));
    const Settled settled = SettledField(job().inputs[index], text, decimalSeparator_());
    if (!settled.reading.isEmpty())
        readings_[index] = {readings_[index].label, settled.text, settled.reading};
    if (settled.text != text)
        model_.setInput(qsizetype(index), settled.text);
    else
        showInput(index);
}

std::vector<std::u16string> WorkbenchPage::settledTexts() const
{
    std::vector<std::u16string> texts;
    const char16_t separator = decimalSeparator_();
    const std::vector<std::u16string> held = model_.heldTexts();
    for (std::size_t i = 0; i < held.size(); ++i)
        texts.push_back(SettledField(job().inputs[i], QString::fromStdU16String(held[i]), separator).text.toStdU16String());
    return texts;
}

void WorkbenchPage::inputChanged(std::size_t)
{
    // The results shown no longer belong to the inputs: out they go at once,
    // the new ones come when the typing pauses.
    if (resultsShown_)
        showNoResults({}, false, false);
    inputFigureTimer_.start();
    timer_.start();
}

std::vector<Quantity> WorkbenchPage::inputQuantities() const
{
    QStringList texts;
    for (const std::u16string& text : settledTexts())
        texts << QString::fromStdU16String(text);
    std::vector<Quantity> all = QuantitiesOf(texts, decimalSeparator_());
    // A choice is held by its place in the list, as the calculation holds it.
    for (std::size_t i = 0; i < all.size() && i < job().inputs.size(); ++i) {
        if (const int at = ChoiceIndex(job().inputs[i], model_.inputs().at(qsizetype(i))); at >= 0)
            all[i].value = at;
    }
    return all;
}

void WorkbenchPage::updateInputFigure()
{
    const Calculator& row = job();
    if (!row.inputFigure)
        return;
    DrawOrWarn(inputFigure_, row.name, "input", [&](bool neutral) {
        const std::vector<Quantity> in = neutral ? std::vector<Quantity>(row.inputs.size()) : inputQuantities();
        return row.inputFigure(in);
    });
}

void WorkbenchPage::updateResultFigure()
{
    const Calculator& row = job();
    if (!row.resultFigure)
        return;
    const char16_t separator = decimalSeparator_();
    DrawOrWarn(resultFigure_, row.name, "result", [&](bool neutral) {
        if (neutral)
            return row.resultFigure(std::vector<Quantity>(row.inputs.size()), std::vector<Quantity>(row.outputs.size()));
        std::vector<Quantity> out(row.outputs.size());
        if (resultsShown_) {
            // The texts shown, at full precision for what the drawing works out from them.
            for (std::size_t i = 0; i < out.size() && i < outcome_.results.size(); ++i) {
                out[i] = QuantityOf(outcome_.results[i], separator);
                if (i < outcome_.resultValues.size())
                    out[i].value = outcome_.resultValues[i];
            }
        }
        return row.resultFigure(inputQuantities(), out);
    });
}

void WorkbenchPage::setMessage(const QString& text, bool error)
{
    QPalette palette = message_->palette();
    const QColor colour = error ? ErrorColour(palette) : palette.color(QPalette::WindowText);
    palette.setColor(QPalette::WindowText, colour);
    message_->setPalette(palette);
    message_->setText(text);
    message_->setProperty("error", error);
}

void WorkbenchPage::markInput(int index)
{
    if (marked_ >= 0) {
        QWidget* was = inputs_[std::size_t(marked_)];
        was->setPalette(QPalette());
        was->setToolTip({});
        was->setAccessibleDescription({});
        was->setProperty("refused", false);
        inputLabels_[std::size_t(marked_)]->setPalette(QPalette());
    }
    marked_ = index;
    if (index < 0)
        return;
    QWidget* widget = inputs_[std::size_t(index)];
    QPalette palette = widget->palette();
    const QColor colour = ErrorColour(palette);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
    // The reason, where the field is: on hovering it and for a screen reader.
    widget->setToolTip(message_->text());
    widget->setAccessibleDescription(message_->text());
    widget->setProperty("refused", true);
    QLabel* label = inputLabels_[std::size_t(index)];
    QPalette labelPalette = label->palette();
    labelPalette.setColor(QPalette::WindowText, ErrorColour(labelPalette));
    label->setPalette(labelPalette);
}

void WorkbenchPage::showNoResults(const QString& why, bool error, bool drawNow)
{
    for (QLineEdit* edit : results_)
        edit->clear();
    details_->setRows({});
    if (cutList_)
        cutList_->setRows({}, {});
    details_->setHeading(copyHeading());
    outcome_ = {};
    resultsShown_ = false;
    setMessage(why, error);
    // While typing, the drawing without results waits for the next turn of
    // the event loop with the inputs' drawing: a burst of keys draws it once.
    neutralDue_ = !drawNow;
    if (drawNow)
        updateResultFigure();
    emit resultsUpdated();
}

void WorkbenchPage::recalculate()
{
    timer_.stop();
    if (isPiece())
        model_.keepInputs();
    const Calculator& row = job();
    const char16_t separator = decimalSeparator_();
    const QStringList& texts = model_.inputs();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts[i].isEmpty() && row.inputs[std::size_t(i)].byDefault.empty()) {
            markInput(-1);
            showNoResults(u"「"_s + inputCaption(int(i)) + u"」を入れると結果が出ます"_s, false);
            return;
        }
    }
    QStringList mathErrors;
    MathLib math([&](const std::string& text) { mathErrors << QString::fromStdString(text); });
    Outcome worked;
    try {
        // Typed forms count while they are typed, before the field turns them into degrees.
        worked = Calculate(row, settledTexts(), separator, math);
    } catch (const std::exception& e) {
        markInput(-1);
        showNoResults(QString::fromUtf8(e.what()), true);
        return;
    }
    const QString said = QString::fromStdString(worked.message);
    if (worked.status != Status::Ok) {
        const bool named = worked.invalidField >= 0 && std::size_t(worked.invalidField) < row.inputs.size();
        QString why = said;
        if (named) {
            // A tab's message is the same for every field: the field's name follows it.
            const QString field = u"「"_s + inputCaption(worked.invalidField) + u"」"_s;
            if (!said.contains(field))
                why += u": "_s + field;
        } else if (!IsRefusal(worked.status)) {
            why = ErrorBoxText(said) + u' ' + FaultAdvice(worked.status);
        }
        showNoResults(why, true);
        markInput(named ? worked.invalidField : -1);
        return;
    }
    markInput(-1);

    outcome_ = std::move(worked);
    for (std::size_t i = 0; i < results_.size(); ++i) {
        const QString text = i < outcome_.results.size() ? QString::fromStdU16String(outcome_.results[i]) : QString();
        results_[i]->setText(text);
        results_[i]->setCursorPosition(0);
    }
    details_->setRows(DetailRows(row, outcome_, separator));
    if (cutList_)
        cutList_->setRows(CutListRows(row, outcome_, separator), CutListInputLines(row, model_.heldTexts()));
    details_->setHeading(copyHeading());
    resultsShown_ = true;
    neutralDue_ = false;
    // A root of a negative number goes on with NaN: said, as the results are then not to be trusted.
    if (mathErrors.isEmpty())
        setMessage({}, false);
    else
        setMessage(mathErrors.join(u", "_s) + u": 結果に NAN が含まれます"_s, true);
    updateResultFigure();
    emit resultsUpdated();
}

FigureCanvas* WorkbenchPage::activeFigure() const { return lastFigure_; }

std::vector<FigureCanvas*> WorkbenchPage::viewTargets() const
{
    // The figure with the focus alone; otherwise both move together.
    for (FigureCanvas* canvas : {inputFigure_, resultFigure_}) {
        if (canvas->hasFocus())
            return {canvas};
    }
    return {inputFigure_, resultFigure_};
}

void WorkbenchPage::zoomIn()
{
    for (FigureCanvas* canvas : viewTargets())
        canvas->zoomIn();
}

void WorkbenchPage::zoomOut()
{
    for (FigureCanvas* canvas : viewTargets())
        canvas->zoomOut();
}

void WorkbenchPage::fit()
{
    for (FigureCanvas* canvas : viewTargets())
        canvas->fit();
}

void WorkbenchPage::saveFigure()
{
    FigureCanvas* canvas = activeFigure();
    const QString svg = u"SVG (*.svg)"_s;
    const QString pdf = u"PDF (*.pdf)"_s;
    QString filter = svg;
    const QString fileName = QFileDialog::getSaveFileName(this, canvas->accessibleName(), QString(),
                                                          svg + u";;"_s + pdf, &filter);
    if (fileName.isEmpty())
        return;
    const bool asPdf = fileName.endsWith(u".pdf"_s, Qt::CaseInsensitive)
                       || (filter == pdf && !fileName.endsWith(u".svg"_s, Qt::CaseInsensitive));
    const bool written = asPdf ? canvas->savePdf(fileName) : canvas->saveSvg(fileName);
    if (!written)
        setMessage(fileName + u" に書き込めません"_s, true);
}

void WorkbenchPage::printFigure()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(activeFigure()->accessibleName());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        activeFigure()->print(printer);
}

std::optional<TemplateDocument> WorkbenchPage::templateDocument()
{
    if (!resultsShown_) {
        setMessage(u"型紙は結果が出てから作れます"_s, true);
        return std::nullopt;
    }
    // The live results as shown, with the values they came from: nothing worked out again.
    TemplateDocument document = MakeTemplateDocument(job(), settledTexts(), outcome_.results,
                                                     outcome_.resultValues, decimalSeparator_());
    document.tabName = title();
    if (document.sheets.empty()) {
        setMessage(u"この作業の型紙はありません"_s, true);
        return std::nullopt;
    }
    return document;
}

void WorkbenchPage::saveTemplatePdf()
{
    const std::optional<TemplateDocument> document = templateDocument();
    if (!document)
        return;
    const QString fileName = QFileDialog::getSaveFileName(this, u"型紙をPDFに保存"_s, QString(), u"PDF (*.pdf)"_s);
    if (fileName.isEmpty())
        return;
    try {
        WriteTemplatePdf(fileName, *document, DefaultTemplatePageSize());
    } catch (const Exception& e) {
        setMessage(QString::fromUtf8(e.what()), true);
    }
}

void WorkbenchPage::printTemplate()
{
    if (const std::optional<TemplateDocument> document = templateDocument())
        PrintTemplateDocument(this, *document);
}
