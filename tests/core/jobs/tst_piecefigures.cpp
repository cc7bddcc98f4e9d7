// The stool's and the hopper's drawings and full-size sheets, measured on
// their lines against the tests' own constructions in space.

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
#include "hopperbuild.h"
#include "mathlib.h"
#include "numtext.h"
#include "stoolbuild.h"
#include "report.h"
#include "table.h"

#include <QtTest>

#include <cmath>

using namespace Qt::StringLiterals;
using mokusan::Figure;
using mokusan::HopperInput;
using mokusan::Point;
using mokusan::Polyline;
using mokusan::Quantity;
using mokusan::Region;
using mokusan::StoolInput;
using mokusan::TemplateSheet;

Q_DECLARE_METATYPE(StoolInput)
Q_DECLARE_METATYPE(HopperInput)

namespace {

constexpr double Pi = 3.14159265358979323846;

QString text(double value) { return QString::number(value, 'g', 17); }

Quantity quantity(const std::u16string& t)
{
    Quantity q;
    q.text = t;
    try {
        q.value = static_cast<double>(mokusan::StrToFloat(t, u'.'));
    } catch (const mokusan::EConvertError&) {
    }
    return q;
}

std::vector<Quantity> quantities(const std::vector<std::u16string>& texts)
{
    std::vector<Quantity> all;
    for (const std::u16string& t : texts)
        all.push_back(quantity(t));
    return all;
}

// A job's field texts and its results as the fields show them.
struct Run {
    std::vector<std::u16string> inputs;
    std::vector<std::u16string> results;
};

Run run(const char* job, const QStringList& fields)
{
    Run r;
    for (const QString& f : fields)
        r.inputs.push_back(f.toStdU16String());
    // Inputs left out take their defaults, as the front ends give them.
    const mokusan::Calculator& calc = *mokusan::FindCalculator(job);
    r.inputs.resize(calc.inputs.size());
    r.inputs = mokusan::WithDefaults(calc, std::move(r.inputs));
    mokusan::MathLib math;
    r.results = mokusan::Calculate(calc, r.inputs, u'.', math).results;
    return r;
}

QStringList fieldsOf(const StoolInput& in)
{
    return {text(in.splay), text(in.rakeFront), text(in.rakeBack), text(in.seatTilt), text(in.height),
            text(in.spanLeftRight), text(in.spanFrontBack), text(in.stretcherHeight)};
}

QStringList fieldsOf(const HopperInput& in)
{
    return {text(in.leanLong), text(in.leanShort), text(in.corner), text(in.length), text(in.width), text(in.height),
            text(in.thickness), QString::fromLatin1(mokusan::HopperJointName(in.joint))};
}

const Polyline* line(const Figure& f, const std::string& name)
{
    for (const auto& item : f.items) {
        if (const auto* l = std::get_if<Polyline>(&item); l && l->style.name == name)
            return l;
    }
    return nullptr;
}

const Region* region(const Figure& f, const std::string& name)
{
    for (const auto& item : f.items) {
        if (const auto* r = std::get_if<Region>(&item); r && r->style.name == name)
            return r;
    }
    return nullptr;
}

// Whether a text of the figure (a label or a dimension's) holds `part`.
bool says(const Figure& f, const QString& part)
{
    const std::u16string wanted = part.toStdU16String();
    for (const auto& item : f.items) {
        if (const auto* l = std::get_if<mokusan::Label>(&item); l && l->text.find(wanted) != std::u16string::npos)
            return true;
        if (const auto* d = std::get_if<mokusan::Dimension>(&item); d && d->text.find(wanted) != std::u16string::npos)
            return true;
    }
    return false;
}

double degrees(double radians) { return radians * 180 / Pi; }
double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
// Signed angle of a->b from straight down (from straight up), positive toward +x.
double fromDown(Point a, Point b) { return degrees(std::atan2(b.x - a.x, a.y - b.y)); }
double fromUp(Point a, Point b) { return degrees(std::atan2(b.x - a.x, b.y - a.y)); }

// The angle between two segments as lines, 0 to 90.
double between(Point a0, Point a1, Point b0, Point b1)
{
    const Point u{a1.x - a0.x, a1.y - a0.y};
    const Point v{b1.x - b0.x, b1.y - b0.y};
    const double a = degrees(std::atan2(std::fabs(u.x * v.y - u.y * v.x), u.x * v.x + u.y * v.y));
    return a > 90 ? 180 - a : a;
}
double between(const Polyline& a, const Polyline& b)
{
    return between(a.points.front(), a.points.back(), b.points.front(), b.points.back());
}

void near(const char* what, double value, double expected, double tolerance = 1e-9)
{
    QVERIFY2(std::fabs(value - expected) <= tolerance * std::max(1.0, std::fabs(expected)),
             qPrintable(u"%1: drawn %2, construction %3"_s.arg(QString::fromLatin1(what)).arg(value, 0, 'g', 12).arg(expected, 0, 'g', 12)));
}

// Angles in space as the drawings show them.
double seenFromFront(const solid::V& down) { return degrees(std::atan2(down.x, -down.z)); }
double seenFromSide(const solid::V& down) { return degrees(std::atan2(down.y, -down.z)); }
double boring(const stoolbuild::Leg& leg, const solid::V& toOther) { return 90.0 - solid::angle(toOther, leg.down * -1.0); }
// Which way a foot lies from its mortise, seen square to the seat: degrees
// from `end` along the seat toward the leg's side (+x).
double footBearing(const stoolbuild::Built& b, const stoolbuild::Leg& leg, const solid::V& end)
{
    const solid::V toFoot = solid::across(stoolbuild::foot(leg) - leg.mortise, b.seatUp);
    // A leg square to the seat has no sightline: drawn along the pair's end.
    if (solid::length(toFoot) < 1e-9 * leg.mortise.z)
        return 0;
    return degrees(std::atan2(solid::dot(toFoot, {1, 0, 0}), solid::dot(toFoot, end)));
}

} // namespace

