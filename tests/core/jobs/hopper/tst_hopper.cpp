#include "box.h"
#include "calcrun.h"
#include "errors.h"
#include "hopper.h"
#include "hopperbuild.h"
#include "hopperjob.h"
#include "numtext.h"
#include "solid.h"
#include "table.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Qt::StringLiterals;
using namespace solid;
using namespace hopperbuild;
using mokusan::HopperBoard;
using mokusan::HopperInput;
using mokusan::HopperJoint;
using mokusan::HopperResult;

Q_DECLARE_METATYPE(HopperInput)

namespace {

QString text(double value)
{
    return QString::fromStdU16String(mokusan::FormatFloat(value));
}

HopperInput hopper(double leanLong, double leanShort, double corner, double length, double width, double height,
                   double thickness, HopperJoint joint)
{
    return {leanLong, leanShort, corner, length, width, height, thickness, joint};
}

void compareNumber(const QString& what, double value, double expected)
{
    QVERIFY2(std::abs(value - expected) <= 1e-9 * std::max(1.0, std::abs(expected)),
             qPrintable(u"%1: %2, construction %3"_s.arg(what).arg(value, 0, 'g', 15).arg(expected, 0, 'g', 15)));
}

void compareBoard(const QString& which, const HopperBoard& got, const Settings& e, double lean)
{
    compareNumber(which + u" flat mitre"_s, got.flatMitre, e.flatMitre);
    compareNumber(which + u" flat blade"_s, got.flatBlade, e.flatBlade);
    compareNumber(which + u" edge width"_s, got.edgeWidth, e.edgeWidth);
    compareNumber(which + u" edge thickness"_s, got.edgeThickness, e.edgeThickness);
    compareNumber(which + u" width"_s, got.width, e.width);
    compareNumber(which + u" inside bottom"_s, got.insideBottom, e.insideBottom);
    compareNumber(which + u" inside top"_s, got.insideTop, e.insideTop);
    compareNumber(which + u" outside bottom"_s, got.outsideBottom, e.outsideBottom);
    compareNumber(which + u" outside top"_s, got.outsideTop, e.outsideTop);
    compareNumber(which + u" bevel"_s, got.bevel, lean);
}

} // namespace

class TestHopper : public QObject {
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void chartValues_data();
    void chartValues();
    void regularBoxAsBoxTab_data();
    void regularBoxAsBoxTab();
    void rectangleLengths_data();
    void rectangleLengths();
    void refusals_data();
    void refusals();
    void jointNames();
    void details();
    void referencesInSpace_data();
    void referencesInSpace();
    void referenceRefusals();
    void bottomBoard_data();
    void bottomBoard();
    void bottomBlank_data();
    void bottomBlank();
};

void TestHopper::construction_data()
{
    QTest::addColumn<HopperInput>("in");
    const HopperJoint joints[] = {HopperJoint::Mitre, HopperJoint::ButtLong, HopperJoint::ButtShort};
    const char* names[] = {"mitre", "butt-long", "butt-short"};
    for (int j = 0; j < 3; ++j) {
        auto row = [&](const char* tag, HopperInput in) {
            in.joint = joints[j];
            QTest::addRow("%s, %s", tag, names[j]) << in;
        };
        row("two slopes", hopper(10, 25, 90, 300, 200, 150, 18, {}));
        row("upright", hopper(0, 0, 90, 300, 200, 150, 18, {}));
        row("hexagon", hopper(15, 15, 120, 250, 250, 120, 15, {}));
        row("twelve sides", hopper(12, 12, 150, 100, 100, 80, 12, {}));
        row("steep and sharp", hopper(40, 55, 60, 300, 200, 90, 20, {}));
        row("one side leans in", hopper(-8, 20, 90, 300, 200, 100, 18, {}));
        row("obtuse, unequal", hopper(5, 20, 135, 400, 250, 80, 18, {}));
    }
}

