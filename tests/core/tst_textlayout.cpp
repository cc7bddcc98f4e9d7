// No text on any line: every picture and every template sheet, for ordinary
// and extreme inputs, keeps each text's box off the drawn lines and off the
// other texts.

#include "calculate.h"
#include "calculators.h"
#include "figures.h"
#include "mathlib.h"
#include "numtext.h"
#include "templates.h"
#include "textboxes.h"

#include <QtTest>

using namespace mokusan;
using namespace Qt::StringLiterals;

namespace {

// The window's picture areas: 137 px square, drawn 2 px inside, texts 10 px high.
constexpr double PicturePixels = 133;
constexpr double PictureTextPixels = 10;

// Pairs a field's text with its number, as the figures take it. A text that cannot be converted is
// still kept, and the value stays at what a new Quantity holds, so half-typed fields can be drawn
// too. Only EConvertError is absorbed here.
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

// Returns the input picture first and the result picture second; pictures() numbers its messages
// by that order. A name other than leg, box or arc is taken for cove. The indexing is unchecked:
// in must have the calculator's fields, and out is long enough because Run() pads the results.
std::vector<Figure> Pictures(const std::string& calculator, const std::vector<std::u16string>& in,
                             const std::vector<std::u16string>& out)
{
    if (calculator == "leg")
        return {LegInputFigure({Q(in[0]), Q(in[1]), Q(in[2]), Q(in[3])}), LegResultFigure({Q(out[0]), Q(out[1]), Q(out[2])}, {Q(in[0]), Q(in[1]), Q(in[2]), Q(in[3])})};
    if (calculator == "box")
        return {BoxInputFigure({Q(in[0]), Q(in[1])}), BoxResultFigure({Q(out[0]), Q(out[1])})};
    if (calculator == "arc")
        return {ArcInputFigure({Q(in[0]), Q(in[1])}), ArcResultFigure({Q(in[0]), Q(in[1])}, Q(out[0]))};
    return {CoveInputFigure({Q(in[0]), Q(in[1]), Q(in[2]), Q(in[3])}), CoveResultFigure({Q(out[0]), Q(out[1])})};
}

// One entry per clash, the text first and then what it meets, so that a failing row names all its
// clashes in one message.
QString Describe(const std::vector<TextClash>& clashes)
{
    QStringList lines;
    for (const TextClash& c : clashes)
        lines << QString::fromStdU16String(c.text) + u" × "_s + QString::fromStdU16String(c.with);
    return lines.join(u"; "_s);
}

} // namespace

// Two families of tests share the class: the four calculators of the window, with rows from
// inputs(), and whole pieces, with rows from pieces(). In both, Run() calculates the results
// first, and the drawings made from them are handed to TextClashes(). clashesAreFound() tests that
// check itself, since the other tests would pass with a check that finds nothing.
class TestTextLayout : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds a test's rows by the name with _data added. Forwarding to inputs() gives the
    // sheets and the pictures the same rows.
    void templateSheets_data() { inputs(); }
    void templateSheets();
    void pictures_data() { inputs(); }
    void pictures();
    void clashesAreFound();

    // Whole pieces: their pictures at the workbench's size.
    void pieceSheets_data() { pieces(); }
    void pieceSheets();
    void piecePictures_data() { pieces(); }
    void piecePictures();

private:
    // Not slots, so Qt Test does not run the two tables as tests of their own.
    static void inputs();
    static void pieces();
};

void TestTextLayout::inputs()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("inputs");
    // Not empty: the pictures of this row still have a text on a line, for this reason.
    QTest::addColumn<QString>("pictureFault");

    const QString legs = u"the legs pictures' texts are not yet placed by rule"_s;
    const QString extreme = u"at this extreme the picture's texts outgrow its drawing"_s;
    auto row = [](const char* tag, const char* calculator, QStringList inputs, const QString& fault = {}) {
        QTest::newRow(tag) << QString::fromLatin1(calculator) << inputs << fault;
    };
    row("leg 30 20 0 400", "leg", {u"30"_s, u"20"_s, u"0"_s, u"400"_s}, legs);
    row("leg 12 8 3 450", "leg", {u"12"_s, u"8"_s, u"3"_s, u"450"_s}, legs);
    row("leg -10 10 0 400", "leg", {u"-10"_s, u"10"_s, u"0"_s, u"400"_s}, legs);
    row("leg 30 20 -10 400", "leg", {u"30"_s, u"20"_s, u"-10"_s, u"400"_s}, legs);
    row("leg 0 0 0 400", "leg", {u"0"_s, u"0"_s, u"0"_s, u"400"_s}, legs);
    row("leg 75 75 30 5", "leg", {u"75"_s, u"75"_s, u"30"_s, u"5"_s}, legs);
    row("leg 1 1 0 99999", "leg", {u"1"_s, u"1"_s, u"0"_s, u"99999"_s}, legs);
    // Empty fields give no full set of results; Run() fills up with empty texts, and the drawings
    // must cope with those.
    row("leg empty", "leg", {u""_s, u""_s, u""_s, u""_s}, legs);
    row("box 10 4", "box", {u"10"_s, u"4"_s});
    row("box 30 3", "box", {u"30"_s, u"3"_s});
    row("box 10 6", "box", {u"10"_s, u"6"_s});
    row("box 0 4", "box", {u"0"_s, u"4"_s});
    row("box -10 4", "box", {u"-10"_s, u"4"_s});
    row("box 60 24", "box", {u"60"_s, u"24"_s}, extreme);
    row("box 89 3", "box", {u"89"_s, u"3"_s}, extreme);
    // Two faces are refused by the box calculator, so this row draws its sheets and pictures
    // without results.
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
    row("cove 254 25 100 10", "cove", {u"254"_s, u"25"_s, u"100"_s, u"10"_s}, extreme);
    row("cove 254 6 20 0", "cove", {u"254"_s, u"6"_s, u"20"_s, u"0"_s});
    row("cove 305 40 150 -20", "cove", {u"305"_s, u"40"_s, u"150"_s, u"-20"_s});
    row("cove 254 260 60 0 (beyond reach)", "cove", {u"254"_s, u"260"_s, u"60"_s, u"0"_s});
    row("cove empty", "cove", {u""_s, u""_s, u""_s, u""_s});
}