class TestPieceFigures : public QObject {
    Q_OBJECT

private slots:
    void stoolInput_data() { stools(); }
    void stoolInput();
    void stoolResult_data() { stools(); }
    void stoolResult();
    void stoolSheets_data() { stools(); }
    void stoolSheets();
    void hopperInput_data() { hoppers(); }
    void hopperInput();
    void hopperResult_data() { hoppers(); }
    void hopperResult();
    void hopperSheets_data() { hoppers(); }
    void hopperSheets();
    void nothingToBuild_data();
    void nothingToBuild();
    void decimalComma();

private:
    static void stools();
    static void hoppers();
};

void TestPieceFigures::stools()
{
    QTest::addColumn<StoolInput>("in");
    QTest::newRow("typical, seat up 3") << StoolInput{10, 8, 12, 3, 450, 300, 250, 150};
    QTest::newRow("4寸 both ways, level") << StoolInput{21.8014, 21.8014, 21.8014, 0, 450, 300, 300, 150};
    QTest::newRow("seat front up 10") << StoolInput{30, 20, 20, 10, 400, 300, 250, 100};
    QTest::newRow("seat front down 10") << StoolInput{30, 20, 10, -10, 450, 300, 250, 150};
    QTest::newRow("tilt past the front rake") << StoolInput{12, 5, 10, 12, 460, 320, 280, 140};
    QTest::newRow("legs leaning in") << StoolInput{-5, 8, 8, 0, 450, 300, 250, 150};
    QTest::newRow("upright") << StoolInput{0, 0, 0, 0, 450, 300, 250, 150};
}

