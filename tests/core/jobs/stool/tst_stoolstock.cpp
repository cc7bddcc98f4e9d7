#include "calculate.h"
#include "errors.h"
#include "mathlib.h"
#include "numtext.h"
#include "solid.h"
#include "table.h"
#include "stoolbuild.h"
#include "stooljob.h"
#include "stoolstock.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;
using namespace solid;
using namespace stoolbuild;
using mokusan::LegSection;
using mokusan::StoolInput;
using mokusan::StoolStock;
using mokusan::StoolStockResult;

Q_DECLARE_METATYPE(StoolInput)
Q_DECLARE_METATYPE(StoolStock)

namespace {

// A leg as a solid of the construction's own: inside the round one, points
// within half its size of the axis; inside the square one, points between
// each pair of face planes (one pair holding the left-right line, the other
// the front-back line).
struct Solid {
    Leg leg;
    double half;
    bool square;
    V normalA; // of the faces holding the left-right line
    V normalB; // of the faces holding the front-back line

    Solid(const Leg& l, double size, bool isSquare)
        : leg(l)
        , half(size / 2)
        , square(isSquare)
        , normalA(through(l.mortise, l.mortise + V{1, 0, 0}, l.mortise + l.down).normal)
        , normalB(through(l.mortise, l.mortise + V{0, 1, 0}, l.mortise + l.down).normal)
    {
    }

    [[nodiscard]] bool inside(const V& p) const
    {
        const V off = p - leg.mortise;
        if (square)
            return std::abs(dot(off, normalA)) <= half && std::abs(dot(off, normalB)) <= half;
        return length(across(off, leg.down)) <= half;
    }

    // Lines along the surface, each through a point of the section at the mortise.
    [[nodiscard]] std::vector<V> surfacePoints() const
    {
        std::vector<V> points;
        if (square) {
            // The corners: where the face planes meet the section square to the axis.
            for (const double a : {-half, half})
                for (const double b : {-half, half})
                    points.push_back(leg.mortise + cornerAt(a, b));
            return points;
        }
        const V e1 = unit(across({1, 0, 0}, leg.down));
        const V e2 = cross(leg.down, e1);
        constexpr int steps = 20000;
        for (int i = 0; i < steps; ++i) {
            const double t = 2 * std::numbers::pi * i / steps;
            points.push_back(leg.mortise + e1 * (half * std::cos(t)) + e2 * (half * std::sin(t)));
        }
        return points;
    }

