#include "guidepages.h"

#include "calculate.h"
#include "cutlist.h"
#include "details.h"
#include "figurerenderer.h"
#include "mathlib.h"
#include "messages.h"
#include "numtext.h"
#include "quantity.h"
#include "slope.h"
#include "table.h"

#include <QFile>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

// The pages are resources of a static library: linked only when referenced.
static void InitGuideResources() { Q_INIT_RESOURCE(guide); }

namespace mokusan {

namespace {

// The pages around the jobs' own, each from its resource under :/guide/.
struct PageSource {
    const char* name;
    const char16_t* title;
};
constexpr std::array<PageSource, 1> Before{{{"index", u"はじめに"}}};
constexpr std::array<PageSource, 2> After{{
    {"templates", u"型紙の印刷と使い方"},
    {"messages", u"メッセージと直し方"},
}};

// The hopper page shows its example again with butted corners, the long boards through.
constexpr std::u16string_view ButtedJoint = u"butt-long";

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

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

QString Escaped(std::u16string_view text) { return Q(text).toHtmlEscaped(); }

// One example worked as the window works it: the texts it writes, and the
// results at full precision for what is derived from them.
struct Worked {
    std::vector<std::u16string> inputs;
    Outcome outcome;
};

Worked Work(const Calculator& job, std::span<const std::u16string_view> example, char16_t separator)
{
    Worked worked;
    for (const std::u16string_view input : example)
        worked.inputs.push_back(WithSeparator(std::u16string(input), separator));
    // Inputs left empty take their defaults, shown as the texts they stand for.
    worked.inputs = WithDefaults(job, std::move(worked.inputs));
    MathLib math;
    worked.outcome = Calculate(job, worked.inputs, separator, math);
    return worked;
}

// The guide's second stool: square legs through the seat, as a shell would give it.
constexpr std::array<std::u16string_view, 14> SquareStool{u"21.8014", u"21.8014", u"21.8014", u"0",  u"450",
                                                          u"300",     u"300",     u"150",     u"square", u"50",
                                                          u"24",      u"25",      u"35",      u"yes"};

// The cut list of a worked example as an HTML table, its header first.
QString CutListHtml(const Calculator& job, const Worked& worked, char16_t separator)
{
    QString html = u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n<tr>"_s;
    for (const std::u16string_view caption : CutListCaptions)
        html += u"<th>"_s + Escaped(caption) + u"</th>"_s;
    html += u"</tr>\n"_s;
    for (const CutPart& part : job.cutList(worked.outcome.inputValues, worked.outcome.resultValues)) {
        html += u"<tr>"_s;
        for (const std::u16string& text : CutListTexts(part, separator))
            html += u"<td>"_s + Escaped(text) + u"</td>"_s;
        html += u"</tr>\n"_s;
    }
    return html + u"</table>"_s;
}

// The shell's command for the texts: the positional fields, then NAME=VALUE for each option.
QString ShellLine(const Calculator& job, std::span<const std::u16string_view> texts, char16_t separator)
{
    QString line = u"mokusan-calc "_s + Q(job.name);
    for (std::size_t i = 0; i < texts.size() && i < job.inputs.size(); ++i) {
        const InputField& field = job.inputs[i];
        line += u' ';
        if (!field.option.empty())
            line += QLatin1StringView(field.option.data(), qsizetype(field.option.size())) + u'=';
        line += Q(WithSeparator(std::u16string(texts[i]), separator));
    }
    return line.toHtmlEscaped();
}

// The example with its choice field set to another of its choices, by name.
std::vector<std::u16string_view> WithChoice(const Calculator& job, std::u16string_view choice)
{
    std::vector<std::u16string_view> example(job.example.begin(), job.example.end());
    for (std::size_t i = 0; i < job.inputs.size() && i < example.size(); ++i) {
        const auto& choices = job.inputs[i].choices;
        if (std::find(choices.begin(), choices.end(), choice) != choices.end()) {
            example[i] = choice;
            return example;
        }
    }
    throw std::logic_error("a guide example names a choice its job does not have");
}

// The example's quantities as the window hands them to the job's pictures:
// each field's text, and the results at full precision.
std::vector<Quantity> InputQuantities(const Worked& worked, char16_t separator)
{
    std::vector<Quantity> in;
    for (const std::u16string& text : worked.inputs)
        in.push_back(QuantityOf(text, separator));
    return in;
}

std::vector<Quantity> ResultQuantities(const Worked& worked, char16_t separator)
{
    std::vector<Quantity> out;
    const Outcome& outcome = worked.outcome;
    for (std::size_t i = 0; i < outcome.results.size(); ++i) {
        out.push_back(QuantityOf(outcome.results[i], separator));
        if (i < outcome.resultValues.size())
            out.back().value = outcome.resultValues[i];
    }
    return out;
}

QString PageText(const QString& name)
{
    InitGuideResources();
    QFile file(u":/guide/"_s + name + u".html"_s);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the usage guide has no page " + name.toStdString() + ".html");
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
    Builder(char16_t separator, std::span<const Calculator> jobs) : sep_(separator), jobs_(jobs) {}

    GuideContent build()
    {
        values_[u"sep"_s] = QString(QChar(sep_));
        for (const Calculator& job : jobs_)
            addExample(job);
        addDerived();
        addMessages();

        for (const PageSource& source : Before)
            addPage(QLatin1StringView(source.name), QString::fromUtf16(source.title));
        for (const Calculator& job : jobs_)
            addPage(Q(job.name), Q(job.tabName));
        for (const PageSource& source : After)
            addPage(QLatin1StringView(source.name), QString::fromUtf16(source.title));
        return std::move(content_);
    }

private:
    void addPage(const QString& name, const QString& title)
    {
        content_.pages.push_back({name, title, fill(PageText(name))});
    }

    void value(const QString& key, std::u16string_view text) { values_[key] = Escaped(text); }

    QString figure(const QString& name, Figure figure, QSize size, bool asPrinted = false, bool preview = false)
    {
        const QString alt = Escaped(figure.description);
        content_.figures[name] = {std::move(figure), size, asPrinted, preview};
        return u"<img src=\"figure:%1\" width=\"%2\" height=\"%3\" alt=\"%4\">"_s.arg(name).arg(size.width()).arg(size.height()).arg(alt);
    }

    [[nodiscard]] const Calculator& jobNamed(std::string_view name) const
    {
        for (const Calculator& job : jobs_) {
            if (job.name == name)
                return job;
        }
        throw std::logic_error("the usage guide names a job the table does not have: " + std::string(name));
    }

    [[nodiscard]] const Worked& workedFor(std::string_view name) const { return worked_.at(Q(name)); }

    // The example's numbers under `prefix`: each input (and a choice's name
    // as the window shows it), each result with its slope reading, and every
    // quantity of the details list by its key, the job's name left off it.
    void addValues(const QString& prefix, const Worked& worked, const Calculator& job)
    {
        for (std::size_t i = 0; i < worked.inputs.size(); ++i) {
            const QString key = prefix + u".in."_s + QString::number(i);
            value(key, worked.inputs[i]);
            const InputField& field = job.inputs[i];
            for (std::size_t c = 0; c < field.choices.size(); ++c) {
                if (field.choices[c] == worked.inputs[i])
                    value(key + u".name"_s, field.choiceCaptions[c]);
            }
        }
        const Outcome& outcome = worked.outcome;
        for (std::size_t i = 0; i < outcome.results.size(); ++i) {
            const QString key = prefix + u".out."_s + QString::number(i);
            value(key, outcome.results[i]);
            if (i < job.outputs.size() && job.outputs[i].unit == Unit::Degree && i < outcome.resultValues.size())
                value(key + u".slope"_s, SlopeText(outcome.resultValues[i], sep_));
        }
        const QString own = Q(job.name) + u'.';
        for (const Detail& detail : job.details(outcome.inputValues, outcome.resultValues)) {
            QString name = QString::fromStdString(detail.key);
            if (name.startsWith(own))
                name.remove(0, own.size());
            const DetailTexts texts = TextsOf(detail, sep_);
            const QString key = prefix + u".d."_s + name;
            value(key, texts.value);
            value(key + u".slope"_s, texts.slope);
        }
    }

    // The job's example worked, its numbers, its two pictures as the window
    // draws them for these numbers, and its templates.
    void addExample(const Calculator& job)
    {
        if (!job.inputFigure || !job.resultFigure || !job.details)
            throw std::logic_error("a job without pictures or details: " + std::string(job.name));
        const QString name = Q(job.name);
        const Worked& worked = worked_[name] = Work(job, job.example, sep_);
        addValues(name, worked, job);

        const std::vector<Quantity> in = InputQuantities(worked, sep_);
        const std::vector<Quantity> out = ResultQuantities(worked, sep_);
        // A whole piece's drawings hold several views: larger.
        const QSize size = job.windowTab ? PictureSize : PieceSize;
        values_[name + u".input.picture"_s] = figure(name + u"-input"_s, job.inputFigure(in), size);
        values_[name + u".result.picture"_s] = figure(name + u"-result"_s, job.resultFigure(in, out), size);
        addSheets(name, job, worked);
    }

    // The template pages for the example's numbers, each under its heading.
    void addSheets(const QString& name, const Calculator& job, const Worked& worked)
    {
        QString sheets;
        int n = 0;
        for (TemplateSheet& sheet : TemplateSheets(job, worked.inputs, worked.outcome.results,
                                                   worked.outcome.resultValues, sep_)) {
            const QString figureName = name + u"-sheet-"_s + QString::number(++n);
            const auto [size, asPrinted] = SheetPictureSize(sheet.figure);
            sheets += u"<h3>"_s + Escaped(sheet.heading) + u"</h3>\n<p>"_s
                      + figure(figureName, std::move(sheet.figure), size, asPrinted, !asPrinted) + u"</p>\n"_s;
        }
        values_[name + u".sheets"_s] = sheets;
    }

    // Numbers the pages work out from the examples beyond what the jobs list.
    void addDerived()
    {
        // On its edge, the board's face lies against the gauge: the gauge reads from square.
        value(u"box.gauge"_s, FormatFloat(90.0 - workedFor("box").outcome.resultValues.at(0), sep_));
        // The centre lies the radius less the rise beyond the chord.
        const Outcome& arc = workedFor("arc").outcome;
        value(u"arc.centre"_s, FormatFloat(arc.resultValues.at(0) - arc.inputValues.at(1), sep_));

        const Calculator& hopper = jobNamed("hopper");
        addValues(u"hopperbutt"_s, Work(hopper, WithChoice(hopper, ButtedJoint), sep_), hopper);

        // A stool with square legs through the seat, 4寸勾配 both ways.
        const Calculator& stool = jobNamed("stool");
        const Worked square = Work(stool, SquareStool, sep_);
        addValues(u"stoolsquare"_s, square, stool);
        values_[u"stool.cutlist"_s] = CutListHtml(stool, workedFor("stool"), sep_);
        values_[u"stoolsquare.cutlist"_s] = CutListHtml(stool, square, sep_);
        values_[u"stoolsquare.shell"_s] = ShellLine(stool, SquareStool, sep_);
        QString& kuse = values_[u"stoolsquare.kuse"_s];
        int n = 0;
        for (TemplateSheet& sheet : TemplateSheets(stool, square.inputs, square.outcome.results,
                                                   square.outcome.resultValues, sep_)) {
            if (sheet.heading.find(u"くせ") == std::u16string::npos)
                continue;
            const auto [size, asPrinted] = SheetPictureSize(sheet.figure);
            kuse += u"<h3>"_s + Escaped(sheet.heading) + u"</h3>\n<p>"_s
                + figure(u"stoolsquare-kuse-"_s + QString::number(++n), std::move(sheet.figure), size, asPrinted,
                         !asPrinted)
                + u"</p>\n"_s;
        }

        value(u"slope.example"_s, SlopeText(20.0, sep_));
        value(u"slope.steep"_s, SlopeText(60.0, sep_));
        value(u"kerf"_s, FormatFloat(0.125 * 25.4, sep_));
    }

    // The message the window shows for these field texts.
    [[nodiscard]] QString messageFor(std::string_view name, const std::vector<std::u16string>& fields) const
    {
        MathLib math;
        return QString::fromStdString(Calculate(jobNamed(name), fields, sep_, math).message).toHtmlEscaped();
    }

    // Every message text as the window shows it, taken from the command itself.
    void addMessages()
    {
        const std::u16string bad = u"1" + std::u16string(1, sep_ == u'.' ? u',' : u'.') + u"5";
        values_[u"msg.invalid"_s] = messageFor("arc", {bad, u"50"});
        values_[u"msg.facecount"_s] = messageFor("box", {u"10", u"2"});
        values_[u"msg.nosetting"_s] = messageFor("cove", {u"254", WithSeparator(u"12.7", sep_), u"120", u"0"});
        values_[u"msg.zerodivide"_s] = messageFor("arc", {u"600", u"0"});
        values_[u"msg.invalidop"_s] = messageFor("arc", {u"0", u"0"});
        values_[u"msg.overflow"_s] = messageFor("arc", {u"1e300", u"1"});
        value(u"bad"_s, bad);

        // The whole pieces' refusals, each from their example with one field changed.
        auto refusal = [this](const QString& key, std::string_view name, std::vector<std::u16string> fields,
                              std::size_t at, const std::u16string& text) {
            fields.at(at) = text;
            values_[u"msg."_s + key] = messageFor(name, fields);
        };
        const std::vector<std::u16string> stool = workedFor("stool").inputs;
        const std::vector<std::u16string> hopper = workedFor("hopper").inputs;
        refusal(u"stool.invalid"_s, "stool", stool, 0, bad);
        refusal(u"stool.lean"_s, "stool", stool, 0, u"90");
        refusal(u"stool.length"_s, "stool", stool, 4, u"0");
        refusal(u"stool.stretcher"_s, "stool", stool, 7, u"500");
        refusal(u"stool.crossing"_s, "stool", stool, 0, u"-40");
        refusal(u"stool.rakes"_s, "stool", stool, 1, u"-40");
        std::vector<std::u16string> steep = stool;
        steep.at(6) = u"100";
        refusal(u"stool.seat"_s, "stool", steep, 3, u"80");
        steep = stool;
        steep.at(6) = u"600";
        refusal(u"stool.floor"_s, "stool", steep, 3, u"60");
        refusal(u"stool.stretchersize"_s, "stool", stool, 10, u"40");
        refusal(u"stool.legsize"_s, "stool", stool, 9, u"400");
        std::vector<std::u16string> through = stool;
        through.at(13) = u"yes";
        refusal(u"stool.seatthickness"_s, "stool", through, 12, u"500");
        refusal(u"stool.tenon"_s, "stool", stool, 11, u"0");
        std::vector<std::u16string> upright = stool;
        upright.at(3) = u"10";
        refusal(u"stool.back"_s, "stool", upright, 7, u"420");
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
    std::span<const Calculator> jobs_;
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

GuideContent MakeGuideContent(char16_t decimalSeparator, std::span<const Calculator> jobs)
{
    return Builder(decimalSeparator, jobs).build();
}

GuideContent MakeGuideContent(char16_t decimalSeparator)
{
    return MakeGuideContent(decimalSeparator, Calculators());
}

QStringList GuideTabPages()
{
    QStringList names;
    for (const Calculator& calculator : Calculators())
        names << Q(calculator.name);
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