// Front view: each leg at its splay, the left-right span between the
// mortises, the stretcher at its height between the legs' axes. Side view:
// the rakes, the seat at its tilt through both mortises, the side stretcher.
void TestPieceFigures::stoolInput()
{
    QFETCH(StoolInput, in);
    const Run r = run("stool", fieldsOf(in));
    const Figure f = mokusan::StoolInputFigure(quantities(r.inputs));
    QVERIFY(mokusan::AllFinite(f));
    const stoolbuild::Built b = stoolbuild::build(in);
    const double h = in.stretcherHeight;

    const Polyline* front = line(f, "front-leg");
    const Polyline* frontLeft = line(f, "front-leg-left");
    const Polyline* stretcher = line(f, "front-stretcher");
    QVERIFY(front && frontLeft && stretcher);
    near("front view splay", fromDown(front->points.front(), front->points.back()), seenFromFront(b.frontRight.down));
    near("front mortise height", front->points.front().y - front->points.back().y, b.frontRight.mortise.z);
    near("left-right span", front->points.front().x - frontLeft->points.front().x,
         b.frontRight.mortise.x - b.frontLeft.mortise.x);
    near("front stretcher height", stretcher->points.front().y - front->points.back().y, h);
    near("front stretcher length", stretcher->points.back().x - stretcher->points.front().x,
         solid::length(stoolbuild::joint(b.frontRight, h) - stoolbuild::joint(b.frontLeft, h)));

    const Polyline* sideFront = line(f, "side-front-leg");
    const Polyline* sideBack = line(f, "side-back-leg");
    const Polyline* side = line(f, "side-stretcher");
    QVERIFY(sideFront && sideBack && side);
    near("front rake", fromDown(sideFront->points.front(), sideFront->points.back()), seenFromSide(b.frontRight.down));
    near("back rake", -fromDown(sideBack->points.front(), sideBack->points.back()), -seenFromSide(b.backRight.down));
    const Point fm = sideFront->points.front();
    const Point bm = sideBack->points.front();
    near("back mortise height", bm.y - sideBack->points.back().y, b.backRight.mortise.z);
    near("front-back span", distance(fm, bm), solid::length(b.frontRight.mortise - b.backRight.mortise));
    near("seat tilt", degrees(std::atan2(fm.y - bm.y, fm.x - bm.x)),
         degrees(std::atan2(b.seatForward.z, b.seatForward.y)));
    const solid::V fj = stoolbuild::joint(b.frontRight, h);
    const solid::V bj = stoolbuild::joint(b.backRight, h);
    near("side stretcher, front end", side->points.back().x - fm.x, fj.y - b.frontRight.mortise.y);
    near("side stretcher, back end", side->points.front().x - fm.x, bj.y - b.frontRight.mortise.y);
    near("side stretcher height", side->points.front().y - sideFront->points.back().y, h);

    // Every field as typed.
    for (const QString& field : fieldsOf(in))
        QVERIFY2(says(f, field), qPrintable(field));
}