namespace {

// One calculation as the drawings need it: the input texts as typed and the result texts as the
// calculator wrote them.
struct Case {
    std::string name;
    std::vector<std::u16string> inputs;
    std::vector<std::u16string> results;
};

Case Run(const QString& calculator, const QStringList& inputs)
{
    Case c{calculator.toStdString(), {}, {}};
    const Calculator* calc = FindCalculator(c.name);
    // qFatal() ends the program, so calc can be used below without another check.
    if (!calc)
        qFatal("no calculator %s", c.name.c_str());
    for (const QString& t : inputs)
        c.inputs.push_back(t.toStdU16String());
    MathLib math;
    c.results = Calculate(*calc, c.inputs, u'.', math).results;
    // A calculation stopped by a fault or a refusal has written fewer texts than the calculator
    // has outputs. The rest become empty texts, which keeps the indexing in Pictures() within
    // range.
    c.results.resize(std::size_t(calc->outputCount));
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
    // The clashes of all sheets are gathered before this check, so one run shows the whole extent
    // of a failure.
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u"\n   "_s)));
}

// At the window's picture size, with the renderer's rule for fitting texts.
void TestTextLayout::pictures()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, inputs);
    QFETCH(QString, pictureFault);
    const Case c = Run(calculator, inputs);
    QStringList found;
    int index = 0;
    for (const Figure& f : Pictures(c.name, c.inputs, c.results)) {
        const double units = FittedUnitsPerMm(f, PicturePixels, PicturePixels, PictureTextPixels);
        // The factor that brings normal text to 10 px at this fit. With units at 2, for example,
        // 10 px are 5 mm, so scale is 5 divided by NormalTextHeight.
        const double scale = PictureTextPixels / NormalTextHeight / units;
        // The second argument is 2 px as a length of the figure, divided by scale; multiplied by
        // scale again it is 2 px on the screen.
        const std::vector<TextClash> clashes = TextClashes(f, 2.0 / units / scale, scale);
        if (!clashes.empty())
            found << u"picture %1: "_s.arg(index) + Describe(clashes);
        ++index;
    }
    // The expectation applies to the next check only, so it has to come before it. Qt Test also
    // reports a row that passes against its expectation, so a reason in the table must go once the
    // picture of that row is in order.
    if (!pictureFault.isEmpty())
        QEXPECT_FAIL("", qPrintable(pictureFault), Continue);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u"\n   "_s)));
}

// The check itself: a text laid over a line, a text over a text, and a text
// beside a line.
void TestTextLayout::clashesAreFound()
{
    // The label is centred on the middle of the line, so the line runs straight through the text.
    // The clash must name the line by the name given in its style, here edge.
    Figure f;
    f.items.emplace_back(Polyline{{{0, 0}, {100, 0}}, false, Style(Role::Outline, false, "edge")});
    f.items.emplace_back(Label{{50, 0}, u"on the line", Anchor::Center, 3.5, Style(Role::Label)});
    QCOMPARE(TextClashes(f).size(), std::size_t(1));
    QCOMPARE(TextClashes(f).front().with, std::u16string(u"edge"));

    // Both labels touch the line with their anchored edge, one from above and one from below.
    // Touching alone must not count, or every text set against a line would be reported.
    Figure beside;
    beside.items.emplace_back(Polyline{{{0, 0}, {100, 0}}, false, Style(Role::Outline)});
    beside.items.emplace_back(Label{{50, 0}, u"above", Anchor::Bottom, 3.5, Style(Role::Label)});
    beside.items.emplace_back(Label{{50, 0}, u"below", Anchor::Top, 3.5, Style(Role::Label)});
    QVERIFY(TextClashes(beside).empty());
    // Anchored by its bottom left corner at y = 2 and 3.5 high, this text reaches past y = 0, so
    // the line crosses it.
    beside.items.emplace_back(Label{{52, 2}, u"upon", Anchor::BottomLeft, 3.5, Style(Role::Label)});
    QCOMPARE(TextClashes(beside).size(), std::size_t(1));

    // A dimension's text beside its own line, not on it.
    Figure dim;
    dim.items.emplace_back(Dimension{{0, 0}, {80, 0}, -10, u"80 mm", Style(Role::Dimension)});
    QVERIFY(TextClashes(dim).empty());
    const Bounds box = LabelBox(DimensionText(std::get<Dimension>(dim.items[0])));
    // The dimension line is drawn at the offset of -10. A top edge below that number means the
    // text lies on the far side of the line, seen from the measured points.
    QCOMPARE_LT(box.top, -10.0);
}

