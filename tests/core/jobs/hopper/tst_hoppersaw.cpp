// The board laid on the saw as its sheets say, cut as they say: the cut must
// leave the edge lengths the box built in space needs.

#include "calcrun.h"
#include "hopper.h"
#include "hopperbuild.h"
#include "numtext.h"
#include "solid.h"
#include "table.h"

#include <QtTest>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace solid;
using namespace hopperbuild;
using mokusan::HopperInput;
using mokusan::HopperJoint;

Q_DECLARE_METATYPE(HopperInput)

namespace {

// The saw: x to the right, y away from the operator, z up, the blade's line on
// the table along y at x = 0 and the board on its left. A board frame (edge
// away from the end being cut, inside normal) goes there face up, the end at
// the blade; `turn` is the gauge's counter-clockwise turn seen from above.
struct Laid {
    V edge;
    V inside;
    double turn;

    [[nodiscard]] V toSaw(const V& v) const
    {
        const V flat{-dot(v, edge), dot(v, cross(edge, inside)), dot(v, inside)};
        const double c = std::cos(turn * degree);
        const double s = std::sin(turn * degree);
        return {c * flat.x - s * flat.y, s * flat.x + c * flat.y, flat.z};
    }
    [[nodiscard]] V fromSaw(const V& w) const
    {
        const double c = std::cos(turn * degree);
        const double s = std::sin(turn * degree);
        const V flat{c * w.x + s * w.y, -s * w.x + c * w.y, w.z};
        return edge * -flat.x + cross(edge, inside) * flat.y + inside * flat.z;
    }
};

// The blade's plane, leaning `lean` degrees with its top toward the board
// (negative: away), carried into the box's frame through `through`.
Plane bladePlane(const Laid& laid, double lean, const V& through)
{
    const V normal = laid.fromSaw({std::cos(lean * degree), 0, std::sin(lean * degree)});
    return {normal, dot(normal, through)};
}

QString sheetNotes(const mokusan::TemplateSheet& sheet)
{
    QString all;
    for (const mokusan::Primitive& item : sheet.figure.items) {
        if (const auto* label = std::get_if<mokusan::Label>(&item))
            all += QString::fromStdU16String(label->text) + u'\n';
    }
    return all;
}

const mokusan::Polyline* findLine(const mokusan::Figure& figure, const std::string& name)
{
    for (const mokusan::Primitive& item : figure.items) {
        if (const auto* line = std::get_if<mokusan::Polyline>(&item); line && line->style.name == name)
            return line;
    }
    return nullptr;
}

} // namespace

class TestHopperSaw : public QObject {
    Q_OBJECT

private slots:
    void bothEndsAsTheSheetsSay_data();
    void bothEndsAsTheSheetsSay();
    void sheetsSayIt_data();
    void sheetsSayIt();
    void stockWidth_data();
    void stockWidth();
};

void TestHopperSaw::bothEndsAsTheSheetsSay_data()
{
    QTest::addColumn<HopperInput>("in");
    const HopperJoint joints[] = {HopperJoint::Mitre, HopperJoint::ButtLong, HopperJoint::ButtShort};
    const char* names[] = {"mitre", "butt-long", "butt-short"};
    for (int j = 0; j < 3; ++j) {
        auto row = [&](const char* tag, HopperInput in) {
            in.joint = joints[j];
            QTest::addRow("%s, %s", tag, names[j]) << in;
        };
        row("the issue's planter", {10, 25, 90, 400, 250, 200, 18, {}});
        row("one side leans in", {-8, 20, 90, 300, 200, 100, 18, {}});
        row("acute corner", {10, 10, 60, 300, 300, 80, 18, {}});
        row("obtuse, unequal", {5, 20, 135, 400, 250, 80, 18, {}});
        row("steep", {40, 55, 90, 300, 200, 90, 20, {}});
    }
}