void TestHopper::construction()
{
    QFETCH(HopperInput, in);
    const HopperResult r = mokusan::CalcHopper(in);
    const Corner atLong = boardCorner(in, true);
    const Corner atShort = boardCorner(in, false);
    compareBoard(u"long"_s, r.longBoard, measure(atLong, cutOf(in.joint, true), in.length), in.leanLong);
    compareBoard(u"short"_s, r.shortBoard, measure(atShort, cutOf(in.joint, false), in.width), in.leanShort);
    compareNumber(u"dihedral"_s, r.dihedral, angle(atLong.intoA, atLong.intoB));

    // The mitre plane holds the outside corner too, so the outside faces meet on it.
    const V outsideCorner = meet(section(atLong.a).outsideBottom, atLong.a.edge, atLong.b.outside);
    QVERIFY(std::abs(dot(endPlane(atLong, Cut::Mitre).normal, outsideCorner)) < 1e-9);

    // The published formulas: cos D = cos θ cos a cos b - sin a sin b and
    // M_A = arctan((cos a tan b + sin a cos θ) / sin θ).
    const double a = in.leanLong * degree;
    const double b = in.leanShort * degree;
    const double t = in.corner * degree;
    compareNumber(u"dihedral formula"_s, r.dihedral,
                  std::acos(std::cos(t) * std::cos(a) * std::cos(b) - std::sin(a) * std::sin(b)) / degree);
    compareNumber(u"M_A formula"_s, r.longBoard.flatMitre,
                  std::atan((std::cos(a) * std::tan(b) + std::sin(a) * std::cos(t)) / std::sin(t)) / degree);
    compareNumber(u"M_B formula"_s, r.shortBoard.flatMitre,
                  std::atan((std::cos(b) * std::tan(a) + std::sin(b) * std::cos(t)) / std::sin(t)) / degree);
}

// Values checked against saw charts.
void TestHopper::chartValues_data()
{
    QTest::addColumn<HopperInput>("in");
    QTest::addColumn<QStringList>("expected"); // long mitre, short mitre, long blade, short blade
    QTest::newRow("10 and 25, mitred") << hopper(10, 25, 90, 300, 200, 150, 18, HopperJoint::Mitre)
                                      << QStringList{u"24.67"_s, u"9.08"_s, u"42.90"_s, u"42.90"_s};
    QTest::newRow("10 and 25, butted") << hopper(10, 25, 90, 300, 200, 150, 18, HopperJoint::ButtLong)
                                      << QStringList{u"24.67"_s, u"9.08"_s, u"4.21"_s, u"4.21"_s};
    QTest::newRow("10 and 25, short through") << hopper(10, 25, 90, 300, 200, 150, 18, HopperJoint::ButtShort)
                                             << QStringList{u"24.67"_s, u"9.08"_s, u"4.21"_s, u"4.21"_s};
    QTest::newRow("hexagon at 15") << hopper(15, 15, 120, 250, 250, 120, 15, HopperJoint::Mitre)
                                  << QStringList{u"8.50"_s, u"8.50"_s, u"28.88"_s, u"28.88"_s};
    QTest::newRow("twelve sides at 12") << hopper(12, 12, 150, 100, 100, 80, 12, HopperJoint::Mitre)
                                       << QStringList{u"3.19"_s, u"3.19"_s, u"14.66"_s, u"14.66"_s};
}

void TestHopper::chartValues()
{
    QFETCH(HopperInput, in);
    QFETCH(QStringList, expected);
    const HopperResult r = mokusan::CalcHopper(in);
    QCOMPARE((QStringList{text(r.longBoard.flatMitre), text(r.shortBoard.flatMitre), text(r.longBoard.flatBlade),
                          text(r.shortBoard.flatBlade)}),
             expected);
    if (QByteArray(QTest::currentDataTag()) == "twelve sides at 12") {
        // The chart prints five decimals.
        QCOMPARE(QString::number(r.longBoard.flatMitre, 'f', 5), u"3.18864"_s);
        QCOMPARE(QString::number(r.longBoard.flatBlade, 'f', 5), u"14.66478"_s);
    }
}

// A regular box is a hopper with equal leans and the polygon's corner: the
// flat settings and the dihedral equal the box's, and on edge the box tab's
// two angles.
void TestHopper::regularBoxAsBoxTab_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<int>("faces");
    QTest::newRow("10 degrees, four faces") << 10.0 << 4;
    QTest::newRow("45 degrees, four faces") << 45.0 << 4;
    QTest::newRow("15 degrees, hexagon") << 15.0 << 6;
    QTest::newRow("10 degrees, hexagon") << 10.0 << 6;
    QTest::newRow("22.5 degrees, eight faces") << 22.5 << 8;
    QTest::newRow("upright square") << 0.0 << 4;
}

