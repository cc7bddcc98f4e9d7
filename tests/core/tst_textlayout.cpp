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

private:
    static void inputs();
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

struct Case {
    std::string name;
    std::vector<std::u16string> inputs;
    std::vector<std::u16string> results;
};

Case Run(const QString& calculator, const QStringList& inputs)
{
    Case c{calculator.toStdString(), {}, {}};
    const Calculator* calc = FindCalculator(c.name);
    if (!calc)
        qFatal("no calculator %s", c.name.c_str());
    for (const QString& t : inputs)
        c.inputs.push_back(t.toStdU16String());
    MathLib math;
    c.results = Calculate(*calc, c.inputs, u'.', math).results;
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
    for (const Figure& f : Pictures(c.name, c.inputs, c.results)) {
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

    // A dimension's text beside its own line, not on it.
    Figure dim;
    dim.items.emplace_back(Dimension{{0, 0}, {80, 0}, -10, u"80 mm", Style(Role::Dimension)});
    QVERIFY(TextClashes(dim).empty());
    const Bounds box = LabelBox(DimensionText(std::get<Dimension>(dim.items[0])));
    QCOMPARE_LT(box.top, -10.0);
}

QTEST_APPLESS_MAIN(TestTextLayout)
#include "tst_textlayout.moc"
