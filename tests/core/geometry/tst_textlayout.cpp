// No text on any line: every picture and every template sheet, for ordinary
// and extreme inputs, keeps each text's box off the drawn lines and off the
// other texts.

#include "calculate.h"
#include "table.h"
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
#include "numtext.h"
#include "piece.h"
#include "report.h"
#include "table.h"
#include "textboxes.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

using namespace mokusan;
using namespace Qt::StringLiterals;

namespace {

// Where pictures are drawn: the window's picture areas (137 px square, drawn
// 2 px inside, texts 10 px high) and the workbench's drawings (texts at the
// window's 12 px), from a small window's to a maximized one's.
struct Area {
    const char* name;
    double width;
    double height;
    double textPixels;
};
constexpr Area Areas[] = {
    {"the window", 133, 133, 10},
    {"a small workbench", 440, 250, 12},
    {"a large workbench", 1500, 480, 12},
};

// A field's quantity: its text and the number typed.
Quantity Q(const std::u16string& text)
{
    Quantity q;
    q.text = text;
    try {
        q.value = static_cast<double>(StrToFloat(text, u'.'));
    } catch (const EConvertError&) {
    }
    return q;
}

// A result's quantity as the window draws it: its text and the value it was formatted from.
Quantity R(const std::u16string& text, double value)
{
    Quantity q;
    q.text = text;
    q.value = text.empty() ? std::numeric_limits<double>::quiet_NaN() : value;
    return q;
}

struct Case {
    std::string name;
    std::vector<std::u16string> inputs;
    std::vector<std::u16string> results;
    std::vector<double> values; // the results at full precision
};

std::vector<Figure> Pictures(const Case& c)
{
    std::vector<Quantity> in;
    for (const std::u16string& text : c.inputs)
        in.push_back(Q(text));
    std::vector<Quantity> out;
    for (std::size_t i = 0; i < c.results.size(); ++i)
        out.push_back(R(c.results[i], c.values[i]));
    if (c.name == "leg")
        return {LegInputFigure({in[0], in[1], in[2], in[3]}), LegResultFigure({out[0], out[1], out[2]}, {in[0], in[1], in[2], in[3]})};
    if (c.name == "box")
        return {BoxInputFigure({in[0], in[1]}), BoxResultFigure({out[0], out[1]})};
    if (c.name == "arc")
        return {ArcInputFigure({in[0], in[1]}), ArcResultFigure({in[0], in[1]}, out[0])};
    return {CoveInputFigure({in[0], in[1], in[2], in[3]}), CoveResultFigure({out[0], out[1]})};
}

const Label* FindLabel(const Figure& figure, const std::u16string& text)
{
    for (const Primitive& item : figure.items) {
        if (const auto* label = std::get_if<Label>(&item); label && label->text == text)
            return label;
    }
    return nullptr;
}

bool HasLine(const Figure& figure, const char* name)
{
    return std::any_of(figure.items.begin(), figure.items.end(), [&](const Primitive& item) {
        const auto* line = std::get_if<Polyline>(&item);
        return line && line->style.name == name;
    });
}

QString Texts(const Figure& figure)
{
    QStringList texts;
    for (const Primitive& item : figure.items) {
        if (const auto* label = std::get_if<Label>(&item))
            texts << QString::fromStdU16String(label->text).replace(u'\n', u'|');
    }
    return texts.join(u", "_s);
}

QString Describe(const std::vector<TextClash>& clashes)
{
    QStringList lines;
    for (const TextClash& c : clashes)
        lines << QString::fromStdU16String(c.text) + u" × "_s + QString::fromStdU16String(c.with);
    return lines.join(u"; "_s);
}

} // namespace

class TestTextLayout : public QObject {
    Q_OBJECT

private slots:
    void templateSheets_data() { inputs(); }
    void templateSheets();
    void pictures_data() { inputs(); }
    void pictures();
    void clashesAreFound();
    void laidOutStopsWhenTextsFit_data();
    void laidOutStopsWhenTextsFit();
    void placesTexts_data();
    void placesTexts();
    void fixedTextsAndEarlierChoicesAreKeptClear();
    void keptInside_data();
    void keptInside();
    void marginsGrowOnlyForTextsWithoutRoom();
    void anglesShowTheirReading_data();
    void anglesShowTheirReading();
    void readingFromTheExactAngle_data();
    void readingFromTheExactAngle();

    // Whole pieces: their pictures where they are drawn.
    void pieceSheets_data() { pieces(); }
    void pieceSheets();
    void piecePictures_data() { pieces(); }
    void piecePictures();
    void pieceAnglesShowTheirReading_data();
    void pieceAnglesShowTheirReading();

private:
    static void inputs();
    static void pieces();
};