void TestHopper::regularBoxAsBoxTab()
{
    QFETCH(double, tilt);
    QFETCH(int, faces);
    const double corner = 180.0 - 360.0 / faces;
    const HopperResult r = mokusan::CalcHopper(hopper(tilt, tilt, corner, 200, 200, 100, 18, HopperJoint::Mitre));
    const mokusan::BoxFlatSettings flat = mokusan::BoxFlat(tilt, faces);
    compareNumber(u"flat mitre"_s, r.longBoard.flatMitre, flat.mitre);
    compareNumber(u"flat blade"_s, r.longBoard.flatBlade, flat.blade);
    compareNumber(u"dihedral"_s, r.dihedral, flat.dihedral);
    const CalcRun box = runCalculator("box", {QString::number(tilt), QString::number(faces)});
    QCOMPARE(box.fault, QString());
    QCOMPARE((QStringList{text(r.longBoard.edgeWidth), text(r.longBoard.edgeThickness)}), box.results);
    QCOMPARE((QStringList{text(r.shortBoard.edgeWidth), text(r.shortBoard.edgeThickness)}), box.results);
}

// In a rectangle each board's lengths follow from the other board's lean by hand:
// its top inside corner lies height x tan(lean) further out, and its outside
// face thickness / cos(lean) out from the inside one.
void TestHopper::rectangleLengths_data()
{
    QTest::addColumn<HopperInput>("in");
    QTest::newRow("mitre") << hopper(10, 25, 90, 300, 200, 150, 18, HopperJoint::Mitre);
    QTest::newRow("long through") << hopper(10, 25, 90, 300, 200, 150, 18, HopperJoint::ButtLong);
    QTest::newRow("short through") << hopper(10, 25, 90, 300, 200, 150, 18, HopperJoint::ButtShort);
    QTest::newRow("upright, long through") << hopper(0, 0, 90, 400, 250, 100, 20, HopperJoint::ButtLong);
}

void TestHopper::rectangleLengths()
{
    QFETCH(HopperInput, in);
    const HopperResult r = mokusan::CalcHopper(in);
    auto check = [&](const char* which, const HopperBoard& got, double inside, double otherLean, bool through,
                     bool mitre) {
        const double spread = 2 * in.height * std::tan(otherLean * degree);
        const double outside = 2 * in.thickness / std::cos(otherLean * degree);
        // Mitred, inside and outside run corner to corner; a through board
        // reaches the other's outside face, a butting one its inside face.
        const double bottomIn = inside + (through ? outside : 0.0);
        const double bottomOut = inside + (mitre || through ? outside : 0.0);
        const QString w = QString::fromLatin1(which);
        compareNumber(w + u" inside bottom"_s, got.insideBottom, bottomIn);
        compareNumber(w + u" inside top"_s, got.insideTop, bottomIn + spread);
        compareNumber(w + u" outside bottom"_s, got.outsideBottom, bottomOut);
        compareNumber(w + u" outside top"_s, got.outsideTop, bottomOut + spread);
        compareNumber(w + u" width"_s, got.width, in.height / std::cos((which[0] == 'l' ? in.leanLong : in.leanShort) * degree));
    };
    const bool mitre = in.joint == HopperJoint::Mitre;
    check("long", r.longBoard, in.length, in.leanShort, in.joint == HopperJoint::ButtLong, mitre);
    check("short", r.shortBoard, in.width, in.leanLong, in.joint == HopperJoint::ButtShort, mitre);
}