    // The point of the section with offsets a and b from the axis along the
    // face normals (Cramer's rule on the three planes).
    [[nodiscard]] V cornerAt(double a, double b) const
    {
        const V& n1 = normalA;
        const V& n2 = normalB;
        const V& n3 = leg.down;
        const double det = dot(n1, cross(n2, n3));
        return (cross(n2, n3) * a + cross(n3, n1) * b + cross(n1, n2) * 0.0) * (1.0 / det);
    }
};

// Where the segment from `inside` (within the solid) toward `outside` leaves it.
V exitPoint(const Solid& solid, V in, V out)
{
    for (int i = 0; i < 200; ++i) {
        const V mid = (in + out) * 0.5;
        (solid.inside(mid) ? in : out) = mid;
    }
    return in;
}

// How far beyond the axis's own meeting with the plane the solid's surface
// reaches along `way` (a unit direction along the axis).
double beyond(const Solid& solid, const Plane& plane, const V& way)
{
    const V axisHit = meet(solid.leg.mortise, solid.leg.down, plane);
    double most = 0.0;
    for (const V& p : solid.surfacePoints())
        most = std::max(most, dot(meet(p, solid.leg.down, plane) - axisHit, way));
    return most;
}

struct Expected {
    double sideShoulder, frontShoulder, backShoulder;
    double frontBlank, backBlank;
    double frontKuse, backKuse;
};

// The seat's top: the plane through the mortises on its underside, raised by its thickness.
Plane seatTop(const Built& b, double thickness)
{
    const Plane underside = through(b.frontRight.mortise, b.frontLeft.mortise, b.backRight.mortise);
    return shifted(underside, dot(underside.normal, b.seatUp) * thickness);
}

// The stool the results are of, on the seat's underside.
StoolInput onUnderside(const StoolInput& given, const StoolStock& stock)
{
    StoolInput in = given;
    if (stock.through) {
        // The height is at the seat's top: built once, the front leg's axis
        // is followed up through the seat to find how far the top lies above
        // the underside's mortise.
        const Built trial = build(in);
        const Plane topUp = seatTop(trial, stock.seatThickness);
        in.height -= meet(trial.frontRight.mortise, trial.frontRight.down, topUp).z - trial.frontRight.mortise.z;
    }
    return in;
}

Expected construct(const StoolInput& given, const StoolStock& stock)
{
    const StoolInput in = onUnderside(given, stock);
    const Built b = build(in);
    const bool square = stock.section == LegSection::Square;
    const Solid fr(b.frontRight, stock.legSize, square);
    const Solid fl(b.frontLeft, stock.legSize, square);
    const Solid br(b.backRight, stock.legSize, square);
    const Solid bl(b.backLeft, stock.legSize, square);
    const double h = in.stretcherHeight;
    auto shoulder = [](const Solid& one, const Solid& other, const V& from, const V& to) {
        return length(exitPoint(other, to, from) - exitPoint(one, from, to));
    };
    Expected e{};
    e.sideShoulder = shoulder(fr, br, joint(b.frontRight, h), joint(b.backRight, h));
    e.frontShoulder = shoulder(fr, fl, joint(b.frontRight, h), joint(b.frontLeft, h));
    e.backShoulder = shoulder(br, bl, joint(b.backRight, h), joint(b.backLeft, h));

    const Plane floor{{0, 0, 1}, 0.0};
    const Plane underside{b.seatUp, dot(b.seatUp, b.frontRight.mortise)};
    const double depth = stock.through ? stock.seatThickness : stock.seatThickness * 2.0 / 3.0;
    auto blank = [&](const Solid& leg) {
        const Plane end{underside.normal, underside.offset + depth};
        const V top = meet(leg.leg.mortise, leg.leg.down, end);
        double total = length(foot(leg.leg) - top) + beyond(leg, floor, leg.leg.down);
        if (stock.through)
            total += beyond(leg, end, leg.leg.down * -1.0);
        return total;
    };
    e.frontBlank = blank(fr);
    e.backBlank = blank(br);

    // The section's corner at the outside: 180 degrees less the angle between
    // the outward normals of the two faces that meet there.
    auto kuse = [](const Solid& leg, double outwardY) {
        const V outX = leg.normalB * (leg.normalB.x > 0 ? 1.0 : -1.0);
        const V outY = leg.normalA * (leg.normalA.y * outwardY > 0 ? 1.0 : -1.0);
        return (180.0 - angle(outX, outY)) - 90.0;
    };
    e.frontKuse = square ? kuse(fr, 1.0) : 0.0;
    e.backKuse = square ? kuse(br, -1.0) : 0.0;
    return e;
}

void near(const char* what, double value, double expected, double tolerance)
{
    QVERIFY2(std::abs(value - expected) <= tolerance,
             qPrintable(u"%1: %2, construction %3"_s.arg(QString::fromLatin1(what))
                            .arg(value, 0, 'g', 15)
                            .arg(expected, 0, 'g', 15)));
}

StoolStock stock(LegSection section, double leg, double stretcher, double tenon, double seat, bool through)
{
    return {section, leg, stretcher, tenon, seat, through};
}

} // namespace

class TestStoolStock : public QObject {
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void defaultsLeaveTheFrame();
    void carpentersKuse();
    void kuseSheets_data();
    void kuseSheets();
    void refusals_data();
    void refusals();
    void resultPicture_data();
    void resultPicture();
};

void TestStoolStock::construction_data()
{
    QTest::addColumn<StoolInput>("in");
    QTest::addColumn<StoolStock>("stock");
    const StoolInput fourSun{21.8014, 21.8014, 21.8014, 0, 450, 300, 300, 150};
    const StoolInput unequal{10, 4, 15, 6, 450, 320, 260, 160};
    const StoolInput frontDown{30, 20, 20, -10, 400, 300, 250, 100};
    const StoolInput inward{-3, 10, 10, 2, 450, 400, 300, 150};
    QTest::newRow("4寸, round, blind") << fourSun << stock(LegSection::Round, 30, 20, 20, 30, false);
    QTest::newRow("4寸, square, through") << fourSun << stock(LegSection::Square, 50, 24, 25, 35, true);
    QTest::newRow("unequal rakes, square, blind") << unequal << stock(LegSection::Square, 40, 20, 18, 28, false);
    QTest::newRow("unequal rakes, square, through") << unequal << stock(LegSection::Square, 40, 20, 18, 28, true);
    QTest::newRow("unequal rakes, round, through") << unequal << stock(LegSection::Round, 36, 22, 30, 40, true);
    QTest::newRow("seat front down, square, through") << frontDown << stock(LegSection::Square, 45, 25, 20, 30, true);
    QTest::newRow("splayed inward, square") << inward << stock(LegSection::Square, 35, 18, 15, 25, false);
}