// Each board: the first end cut as the sheets lay it, then the board turned
// end for end and the second end cut with the gauge the other way. The four
// edges between the two cuts must be the construction's lengths; a blade
// leaning the wrong way leaves the outside face wrong, a gauge not turned
// over for the second end skews the board.
void TestHopperSaw::bothEndsAsTheSheetsSay()
{
    QFETCH(HopperInput, in);
    const mokusan::HopperResult r = mokusan::CalcHopper(in);
    for (const bool isLong : {true, false}) {
        const mokusan::HopperBoard& board = isLong ? r.longBoard : r.shortBoard;
        const Corner c = boardCorner(in, isLong);
        const Cut cut = cutOf(in.joint, isLong);
        const double given = isLong ? in.length : in.width;
        const Settings want = measure(c, cut, given);
        const mokusan::HopperSawing saw = mokusan::SawingOf(board);
        const QString which = isLong ? u"long"_s : u"short"_s;

        const V e = c.a.edge;
        const V n = c.a.inside.normal;
        // The sheets put the bottom edge against the gauge (nearest the operator) for the first end.
        const Laid first{e, n, saw.gaugeFirst};
        QVERIFY2(first.toSaw(c.a.rise).y > 0, qPrintable(which + u": the top edge is not the far one"_s));
        QVERIFY2(first.toSaw(n).z > 0.999, "inside face not up");

        const V start = meet({0, 0, 0}, e, endPlane(c, cut));
        const Plane one = bladePlane(first, saw.blade, start);
        const double insideBottom = want.insideBottom;
        const V end = start + e * insideBottom;
        const Laid second{e * -1.0, n, -saw.gaugeFirst};
        QVERIFY2(second.toSaw(c.a.rise).y < 0, "turned end for end, the top edge is not the near one");
        const Plane two = bladePlane(second, saw.blade, end);

        auto between = [&](const V& from) { return dot(meet(from, e, two) - meet(from, e, one), e); };
        const Section at = section(c.a);
        const struct {
            const char* edge;
            double sawn;
            double needed;
        } edges[] = {{"inside top", between(at.insideTop), want.insideTop},
                     {"outside bottom", between(at.outsideBottom), want.outsideBottom},
                     {"outside top", between(at.outsideTop), want.outsideTop}};
        for (const auto& edge : edges) {
            QVERIFY2(std::abs(edge.sawn - edge.needed) < 1e-6,
                     qPrintable(u"%1 board, %2: sawn %3 mm, the box needs %4"_s.arg(which, QLatin1String(edge.edge))
                                    .arg(edge.sawn, 0, 'f', 2)
                                    .arg(edge.needed, 0, 'f', 2)));
        }
    }
}

void TestHopperSaw::sheetsSayIt_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("mitre") << QStringList{u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s};
    QTest::newRow("butt-long") << QStringList{u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"butt-long"_s};
    QTest::newRow("acute butt") << QStringList{u"10"_s, u"10"_s, u"60"_s, u"300"_s, u"300"_s, u"80"_s, u"18"_s, u"butt-short"_s};
    QTest::newRow("leaning in") << QStringList{u"-8"_s, u"20"_s, u"90"_s, u"300"_s, u"200"_s, u"100"_s, u"18"_s, u"mitre"_s};
}