void TestHopper::refusals_data()
{
    QTest::addColumn<HopperInput>("in");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");
    const QString lean = u"は -90 度より大きく 90 度より小さい値にしてください"_s;
    const QString positive = u"は 0 より大きい値にしてください"_s;
    const QString corner = u"「平面で見た角の角度」は 0 度より大きく 180 度より小さい値にしてください"_s;
    using F = mokusan::HopperField;
    const HopperJoint m = HopperJoint::Mitre;
    auto row = [](const char* tag, HopperInput in, F field, const QString& message) {
        QTest::newRow(tag) << in << static_cast<int>(field) << message;
    };
    row("long lean of 90", hopper(90, 10, 90, 300, 200, 150, 18, m), F::LeanLong, u"「長い側板の傾斜角度」"_s + lean);
    row("short lean of -95", hopper(10, -95, 90, 300, 200, 150, 18, m), F::LeanShort, u"「短い側板の傾斜角度」"_s + lean);
    row("lean not a number", hopper(std::nan(""), 10, 90, 300, 200, 150, 18, m), F::LeanLong, u"「長い側板の傾斜角度」"_s + lean);
    row("corner of 0", hopper(10, 10, 0, 300, 200, 150, 18, m), F::Corner, corner);
    row("corner of 180", hopper(10, 10, 180, 300, 200, 150, 18, m), F::Corner, corner);
    row("negative corner", hopper(10, 10, -90, 300, 200, 150, 18, m), F::Corner, corner);
    row("zero length", hopper(10, 10, 90, 0, 200, 150, 18, m), F::Length, u"「箱の長さ」"_s + positive);
    row("negative width", hopper(10, 10, 90, 300, -200, 150, 18, m), F::Width, u"「箱の幅」"_s + positive);
    row("zero height", hopper(10, 10, 90, 300, 200, 0, 18, m), F::Height, u"「高さ」"_s + positive);
    row("zero thickness", hopper(10, 10, 90, 300, 200, 150, 0, m), F::Thickness, u"「板厚」"_s + positive);
    // At an obtuse corner a board's top edge shortens as the other board leans
    // out: a short board butting between long ones runs out of length.
    row("butting board running out at an obtuse corner", hopper(5, 30, 135, 400, 150, 120, 24, HopperJoint::ButtLong),
        F::Height, u"「高さ」では板の長さがなくなります。高さか傾斜を小さくしてください"_s);
    // Leaning in by 30 over 300 closes a 200 wide bottom to nothing at the top.
    row("boards meeting below the top", hopper(-30, -30, 90, 300, 200, 300, 18, m), F::Height,
        u"「高さ」では板の長さがなくなります。高さか傾斜を小さくしてください"_s);
    // Boards all but in line: an end cut would run along the board. Found by
    // the fuzzer at a corner of 3e-318 degrees, which gave NaN and infinities.
    const QString flat = u"「平面で見た角の角度」では板の向きが定まりません。角の角度を変えてください"_s;
    row("a corner all but closed, mitred", hopper(10, 10, 3e-318, 400, 250, 200, 18, m), F::Corner, flat);
    row("a corner all but closed, butted", hopper(-15, 15, 1e-10, 400, 250, 200, 18, HopperJoint::ButtLong), F::Corner, flat);
    // Every size a double holds, but edges longer than any double.
    row("edges beyond the double range", hopper(60, 60, 90, 1.7e308, 1e308, 1e308, 18, m), F::Length,
        u"「箱の長さ」が大きすぎて計算できません"_s);
}

void TestHopper::refusals()
{
    QFETCH(HopperInput, in);
    QFETCH(int, field);
    QFETCH(QString, message);
    try {
        (void)mokusan::CalcHopper(in);
        QFAIL("no refusal");
    } catch (const mokusan::EInputRefusal& e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
        QCOMPARE(e.field(), field);
    }
}

void TestHopper::jointNames()
{
    for (HopperJoint j : {HopperJoint::Mitre, HopperJoint::ButtLong, HopperJoint::ButtShort})
        QCOMPARE(mokusan::ParseHopperJoint(mokusan::HopperJointName(j)), j);
    QCOMPARE(mokusan::ParseHopperJoint("butt-short"), HopperJoint::ButtShort);
    QVERIFY(!mokusan::HopperJointFromName("butt"));
    QVERIFY(!mokusan::HopperJointFromName("Mitre"));
    try {
        (void)mokusan::ParseHopperJoint("dovetail");
        QFAIL("no refusal");
    } catch (const mokusan::EInputRefusal& e) {
        QCOMPARE(QString::fromUtf8(e.what()), u"「接ぎ方」は mitre、butt-long、butt-short のどれかにしてください"_s);
        QCOMPARE(e.field(), static_cast<int>(mokusan::HopperField::Joint));
    }
}