// The seat square to itself with each pair's sightline; the feet on the
// floor; each pair's leg at its insertion from the seat's square, its length
// and foot cut; each stretcher's length and boring angles.
void TestPieceFigures::stoolResult()
{
    QFETCH(StoolInput, in);
    const Run r = run("stool", fieldsOf(in));
    const Figure f = mokusan::StoolResultFigure(quantities(r.inputs), quantities(r.results));
    QVERIFY(mokusan::AllFinite(f));
    const stoolbuild::Built b = stoolbuild::build(in);
    const double h = in.stretcherHeight;

    const Polyline* frontSight = line(f, "sightline-front");
    const Polyline* backSight = line(f, "sightline-back");
    QVERIFY(frontSight && backSight);
    // Each drawn from its mortise toward its foot, not only along the foot's line.
    near("front sightline", fromDown(frontSight->points.front(), frontSight->points.back()),
         footBearing(b, b.frontRight, b.seatForward));
    near("back sightline", fromUp(backSight->points.front(), backSight->points.back()),
         footBearing(b, b.backRight, b.seatForward * -1.0));

    const Polyline* footprint = line(f, "footprint");
    QVERIFY(footprint && footprint->points.size() == 4);
    const auto& feet = footprint->points; // front right, back right, back left, front left
    near("front feet", feet[0].x - feet[3].x, solid::length(stoolbuild::foot(b.frontRight) - stoolbuild::foot(b.frontLeft)));
    near("back feet", feet[1].x - feet[2].x, solid::length(stoolbuild::foot(b.backRight) - stoolbuild::foot(b.backLeft)));
    near("feet depth", feet[1].y - feet[0].y, stoolbuild::foot(b.frontRight).y - stoolbuild::foot(b.backRight).y);

    for (const auto& [id, leg] : {std::pair{"front", b.frontRight}, std::pair{"back", b.backRight}}) {
        const std::string n = id;
        const Polyline* legLine = line(f, n + "-leg");
        const Polyline* normal = line(f, n + "-seat-normal");
        const Polyline* vertical = line(f, n + "-vertical");
        const Polyline* cut = line(f, n + "-foot-cut");
        const Polyline* floor = line(f, n + "-floor");
        QVERIFY(legLine && normal && vertical && cut && floor);
        near("insertion", between(*legLine, *normal), solid::angle(leg.down * -1.0, b.seatUp));
        near("lean", between(*legLine, *vertical), solid::angle(leg.down, {0, 0, -1}));
        near("length", distance(legLine->points.front(), legLine->points.back()),
             solid::length(stoolbuild::foot(leg) - leg.mortise));
        near("foot cut", between(*cut, *floor), solid::angle(leg.down * -1.0, {0, 0, 1}));
        QVERIFY(std::fabs(between(*cut, *legLine) - 90) < 1e-9);
    }

    const solid::V fj = stoolbuild::joint(b.frontRight, h);
    const solid::V fjl = stoolbuild::joint(b.frontLeft, h);
    const solid::V bj = stoolbuild::joint(b.backRight, h);
    const solid::V bjl = stoolbuild::joint(b.backLeft, h);
    struct End {
        const char* stub;
        double angle;
    };
    struct Stretcher {
        const char* name;
        double length;
        End right, left;
    };
    const Stretcher stretchers[] = {
        {"stretcher-side", solid::length(bj - fj), {"stretcher-side-right-leg", boring(b.frontRight, bj - fj)},
         {"stretcher-side-left-leg", boring(b.backRight, fj - bj)}},
        {"stretcher-front", solid::length(fjl - fj), {"stretcher-front-right-leg", boring(b.frontRight, fjl - fj)},
         {"stretcher-front-left-leg", boring(b.frontLeft, fj - fjl)}},
        {"stretcher-back", solid::length(bjl - bj), {"stretcher-back-right-leg", boring(b.backRight, bjl - bj)},
         {"stretcher-back-left-leg", boring(b.backLeft, bj - bjl)}},
    };
    for (const Stretcher& s : stretchers) {
        const Polyline* bar = line(f, s.name);
        QVERIFY2(bar, s.name);
        near(s.name, distance(bar->points.front(), bar->points.back()), s.length);
        for (const End& e : {s.right, s.left}) {
            const Polyline* stub = line(f, e.stub);
            QVERIFY2(stub, e.stub);
            // From square to the leg's axis, the leg's top toward the other end when positive.
            near(e.stub, 90 - between(*stub, *bar), std::fabs(e.angle));
            const Point mid{(stub->points.front().x + stub->points.back().x) / 2, 0};
            const double toOther = (bar->points.front().x + bar->points.back().x) / 2 - mid.x;
            if (std::fabs(e.angle) > 1e-6)
                QCOMPARE((stub->points.back().x - mid.x) * toOther > 0, e.angle > 0);
        }
    }

    // The frame's results are drawn; the stock's (shoulders, blanks, kuse) are
    // said in the description.
    constexpr std::size_t frameResults = 9;
    QCOMPARE(r.results.size(), std::size_t(21));
    for (std::size_t i = 0; i < r.results.size(); ++i) {
        const QString result = QString::fromStdU16String(r.results[i]);
        if (i < frameResults)
            QVERIFY2(says(f, result), qPrintable(result));
        else
            QVERIFY2(QString::fromStdU16String(f.description).contains(result + (i == 17 || i == 19 ? u""_s : u" mm"_s)),
                     qPrintable(result));
    }
}

namespace {

const Polyline* sheetLine(const TemplateSheet& s, const char* name) { return line(s.figure, name); }

double direction(const Polyline& l)
{
    return degrees(std::atan2(l.points.back().y - l.points.front().y, l.points.back().x - l.points.front().x));
}

// The angle a bevel sheet draws between the stock's surface and the marked line.
double fromStock(const TemplateSheet& s)
{
    const Polyline* stock = sheetLine(s, "stock");
    const Polyline* marked = sheetLine(s, "line");
    if (!stock || !marked)
        return std::nan("");
    return std::fabs(mokusan::AngleSweep(direction(*stock), direction(*marked)));
}

struct Bevel {
    const char* what;
    double fromSurface; // in space, between the surface the stock lies on and the marked line
    QString surface;    // a word of the surface's name
};

void checkBevels(const std::vector<TemplateSheet>& sheets, const std::vector<Bevel>& bevels)
{
    QCOMPARE_GE(sheets.size(), bevels.size());
    for (std::size_t i = 0; i < bevels.size(); ++i) {
        const TemplateSheet& s = sheets[i];
        QVERIFY(mokusan::AllFinite(s.figure));
        // Drawn at the two-decimal value the field shows.
        near(bevels[i].what, fromStock(s), bevels[i].fromSurface, 0.005 / std::max(1.0, std::fabs(bevels[i].fromSurface)));
        QVERIFY2(says(s.figure, u"定規の台を当てる面: "_s), bevels[i].what);
        QVERIFY2(says(s.figure, bevels[i].surface), bevels[i].what);
        // A right angle has no reading.
        QVERIFY2(says(s.figure, u"寸勾配"_s) || says(s.figure, u"寸返し"_s) || says(s.figure, u"90.00度\n-"_s),
                 bevels[i].what);
    }
}

} // namespace

