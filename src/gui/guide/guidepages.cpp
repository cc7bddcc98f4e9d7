#include "guidepages.h"

#include "box.h"
#include "calculate.h"
#include "table.h"
#include "details.h"
#include "figurerenderer.h"
#include "arcfigures.h"
#include "arcjob.h"
#include "arcoffsets.h"
#include "boxfigures.h"
#include "boxjob.h"
#include "covefigures.h"
#include "covejob.h"
#include "hopperjob.h"
#include "legfigures.h"
#include "legjob.h"
#include "stooljob.h"
#include "mathlib.h"
#include "messages.h"
#include "numtext.h"
#include "slope.h"
#include "report.h"
#include "table.h"

#include <QFile>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

using namespace Qt::StringLiterals;

// The pages are resources of a static library: linked only when referenced.
static void InitGuideResources() { Q_INIT_RESOURCE(guide); }

namespace mokusan {

namespace {

// The pages in contents order, each from its resource under :/guide/.
struct PageSource {
    const char* name;
    const char16_t* title;
};
constexpr std::array<PageSource, 9> Sources{{
    {"index", u"はじめに"},
    {"leg", nullptr},
    {"box", nullptr},
    {"arc", nullptr},
    {"cove", nullptr},
    {"stool", nullptr},
    {"hopper", nullptr},
    {"templates", u"型紙の印刷と使い方"},
    {"messages", u"メッセージと直し方"},
}};

// The worked example of each job, inputs as typed with a decimal point.
struct Example {
    const char* calculator;
    std::vector<const char16_t*> inputs;
};
const std::array<Example, 6> Examples{{
    {"leg", {u"10", u"10", u"0", u"450"}},
    {"box", {u"15", u"4"}},
    {"arc", {u"600", u"50"}},
    {"cove", {u"254", u"12.7", u"50.8", u"2"}},
    {"stool", {u"10", u"8", u"12", u"3", u"450", u"300", u"250", u"150"}},
    {"hopper", {u"10", u"25", u"90", u"400", u"250", u"200", u"18", u"mitre"}},
}};
// The hopper's example again with butted corners, the long boards through.
const Example ButtedHopper{"hopper", {u"10", u"25", u"90", u"400", u"250", u"200", u"18", u"butt-long"}};

constexpr QSize PictureSize{330, 220};
// A whole piece's drawings hold several views: larger.
constexpr QSize PieceSize{540, 360};
// A template drawing is shown as its page prints it, scaled down no further
// than its texts stay readable; one too large for that is fitted to this size.
constexpr QSize SheetSize{540, 300};
constexpr double SheetPixelsPerMm = 2.8;
constexpr double SmallestTextPx = 8.0;
constexpr int TallestSheet = 640;
// The texts of a template drawn much smaller than printed (pixels).
constexpr int PreviewTextPx = 9;

std::u16string WithSeparator(std::u16string text, char16_t separator)
{
    for (char16_t& c : text) {
        if (c == u'.')
            c = separator;
    }
    return text;
}

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

QString Escaped(const std::u16string& text) { return Q(text).toHtmlEscaped(); }

// One example worked as the window works it: the texts it writes, and the
// results at full precision for what is derived from them.
struct Worked {
    std::vector<std::u16string> inputs;
    Outcome outcome;
    std::vector<double> exact;
};

Worked Work(const Example& example, char16_t separator)
{
    const Calculator* calculator = FindCalculator(example.calculator);
    if (!calculator)
        throw std::logic_error("no calculator for a guide example");
    Worked worked;
    for (const char16_t* input : example.inputs)
        worked.inputs.push_back(WithSeparator(input, separator));
    MathLib math;
    worked.outcome = Calculate(*calculator, worked.inputs, separator, math);
    worked.exact = worked.outcome.resultValues;
    return worked;
}

Quantity Given(const std::u16string& text, char16_t separator)
{
    return {static_cast<double>(StrToFloat(text, separator)), text, separator};
}

// An input as the figures take it: a number, or a choice held by its place.
Quantity GivenInput(const InputField& field, const std::u16string& text, char16_t separator)
{
    if (field.choices.empty())
        return Given(text, separator);
    const auto found = std::find(field.choices.begin(), field.choices.end(), text);
    return {static_cast<double>(found - field.choices.begin()), text, separator};
}

// The message the window shows for these field texts.
QString MessageFor(const char* calculator, const std::vector<std::u16string>& fields, char16_t separator)
{
    const Calculator* found = FindCalculator(calculator);
    if (!found)
        throw std::logic_error("no calculator for a guide message");
    MathLib math;
    return QString::fromStdString(Calculate(*found, fields, separator, math).message);
}

QString PageText(const char* name)
{
    InitGuideResources();
    QFile file(u":/guide/"_s + QLatin1StringView(name) + u".html"_s);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("a page of the usage guide is missing");
    return QString::fromUtf8(file.readAll());
}

// The template pages' text height (mm).
constexpr double PrintedTextMm = 3.5;

QFont PrintedFont(double pixelsPerMm)
{
    QFont font = WindowFont();
    // Rounded down: a text never grows past the room the layout gave it.
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(PrintedTextMm * pixelsPerMm))));
    return font;
}