void TestTextLayout::inputs()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("inputs");

    auto row = [](const char* tag, const char* calculator, const QStringList& inputs) {
        QTest::newRow(tag) << QString::fromLatin1(calculator) << inputs;
    };
    row("leg 30 20 0 400", "leg", {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    row("leg 12 8 3 450", "leg", {u"12"_s, u"8"_s, u"3"_s, u"450"_s});
    row("leg -10 10 0 400", "leg", {u"-10"_s, u"10"_s, u"0"_s, u"400"_s});
    row("leg 30 20 -10 400", "leg", {u"30"_s, u"20"_s, u"-10"_s, u"400"_s});
    row("leg 0 0 0 400", "leg", {u"0"_s, u"0"_s, u"0"_s, u"400"_s});
    // The true length's line at 24 degrees from upright: its text would reach
    // over the line if centred beside it.
    row("leg 20 15 0 400", "leg", {u"20"_s, u"15"_s, u"0"_s, u"400"_s});
    row("leg 15 0 0 400 (square to the front-back line)", "leg", {u"15"_s, u"0"_s, u"0"_s, u"400"_s});
    row("leg 45 45 0 400", "leg", {u"45"_s, u"45"_s, u"0"_s, u"400"_s});
    row("leg -30 -20 10 400", "leg", {u"-30"_s, u"-20"_s, u"10"_s, u"400"_s});
    row("leg 75 75 30 5", "leg", {u"75"_s, u"75"_s, u"30"_s, u"5"_s});
    // The foot in each quadrant of the plan, seen square to the seat: back
    // and outward (the seat steeper than the side tilt), back and inward,
    // front and inward, straight back, and square to the front-back line inward.
    row("leg 10 3 -6 450 (back, outward)", "leg", {u"10"_s, u"3"_s, u"-6"_s, u"450"_s});
    row("leg 10 10 0 450", "leg", {u"10"_s, u"10"_s, u"0"_s, u"450"_s});
    row("leg -12 4 -10 420 (back, inward)", "leg", {u"-12"_s, u"4"_s, u"-10"_s, u"420"_s});
    row("leg -45 -45 0 400 (back, inward, steep)", "leg", {u"-45"_s, u"-45"_s, u"0"_s, u"400"_s});
    row("leg 45 -45 0 400 (back, outward, steep)", "leg", {u"45"_s, u"-45"_s, u"0"_s, u"400"_s});
    row("leg -20 30 0 400 (front, inward)", "leg", {u"-20"_s, u"30"_s, u"0"_s, u"400"_s});
    row("leg 0 -10 0 400 (straight back)", "leg", {u"0"_s, u"-10"_s, u"0"_s, u"400"_s});
    row("leg -15 0 0 400 (square, inward)", "leg", {u"-15"_s, u"0"_s, u"0"_s, u"400"_s});
    row("leg 1 1 0 99999", "leg", {u"1"_s, u"1"_s, u"0"_s, u"99999"_s});
    row("leg empty", "leg", {u""_s, u""_s, u""_s, u""_s});
    row("box 10 4", "box", {u"10"_s, u"4"_s});
    row("box 30 3", "box", {u"30"_s, u"3"_s});
    row("box 10 6", "box", {u"10"_s, u"6"_s});
    row("box 0 4", "box", {u"0"_s, u"4"_s});
    row("box -10 4", "box", {u"-10"_s, u"4"_s});
    row("box 45 8", "box", {u"45"_s, u"8"_s});
    row("box 60 24", "box", {u"60"_s, u"24"_s});
    row("box 89 3", "box", {u"89"_s, u"3"_s});
    row("box 15 2", "box", {u"15"_s, u"2"_s});
    row("arc 600 50", "arc", {u"600"_s, u"50"_s});
    row("arc 2000 300", "arc", {u"2000"_s, u"300"_s});
    row("arc 300 150", "arc", {u"300"_s, u"150"_s});
    row("arc 600 1", "arc", {u"600"_s, u"1"_s});
    row("arc 600 -50", "arc", {u"600"_s, u"-50"_s});
    row("arc 100 90", "arc", {u"100"_s, u"90"_s});
    row("cove 254 12.7 50.8 0", "cove", {u"254"_s, u"12.7"_s, u"50.8"_s, u"0"_s});
    row("cove 254 12.7 50.8 2", "cove", {u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s});
    row("cove 254 12.7 50.8 -2", "cove", {u"254"_s, u"12.7"_s, u"50.8"_s, u"-2"_s});
    row("cove 254 25 100 10", "cove", {u"254"_s, u"25"_s, u"100"_s, u"10"_s});
    row("cove 254 6 20 0", "cove", {u"254"_s, u"6"_s, u"20"_s, u"0"_s});
    row("cove 305 40 150 -20", "cove", {u"305"_s, u"40"_s, u"150"_s, u"-20"_s});
    row("cove 254 260 60 0 (beyond reach)", "cove", {u"254"_s, u"260"_s, u"60"_s, u"0"_s});
    row("cove empty", "cove", {u""_s, u""_s, u""_s, u""_s});
}

namespace {

Case Run(const QString& calculator, const QStringList& inputs)
{
    Case c{calculator.toStdString(), {}, {}, {}};
    const Calculator* calc = FindCalculator(c.name);
    if (!calc)
        qFatal("no calculator %s", c.name.c_str());
    for (const QString& t : inputs)
        c.inputs.push_back(t.toStdU16String());
    // Inputs left out take their defaults, as the front ends give them.
    if (c.inputs.size() < calc->inputs.size())
        c.inputs.resize(calc->inputs.size());
    c.inputs = WithDefaults(*calc, std::move(c.inputs));
    MathLib math;
    const Outcome outcome = Calculate(*calc, c.inputs, u'.', math);
    c.results = outcome.results;
    c.values = outcome.resultValues;
    c.results.resize(std::size_t(calc->outputCount));
    c.values.resize(std::size_t(calc->outputCount), std::numeric_limits<double>::quiet_NaN());
    return c;
}

} // namespace

void TestTextLayout::templateSheets()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, inputs);
    const Case c = Run(calculator, inputs);
    QStringList found;
    for (const TemplateSheet& sheet : TemplateSheets(c.name, c.inputs, c.results, u'.')) {
        const std::vector<TextClash> clashes = TextClashes(sheet.figure);
        if (!clashes.empty())
            found << QString::fromStdU16String(sheet.heading) + u": "_s + Describe(clashes);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u"\n   "_s)));
}