// --- whole pieces

namespace {

// A workbench drawing as it first opens: about 760 x 360 px, texts 12 px high.
constexpr double BenchWidth = 760;
constexpr double BenchHeight = 360;
constexpr double BenchTextPixels = 12;

} // namespace

// Each row's fields stand in one string split at single spaces, so a field here can neither be
// empty nor hold a space.
void TestTextLayout::pieces()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("inputs");
    auto row = [](const char* tag, const char* calculator, const QString& fields) {
        QTest::newRow(tag) << QString::fromLatin1(calculator) << fields.split(u' ');
    };
    row("stool 10 8 12 3 450 300 250 150", "stool", u"10 8 12 3 450 300 250 150"_s);
    // A rise of 4 in 10: atan(0.4) = 21.8014 degrees.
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
    // The fifth field ends in the letter O instead of a zero, so it is not a number and the piece
    // is drawn without a usable value for it.
    row("stool, a field not a number", "stool", u"10 8 12 3 45O 300 250 150"_s);
    row("hopper 10 25 90 butt-long", "hopper", u"10 25 90 400 250 200 18 butt-long"_s);
    row("hopper 10 25 90 butt-short", "hopper", u"10 25 90 400 250 200 18 butt-short"_s);
    row("hopper 10 25 90 mitre", "hopper", u"10 25 90 400 250 200 18 mitre"_s);
    row("hopper, hexagon", "hopper", u"15 15 120 300 300 150 18 mitre"_s);
    row("hopper, twelve sides", "hopper", u"12 12 150 100 100 80 12 mitre"_s);
    // Corners of 100 degrees turn by 80 each, and 360 / 80 = 4.5 is no whole number of sides. The
    // hexagon above turns by 60, and 360 / 60 = 6 closes.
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
    // A piece must give at least one sheet even for refused inputs; without this check an empty
    // list would pass the loop unseen.
    QVERIFY(!sheets.empty());
    QStringList found;
    for (const TemplateSheet& sheet : sheets) {
        // Checked before the clashes, because comparisons with NaN coordinates are false and could
        // hide an overlap.
        QVERIFY(AllFinite(sheet.figure));
        const std::vector<TextClash> clashes = TextClashes(sheet.figure);
        if (!clashes.empty())
            found << QString::fromStdU16String(sheet.heading) + u": "_s + Describe(clashes);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u"\n   "_s)));
}

// Both pictures, with the results as the fields show them and, before any
// result, with none.
void TestTextLayout::piecePictures()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, inputs);
    const Case c = Run(calculator, inputs);
    const Calculator* calc = FindCalculator(c.name);
    // The pieces are drawn through functions held by the calculator itself, so both must be set
    // before they are called.
    QVERIFY(calc && calc->inputFigure && calc->resultFigure);
    auto quantities = [](const std::vector<std::u16string>& texts) {
        std::vector<Quantity> all;
        for (const std::u16string& t : texts)
            all.push_back(Q(t));
        return all;
    };
    const std::vector<Quantity> in = quantities(c.inputs);
    const std::vector<Quantity> out = quantities(c.results);
    // As many quantities as there are results, but without texts: the state of the page before its
    // first calculation.
    const std::vector<Quantity> none(out.size());
    const std::pair<const char*, Figure> figures[] = {{"input", calc->inputFigure(in)},
                                                      {"result", calc->resultFigure(in, out)},
                                                      {"result before any", calc->resultFigure(in, none)}};
    QStringList found;
    for (const auto& [name, f] : figures) {
        // These checks end the row at the first bad picture, while the clashes below are gathered
        // over all three.
        QVERIFY2(AllFinite(f), name);
        QVERIFY2(!f.items.empty(), name);
        const double units = FittedUnitsPerMm(f, BenchWidth, BenchHeight, BenchTextPixels);
        const double scale = BenchTextPixels / NormalTextHeight / units;
        const std::vector<TextClash> clashes = TextClashes(f, 2.0 / units / scale, scale);
        if (!clashes.empty())
            found << QString::fromLatin1(name) + u": "_s + Describe(clashes);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u"\n   "_s)));
}

QTEST_APPLESS_MAIN(TestTextLayout)
#include "tst_textlayout.moc"