// What the figure covers when drawn as its page prints it at `scale`
// pixels to the millimetre, texts included (mm, y up). Small texts do not
// shrink in proportion, so the extent depends a little on the scale.
Bounds PrintedExtent(const Figure& figure, double scale)
{
    Bounds all = GeometryBounds(figure);
    if (all.empty)
        return all;
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    painter.setFont(PrintedFont(scale));
    FigureView view;
    view.fullSize = true;
    view.unitsPerMm = scale;
    const QRectF texts = TextBounds(painter, figure, view);
    if (!texts.isEmpty()) {
        all.add({texts.left() / scale, -texts.bottom() / scale});
        all.add({texts.right() / scale, -texts.top() / scale});
    }
    return all;
}

// The scale that fits the figure, drawn as printed, into `room`, and what it
// then covers; a scale of 0 when it has nothing to draw.
std::pair<double, Bounds> PrintedFit(const Figure& figure, QSizeF room, double largest)
{
    double scale = largest;
    Bounds all;
    // Fitting changes the scale, which changes the texts' extent: a few passes settle it.
    for (int pass = 0; pass < 3; ++pass) {
        all = PrintedExtent(figure, scale);
        if (all.empty || all.width() <= 0 || all.height() <= 0)
            return {0.0, all};
        scale = std::min({largest, room.width() / all.width(), room.height() / all.height()});
    }
    return {scale, all};
}

// Draws the figure laid out as its printed page has it, scaled to fit `target`.
void DrawAsPrinted(QPainter& painter, const Figure& figure, const QRectF& target, const QPalette& palette)
{
    const auto [scale, all] = PrintedFit(figure, target.size(), 100.0);
    if (scale <= 0)
        return;
    FigureView view;
    view.fullSize = true;
    view.unitsPerMm = scale;
    const QPointF centre = target.center();
    view.origin = {centre.x() - (all.left + all.right) / 2 * scale, centre.y() + (all.bottom + all.top) / 2 * scale};
    painter.save();
    painter.setFont(PrintedFont(scale));
    DrawFigure(painter, figure, view, palette, target);
    painter.restore();
}

// The size a template drawing is shown at, and whether as printed.
std::pair<QSize, bool> SheetPictureSize(const Figure& figure)
{
    const QSizeF room(SheetSize.width() - 8, TallestSheet - 8);
    const auto [scale, all] = PrintedFit(figure, room, SheetPixelsPerMm);
    if (scale <= 0 || all.width() <= 0)
        return {SheetSize, false};
    if (PrintedTextMm * scale < SmallestTextPx) {
        // Drawn small: no taller than the drawing at the full width, with room for its texts.
        const double tall = SheetSize.width() * all.height() / all.width() + 6 * PreviewTextPx;
        return {QSize(SheetSize.width(), std::clamp(int(std::ceil(tall)), 120, SheetSize.height())), false};
    }
    return {QSize(int(std::ceil(all.width() * scale)) + 8, int(std::ceil(all.height() * scale)) + 8), true};
}

class Builder {
public:
    explicit Builder(char16_t separator) : sep_(separator) {}

    GuideContent build()
    {
        values_[u"sep"_s] = QString(QChar(sep_));
        for (const Example& example : Examples)
            addExample(example);
        addDerived();
        addMessages();

        for (const PageSource& source : Sources) {
            GuidePage page;
            page.name = QLatin1StringView(source.name);
            if (source.title) {
                page.title = QString::fromUtf16(source.title);
            } else if (const Calculator* tab = FindCalculator(source.name)) {
                page.title = QString::fromUtf16(tab->tabName.data(), qsizetype(tab->tabName.size()));
            }
            page.html = fill(PageText(source.name));
            content_.pages.push_back(std::move(page));
        }
        return std::move(content_);
    }

private:
    void value(const QString& key, const std::u16string& text) { values_[key] = Escaped(text); }