// At the sizes the pictures are drawn: the window's picture areas and the
// workbench's drawings, small and large, with the renderer's rule for fitting
// texts and keeping them inside; and at 1:1, as a drawing is saved.
void TestTextLayout::pictures()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, inputs);
    const Case c = Run(calculator, inputs);
    QStringList found;
    int index = 0;
    for (const Figure& f : Pictures(c)) {
        for (const Area& area : Areas) {
            const std::vector<TextClash> clashes = FittedTextClashes(f, area.width, area.height, area.textPixels);
            if (!clashes.empty())
                found << u"picture %1 in %2: "_s.arg(index).arg(QLatin1StringView(area.name)) + Describe(clashes);
        }
        const std::vector<TextClash> clashes = TextClashes(PlaceLabels(f));
        if (!clashes.empty())
            found << u"picture %1 at 1:1: "_s.arg(index) + Describe(clashes);
        ++index;
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u"\n   "_s)));
}

// The check itself: a text laid over a line, a text over a text, and a text
// beside a line.
// A figure whose gaps grow with its text never settles on a size: laid out
// for a size the workbench gave, it is kept as soon as its texts fit; else
// the rounds run out as before.
void TestTextLayout::laidOutStopsWhenTextsFit_data()
{
    QTest::addColumn<bool>("onTheLine");
    QTest::addColumn<int>("builds");
    QTest::newRow("text clear of the line") << false << 2;
    QTest::newRow("text on the line") << true << 11;
}

void TestTextLayout::laidOutStopsWhenTextsFit()
{
    QFETCH(bool, onTheLine);
    QFETCH(int, builds);
    std::vector<double> sizes;
    const Figure f = draw::laidOut(
        [&](double text) {
            sizes.push_back(text);
            Figure g;
            const double end = 100 + 60 * text;
            g.items.emplace_back(Polyline{{{0, 0}, {end, 0}}, false, Style(Role::Outline, false, "edge")});
            g.items.emplace_back(
                Label{{end / 2, onTheLine ? 0.0 : -20 * text}, u"x", Anchor::Center, 3.5, Style(Role::Label)});
            return g;
        },
        5, draw::BenchSize::Small);
    QCOMPARE(int(sizes.size()), builds);
    // Not settled: the next round would lay it out larger again.
    QVERIFY(draw::benchText(f, draw::BenchSize::Small) > 1.1 * sizes.back());
    QCOMPARE(draw::benchTextsFit(f, draw::BenchSize::Small), !onTheLine);
}