// The pages carry what the test above lays: the blade's sketch leans the way
// the words say, and the words follow the board's settings.
void TestHopperSaw::sheetsSayIt()
{
    QFETCH(QStringList, fields);
    fields << u"inside-bottom"_s << u"no"_s;
    const CalcRun run = runCalculator("hopper", fields);
    QCOMPARE(run.fault, QString());
    std::vector<std::u16string> inputs;
    std::vector<std::u16string> results;
    for (const QString& f : fields)
        inputs.push_back(f.toStdU16String());
    for (const QString& t : run.results)
        results.push_back(t.toStdU16String());
    const std::vector<mokusan::TemplateSheet> sheets = mokusan::TemplateSheets("hopper", inputs, results, u'.');
    QCOMPARE(sheets.size(), std::size_t{8});
    const HopperInput in{fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble(),
                         fields[4].toDouble(), fields[5].toDouble(), fields[6].toDouble(),
                         *mokusan::HopperJointFromName(fields[7].toStdString())};
    const mokusan::HopperResult r = mokusan::CalcHopper(in);
    for (int b = 0; b < 2; ++b) {
        const mokusan::HopperSawing saw = mokusan::SawingOf(b == 0 ? r.longBoard : r.shortBoard);
        const mokusan::TemplateSheet& gauge = sheets[static_cast<std::size_t>(4 * b)];
        const mokusan::TemplateSheet& blade = sheets[static_cast<std::size_t>(4 * b + 1)];
        const QString gaugeText = sheetNotes(gauge);
        const QString bladeText = sheetNotes(blade);
        QVERIFY2(gaugeText.contains(u"内側の面 (原寸を写した面) を上に"_s), qPrintable(gaugeText));
        QVERIFY2(gaugeText.contains(u"1本目の端: 下端をゲージに当て"_s), qPrintable(gaugeText));
        QVERIFY2(gaugeText.contains(u"2本目の端: 板を端から端へ回し"_s) && gaugeText.contains(u"上端をゲージに当て"_s),
                 qPrintable(gaugeText));
        QVERIFY2(gaugeText.contains(saw.gaugeFirst > 0 ? u"奥へ"_s : u"手前へ"_s), qPrintable(gaugeText));
        QVERIFY2(gaugeText.contains(u"反対へ"_s), qPrintable(gaugeText));
        QVERIFY2(gaugeText.contains(u"手前 (作業者の側)"_s), qPrintable(gaugeText));
        const QString over = u"刃の上を板の上へ傾ける"_s;
        const QString away = u"刃の上を板から離れる向きへ傾ける"_s;
        QVERIFY2(bladeText.contains(saw.blade > 0 ? over : away), qPrintable(bladeText));
        QVERIFY2(!bladeText.contains(saw.blade > 0 ? away : over), qPrintable(bladeText));
        // The sketch: the board lies left of the blade; its top goes toward the board when over it.
        const mokusan::Polyline* line = findLine(blade.figure, "sketch-line");
        QVERIFY(line);
        const double topShift = line->points.back().x - line->points.front().x;
        QVERIFY2(saw.blade > 0 ? topShift < -1 : topShift > 1, qPrintable(u"blade sketch leans %1"_s.arg(topShift)));
    }
}

void TestHopperSaw::stockWidth_data()
{
    QTest::addColumn<HopperInput>("in");
    QTest::addColumn<QString>("longStock");
    QTest::addColumn<QString>("shortStock");
    QTest::newRow("the issue's planter") << HopperInput{10, 25, 90, 400, 250, 200, 18, HopperJoint::Mitre} << u"206.26"_s
                                         << u"229.07"_s;
    QTest::newRow("leaning in") << HopperInput{-8, 20, 90, 300, 200, 100, 18, HopperJoint::ButtLong} << u"103.51"_s
                                << u"112.97"_s;
    QTest::newRow("upright") << HopperInput{0, 0, 90, 300, 200, 100, 18, HopperJoint::Mitre} << u"100.00"_s << u"100.00"_s;
}

// The square-edged stock is the board's section's extent along the face:
// the level top and bottom edges cut through both faces, and the stock must
// hold all four corners of that section.
void TestHopperSaw::stockWidth()
{
    QFETCH(HopperInput, in);
    QFETCH(QString, longStock);
    QFETCH(QString, shortStock);
    const mokusan::HopperResult r = mokusan::CalcHopper(in);
    for (const bool isLong : {true, false}) {
        const Corner c = boardCorner(in, isLong);
        const V up = unit(c.a.rise);
        const Section edges = section(c.a);
        const V corners[] = {edges.insideBottom, edges.insideTop, edges.outsideBottom, edges.outsideTop};
        double low = 1e300;
        double high = -1e300;
        for (const V& p : corners) {
            low = std::min(low, dot(p, up));
            high = std::max(high, dot(p, up));
        }
        const mokusan::HopperBoard& board = isLong ? r.longBoard : r.shortBoard;
        QVERIFY2(std::abs(board.stockWidth - (high - low)) < 1e-9,
                 qPrintable(u"%1: %2 against %3"_s.arg(isLong).arg(board.stockWidth).arg(high - low)));
        QCOMPARE(QString::fromStdU16String(mokusan::FormatFloat(board.stockWidth)), isLong ? longStock : shortStock);
    }
}

QTEST_APPLESS_MAIN(TestHopperSaw)
#include "tst_hoppersaw.moc"