    QString figure(const QString& name, Figure figure, QSize size, bool asPrinted = false, bool preview = false)
    {
        const QString alt = Escaped(figure.description);
        content_.figures[name] = {std::move(figure), size, asPrinted, preview};
        return u"<img src=\"figure:%1\" width=\"%2\" height=\"%3\" alt=\"%4\">"_s.arg(name).arg(size.width()).arg(size.height()).arg(alt);
    }

    // The example's numbers under `prefix`: each input (and a choice's name
    // as the window shows it), each result with its slope reading, and every
    // quantity of the details list by its key.
    void addValues(const QString& prefix, const Worked& worked, const Calculator& job)
    {
        for (std::size_t i = 0; i < worked.inputs.size(); ++i) {
            const QString key = prefix + u".in."_s + QString::number(i);
            value(key, worked.inputs[i]);
            const InputField& field = job.inputs[i];
            for (std::size_t c = 0; c < field.choices.size(); ++c) {
                if (field.choices[c] == worked.inputs[i])
                    value(key + u".name"_s, std::u16string(field.choiceCaptions[c]));
            }
        }
        for (std::size_t i = 0; i < worked.outcome.results.size(); ++i) {
            const QString key = prefix + u".out."_s + QString::number(i);
            value(key, worked.outcome.results[i]);
            if (i < job.outputs.size() && job.outputs[i].unit == Unit::Degree && i < worked.exact.size())
                value(key + u".slope"_s, SlopeText(worked.exact[i], sep_));
        }
        if (job.windowTab || !job.details)
            return;
        for (const Detail& detail : job.details(worked.outcome.inputValues, worked.outcome.resultValues)) {
            const DetailTexts texts = TextsOf(detail, sep_);
            const QString key = prefix + u".d."_s + QString::fromStdString(detail.key);
            value(key, texts.value);
            value(key + u".slope"_s, texts.slope);
        }
    }

    void addExample(const Example& example)
    {
        const QString tab = QLatin1StringView(example.calculator);
        const Calculator* job = FindCalculator(example.calculator);
        if (!job)
            throw std::logic_error("no calculator for a guide example");
        const Worked worked = Work(example, sep_);
        worked_[tab] = worked;
        addValues(tab, worked, *job);

        // The job's two pictures, as the window draws them for these numbers.
        std::vector<Quantity> in;
        for (std::size_t i = 0; i < worked.inputs.size(); ++i)
            in.push_back(GivenInput(job->inputs[i], worked.inputs[i], sep_));
        // Results at full precision, for what the pictures work out from them.
        std::vector<Quantity> out;
        for (std::size_t i = 0; i < worked.outcome.results.size(); ++i) {
            out.push_back(Given(worked.outcome.results[i], sep_));
            if (i < worked.exact.size())
                out.back().value = worked.exact[i];
        }
        if (!job->windowTab) {
            // A whole piece draws through its row; a row without drawings yet shows none.
            values_[tab + u".input.picture"_s]
                = job->inputFigure ? figure(tab + u"-input"_s, job->inputFigure(in), PieceSize) : QString();
            values_[tab + u".result.picture"_s]
                = job->resultFigure ? figure(tab + u"-result"_s, job->resultFigure(in, out), PieceSize) : QString();
            addSheets(tab, worked);
            return;
        }
        out.resize(4);
        Figure input;
        Figure result;
        if (tab == u"leg") {
            input = LegInputFigure({in[0], in[1], in[2], in[3]});
            result = LegResultFigure({out[0], out[1], out[2]});
        } else if (tab == u"box") {
            input = BoxInputFigure({in[0], in[1]});
            result = BoxResultFigure({out[0], out[1]});
        } else if (tab == u"arc") {
            input = ArcInputFigure({in[0], in[1]});
            result = ArcResultFigure({in[0], in[1]}, out[0]);
        } else {
            input = CoveInputFigure({in[0], in[1], in[2], in[3]});
            result = CoveResultFigure({out[0], out[1]});
        }
        values_[tab + u".input.picture"_s] = figure(tab + u"-input"_s, std::move(input), PictureSize);
        values_[tab + u".result.picture"_s] = figure(tab + u"-result"_s, std::move(result), PictureSize);
        addSheets(tab, worked);
    }

