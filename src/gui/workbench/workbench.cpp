#include "workbench.h"

#include "calculate.h"
#include "table.h"
#include "details.h"
#include "detailstable.h"
#include "errors.h"
#include "drawguard.h"
#include "figurecanvas.h"
#include "jobmodel.h"
#include "quantity.h"
#include "mathlib.h"
#include "messages.h"
#include "numtext.h"
#include "projectcommands.h"
#include "templateprint.h"
#include "templatepages.h"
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

#include <algorithm>
#include <optional>
#include <span>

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

} // namespace

// ---------------------------------------------------------------------------

Workbench::Workbench(const JobModels& models, const std::function<char16_t()>& decimalSeparator, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
{
    setObjectName(u"Workbench"_s);
    setWindowTitle(u"作業台 - Mokusan"_s);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(u"WorkbenchPages"_s);
    pages_->setDocumentMode(true);
    for (qsizetype i = 0; i < models.size(); ++i) {
        auto* shown = new WorkbenchPage(models.at(i), decimalSeparator, pages_);
        pages_->addTab(shown, shown->title());
    }
    setCentralWidget(pages_);
    buildMenus();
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
    // The first time: most of the screen, beside the main window where it fits.
    const QScreen* s = screen();
    const QRect room = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize size(std::min(1100, room.width() * 9 / 10), std::min(760, room.height() * 9 / 10));
    resize(size);
    if (const QWidget* main = parentWidget()) {
        const QRect beside(main->frameGeometry().topRight() + QPoint(8, 0), size);
        if (room.contains(beside))
            move(beside.topLeft());
    }
}

void Workbench::savePlace() const
{
    QSettings settings;
    settings.setValue(QLatin1StringView(PlaceKey), saveGeometry());
}

// ---------------------------------------------------------------------------

namespace {

// The name the calculation reads for the entry at `index` of a choice's list; empty for none.
QString ChoiceName(const InputField& field, int index)
{
    if (index < 0 || std::size_t(index) >= field.choices.size())
        return {};
    return Q(field.choices[std::size_t(index)]);
}

int ChoiceIndex(const InputField& field, const QString& text)
{
    const auto found = std::find(field.choices.begin(), field.choices.end(), text.toStdU16String());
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
    const int captionWidth = isPiece() ? 230 : 0;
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
        inputForm->addRow(label, fieldRow(widget, row.inputs[i].unit));
        inputs_.push_back(widget);
        inputLabels_.push_back(label);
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
    // A few rows of the table always show; a page too tall for the window scrolls.
    details_->setMinimumHeight(details_->horizontalHeader()->sizeHint().height()
                               + 5 * details_->verticalHeader()->defaultSectionSize());
    left->setMinimumWidth(isPiece() ? 440 : 320);
    auto* leftScroll = new QScrollArea;
    leftScroll->setObjectName(name + u"Fields"_s);
    leftScroll->setWidget(left);
    leftScroll->setWidgetResizable(true);
    leftScroll->setFrameShape(QFrame::NoFrame);
    leftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftScroll->setMinimumWidth(left->minimumWidth() + leftScroll->verticalScrollBar()->sizeHint().width());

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

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(leftScroll);
    split->addWidget(figures);
    // Extra room goes to the drawings.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(split);

    // Timer slots are entered from the event loop: nothing may escape them.
    timer_.setSingleShot(true);
    timer_.setInterval(LiveDelayMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Guarded([this] { recalculate(); }); });
    inputFigureTimer_.setSingleShot(true);
    inputFigureTimer_.setInterval(0);
    connect(&inputFigureTimer_, &QTimer::timeout, this, [this] { Guarded([this] { updateInputFigure(); }); });

    updateInputFigure();
    recalculate();
}

QWidget* WorkbenchPage::makeInput(std::size_t index, const QString& name)
{
    const InputField& taken = job().inputs[index];
    QWidget* widget = nullptr;
    if (!taken.choices.empty()) {
        auto* list = new QComboBox;
        for (const std::u16string_view caption : taken.choiceCaptions)
            list->addItem(Q(caption));
        // Long names are read whole in the open list.
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        widget = list;
    } else {
        auto* edit = new QLineEdit;
        edit->setAlignment(Qt::AlignRight);
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        new ValueStepper(edit, ValueStepper::kindOfUnit(taken.unit), decimalSeparator_);
        widget = edit;
    }
    widget->setObjectName(name + u"Input"_s + QString::number(index));
    widget->setAccessibleName(Q(taken.caption));
    return widget;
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
}

void WorkbenchPage::inputChanged(std::size_t)
{
    // The results shown no longer belong to the inputs: out they go at once,
    // the new ones come when the typing pauses.
    if (resultsShown_)
        showNoResults({}, false);
    inputFigureTimer_.start();
    timer_.start();
}

std::vector<Quantity> WorkbenchPage::inputQuantities() const
{
    std::vector<Quantity> all = QuantitiesOf(model_.inputs(), decimalSeparator_());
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

void WorkbenchPage::showNoResults(const QString& why, bool error)
{
    for (QLineEdit* edit : results_)
        edit->clear();
    details_->setRows({});
    outcome_ = {};
    resultsShown_ = false;
    setMessage(why, error);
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
        if (texts[i].isEmpty()) {
            markInput(-1);
            showNoResults(u"「"_s + inputCaption(int(i)) + u"」を入れると結果が出ます"_s, false);
            return;
        }
    }
    QStringList mathErrors;
    MathLib math([&](const std::string& text) { mathErrors << QString::fromStdString(text); });
    Outcome worked;
    try {
        worked = Calculate(row, model_.inputTexts(), separator, math);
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
    resultsShown_ = true;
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
    TemplateDocument document = MakeTemplateDocument(job(), model_.inputTexts(), outcome_.results,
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