void TestHopper::details()
{
    const HopperResult r = mokusan::CalcHopper(hopper(10, 25, 90, 300, 200, 150, 18, HopperJoint::ButtLong));
    const std::vector<mokusan::Detail> list = mokusan::HopperDetails(r);
    std::set<std::string> keys;
    for (const mokusan::Detail& d : list) {
        QVERIFY2(keys.insert(d.key).second, d.key.c_str());
        QVERIFY2(!d.meaning.empty(), d.key.c_str());
        static const std::set<std::string> lengths = {"width", "stock.width", "inside.bottom", "inside.top", "outside.bottom", "outside.top"};
        const bool length = lengths.count(d.key.substr(d.key.find('.') + 1)) > 0 || d.key.starts_with("box.");
        QCOMPARE(d.unit, length ? mokusan::Unit::Millimetre : mokusan::Unit::Degree);
    }
    auto value = [&list](const char* key) {
        const auto it = std::find_if(list.begin(), list.end(), [key](const mokusan::Detail& d) { return d.key == key; });
        return it == list.end() ? std::nan("") : it->value;
    };
    QCOMPARE(value("long.flat.mitre"), r.longBoard.flatMitre);
    QCOMPARE(value("long.flat.blade"), r.longBoard.flatBlade);
    QCOMPARE(value("short.flat.mitre"), r.shortBoard.flatMitre);
    QCOMPARE(value("short.flat.blade"), r.shortBoard.flatBlade);
    QCOMPARE(value("long.width"), r.longBoard.width);
    QCOMPARE(value("short.stock.width"), r.shortBoard.stockWidth);
    QCOMPARE(value("long.edge.width"), r.longBoard.edgeWidth);
    QCOMPARE(value("short.outside.top"), r.shortBoard.outsideTop);
    QCOMPARE(value("dihedral"), r.dihedral);
}

namespace {

// Where three planes meet.
V meetPlanes(const Plane& p, const Plane& q, const Plane& r)
{
    const V qr = cross(q.normal, r.normal);
    const V rp = cross(r.normal, p.normal);
    const V pq = cross(p.normal, q.normal);
    return (qr * p.offset + rp * q.offset + pq * r.offset) * (1.0 / dot(p.normal, qr));
}

// A side of the plan at a level, between the chosen faces: from the corner
// where this board's face, the other board's and the level plane meet, to its
// mirror about the middle of the board's inside bottom edge.
double sideAt(const Corner& c, double insideBottom, bool outside, double level)
{
    const Plane mine = outside ? c.a.outside : c.a.inside;
    const Plane other = outside ? c.b.outside : c.b.inside;
    const V at = meetPlanes(mine, other, {{0, 0, 1}, level});
    return insideBottom - 2 * dot(at, c.a.edge);
}

} // namespace

void TestHopper::referencesInSpace_data()
{
    QTest::addColumn<HopperInput>("in");
    using R = mokusan::HopperReference;
    const R all[] = {R::InsideBottom, R::InsideTop, R::OutsideBottom, R::OutsideTop};
    const char* names[] = {"inside-bottom", "inside-top", "outside-bottom", "outside-top"};
    for (int k = 0; k < 4; ++k) {
        auto row = [&](const char* tag, HopperInput in) {
            in.reference = all[k];
            QTest::addRow("%s, %s", tag, names[k]) << in;
        };
        row("the planter", hopper(10, 20, 90, 500, 300, 300, 18, HopperJoint::ButtLong));
        row("mitred, leaning in", hopper(-8, 20, 90, 400, 300, 100, 18, HopperJoint::Mitre));
        row("hexagon", hopper(15, 15, 120, 250, 250, 120, 15, HopperJoint::Mitre));
        row("obtuse, unequal", hopper(5, 20, 135, 400, 250, 80, 18, HopperJoint::ButtShort));
        row("acute", hopper(10, 25, 60, 500, 400, 80, 18, HopperJoint::Mitre));
    }
}