void TestStoolStock::construction()
{
    QFETCH(StoolInput, in);
    QFETCH(StoolStock, stock);
    const StoolStockResult r = mokusan::CalcStoolStock(in, stock);
    const Expected e = construct(in, stock);
    // The bisection and the sampled circle are good to well within this.
    const double mm = 1e-6;
    near("side shoulder", r.side.shoulder, e.sideShoulder, mm);
    near("front shoulder", r.front.shoulder, e.frontShoulder, mm);
    near("back shoulder", r.back.shoulder, e.backShoulder, mm);
    near("side blank", r.side.blank, e.sideShoulder + 2 * stock.tenon, mm);
    near("front blank", r.front.blank, e.frontShoulder + 2 * stock.tenon, mm);
    near("back blank", r.back.blank, e.backShoulder + 2 * stock.tenon, mm);
    const double sampled = stock.section == LegSection::Round ? 1e-4 : mm;
    near("front leg blank", r.frontLegs.blank, e.frontBlank, sampled);
    near("back leg blank", r.backLegs.blank, e.backBlank, sampled);
    near("front kuse", r.frontLegs.kuseAngle, e.frontKuse, 1e-9);
    near("back kuse", r.backLegs.kuseAngle, e.backKuse, 1e-9);
    near("front kuse width", r.frontLegs.kuseWidth, stock.legSize * std::tan(std::abs(e.frontKuse) * degree), 1e-9);
    near("back kuse width", r.backLegs.kuseWidth, stock.legSize * std::tan(std::abs(e.backKuse) * degree), 1e-9);
}

// Blind legs measure the height on the underside, as the stool did before it
// knew its stock: the frame does not move whatever the sizes.
void TestStoolStock::defaultsLeaveTheFrame()
{
    const StoolInput in{10, 8, 12, 3, 450, 300, 250, 150};
    const mokusan::StoolResult plain = mokusan::CalcStool(in);
    for (const StoolStock& s : {StoolStock{}, stock(LegSection::Square, 44, 30, 40, 50, false)}) {
        const StoolStockResult r = mokusan::CalcStoolStock(in, s);
        QCOMPARE(r.frame.frontLegs.length, plain.frontLegs.length);
        QCOMPARE(r.frame.side.length, plain.side.length);
        QCOMPARE(r.mortiseHeight, in.height);
    }
    // Through legs: the same frame as blind ones under a seat whose top is at that height.
    const StoolStockResult through = mokusan::CalcStoolStock(in, stock(LegSection::Round, 30, 20, 20, 30, true));
    QVERIFY(through.mortiseHeight < in.height - 25 && through.mortiseHeight > in.height - 35);
    StoolInput lowered = in;
    lowered.height = through.mortiseHeight;
    QCOMPARE(through.frame.side.length, mokusan::CalcStool(lowered).side.length);
}

// A 50 mm post at 4寸勾配 both ways: carpenters' tables give 6.9631 mm.
void TestStoolStock::carpentersKuse()
{
    const StoolStockResult r = mokusan::CalcStoolStock({21.8014, 21.8014, 21.8014, 0, 450, 300, 300, 150},
                                                       stock(LegSection::Square, 50, 20, 20, 30, false));
    QCOMPARE(std::round(r.frontLegs.kuseAngle * 100) / 100, 7.93);
    near("kuse width", r.frontLegs.kuseWidth, 6.9631, 5e-4);
    QCOMPARE(r.backLegs.kuseAngle, r.frontLegs.kuseAngle);
}