void TestTextLayout::clashesAreFound()
{
    Figure f;
    f.items.emplace_back(Polyline{{{0, 0}, {100, 0}}, false, Style(Role::Outline, false, "edge")});
    f.items.emplace_back(Label{{50, 0}, u"on the line", Anchor::Center, 3.5, Style(Role::Label)});
    QCOMPARE(TextClashes(f).size(), std::size_t(1));
    QCOMPARE(TextClashes(f).front().with, std::u16string(u"edge"));

    Figure beside;
    beside.items.emplace_back(Polyline{{{0, 0}, {100, 0}}, false, Style(Role::Outline)});
    beside.items.emplace_back(Label{{50, 0}, u"above", Anchor::Bottom, 3.5, Style(Role::Label)});
    beside.items.emplace_back(Label{{50, 0}, u"below", Anchor::Top, 3.5, Style(Role::Label)});
    QVERIFY(TextClashes(beside).empty());
    beside.items.emplace_back(Label{{52, 2}, u"upon", Anchor::BottomLeft, 3.5, Style(Role::Label)});
    QCOMPARE(TextClashes(beside).size(), std::size_t(1));

    // A text larger than the area it is kept in is cut off at its edge.
    Bounds small;
    small.add({0, -10});
    small.add({20, 10});
    Figure wide;
    wide.items.emplace_back(Label({10, 0}, u"a text wider than the area", Anchor::Center));
    const std::vector<TextClash> cut = TextClashes(wide, 1.0, 1.0, 0.05, &small);
    QCOMPARE(cut.size(), std::size_t(1));
    QCOMPARE(cut.front().with, std::u16string(u"edge"));

    // A dimension's text beside its own line, not on it.
    Figure dim;
    dim.items.emplace_back(Dimension{{0, 0}, {80, 0}, -10, u"80 mm", Style(Role::Dimension)});
    QVERIFY(TextClashes(dim).empty());
    const Bounds box = LabelBox(DimensionText(std::get<Dimension>(dim.items[0])));
    QCOMPARE_LT(box.top, -10.0);
}

// The rule a label's place follows: its own place or the next with the
// second line; else without it, at its own place or the next; places on a
// leader last, likewise; its own place without the second line when nothing
// fits. Horizontal lines are laid across the places in turn (the texts:
// 3.5 mm high, 1 mm off their anchors; the second place is below the first).
void TestTextLayout::placesTexts_data()
{
    QTest::addColumn<QList<double>>("lines"); // heights of lines from x = -50 to 150
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("leader");

    const QString both = u"30°\n5.77寸勾配"_s;
    QTest::newRow("room for both lines") << QList<double>{} << both << 10.0 << 0.0 << false;
    QTest::newRow("no room for the second line here: both lines at the next place")
        << QList<double>{8} << both << 10.0 << -20.0 << false;
    QTest::newRow("no room for the second line at either: the angle alone")
        << QList<double>{8, -28} << u"30°"_s << 10.0 << 0.0 << false;
    QTest::newRow("no room at its own place: the next, with both lines")
        << QList<double>{3} << both << 10.0 << -20.0 << false;
    QTest::newRow("no room at its own place, none for the second line at the next")
        << QList<double>{3, -28} << u"30°"_s << 10.0 << -20.0 << false;
    QTest::newRow("no room near: on its leader") << QList<double>{3, -25} << both << 90.0 << 30.0 << true;
    QTest::newRow("no room anywhere: its own place, the angle alone")
        << QList<double>{3, -25, 30} << u"30°"_s << 10.0 << 0.0 << false;
}

void TestTextLayout::placesTexts()
{
    QFETCH(QList<double>, lines);
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, leader);

    Figure f;
    f.items.emplace_back(Polyline{{{0, 0}, {100, 0}}, false, Style(Role::Outline, false, "floor")});
    for (double at : lines)
        f.items.emplace_back(Polyline{{{-50, at}, {150, at}}, false, Style(Role::Outline)});
    Label angle({10, 0}, u"30°", Anchor::BottomLeft);
    angle.more = u"5.77寸勾配";
    angle.elsewhere = {{{10, -20}, Anchor::TopLeft, {}}, {{90, 30}, Anchor::Left, {{10, 0}, {90, 30}}}};
    f.items.emplace_back(angle);

    const Figure placed = PlaceLabels(f);
    const Label* label = FindLabel(placed, text.toStdU16String());
    QVERIFY2(label, qPrintable(Texts(placed)));
    QCOMPARE(label->at.x, x);
    QCOMPARE(label->at.y, y);
    QVERIFY(label->more.empty() && label->elsewhere.empty());
    QCOMPARE(HasLine(placed, "leader"), leader);
    // Where it found room, nothing is crossed; where it found none, the check says so.
    QCOMPARE(TextClashes(placed).empty(), lines.size() < 3);
}

// Texts without a choice are placed first, whatever their order; a later
// label keeps clear of the place an earlier one took.
void TestTextLayout::fixedTextsAndEarlierChoicesAreKeptClear()
{
    Figure f;
    f.items.emplace_back(Polyline{{{0, 0}, {100, 0}}, false, Style(Role::Outline)});
    Label first({10, 0}, u"30°", Anchor::BottomLeft);
    first.more = u"5.77寸勾配";
    first.elsewhere = {{{10, -20}, Anchor::TopLeft, {}}};
    f.items.emplace_back(first);
    // Over where the first label's second line would go at its own place.
    f.items.emplace_back(Label({14, 7}, u"fixed", Anchor::BottomLeft));
    Label later({10, -20}, u"later", Anchor::TopLeft);
    later.elsewhere = {{{60, 20}, Anchor::Left, {}}};
    f.items.emplace_back(later);

    const Figure placed = PlaceLabels(f);
    const Label* a = FindLabel(placed, u"30°\n5.77寸勾配");
    const Label* b = FindLabel(placed, u"fixed");
    const Label* c = FindLabel(placed, u"later");
    QVERIFY2(a && b && c, qPrintable(Texts(placed)));
    QCOMPARE(a->at.y, -20.0);
    QCOMPARE(b->at.y, 7.0);
    QCOMPARE(c->at.y, 20.0);
    QVERIFY(TextClashes(placed).empty());
}