// The size given at a reference is the box's there, the other references
// follow from it, and the boards are those of the inside bottom size, all
// measured on the box built in space.
void TestHopper::referencesInSpace()
{
    QFETCH(HopperInput, in);
    const HopperResult r = mokusan::CalcHopper(in);
    const mokusan::HopperBoxSize bottom = r.box[0];
    const Corner atLong = boardCorner(in, true);
    const Corner atShort = boardCorner(in, false);
    for (std::size_t k = 0; k < 4; ++k) {
        const bool outside = k >= 2;
        const double level = k % 2 == 1 ? in.height : 0.0;
        compareNumber(u"length at %1"_s.arg(k), r.box[k].length, sideAt(atLong, bottom.length, outside, level));
        compareNumber(u"width at %1"_s.arg(k), r.box[k].width, sideAt(atShort, bottom.width, outside, level));
    }
    const auto given = static_cast<std::size_t>(in.reference);
    compareNumber(u"length as given"_s, r.box[given].length, in.length);
    compareNumber(u"width as given"_s, r.box[given].width, in.width);
    HopperInput fromBottom = in;
    fromBottom.reference = mokusan::HopperReference::InsideBottom;
    fromBottom.length = bottom.length;
    fromBottom.width = bottom.width;
    const HopperResult same = mokusan::CalcHopper(fromBottom);
    compareBoard(u"long"_s, r.longBoard, measure(atLong, cutOf(in.joint, true), bottom.length), in.leanLong);
    compareNumber(u"short outside top"_s, r.shortBoard.outsideTop, same.shortBoard.outsideTop);
}

// A size given outside or at the top that leaves no bottom is refused naming
// the field; a length shorter than the width is only flagged.
void TestHopper::referenceRefusals()
{
    HopperInput in = hopper(10, 20, 90, 500, 100, 300, 18, HopperJoint::Mitre);
    in.reference = mokusan::HopperReference::OutsideTop;
    try {
        (void)mokusan::CalcHopper(in);
        QFAIL("no refusal");
    } catch (const mokusan::EInputRefusal& e) {
        QCOMPARE(e.field(), static_cast<int>(mokusan::HopperField::Width));
        QVERIFY2(QString::fromUtf8(e.what()).startsWith(u"「箱の幅」では底の内のりがなくなります"_s), e.what());
    }
    in.reference = mokusan::HopperReference::InsideBottom;
    QVERIFY(!mokusan::CalcHopper(in).lengthShorter);
    std::swap(in.length, in.width);
    QVERIFY(mokusan::CalcHopper(in).lengthShorter);
    for (mokusan::HopperReference ref : {mokusan::HopperReference::InsideBottom, mokusan::HopperReference::InsideTop,
                                         mokusan::HopperReference::OutsideBottom, mokusan::HopperReference::OutsideTop})
        QCOMPARE(mokusan::HopperReferenceFromName(mokusan::HopperReferenceName(ref)), ref);
    QVERIFY(!mokusan::HopperReferenceFromName("outside"));
}

void TestHopper::bottomBoard_data()
{
    QTest::addColumn<HopperInput>("in");
    QTest::newRow("the planter") << hopper(10, 20, 90, 500, 300, 300, 18, HopperJoint::ButtLong);
    QTest::newRow("leaning in") << hopper(-8, 20, 90, 400, 300, 100, 18, HopperJoint::Mitre);
    QTest::newRow("hexagon") << hopper(15, 15, 120, 250, 250, 120, 15, HopperJoint::Mitre);
    QTest::newRow("upright") << hopper(0, 0, 90, 300, 200, 100, 20, HopperJoint::ButtShort);
}

// The bottom board fills the box between the walls' inside faces from the
// floor up one thickness: its faces are the plan's sides there, its edges
// lie in the walls' inside planes. Without one asked for, nothing of it is given.
void TestHopper::bottomBoard()
{
    QFETCH(HopperInput, in);
    in.reference = mokusan::HopperReference::OutsideTop;
    QVERIFY(!mokusan::CalcHopper(in).bottom);
    in.bottom = true;
    const HopperResult r = mokusan::CalcHopper(in);
    QVERIFY(r.bottom);
    const Corner atLong = boardCorner(in, true);
    const Corner atShort = boardCorner(in, false);
    const mokusan::HopperBoxSize inside = r.box[0];
    compareNumber(u"lower length"_s, r.bottom->lower.length, sideAt(atLong, inside.length, false, 0));
    compareNumber(u"lower width"_s, r.bottom->lower.width, sideAt(atShort, inside.width, false, 0));
    compareNumber(u"upper length"_s, r.bottom->upper.length, sideAt(atLong, inside.length, false, in.thickness));
    compareNumber(u"upper width"_s, r.bottom->upper.width, sideAt(atShort, inside.width, false, in.thickness));
    // The edge against a wall is that wall's inside plane: its angle from the
    // board's square (vertical) is the angle between the plane and the vertical.
    compareNumber(u"long edge bevel"_s, r.bottom->longBevel, 90.0 - angle(atLong.a.inside.normal, {0, 0, 1}));
    compareNumber(u"short edge bevel"_s, r.bottom->shortBevel, 90.0 - angle(atShort.a.inside.normal, {0, 0, 1}));
    std::set<std::string> keys;
    for (const mokusan::Detail& d : mokusan::HopperDetails(r))
        keys.insert(d.key);
    for (const char* key : {"bottom.lower.length", "bottom.lower.width", "bottom.upper.length", "bottom.upper.width",
                            "bottom.long.bevel", "bottom.short.bevel"})
        QVERIFY2(keys.count(key) == 1, key);

    // A bottom board thicker than the walls are high is refused naming the thickness.
    in.reference = mokusan::HopperReference::InsideBottom;
    in.thickness = in.height;
    try {
        (void)mokusan::CalcHopper(in);
        QFAIL("no refusal");
    } catch (const mokusan::EInputRefusal& e) {
        QCOMPARE(e.field(), static_cast<int>(mokusan::HopperField::Thickness));
    }
}