// Each bevel drawn from the surface the tool rests on: the insertion from the
// seat's square, the sightline from the front-back line, the foot cut and
// each stretcher's boring angle from the leg's square.
void TestPieceFigures::stoolSheets()
{
    QFETCH(StoolInput, in);
    const Run r = run("stool", fieldsOf(in));
    const std::vector<TemplateSheet> sheets = mokusan::TemplateSheets("stool", r.inputs, r.results, u'.');
    const stoolbuild::Built b = stoolbuild::build(in);
    const double h = in.stretcherHeight;
    const solid::V fj = stoolbuild::joint(b.frontRight, h);
    const solid::V bj = stoolbuild::joint(b.backRight, h);
    auto plan = [&](const stoolbuild::Leg& leg, const solid::V& outward) {
        return std::fabs(stoolbuild::asPlanDirection(solid::across(leg.down, b.seatUp), outward));
    };
    auto square = [](double a) { return 90 - std::fabs(a); };
    checkBevels(sheets, {
        {"front insertion", square(solid::angle(b.frontRight.down * -1.0, b.seatUp)), u"座面"_s},
        {"front sightline", plan(b.frontRight, b.seatForward), u"前後の基準線"_s},
        {"back insertion", square(solid::angle(b.backRight.down * -1.0, b.seatUp)), u"座面"_s},
        {"back sightline", plan(b.backRight, b.seatForward * -1.0), u"前後の基準線"_s},
        {"front foot", square(solid::angle(b.frontRight.down * -1.0, {0, 0, 1})), u"脚の側面"_s},
        {"back foot", square(solid::angle(b.backRight.down * -1.0, {0, 0, 1})), u"脚の側面"_s},
        {"side stretcher at the front leg", square(boring(b.frontRight, bj - fj)), u"脚の側面"_s},
        {"side stretcher at the back leg", square(boring(b.backRight, fj - bj)), u"脚の側面"_s},
        {"front stretcher", square(boring(b.frontRight, stoolbuild::joint(b.frontLeft, h) - fj)), u"脚の側面"_s},
        {"back stretcher", square(boring(b.backRight, stoolbuild::joint(b.backLeft, h) - bj)), u"脚の側面"_s},
    });
    // The bevels, then the cut list (round legs have no kuse to mark).
    QCOMPARE(sheets.size(), std::size_t(11));
    QVERIFY(sheets.back().heading.starts_with(u"木取り表"));
    // The sightline's stock end is named: the end of the front-back line the
    // foot lies toward (the pair's own unless the seat tilts past its rake).
    auto end = [&](const stoolbuild::Leg& leg, const solid::V& pairEnd) {
        const bool own = std::fabs(footBearing(b, leg, pairEnd)) <= 90;
        return own == (solid::dot(pairEnd, b.seatForward) > 0) ? u"(前は"_s : u"(後ろは"_s;
    };
    QVERIFY2(says(sheets[1].figure, end(b.frontRight, b.seatForward)), qPrintable(end(b.frontRight, b.seatForward)));
    QVERIFY2(says(sheets[3].figure, end(b.backRight, b.seatForward * -1.0)),
             qPrintable(end(b.backRight, b.seatForward * -1.0)));
    QVERIFY(says(sheets[0].figure, u"見通し線に沿って当て"_s));
}

void TestPieceFigures::hoppers()
{
    QTest::addColumn<HopperInput>("in");
    using J = mokusan::HopperJoint;
    QTest::newRow("10 and 25, mitre") << HopperInput{10, 25, 90, 400, 250, 200, 18, J::Mitre};
    QTest::newRow("10 and 25, long through") << HopperInput{10, 25, 90, 400, 250, 200, 18, J::ButtLong};
    QTest::newRow("10 and 25, short through") << HopperInput{10, 25, 90, 400, 250, 200, 18, J::ButtShort};
    QTest::newRow("hexagon at 15") << HopperInput{15, 15, 120, 300, 300, 150, 18, J::Mitre};
    QTest::newRow("twelve sides at 12") << HopperInput{12, 12, 150, 100, 100, 80, 12, J::Mitre};
    QTest::newRow("corner of 100") << HopperInput{10, 20, 100, 400, 250, 200, 18, J::ButtLong};
    QTest::newRow("leaning in") << HopperInput{-10, -10, 90, 400, 250, 200, 18, J::Mitre};
    QTest::newRow("large") << HopperInput{15, 15, 90, 900, 600, 500, 20, J::Mitre};
}