void TestTextLayout::keptInside_data()
{
    QTest::addColumn<QRectF>("box"); // left, bottom, width, height (y up)
    QTest::addColumn<QPointF>("anchor");
    QTest::addColumn<QRectF>("kept");
    // The area: (0, 0) to (100, 50).
    QTest::newRow("inside") << QRectF(10, 10, 10, 5) << QPointF(10, 10) << QRectF(10, 10, 10, 5);
    QTest::newRow("out on the right") << QRectF(95, 10, 15, 5) << QPointF(94, 12) << QRectF(85, 10, 15, 5);
    QTest::newRow("out at the bottom") << QRectF(10, -5, 10, 7) << QPointF(15, 1) << QRectF(10, 0, 10, 7);
    QTest::newRow("out at the top left") << QRectF(-4, 48, 10, 5) << QPointF(1, 49) << QRectF(0, 45, 10, 5);
    QTest::newRow("its anchor out of sight: left as it is")
        << QRectF(105, 10, 15, 5) << QPointF(104, 12) << QRectF(105, 10, 15, 5);
    QTest::newRow("wider than the area: from its left edge")
        << QRectF(-10, 10, 140, 5) << QPointF(50, 12) << QRectF(0, 10, 140, 5);
    QTest::newRow("taller than the area: from its top") << QRectF(10, -10, 10, 70) << QPointF(15, 20)
                                                         << QRectF(10, -20, 10, 70);
}

void TestTextLayout::keptInside()
{
    QFETCH(QRectF, box);
    QFETCH(QPointF, anchor);
    QFETCH(QRectF, kept);
    Bounds area;
    area.add({0, 0});
    area.add({100, 50});
    Bounds b;
    b.add({box.left(), box.top()});
    b.add({box.right(), box.bottom()});
    const Bounds k = KeptInside(b, {anchor.x(), anchor.y()}, area);
    QCOMPARE(QRectF(k.left, k.bottom, k.width(), k.height()), kept);
}

// A picture's texts take room over the drawing where they can; the margins
// widen only for a text that finds none there.
void TestTextLayout::marginsGrowOnlyForTextsWithoutRoom()
{
    const double geometryOnly = (133.0 - 2 * FittedInsetPixels) / 100.0;
    auto square = [] {
        Figure f;
        f.items.emplace_back(Polyline{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, Style(Role::Outline)});
        return f;
    };

    Figure outside = square();
    outside.items.emplace_back(Label({100, 50}, u"a text", Anchor::Left));
    QCOMPARE_LT(FittedUnitsPerMm(outside, 133, 133, 10), geometryOnly - 0.01);

    // The same text, free to go into the empty square: the drawing keeps its size.
    Figure inside = square();
    Label free({100, 50}, u"a text", Anchor::Left);
    free.elsewhere = {{{50, 50}, Anchor::Center, {}}};
    inside.items.emplace_back(free);
    const FittedPicture fit = FitPicture(inside, 133, 133, 10);
    QCOMPARE(fit.unitsPerMm, geometryOnly);
    const Label* placed = FindLabel(fit.figure, u"a text");
    QVERIFY(placed);
    QCOMPARE(placed->at.x, 50.0);

    // A line through the square's middle leaves it only the outside: the margin widens for it.
    Figure crossed = inside;
    crossed.items.emplace_back(Polyline{{{0, 0}, {100, 100}}, false, Style(Role::Outline)});
    QCOMPARE_LT(FittedUnitsPerMm(crossed, 133, 133, 10), geometryOnly - 0.01);
    QVERIFY(FittedTextClashes(crossed, 133, 133, 10).empty());
    QVERIFY(FittedTextClashes(outside, 133, 133, 10).empty());
}

namespace {

// The 寸勾配 reading of an angle, worked out here: 10 x tan up to 45
// degrees, 10 / tan beyond, two decimals, of the angle's size.
std::u16string Reading(double degrees)
{
    const double a = std::fabs(degrees) * 3.14159265358979323846 / 180;
    const bool steep = std::fabs(degrees) > 45;
    const double reading = steep ? 10 / std::tan(a) : 10 * std::tan(a);
    return (QString::number(reading, 'f', 2) + (steep ? u"寸返し"_s : u"寸勾配"_s)).toStdU16String();
}

} // namespace