namespace {

struct Rectangle {
    double length; // the longer side
    double width;
    double across; // the direction of the length, degrees
};

// The smallest rectangle round the points, its direction searched in steps
// of a two-thousandth of a degree.
Rectangle smallestRectangle(const std::vector<V>& points)
{
    Rectangle best{INFINITY, INFINITY, 0};
    for (int step = 0; step < 360000; ++step) {
        const double a = step * 0.0005;
        const V u{std::cos(a * degree), std::sin(a * degree), 0};
        const V v{-u.y, u.x, 0};
        double lowU = INFINITY, highU = -INFINITY, lowV = INFINITY, highV = -INFINITY;
        for (const V& p : points) {
            lowU = std::min(lowU, dot(p, u));
            highU = std::max(highU, dot(p, u));
            lowV = std::min(lowV, dot(p, v));
            highV = std::max(highV, dot(p, v));
        }
        const double along = highU - lowU;
        const double across = highV - lowV;
        if (along * across < best.length * best.width)
            best = along >= across ? Rectangle{along, across, a} : Rectangle{across, along, a + 90};
    }
    return best;
}

double reach(const std::vector<V>& points, double direction)
{
    const V u{std::cos(direction * degree), std::sin(direction * degree), 0};
    double low = INFINITY;
    double high = -INFINITY;
    for (const V& p : points) {
        low = std::min(low, dot(p, u));
        high = std::max(high, dot(p, u));
    }
    return high - low;
}

} // namespace

void TestHopper::bottomBlank_data()
{
    QTest::addColumn<HopperInput>("in");
    QTest::addColumn<int>("sides"); // 0: the boards close no ring
    QTest::newRow("60, a triangle") << hopper(10, 20, 60, 300, 300, 120, 18, HopperJoint::Mitre) << 3;
    QTest::newRow("60, unequal sides close none") << hopper(10, 20, 60, 400, 300, 120, 18, HopperJoint::Mitre) << 0;
    QTest::newRow("75 closes none") << hopper(10, 20, 75, 400, 300, 120, 18, HopperJoint::Mitre) << 0;
    QTest::newRow("90, a rectangle") << hopper(10, 20, 90, 500, 300, 300, 18, HopperJoint::ButtLong) << 4;
    QTest::newRow("90, one pair leaning in") << hopper(15, -10, 90, 500, 300, 200, 18, HopperJoint::Mitre) << 4;
    QTest::newRow("120, a hexagon") << hopper(15, 15, 120, 250, 250, 120, 15, HopperJoint::Mitre) << 6;
    QTest::newRow("120, unequal, one pair leaning in")
        << hopper(10, -5, 120, 400, 250, 120, 18, HopperJoint::ButtShort) << 6;
    QTest::newRow("135, an octagon") << hopper(5, 20, 135, 400, 250, 80, 18, HopperJoint::Mitre) << 8;
}