// Each pair's section to mark on the leg's end: the rhombus's outer corner
// (top right as drawn) at 90 degrees and the kuse, obtuse or acute as it says,
// the bottom edge shifted by the kuse width.
void TestStoolStock::kuseSheets_data()
{
    QTest::addColumn<QStringList>("frame");
    QTest::addColumn<QString>("corner"); // how the outer corner is named
    QTest::newRow("4寸 both ways") << QStringList{u"21.8014"_s, u"21.8014"_s, u"21.8014"_s, u"0"_s, u"450"_s, u"300"_s,
                                                 u"300"_s, u"150"_s}
                                  << u"鈍角"_s;
    QTest::newRow("unequal, tilted") << QStringList{u"10"_s, u"4"_s, u"15"_s, u"6"_s, u"450"_s, u"320"_s, u"260"_s,
                                                    u"160"_s}
                                     << u"鈍角"_s;
    // Splayed out but raked in: the outer corner is the acute one.
    QTest::newRow("raked in") << QStringList{u"12"_s, u"-6"_s, u"-6"_s, u"0"_s, u"450"_s, u"400"_s, u"400"_s, u"150"_s}
                              << u"鋭角"_s;
}

void TestStoolStock::kuseSheets()
{
    QFETCH(QStringList, frame);
    QFETCH(QString, corner);
    const mokusan::Calculator& job = *mokusan::FindCalculator("stool");
    std::vector<std::u16string> fields;
    for (const QString& text : frame + QStringList{u"square"_s, u"40"_s, u"20"_s, u"20"_s, u"30"_s, u"no"_s})
        fields.push_back(text.toStdU16String());
    mokusan::MathLib math;
    const mokusan::Outcome outcome = mokusan::Calculate(job, fields, u'.', math);
    QCOMPARE(outcome.status, mokusan::Status::Ok);
    const std::vector<mokusan::TemplateSheet> sheets =
        mokusan::TemplateSheets(job, fields, outcome.results, outcome.resultValues, u'.');

    StoolInput in{};
    const std::array<double*, 8> at{&in.splay, &in.rakeFront, &in.rakeBack, &in.seatTilt, &in.height,
                                    &in.spanLeftRight, &in.spanFrontBack, &in.stretcherHeight};
    for (std::size_t i = 0; i < at.size(); ++i)
        *at[i] = frame[qsizetype(i)].toDouble();
    const Expected e = construct(in, stock(LegSection::Square, 40, 20, 20, 30, false));
    for (const auto& [pair, kuse] : {std::pair{u"前脚(角)", e.frontKuse}, std::pair{u"後脚(角)", e.backKuse}}) {
        const std::u16string_view name = pair; // a lambda may not capture a structured binding before C++20's last fix
        const auto sheet = std::ranges::find_if(sheets, [&](const mokusan::TemplateSheet& s) {
            return s.heading.starts_with(name);
        });
        QVERIFY(sheet != sheets.end());
        const mokusan::Polyline* section = nullptr;
        bool named = false;
        bool widthShown = false;
        const std::u16string width = mokusan::FormatFloat(40 * std::tan(std::abs(kuse) * degree));
        for (const mokusan::Primitive& item : sheet->figure.items) {
            if (const auto* line = std::get_if<mokusan::Polyline>(&item); line && line->style.name == "section")
                section = line;
            if (const auto* label = std::get_if<mokusan::Label>(&item))
                named = named || (label->text.starts_with(u"外の角") && QString::fromStdU16String(label->text).contains(corner));
            if (const auto* dimension = std::get_if<mokusan::Dimension>(&item))
                widthShown = widthShown || dimension->text.find(width) != std::u16string::npos;
        }
        QVERIFY(section && section->points.size() == 4);
        QVERIFY(named);
        QVERIFY(widthShown);
        const mokusan::Point c = section->points[0];
        const mokusan::Point along = section->points[1];
        const mokusan::Point down = section->points[3];
        const V toTop{along.x - c.x, along.y - c.y, 0};
        const V toSide{down.x - c.x, down.y - c.y, 0};
        near("outer corner", angle(toTop, toSide), 90 + kuse, 1e-9);
        // Faces 40 apart both ways.
        near("thickness", c.y - down.y, 40, 1e-9);
        near("kuse width", down.x - c.x, 40 * std::tan(kuse * degree), 1e-9);
    }
}