// Each board in section at its lean, square to its length, with its height
// and its thickness across the floor; the plan's sides at their lengths and
// corner angle, the top's sides outside the bottom's by how far each face leans out.
void TestPieceFigures::hopperInput()
{
    QFETCH(HopperInput, in);
    const Run r = run("hopper", fieldsOf(in));
    const Figure f = mokusan::HopperInputFigure(quantities(r.inputs));
    QVERIFY(mokusan::AllFinite(f));
    const hopperbuild::Corner atLong = hopperbuild::corner(in.leanLong, in.leanShort, in.corner, in.height, in.thickness);
    const hopperbuild::Corner atShort = hopperbuild::corner(in.leanShort, in.leanLong, in.corner, in.height, in.thickness);

    for (const auto& [name, c] : {std::pair{"long-section", atLong}, std::pair{"short-section", atShort}}) {
        const Region* board = region(f, name);
        QVERIFY(board && board->points.size() == 4);
        const Point foot = board->points[0];
        const Point head = board->points[3];
        near("lean", fromUp(foot, head), degrees(std::atan2(solid::dot(c.a.rise, c.a.out), c.a.rise.z)));
        near("height", head.y - foot.y, in.height);
        near("thickness on the floor", board->points[1].x - foot.x,
             solid::length(solid::meet({0, 0, 0}, c.a.out, c.a.outside)));
    }

    const Polyline* bottom = line(f, "plan-bottom");
    const Polyline* top = line(f, "plan-top");
    QVERIFY(bottom && top && bottom->points.size() == top->points.size());
    const auto& p = bottom->points;
    const std::size_t n = p.size();
    const int ring = std::lround(360 / (180 - in.corner));
    QCOMPARE(bottom->closed, n > 3);
    QCOMPARE(int(n), bottom->closed ? ring : 3);
    const std::size_t sides = bottom->closed ? n : n - 1;
    for (std::size_t i = 0; i < sides; ++i) {
        const Point a = p[i];
        const Point c = p[(i + 1) % n];
        near("side", distance(a, c), i % 2 == 0 ? in.length : in.width);
        // The top's side: parallel, outward (to the right going round) by the face's lean.
        const Point ta = top->points[i];
        const Point tc = top->points[(i + 1) % n];
        const double ux = (c.x - a.x) / distance(a, c);
        const double uy = (c.y - a.y) / distance(a, c);
        const hopperbuild::Corner& face = i % 2 == 0 ? atLong : atShort;
        const double out = solid::dot(face.a.rise, face.a.out);
        near("top side outward", (ta.x - a.x) * uy - (ta.y - a.y) * ux, out);
        near("top side outward, far end", (tc.x - a.x) * uy - (tc.y - a.y) * ux, out);
    }
    // Every corner of a ring; the one corner otherwise.
    for (std::size_t i = bottom->closed ? 0 : 1; i < (bottom->closed ? n : 2); ++i) {
        const Point before = p[(i + n - 1) % n];
        const Point at = p[i];
        const Point after = p[(i + 1) % n];
        const double inside = solid::angle({before.x - at.x, before.y - at.y, 0}, {after.x - at.x, after.y - at.y, 0});
        near("corner", inside, in.corner);
    }
    QVERIFY(says(f, text(in.corner) + u"°"_s));
}