// Where there is room (a large drawing, and 1:1), every angle on the
// pictures shows its reading under it, worked out from the exact angle.
void TestTextLayout::anglesShowTheirReading_data()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("inputs");
    auto row = [](const char* tag, const char* calculator, const QStringList& inputs) {
        QTest::newRow(tag) << QString::fromLatin1(calculator) << inputs;
    };
    row("leg 30 20 0 400", "leg", {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    row("leg 12 8 3 450", "leg", {u"12"_s, u"8"_s, u"3"_s, u"450"_s});
    row("leg -10 10 0 400", "leg", {u"-10"_s, u"10"_s, u"0"_s, u"400"_s});
    row("leg 30 20 -10 400", "leg", {u"30"_s, u"20"_s, u"-10"_s, u"400"_s});
    row("box 10 4", "box", {u"10"_s, u"4"_s});
    row("box 30 3", "box", {u"30"_s, u"3"_s});
    row("box -10 4", "box", {u"-10"_s, u"4"_s});
    row("box 60 24", "box", {u"60"_s, u"24"_s});
    row("cove 254 12.7 50.8 2", "cove", {u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s});
    row("cove 254 25 100 10", "cove", {u"254"_s, u"25"_s, u"100"_s, u"10"_s});
}

void TestTextLayout::anglesShowTheirReading()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, inputs);
    const Case c = Run(calculator, inputs);
    // Which texts of which picture are angles, and their exact values.
    struct Angle {
        std::size_t picture;
        std::u16string text;
        double degrees;
    };
    std::vector<Angle> angles;
    auto input = [&](std::size_t picture, std::size_t i) {
        angles.push_back({picture, c.inputs[i] + u"°", static_cast<double>(StrToFloat(c.inputs[i], u'.'))});
    };
    auto result = [&](std::size_t i) { angles.push_back({1, c.results[i] + u"°", c.values[i]}); };
    if (c.name == "leg") {
        input(0, 0);
        input(0, 1);
        input(0, 2);
        result(0);
        result(1);
    } else if (c.name == "box") {
        input(0, 0);
        result(0);
        result(1);
    } else {
        result(0);
        result(1);
    }
    const std::vector<Figure> pictures = Pictures(c);
    for (const Angle& angle : angles) {
        const std::u16string wanted = angle.text + u"\n" + Reading(angle.degrees);
        const Figure large = FitPicture(pictures[angle.picture], 1600, 1000, 12).figure;
        QVERIFY2(FindLabel(large, wanted), qPrintable(Texts(large)));
        const Figure full = PlaceLabels(pictures[angle.picture]);
        QVERIFY2(FindLabel(full, wanted), qPrintable(Texts(full)));
    }
}

// The reading is worked out from the angle, not from its two-decimal text,
// in the text's decimal separator; an angle without a reading shows none.
void TestTextLayout::readingFromTheExactAngle_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("shown");

    // 10 tan = 5.7749 (the text's 30.01 would give 5.78).
    QTest::newRow("up to 45") << 30.006004125973874 << u"30.01"_s << QChar(u'.') << u"30.01°\n5.77寸勾配"_s;
    // 10 / tan = 5.6951 (the text's 60.34 would give 5.69).
    QTest::newRow("beyond 45") << 60.338054515086775 << u"60.34"_s << QChar(u'.') << u"60.34°\n5.70寸返し"_s;
    QTest::newRow("decimal comma") << 30.006004125973874 << u"30,01"_s << QChar(u',') << u"30,01°\n5,77寸勾配"_s;
    QTest::newRow("leaning in") << -10.0 << u"-10"_s << QChar(u'.') << u"-10°\n1.76寸勾配"_s;
    QTest::newRow("90: no reading") << 90.0 << u"90"_s << QChar(u'.') << u"90°"_s;
    QTest::newRow("not given: no reading") << std::numeric_limits<double>::quiet_NaN() << u""_s << QChar(u'.')
                                           << u"傾斜"_s;
}

void TestTextLayout::readingFromTheExactAngle()
{
    QFETCH(double, degrees);
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(QString, shown);
    Quantity tilt;
    tilt.value = degrees;
    tilt.text = text.toStdU16String();
    tilt.decimalSeparator = separator.unicode();
    Quantity count;
    count.value = 4;
    count.text = u"4";
    const Figure placed = FitPicture(BoxInputFigure({tilt, count}), 1600, 1000, 12).figure;
    QVERIFY2(FindLabel(placed, shown.toStdU16String()), qPrintable(Texts(placed)));
}

// --- whole pieces