void TestStoolStock::refusals_data()
{
    QTest::addColumn<StoolStock>("stock");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");
    using F = mokusan::StoolField;
    QTest::newRow("leg size 0") << stock(LegSection::Round, 0, 20, 20, 30, false) << int(F::LegSize)
                                << u"「脚の太さ(丸は直径、角は面の間)」は 0 より大きい値にしてください"_s;
    QTest::newRow("stretcher as thick as the leg") << stock(LegSection::Round, 30, 30, 20, 30, false)
                                                   << int(F::StretcherSize)
                                                   << u"「貫の太さ(直径)」は「脚の太さ」より小さい値にしてください"_s;
    QTest::newRow("stretcher NaN") << stock(LegSection::Round, 30, std::nan(""), 20, 30, false) << int(F::StretcherSize)
                                   << u"「貫の太さ(直径)」は 0 より大きい値にしてください"_s;
    QTest::newRow("tenon negative") << stock(LegSection::Round, 30, 20, -1, 30, false) << int(F::Tenon)
                                    << u"「貫のほぞの長さ」は 0 より大きい値にしてください"_s;
    QTest::newRow("seat 0") << stock(LegSection::Round, 30, 20, 20, 0, false) << int(F::SeatThickness)
                            << u"「座板の厚さ」は 0 より大きい値にしてください"_s;
    QTest::newRow("through seat thicker than the height") << stock(LegSection::Round, 30, 20, 20, 500, true)
                                                          << int(F::SeatThickness)
                                                          << u"「座板の厚さ」が「前のほぞ穴の床からの高さ」より厚くなります"_s;
    QTest::newRow("legs meeting across the stretchers") << stock(LegSection::Square, 400, 20, 20, 30, false)
                                                        << int(F::LegSize)
                                                        << u"「脚の太さ(丸は直径、角は面の間)」が太すぎて貫の胴付の間がなくなります"_s;
}

void TestStoolStock::refusals()
{
    QFETCH(StoolStock, stock);
    QFETCH(int, field);
    QFETCH(QString, message);
    try {
        (void)mokusan::CalcStoolStock({10, 8, 12, 3, 450, 300, 250, 150}, stock);
        QFAIL("not refused");
    } catch (const mokusan::EInputRefusal& refusal) {
        QCOMPARE(refusal.field(), field);
        QCOMPARE(QString::fromUtf8(refusal.what()), message);
    }
}

namespace {

const mokusan::Polyline* line(const mokusan::Figure& f, const std::string& name)
{
    for (const mokusan::Primitive& item : f.items) {
        if (const auto* l = std::get_if<mokusan::Polyline>(&item); l && l->style.name == name)
            return l;
    }
    return nullptr;
}

double drawnLength(const mokusan::Polyline& l)
{
    return std::hypot(l.points.back().x - l.points.front().x, l.points.back().y - l.points.front().y);
}

} // namespace

void TestStoolStock::resultPicture_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("4寸, square, through")
        << u"21.8014 21.8014 21.8014 0 450 300 300 150 square 50 24 25 35 yes"_s.split(u' ');
    QTest::newRow("unequal rakes, round, through") << u"10 4 15 6 450 320 260 160 round 36 22 30 40 yes"_s.split(u' ');
    QTest::newRow("seat front down, through, its thickness left empty")
        << QStringList{u"30"_s, u"20"_s, u"20"_s, u"-10"_s, u"400"_s, u"300"_s, u"250"_s, u"100"_s,
                       u"square"_s, u"45"_s, u"25"_s, u"20"_s, QString(), u"yes"_s};
    QTest::newRow("unequal rakes, blind") << u"10 4 15 6 450 320 260 160 round 36 22 30 40 no"_s.split(u' ');
}