// The bottom board between the walls of the box built in space, its faces
// where their inside planes meet the floor and one thickness up: its blank is
// the smallest rectangle round both faces seen from above, and what the
// bevels take along each side is how much further the larger face reaches.
// A ring of six has three boards of each kind, of three two and one; boards
// that close no ring have no bottom to cut.
void TestHopper::bottomBlank()
{
    QFETCH(HopperInput, in);
    QFETCH(int, sides);
    in.bottom = true;
    const mokusan::Calculator& job = *mokusan::FindCalculator("hopper");
    const std::vector<double> fields{in.leanLong, in.leanShort, in.corner, in.length, in.width, in.height, in.thickness,
                                     double(in.joint), double(in.reference), 1.0};
    const std::vector<mokusan::CutPart> parts =
        mokusan::HopperCutList(fields, std::vector<double>(std::size_t(job.outputCount)));
    QCOMPARE_GE(parts.size(), std::size_t(2));
    QCOMPARE(parts[0].count, sides ? (sides + 1) / 2 : 2);
    QCOMPARE(parts[1].count, sides ? sides / 2 : 2);
    if (!sides) {
        QCOMPARE(parts.size(), std::size_t(2));
        return;
    }
    QCOMPARE(parts.size(), std::size_t(3));
    const mokusan::CutPart& bottom = parts[2];
    QVERIFY(bottom.part.starts_with(u"底板"));
    QCOMPARE(bottom.count, 1);
    QCOMPARE(bottom.thickness, in.thickness);

    // The walls in plan: long and short in turn, each turning by the corner's supplement.
    std::vector<V> starts{{0, 0, 0}};
    std::vector<V> alongs;
    for (int i = 0; i < sides; ++i) {
        const double heading = i * (180 - in.corner);
        alongs.push_back({std::cos(heading * degree), std::sin(heading * degree), 0});
        starts.push_back(starts.back() + alongs.back() * (i % 2 == 0 ? in.length : in.width));
    }
    QVERIFY2(length(starts.back()) < 1e-9, "the walls do not close");
    V middle{0, 0, 0};
    for (int i = 0; i < sides; ++i)
        middle = middle + starts[std::size_t(i)] * (1.0 / sides);
    std::vector<Plane> walls;
    for (int i = 0; i < sides; ++i) {
        const V at = starts[std::size_t(i)];
        const Face f = face(alongs[std::size_t(i)], i % 2 == 0 ? in.leanLong : in.leanShort, in.height, in.thickness,
                            middle - at);
        walls.push_back({f.inside.normal, f.inside.offset + dot(f.inside.normal, at)});
    }
    std::vector<V> lower;
    std::vector<V> upper;
    for (int i = 0; i < sides; ++i) {
        const Plane& before = walls[std::size_t((i + sides - 1) % sides)];
        const Plane& wall = walls[std::size_t(i)];
        lower.push_back(meetPlanes(before, wall, {{0, 0, 1}, 0.0}));
        upper.push_back(meetPlanes(before, wall, {{0, 0, 1}, in.thickness}));
    }
    std::vector<V> both = lower;
    both.insert(both.end(), upper.begin(), upper.end());
    const Rectangle blank = smallestRectangle(both);
    const double sampled = 0.01; // the search's step, on a side of some hundreds of mm
    // No larger than any rectangle the search tried.
    QVERIFY2(bottom.length * bottom.width <= blank.length * blank.width * (1 + 1e-12),
             qPrintable(u"area %1, construction %2"_s.arg(bottom.length * bottom.width).arg(blank.length * blank.width)));
    QVERIFY2(std::abs(bottom.length - blank.length) < sampled && std::abs(bottom.width - blank.width) < sampled,
             qPrintable(u"blank %1 x %2, construction %3 x %4"_s.arg(bottom.length).arg(bottom.width)
                            .arg(blank.length).arg(blank.width)));
    QCOMPARE(bottom.allowances.size(), std::size_t(2));
    const double lengthBevels = blank.length - std::min(reach(lower, blank.across), reach(upper, blank.across));
    const double widthBevels = blank.width - std::min(reach(lower, blank.across + 90), reach(upper, blank.across + 90));
    QVERIFY2(std::abs(bottom.allowances[0].mm - lengthBevels) < sampled, qPrintable(QString::number(lengthBevels)));
    QVERIFY2(std::abs(bottom.allowances[1].mm - widthBevels) < sampled, qPrintable(QString::number(widthBevels)));
}

QTEST_APPLESS_MAIN(TestHopper)
#include "tst_hopper.moc"