    // The template pages for the example's numbers, each under its heading.
    void addSheets(const QString& tab, const Worked& worked)
    {
        const std::string calculator = tab.toStdString();
        QString sheets;
        int n = 0;
        for (TemplateSheet& sheet : TemplateSheets(calculator, worked.inputs, worked.outcome.results, sep_)) {
            const QString name = tab + u"-sheet-"_s + QString::number(++n);
            const auto [size, asPrinted] = SheetPictureSize(sheet.figure);
            sheets += u"<h3>"_s + Escaped(sheet.heading) + u"</h3>\n<p>"_s
                      + figure(name, std::move(sheet.figure), size, asPrinted, !asPrinted) + u"</p>\n"_s;
        }
        values_[tab + u".sheets"_s] = sheets;
    }

    // Numbers the pages derive from the worked results.
    void addDerived()
    {
        const Worked& box = worked_.at(u"box"_s);
        const double tilt = static_cast<double>(StrToFloat(box.inputs[0], sep_));
        const double count = static_cast<double>(StrToFloat(box.inputs[1], sep_));
        const BoxFlatSettings flat = BoxFlat(tilt, count);
        value(u"box.flat.mitre"_s, FormatFloat(flat.mitre, sep_));
        value(u"box.flat.blade"_s, FormatFloat(flat.blade, sep_));
        value(u"box.dihedral"_s, FormatFloat(flat.dihedral, sep_));
        // On its edge, the board's face lies against the gauge: the gauge reads from square.
        value(u"box.gauge"_s, FormatFloat(90.0 - box.exact.at(0), sep_));

        const Worked& arc = worked_.at(u"arc"_s);
        const double rise = static_cast<double>(StrToFloat(arc.inputs[1], sep_));
        value(u"arc.centre"_s, FormatFloat(arc.exact.at(0) - rise, sep_));

        const Worked& cove = worked_.at(u"cove"_s);
        value(u"cove.fence.blade"_s, FormatFloat(90.0 - cove.exact.at(0), sep_));

        const Calculator* hopper = FindCalculator(ButtedHopper.calculator);
        if (!hopper)
            throw std::logic_error("no calculator for a guide example");
        addValues(u"hopperbutt"_s, Work(ButtedHopper, sep_), *hopper);

        value(u"slope.example"_s, SlopeText(20.0, sep_));
        value(u"slope.steep"_s, SlopeText(60.0, sep_));
        value(u"kerf"_s, FormatFloat(0.125 * 25.4, sep_));
    }

    // Every message text as the window shows it, taken from the command itself.
    void addMessages()
    {
        const std::u16string bad = u"1" + std::u16string(1, sep_ == u'.' ? u',' : u'.') + u"5";
        values_[u"msg.invalid"_s] = MessageFor("arc", {bad, u"50"}, sep_).toHtmlEscaped();
        values_[u"msg.facecount"_s] = MessageFor("box", {u"10", u"2"}, sep_).toHtmlEscaped();
        values_[u"msg.nosetting"_s]
            = MessageFor("cove", {u"254", WithSeparator(u"12.7", sep_), u"120", u"0"}, sep_).toHtmlEscaped();
        values_[u"msg.zerodivide"_s] = MessageFor("arc", {u"600", u"0"}, sep_).toHtmlEscaped();
        values_[u"msg.invalidop"_s] = MessageFor("arc", {u"0", u"0"}, sep_).toHtmlEscaped();
        values_[u"msg.overflow"_s] = MessageFor("arc", {u"1e300", u"1"}, sep_).toHtmlEscaped();
        value(u"bad"_s, bad);

        // The whole pieces' refusals, each from inputs that bring it.
        const std::vector<std::u16string> stool{u"10", u"8", u"12", u"3", u"450", u"300", u"250", u"150"};
        const std::vector<std::u16string> hopper{u"10", u"25", u"90", u"400", u"250", u"200", u"18", u"mitre"};
        auto refusal = [this](const QString& key, const char* job, std::vector<std::u16string> fields, std::size_t at,
                              const std::u16string& text) {
            fields.at(at) = text;
            values_[u"msg."_s + key] = MessageFor(job, fields, sep_).toHtmlEscaped();
        };
        refusal(u"stool.invalid"_s, "stool", stool, 0, bad);
        refusal(u"stool.lean"_s, "stool", stool, 0, u"90");
        refusal(u"stool.length"_s, "stool", stool, 4, u"0");
        refusal(u"stool.stretcher"_s, "stool", stool, 7, u"500");
        refusal(u"stool.crossing"_s, "stool", stool, 0, u"-40");
        refusal(u"stool.rakes"_s, "stool", stool, 1, u"-40");
        std::vector<std::u16string> steep = stool;
        steep[6] = u"100";
        refusal(u"stool.seat"_s, "stool", steep, 3, u"80");
        steep = stool;
        steep[6] = u"600";
        refusal(u"stool.floor"_s, "stool", steep, 3, u"60");
        refusal(u"stool.back"_s, "stool", {u"10", u"8", u"12", u"10", u"450", u"300", u"250", u"150"}, 7, u"420");
        refusal(u"hopper.invalid"_s, "hopper", hopper, 6, bad);
        refusal(u"hopper.lean"_s, "hopper", hopper, 1, u"90");
        refusal(u"hopper.corner"_s, "hopper", hopper, 2, u"180");
        refusal(u"hopper.length"_s, "hopper", hopper, 6, u"0");
        refusal(u"hopper.short"_s, "hopper", hopper, 1, u"-60");
    }