// Each board flat: its inside and outside faces' edges at the lengths of
// the construction, its width, and its end at the flat mitre from square.
void TestPieceFigures::hopperResult()
{
    QFETCH(HopperInput, in);
    const Run r = run("hopper", fieldsOf(in));
    const Figure f = mokusan::HopperResultFigure(quantities(r.inputs), quantities(r.results));
    QVERIFY(mokusan::AllFinite(f));
    for (const auto& [id, lean, otherLean, bottomLength] : {std::tuple{"long", in.leanLong, in.leanShort, in.length},
                                                             std::tuple{"short", in.leanShort, in.leanLong, in.width}}) {
        const hopperbuild::Corner c = hopperbuild::corner(lean, otherLean, in.corner, in.height, in.thickness);
        const hopperbuild::Settings e = hopperbuild::measure(c, hopperbuild::cutOf(in.joint, std::string(id) == "long"), bottomLength);
        const std::string n = id;
        const Polyline* inside = line(f, n + "-inside");
        const Polyline* outside = line(f, n + "-outside");
        QVERIFY(inside && outside && inside->points.size() == 4 && outside->points.size() == 4);
        const auto& i = inside->points; // bottom left, bottom right, top right, top left
        const auto& o = outside->points;
        near("inside bottom", i[1].x - i[0].x, e.insideBottom);
        near("inside top", i[2].x - i[3].x, e.insideTop);
        near("outside bottom", o[1].x - o[0].x, e.outsideBottom);
        near("outside top", o[2].x - o[3].x, e.outsideTop);
        near("width", i[2].y - i[1].y, e.width);
        near("outside face, width", o[2].y - o[1].y, e.width);
        near("flat mitre", fromUp(i[1], i[2]), e.flatMitre);
        // The outside face seen through the board: its bottom edge where the
        // bevelled bottom edge meets it, measured up the inside face.
        const solid::V outsideFoot = solid::meet({0, 0, 0}, c.a.out, c.a.outside);
        near("outside face, seen through", o[0].y - i[0].y, solid::dot(outsideFoot, solid::unit(c.a.rise)));
    }
    for (std::size_t k : {0, 1, 3, 4})
        QVERIFY(says(f, QString::fromStdU16String(r.results[k]) + u"°"_s));
}

// The flat mitre gauge from square, the blade from vertical, the edges'
// bevel from the face's square, and each board's outline at 1:1.
void TestPieceFigures::hopperSheets()
{
    QFETCH(HopperInput, in);
    const Run r = run("hopper", fieldsOf(in));
    const std::vector<TemplateSheet> sheets = mokusan::TemplateSheets("hopper", r.inputs, r.results, u'.');
    QCOMPARE(sheets.size(), std::size_t(8));
    for (const auto& [first, lean, otherLean, bottomLength, isLong] :
         {std::tuple{std::size_t(0), in.leanLong, in.leanShort, in.length, true},
          std::tuple{std::size_t(4), in.leanShort, in.leanLong, in.width, false}}) {
        const hopperbuild::Corner c = hopperbuild::corner(lean, otherLean, in.corner, in.height, in.thickness);
        const hopperbuild::Settings e = hopperbuild::measure(c, hopperbuild::cutOf(in.joint, isLong), bottomLength);
        // The edge: between the level top and the face's square, seen along the board.
        const double bevel = solid::angle(solid::cross(c.a.edge, {0, 0, 1}), c.a.inside.normal);
        const std::vector<TemplateSheet> board(sheets.begin() + std::ptrdiff_t(first), sheets.begin() + std::ptrdiff_t(first) + 3);
        checkBevels(board, {{"mitre gauge", 90 - std::fabs(e.flatMitre), u"刃の側面"_s},
                            {"blade", 90 - e.flatBlade, u"テーブル面"_s},
                            {"edge bevel", 90 - hopperbuild::fold(bevel), u"板の面"_s}});

        const Figure& outline = sheets[first + 3].figure;
        const Polyline* inside = line(outline, "inside-face");
        const Polyline* outsideFace = line(outline, "outside-face");
        QVERIFY(inside && outsideFace);
        near("traced inside bottom", inside->points[1].x - inside->points[0].x, e.insideBottom);
        near("traced inside top", inside->points[2].x - inside->points[3].x, e.insideTop);
        near("traced outside bottom", outsideFace->points[1].x - outsideFace->points[0].x, e.outsideBottom);
        near("traced outside top", outsideFace->points[2].x - outsideFace->points[3].x, e.outsideTop);
        near("traced width", inside->points[2].y - inside->points[1].y, e.width);
        near("traced end", fromUp(inside->points[1], inside->points[2]), e.flatMitre);
        QVERIFY(says(outline, QString::fromStdU16String(mokusan::FormatFloat(e.insideBottom) + u" mm")));
        QVERIFY(says(outline, QString::fromStdU16String(mokusan::FormatFloat(e.outsideTop) + u" mm")));
    }
}