void TestTextLayout::pieces()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("inputs");
    auto row = [](const char* tag, const char* calculator, const QString& fields) {
        QTest::newRow(tag) << QString::fromLatin1(calculator) << fields.split(u' ');
    };
    row("stool 10 8 12 3 450 300 250 150", "stool", u"10 8 12 3 450 300 250 150"_s);
    row("stool, 4寸勾配 both ways", "stool", u"21.8014 21.8014 21.8014 0 450 300 300 150"_s);
    row("stool, front tilted down", "stool", u"10 8 12 -5 450 300 250 150"_s);
    row("stool, front rake equal to the seat tilt", "stool", u"10 6 8 6 450 300 250 150"_s);
    row("stool, legs leaning in", "stool", u"-5 8 8 0 450 300 250 150"_s);
    row("stool, upright legs", "stool", u"0 0 0 0 450 300 250 150"_s);
    row("stool, steep legs", "stool", u"40 40 40 20 450 300 250 100"_s);
    row("stool, low and wide", "stool", u"5 5 5 0 300 1500 1200 100"_s);
    row("stool, tall and narrow", "stool", u"3 3 3 0 2000 200 150 1500"_s);
    row("stool, stretcher at the floor", "stool", u"10 8 12 3 450 300 250 1"_s);
    row("stool, stretcher above the seat (refused)", "stool", u"10 8 12 3 450 300 250 500"_s);
    row("stool, a field not a number", "stool", u"10 8 12 3 45O 300 250 150"_s);
    // The stock's fields in their order: section, leg, stretcher, tenon, seat, through.
    row("stool, square legs through the seat", "stool", u"21.8014 21.8014 21.8014 0 450 300 300 150 square 50 24 25 35 yes"_s);
    row("stool, square legs raked in", "stool", u"12 -6 -6 0 450 400 400 150 square 40 20 20 30 no"_s);
    row("hopper 10 25 90 butt-long", "hopper", u"10 25 90 400 250 200 18 butt-long"_s);
    row("hopper 10 25 90 butt-short", "hopper", u"10 25 90 400 250 200 18 butt-short"_s);
    row("hopper 10 25 90 mitre", "hopper", u"10 25 90 400 250 200 18 mitre"_s);
    row("hopper, hexagon", "hopper", u"15 15 120 300 300 150 18 mitre"_s);
    row("hopper, twelve sides", "hopper", u"12 12 150 100 100 80 12 mitre"_s);
    row("hopper, corner that closes no ring", "hopper", u"10 20 100 400 250 200 18 mitre"_s);
    row("hopper, large", "hopper", u"15 15 90 900 600 500 20 mitre"_s);
    row("hopper, leaning in", "hopper", u"-10 -10 90 400 250 200 18 mitre"_s);
    row("hopper, steep", "hopper", u"45 45 90 400 250 200 18 butt-long"_s);
    row("hopper, shallow and low", "hopper", u"1 1 90 400 250 20 5 mitre"_s);
    row("hopper, long and narrow", "hopper", u"20 5 90 2000 150 120 15 butt-short"_s);
    row("hopper, steep, tall and small", "hopper", u"60 60 90 100 100 500 18 mitre"_s);
    row("hopper, leaning in till the boards run out (refused)", "hopper", u"-30 -30 90 100 100 500 18 mitre"_s);
    row("hopper, unknown joint", "hopper", u"10 25 90 400 250 200 18 dovetail"_s);
}

void TestTextLayout::pieceSheets()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, inputs);
    const Case c = Run(calculator, inputs);
    const std::vector<TemplateSheet> sheets = TemplateSheets(c.name, c.inputs, c.results, u'.');
    QVERIFY(!sheets.empty());
    QStringList found;
    for (const TemplateSheet& sheet : sheets) {
        QVERIFY(AllFinite(sheet.figure));
        const std::vector<TextClash> clashes = TextClashes(sheet.figure);
        if (!clashes.empty())
            found << QString::fromStdU16String(sheet.heading) + u": "_s + Describe(clashes);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u"\n   "_s)));
}

// Both pictures, with the results as the fields show them (at full
// precision, as the workbench passes them) and, before any result, with none;
// at the workbench's sizes and at 1:1.
void TestTextLayout::piecePictures()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, inputs);
    const Case c = Run(calculator, inputs);
    const Calculator* calc = FindCalculator(c.name);
    QVERIFY(calc && calc->inputFigure && calc->resultFigure);
    std::vector<Quantity> in;
    for (const std::u16string& t : c.inputs)
        in.push_back(Q(t));
    std::vector<Quantity> out;
    for (std::size_t i = 0; i < c.results.size(); ++i)
        out.push_back(R(c.results[i], c.values[i]));
    const std::vector<Quantity> none(out.size());
    const std::pair<const char*, Figure> figures[] = {{"input", calc->inputFigure(in)},
                                                      {"result", calc->resultFigure(in, out)},
                                                      {"result before any", calc->resultFigure(in, none)}};
    QStringList found;
    for (const auto& [name, f] : figures) {
        QVERIFY2(AllFinite(f), name);
        QVERIFY2(!f.items.empty(), name);
        // As the renderer fits the drawing and places its texts, wherever a
        // piece is drawn: the workbench's sizes, and its size as it first
        // opens (the window's small picture areas show only the four tabs).
        std::vector<Area> areas;
        std::copy_if(std::begin(Areas), std::end(Areas), std::back_inserter(areas),
                     [](const Area& a) { return a.textPixels == 12; });
        areas.push_back({"the workbench as it opens", 760, 360, 12});
        for (const Area& area : areas) {
            const std::vector<TextClash> clashes = FittedTextClashes(f, area.width, area.height, area.textPixels);
            if (!clashes.empty())
                found << u"%1 in %2: "_s.arg(QLatin1StringView(name), QLatin1StringView(area.name)) + Describe(clashes);
        }
        const std::vector<TextClash> clashes = TextClashes(PlaceLabels(f));
        if (!clashes.empty())
            found << QString::fromLatin1(name) + u" at 1:1: "_s + Describe(clashes);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u"\n   "_s)));
}