    // Every {{key}} replaced by its value; an unknown key stays as it is.
    [[nodiscard]] QString fill(const QString& text) const
    {
        static const QRegularExpression placeholder(u"\\{\\{([a-z0-9.]+)\\}\\}"_s);
        QString filled;
        qsizetype from = 0;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(text)) {
            filled += text.mid(from, m.capturedStart() - from);
            const auto found = values_.find(m.captured(1));
            filled += found != values_.end() ? found->second : m.captured(0);
            from = m.capturedEnd();
        }
        filled += text.mid(from);
        return filled;
    }

    char16_t sep_;
    GuideContent content_;
    std::map<QString, QString> values_;
    std::map<QString, Worked> worked_;
};

} // namespace

Figure WithoutCollidingTexts(const QPainter& painter, const Figure& figure, const FigureView& view)
{
    Figure kept = figure;
    kept.items.clear();
    std::vector<QRectF> taken;
    for (const Primitive& item : figure.items) {
        Primitive copy = item;
        Figure alone;
        alone.items.push_back(item);
        const QRectF box = TextBounds(painter, alone, view);
        if (!box.isEmpty()) {
            const bool runsInto
                = std::any_of(taken.begin(), taken.end(), [&box](const QRectF& other) { return other.intersects(box); });
            if (!runsInto) {
                taken.push_back(box);
            } else if (auto* dimension = std::get_if<Dimension>(&copy)) {
                dimension->text.clear();
            } else {
                continue;
            }
        }
        kept.items.push_back(std::move(copy));
    }
    return kept;
}

GuideContent MakeGuideContent(char16_t decimalSeparator)
{
    return Builder(decimalSeparator).build();
}

QStringList GuideTabPages()
{
    QStringList names;
    for (const Calculator& calculator : Calculators())
        names << QString::fromLatin1(calculator.name.data(), qsizetype(calculator.name.size()));
    return names;
}

QImage GuideFigureImage(const GuideFigure& figure, const QPalette& palette, qreal ratio)
{
    QImage image(figure.size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(palette.color(QPalette::Active, QPalette::Base));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette.color(QPalette::Active, QPalette::Mid));
    painter.drawRect(QRectF(0.5, 0.5, figure.size.width() - 1.0, figure.size.height() - 1.0));
    QFont small = WindowFont();
    small.setPixelSize(figure.preview ? PreviewTextPx : 11);
    painter.setFont(small);
    const QRectF target = QRectF(QPointF(0, 0), QSizeF(figure.size)).adjusted(4, 4, -4, -4);
    if (figure.asPrinted) {
        DrawAsPrinted(painter, figure.figure, target, palette);
    } else if (figure.preview) {
        const FigureView view = FittedView(painter, figure.figure, target);
        DrawFigure(painter, WithoutCollidingTexts(painter, figure.figure, view), view, palette, target);
    } else {
        DrawFitted(painter, figure.figure, target, palette);
    }
    return image;
}

} // namespace mokusan