void TestPieceFigures::nothingToBuild_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("typed"); // a text typed that the drawings must not show as if built
    QTest::newRow("stool, stretcher above the seat") << u"stool"_s << u"10 8 12 3 450 300 250 500"_s.split(u' ') << u"500 mm"_s;
    QTest::newRow("stool, legs crossing") << u"stool"_s << u"-40 8 12 3 450 100 250 150"_s.split(u' ') << u"100 mm"_s;
    QTest::newRow("stool, a field not a number") << u"stool"_s << u"10 8 12 3 45O 300 250 150"_s.split(u' ') << QString();
    QTest::newRow("stool, empty") << u"stool"_s << QStringList(8, QString()) << QString();
    QTest::newRow("hopper, boards run out") << u"hopper"_s << u"-30 -30 90 100 100 500 18 mitre"_s.split(u' ') << u"500 mm"_s;
    QTest::newRow("hopper, corner of 180") << u"hopper"_s << u"10 10 180 300 200 150 18 mitre"_s.split(u' ') << u"180°"_s;
    QTest::newRow("hopper, unknown joint") << u"hopper"_s << u"10 25 90 400 250 200 18 dovetail"_s.split(u' ') << QString();
    QTest::newRow("hopper, empty") << u"hopper"_s << QStringList(8, QString()) << QString();
}

// Inputs that build nothing draw the neutral piece, finite, never the typed
// numbers on it; the results picture says there are none; the sheets are a
// note; short or empty field lists are drawn too.
void TestPieceFigures::nothingToBuild()
{
    QFETCH(QString, job);
    QFETCH(QStringList, inputs);
    QFETCH(QString, typed);
    const mokusan::Calculator* calc = mokusan::FindCalculator(job.toStdString());
    QVERIFY(calc);
    const Run r = run(calc->name.data(), inputs);
    const std::vector<Quantity> in = quantities(r.inputs);
    const std::vector<Quantity> none(std::size_t(calc->outputCount));
    for (const Figure& f : {calc->inputFigure(in), calc->resultFigure(in, none), calc->inputFigure({}),
                            calc->resultFigure({}, {}), calc->inputFigure(std::span(in).first(3))}) {
        QVERIFY(!f.items.empty());
        QVERIFY(mokusan::AllFinite(f));
        if (!typed.isEmpty())
            QVERIFY(!says(f, typed));
    }
    // Every drawn part of the piece is neutral in the results picture.
    const Figure result = calc->resultFigure(in, none);
    for (const auto& item : result.items) {
        if (const auto* l = std::get_if<Polyline>(&item); l && l->style.role == mokusan::Role::Outline
            && (l->style.name.ends_with("-leg") || l->style.name.ends_with("-inside")))
            QVERIFY2(l->style.neutral, l->style.name.c_str());
    }

    std::vector<std::u16string> results(std::size_t(calc->outputCount), u"1.00");
    const std::vector<TemplateSheet> sheets = mokusan::TemplateSheets(calc->name, r.inputs, results, u'.');
    QCOMPARE(sheets.size(), std::size_t(1));
    QCOMPARE(sheets[0].figure.items.size(), std::size_t(1));
    QVERIFY(std::holds_alternative<mokusan::Label>(sheets[0].figure.items[0]));
}

// Under a decimal comma the numbers a drawing works out itself are written
// as the results are, and the sheets read the comma in the fields.
void TestPieceFigures::decimalComma()
{
    const std::vector<std::u16string> in{u"10", u"25", u"90", u"400,5", u"250", u"200", u"18", u"mitre"};
    mokusan::MathLib math;
    const std::vector<std::u16string> out = mokusan::Calculate(*mokusan::FindCalculator("hopper"), in, u',', math).results;
    QCOMPARE(out[0], std::u16string(u"24,67"));
    auto withComma = [&](const std::vector<std::u16string>& texts) {
        std::vector<Quantity> all;
        for (const std::u16string& t : texts) {
            Quantity q;
            q.text = t;
            try {
                q.value = static_cast<double>(mokusan::StrToFloat(t, u','));
            } catch (const mokusan::EConvertError&) {
            }
            all.push_back(q);
        }
        return all;
    };
    const Figure f = mokusan::HopperResultFigure(withComma(in), withComma(out));
    QVERIFY(says(f, u"内側 400,50 mm"_s));
    QVERIFY(!says(f, u"400.50"_s));
    const std::vector<TemplateSheet> sheets = mokusan::TemplateSheets("hopper", in, out, u',');
    QCOMPARE(sheets.size(), std::size_t(8));
    QVERIFY(says(sheets[3].figure, u"内側の面 下端 400,50 mm"_s));
    QVERIFY(says(sheets[0].figure, u"24,67度"_s));
}

QTEST_APPLESS_MAIN(TestPieceFigures)
#include "tst_piecefigures.moc"