// Every angle on the pieces' pictures shows its reading under it where there
// is room, from the exact angle: the inputs' as typed, the results' at full
// precision (a result's two-decimal text alone would give another reading
// for some of these).
void TestTextLayout::pieceAnglesShowTheirReading_data()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("inputs");
    auto row = [](const char* tag, const char* calculator, const QString& fields) {
        QTest::newRow(tag) << QString::fromLatin1(calculator) << fields.split(u' ');
    };
    row("stool 10 8 12 3 450 300 250 150", "stool", u"10 8 12 3 450 300 250 150"_s);
    row("stool, 4寸勾配 both ways", "stool", u"21.8014 21.8014 21.8014 0 450 300 300 150"_s);
    row("stool, legs leaning in, front tilted down", "stool", u"-5 8 8 -5 450 300 250 150"_s);
    // The stock's fields in their order: section, leg, stretcher, tenon, seat, through.
    row("stool, square legs through the seat", "stool", u"21.8014 21.8014 21.8014 0 450 300 300 150 square 50 24 25 35 yes"_s);
    row("stool, square legs raked in", "stool", u"12 -6 -6 0 450 400 400 150 square 40 20 20 30 no"_s);
    row("hopper 10 25 90 butt-long", "hopper", u"10 25 90 400 250 200 18 butt-long"_s);
    row("hopper, hexagon", "hopper", u"15 15 120 300 300 150 18 mitre"_s);
    row("hopper, leaning in", "hopper", u"-10 -10 90 400 250 200 18 mitre"_s);
}

void TestTextLayout::pieceAnglesShowTheirReading()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, inputs);
    const Case c = Run(calculator, inputs);
    const Calculator* calc = FindCalculator(c.name);
    QVERIFY(calc && calc->inputFigure && calc->resultFigure);
    std::vector<Quantity> in;
    for (const std::u16string& t : c.inputs)
        in.push_back(Q(t));
    std::vector<Quantity> out;
    for (std::size_t i = 0; i < c.results.size(); ++i)
        out.push_back(R(c.results[i], c.values[i]));
    // The angles each picture shows: fields typed, and results by index.
    const bool stool = c.name == "stool";
    // (The hopper's corner, 90 degrees or more in plan, has no reading.)
    const std::vector<std::size_t> typed = stool ? std::vector<std::size_t>{0, 1, 2, 3} : std::vector<std::size_t>{0, 1};
    const std::vector<std::size_t> results{0, 1, 3, 4};
    const Figure input = calc->inputFigure(in);
    const Figure result = calc->resultFigure(in, out);
    // A label's text ends in the angle; its second line is the reading.
    auto has = [](const Figure& f, const std::u16string& angle, const std::u16string& reading) {
        return std::any_of(f.items.begin(), f.items.end(), [&](const Primitive& item) {
            const auto* label = std::get_if<Label>(&item);
            if (!label)
                return false;
            const std::u16string tail = angle + u"\n" + reading;
            return label->text.size() >= tail.size()
                && label->text.compare(label->text.size() - tail.size(), tail.size(), tail) == 0;
        });
    };
    auto check = [&](const Figure& picture, const std::u16string& angle, double degrees) {
        const std::u16string reading = Reading(degrees);
        const Figure large = FitPicture(picture, 1600, 1000, 12).figure;
        QVERIFY2(has(large, angle, reading), qPrintable(QString::fromStdU16String(angle + u" " + reading) + u": "_s + Texts(large)));
        const Figure full = PlaceLabels(picture);
        QVERIFY2(has(full, angle, reading), qPrintable(QString::fromStdU16String(angle + u" " + reading) + u": "_s + Texts(full)));
    };
    for (std::size_t i : typed)
        check(input, c.inputs[i] + u"°", static_cast<double>(StrToFloat(c.inputs[i], u'.')));
    for (std::size_t i : results)
        check(result, c.results[i] + u"°", c.values[i]);
}

QTEST_APPLESS_MAIN(TestTextLayout)
#include "tst_textlayout.moc"