// The result picture draws the frame the results are of: with through legs
// that is on the seat's underside, below the height given at its top; each
// leg goes on up through the seat as high as it really reaches. The
// description names each stock result as the results list does.
void TestStoolStock::resultPicture()
{
    QFETCH(QStringList, fields);
    const mokusan::Calculator& job = *mokusan::FindCalculator("stool");
    std::vector<std::u16string> typed;
    for (const QString& text : fields)
        typed.push_back(text.toStdU16String());
    mokusan::MathLib math;
    const mokusan::Outcome outcome = mokusan::Calculate(job, mokusan::WithDefaults(job, typed), u'.', math);
    QCOMPARE(outcome.status, mokusan::Status::Ok);
    // As the workbench passes them: the fields as typed, the results at full precision.
    std::vector<mokusan::Quantity> in;
    for (const std::u16string& text : typed)
        in.push_back(mokusan::QuantityOf(text, u'.'));
    std::vector<mokusan::Quantity> out;
    for (std::size_t i = 0; i < outcome.results.size(); ++i) {
        out.push_back(mokusan::QuantityOf(outcome.results[i], u'.'));
        out.back().value = outcome.resultValues[i];
    }
    const mokusan::Figure f = mokusan::StoolResultFigure(in, out);
    QVERIFY(mokusan::AllFinite(f));

    StoolInput given{};
    const std::array<double*, 8> at{&given.splay, &given.rakeFront, &given.rakeBack, &given.seatTilt, &given.height,
                                    &given.spanLeftRight, &given.spanFrontBack, &given.stretcherHeight};
    for (std::size_t i = 0; i < at.size(); ++i)
        *at[i] = fields[qsizetype(i)].toDouble();
    const StoolStock s = stock(fields[8] == u"square"_s ? LegSection::Square : LegSection::Round, fields[9].toDouble(),
                               fields[10].toDouble(), fields[11].toDouble(),
                               fields[12].isEmpty() ? 30.0 : fields[12].toDouble(), fields[13] == u"yes"_s);
    const Built b = build(onUnderside(given, s));

    for (const auto& [pair, leg] : {std::pair{"front", b.frontRight}, std::pair{"back", b.backRight}}) {
        const std::string id = pair;
        const mokusan::Polyline* drawn = line(f, id + "-leg");
        const mokusan::Polyline* floor = line(f, id + "-floor");
        QVERIFY(drawn && floor);
        near((id + " leg, mortise to foot").c_str(), drawnLength(*drawn), length(foot(leg) - leg.mortise), 1e-9);
        near((id + " mortise height").c_str(), drawn->points.front().y - floor->points.front().y, leg.mortise.z, 1e-9);
        const mokusan::Polyline* inSeat = line(f, id + "-through");
        QCOMPARE(inSeat != nullptr, s.through);
        if (!inSeat)
            continue;
        const double reach = meet(leg.mortise, leg.down, seatTop(b, s.seatThickness)).z;
        near((id + " leg's top").c_str(), inSeat->points.back().y - floor->points.front().y, reach, 1e-9);
        // On up the leg's own line.
        const double turn = (drawn->points.back().x - drawn->points.front().x) * (inSeat->points.back().y - drawn->points.front().y)
            - (drawn->points.back().y - drawn->points.front().y) * (inSeat->points.back().x - drawn->points.front().x);
        near((id + " leg straight through").c_str(), turn / drawnLength(*drawn), 0, 1e-9);
        QVERIFY(line(f, id + "-seat-top"));
    }
    if (s.through)
        near("the front legs reach the height given", meet(b.frontRight.mortise, b.frontRight.down,
                                                           seatTop(b, s.seatThickness)).z, given.height, 1e-9);

    // The feet on the floor where the frame puts them, and their spacing as written.
    const mokusan::Polyline* footprint = line(f, "footprint");
    QVERIFY(footprint && footprint->points.size() == 4);
    near("feet depth", footprint->points[1].y - footprint->points[0].y,
         foot(b.frontRight).y - foot(b.backRight).y, 1e-9);
    const mokusan::Dimension* feet = nullptr;
    for (const mokusan::Primitive& item : f.items) {
        if (const auto* d = std::get_if<mokusan::Dimension>(&item); d && d->style.name == "feet-front")
            feet = d;
    }
    QVERIFY(feet);
    near("front feet as written", QString::fromStdU16String(feet->text).split(u' ').front().toDouble(),
         length(foot(b.frontRight) - foot(b.frontLeft)), 0.005);

    // Each stock result in the sentence of its name: "側面の貫: 胴付の間 123.45 mm".
    const QString description = QString::fromStdU16String(f.description);
    QCOMPARE(description.contains(u"座板を通して"_s), s.through);
    const QStringList sentences = description.split(u'。');
    for (std::size_t i = 9; i < job.outputs.size(); ++i) {
        const QStringList name = QString::fromStdU16String(std::u16string(job.outputs[i].caption)).split(u": "_s);
        QCOMPARE(name.size(), 2);
        const QString value = QString::fromStdU16String(outcome.results[i]);
        const QString said = name[1] + u' ' + value + (job.outputs[i].unit == mokusan::Unit::Degree ? u" 度"_s : u" mm"_s);
        const bool found = std::ranges::any_of(sentences, [&](const QString& sentence) {
            return sentence.startsWith(name[0] + u": "_s) && sentence.contains(said);
        });
        QVERIFY2(found, qPrintable(said + u" under "_s + name[0] + u" in: "_s + description));
    }
}

QTEST_APPLESS_MAIN(TestStoolStock)
#include "tst_stoolstock.moc"
