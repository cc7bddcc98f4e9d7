#include "box.h"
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

#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>

using namespace mokusan;
using namespace Qt::StringLiterals;

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Pi = 3.14159265358979323846;

// A quantity as the window makes it of a field: the number and the field's text.
Quantity q(double value)
{
    Quantity r;
    r.value = value;
    if (std::isfinite(value))
        r.text = QString::number(value, 'g', 17).toStdU16String();
    return r;
}

const Polyline* findLine(const Figure& f, const char* name)
{
    for (const Primitive& item : f.items) {
        if (const auto* line = std::get_if<Polyline>(&item); line && line->style.name == name)
            return line;
    }
    return nullptr;
}

const Region* findRegion(const Figure& f, const char* name)
{
    for (const Primitive& item : f.items) {
        if (const auto* region = std::get_if<Region>(&item); region && region->style.name == name)
            return region;
    }
    return nullptr;
}

bool hasLabel(const Figure& f, const QString& text)
{
    const std::u16string wanted = text.toStdU16String();
    for (const Primitive& item : f.items) {
        if (const auto* label = std::get_if<Label>(&item); label && label->text == wanted)
            return true;
        if (const auto* dim = std::get_if<Dimension>(&item); dim && dim->text == wanted)
            return true;
    }
    return false;
}

double degrees(double radians)
{
    return radians * 180 / Pi;
}

struct Vec {
    double x, y, z;
};

Vec cross(Vec a, Vec b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}


// Signed angle of the segment a->b from straight down, positive toward +x.
double fromDown(Point a, Point b)
{
    return degrees(std::atan2(b.x - a.x, a.y - b.y));
}

// Signed angle of the segment a->b from straight up, positive toward +x.
double fromUp(Point a, Point b)
{
    return degrees(std::atan2(b.x - a.x, b.y - a.y));
}

// Angle between two lines (not rays), 0 to 90.
double between(const Polyline& a, const Polyline& b)
{
    const Point u{a.points.back().x - a.points.front().x, a.points.back().y - a.points.front().y};
    const Point v{b.points.back().x - b.points.front().x, b.points.back().y - b.points.front().y};
    const double angle = degrees(std::atan2(std::fabs(u.x * v.y - u.y * v.x), u.x * v.x + u.y * v.y));
    return angle > 90 ? 180 - angle : angle;
}

double distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

class TestFigures : public QObject {
    Q_OBJECT

private slots:
    void legInput_data();
    void legInput();
    void legResult_data();
    void legResult();
    void legResultTiltedSeat_data();
    void legResultTiltedSeat();
    void boxInput_data();
    void boxInput();
    void boxResult_data();
    void boxResult();
    void boxAnglesAreTheJoints_data();
    void boxAnglesAreTheJoints();
    void chordArc_data();
    void chordArc();
    void arcHeightFlat();
    void arcResult_data();
    void arcResult();
    void coveInput_data();
    void coveInput();
    void coveResult_data();
    void coveResult();
    void neutralUntilGiven();
    void extremeInputs_data();
    void extremeInputs();
};

void TestFigures::legInput_data()
{
    QTest::addColumn<double>("front");
    QTest::addColumn<double>("side");
    QTest::addColumn<double>("seat");
    QTest::addColumn<double>("frontDrawn");
    QTest::addColumn<double>("sideDrawn");

    QTest::newRow("30, 20, 0") << 30.0 << 20.0 << 0.0 << 30.0 << 20.0;
    QTest::newRow("12, 8, 3") << 12.0 << 8.0 << 3.0 << 12.0 << 8.0;
    QTest::newRow("leaning in seen from the front") << -10.0 << 10.0 << 0.0 << -10.0 << 10.0;
    QTest::newRow("seat tilt only") << 0.0 << 0.0 << 10.0 << 0.0 << 0.0;
    QTest::newRow("side tilt against the seat") << 15.0 << -5.0 << 5.0 << 15.0 << -5.0;
    QTest::newRow("a tilt of 1e300 is drawn at the limit") << 1e300 << -1e300 << 0.0 << 75.0 << -75.0;
}

void TestFigures::legInput()
{
    QFETCH(double, front);
    QFETCH(double, side);
    QFETCH(double, seat);
    QFETCH(double, frontDrawn);
    QFETCH(double, sideDrawn);

    const Figure f = LegInputFigure({q(front), q(side), q(seat), q(400)});
    const Polyline* frontLeg = findLine(f, "front-leg");
    const Polyline* sideLeg = findLine(f, "side-leg");
    const Region* sideSeat = findRegion(f, "side-seat");
    QVERIFY(frontLeg && sideLeg && sideSeat);

    // Top to foot: leaning out (+x) by the tilt from the vertical, top at the seat height.
    QCOMPARE_LE(std::fabs(fromDown(frontLeg->points.front(), frontLeg->points.back()) - frontDrawn), 1e-9);
    QCOMPARE_LE(std::fabs(fromDown(sideLeg->points.front(), sideLeg->points.back()) - sideDrawn), 1e-9);
    QCOMPARE_LE(std::fabs(frontLeg->points.front().y - 400), 1e-9);
    QCOMPARE_LE(std::fabs(frontLeg->points.back().y), 1e-9);

    // The seat falls toward the side the leg leans out to by the seat tilt, so
    // the leg stands off the seat's square by side tilt + seat tilt.
    const Point a = sideSeat->points[0];
    const Point b = sideSeat->points[1];
    const double seatSlope = degrees(std::atan2(a.y - b.y, b.x - a.x));
    QCOMPARE_LE(std::fabs(seatSlope - seat), 1e-9);

    // Labels carry the true values, however they were drawn.
    QVERIFY(hasLabel(f, QString::fromStdU16String(q(front).text) + u"°"_s));
    QVERIFY(hasLabel(f, QString::fromStdU16String(q(side).text) + u"°"_s));
    QVERIFY(hasLabel(f, u"400 mm"_s));
}

void TestFigures::legResult_data()
{
    QTest::addColumn<double>("planDirection");
    QTest::addColumn<double>("splay");
    QTest::addColumn<double>("length");

    // Rows of the calculator's table.
    QTest::newRow("30, 20, 0, 400") << 57.77 << 34.31 << 484.28;
    QTest::newRow("10, 10, 0, 450") << 45.00 << 14.00 << 463.78;
    QTest::newRow("0, 0, 10, 400: along the front-back line") << 0.0 << 10.00 << 406.13;
    QTest::newRow("15, 0, 0, 400: square to the front-back line") << 90.0 << 15.00 << 414.11;
    QTest::newRow("-10, 10, 0, 400: toward the inside") << -45.00 << 14.00 << 412.25;
    QTest::newRow("upright leg") << 0.0 << 0.0 << 400.0;
}

void TestFigures::legResult()
{
    QFETCH(double, planDirection);
    QFETCH(double, splay);
    QFETCH(double, length);

    const Figure f = LegResultFigure({q(planDirection), q(splay), q(length)});
    const Polyline* frontBack = findLine(f, "front-back");
    const Polyline* direction = findLine(f, "plan-direction");
    const Polyline* leg = findLine(f, "splay-leg");
    QVERIFY(frontBack && direction && leg);
    QVERIFY(!direction->style.neutral && !leg->style.neutral);

    // The foot's direction leaves the front-back line's front end (down in
    // the plan) toward the side (+x) by the plan direction.
    QCOMPARE_LE(std::fabs(frontBack->points.front().x - direction->points.front().x), 1e-9);
    QCOMPARE_LE(std::fabs(fromDown(direction->points.front(), direction->points.back()) - planDirection), 1e-9);

    // In its splay plane the leg leans by the splay tilt and is drawn at its true length.
    QCOMPARE_LE(std::fabs(fromDown(leg->points.front(), leg->points.back()) - splay), 1e-9);
    QCOMPARE_LE(std::fabs(distance(leg->points.front(), leg->points.back()) - length), 1e-9 * length);
    QVERIFY(hasLabel(f, QString::fromStdU16String(q(length).text) + u" mm"_s));
}

void TestFigures::legResultTiltedSeat_data()
{
    QTest::addColumn<double>("front");
    QTest::addColumn<double>("side");
    QTest::addColumn<double>("seat");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("splayShown"); // the legs tab's splay tilt for these inputs
    QTest::newRow("30, 20, 10, 400") << 30.0 << 20.0 << 10.0 << 400.0 << 40.43;
    QTest::newRow("30, 20, -10, 400") << 30.0 << 20.0 << -10.0 << 400.0 << 30.05;
    QTest::newRow("level seat") << 30.0 << 20.0 << 0.0 << 400.0 << 34.31;
}

// With the inputs, the leg stands to the typed height at its own lean, and the
// splay tilt is the angle between the leg and the seat's perpendicular. The
// splay tilt is built here in space: the leg's direction against the normal
// of the seat tilted about the left-right axis.
void TestFigures::legResultTiltedSeat()
{
    QFETCH(double, front);
    QFETCH(double, side);
    QFETCH(double, seat);
    QFETCH(double, height);
    QFETCH(double, splayShown);
    const double f = front * Pi / 180, s = side * Pi / 180, t = seat * Pi / 180;
    // Down the leg: x to the side (front view), y to the front (side view), z up.
    const Vec leg{std::tan(f), std::tan(s), -1};
    const double legLength = std::sqrt(dot(leg, leg));
    // The seat turned about the left-right (x) axis by its tilt.
    const Vec normal{0, -std::sin(t), -std::cos(t)};
    const double splay = degrees(std::acos(dot(leg, normal) / legLength));
    QCOMPARE_LE(std::fabs(splay - splayShown), 0.005);
    const double length = height * legLength;
    const Figure fig = LegResultFigure({q(45), q(splay), q(length)}, {q(front), q(side), q(seat), q(height)});
    const Polyline* drawnLeg = findLine(fig, "splay-leg");
    QVERIFY(drawnLeg);
    QCOMPARE_LE(std::fabs(drawnLeg->points.front().y - drawnLeg->points.back().y - height), 1e-9 * height);
    QCOMPARE_LE(std::fabs(distance(drawnLeg->points.front(), drawnLeg->points.back()) - length), 1e-9 * length);
    const Polyline* normalLine = findLine(fig, "seat-normal");
    const Point top = drawnLeg->points.front();
    const double normalDirection = normalLine
        ? std::atan2(normalLine->points.back().y - top.y, normalLine->points.back().x - top.x)
        : -Pi / 2;
    const double legDirection = std::atan2(drawnLeg->points.back().y - top.y, drawnLeg->points.back().x - top.x);
    QCOMPARE_LE(std::fabs(degrees(legDirection - normalDirection) - splay), 1e-9);
    QCOMPARE(normalLine != nullptr, seat != 0.0);
}

void TestFigures::boxInput_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("count");
    QTest::addColumn<double>("tiltDrawn");
    QTest::addColumn<int>("corners");
    QTest::addColumn<bool>("neutral");

    QTest::newRow("upright, four faces") << 0.0 << 4.0 << 0.0 << 4 << false;
    QTest::newRow("10 degrees, three faces") << 10.0 << 3.0 << 10.0 << 3 << false;
    QTest::newRow("45 degrees, eight faces") << 45.0 << 8.0 << 45.0 << 8 << false;
    QTest::newRow("leaning in") << -10.0 << 6.0 << -10.0 << 6 << false;
    QTest::newRow("3.5 faces: the nearest whole count") << 30.0 << 3.5 << 30.0 << 4 << false;
    QTest::newRow("3.4 faces") << 30.0 << 3.4 << 30.0 << 3 << false;
    // No box: the neutral picture at its default, not a triangle labelled "2 面".
    QTest::newRow("2 faces: neutral") << 30.0 << 2.0 << 30.0 << 4 << true;
    QTest::newRow("0 faces: neutral") << 30.0 << 0.0 << 30.0 << 4 << true;
    QTest::newRow("1e9 faces: at most 24 drawn") << 30.0 << 1e9 << 30.0 << 24 << false;
    QTest::newRow("a tilt of 89 is drawn at the limit") << 89.0 << 4.0 << 70.0 << 4 << false;
}

void TestFigures::boxInput()
{
    QFETCH(double, tilt);
    QFETCH(double, count);
    QFETCH(double, tiltDrawn);
    QFETCH(int, corners);
    QFETCH(bool, neutral);

    const Figure f = BoxInputFigure({q(tilt), q(count)});
    const Region* board = findRegion(f, "board");
    const Polyline* bottom = findLine(f, "plan-bottom");
    const Polyline* top = findLine(f, "plan-top");
    QVERIFY(board && bottom && top);

    // The inner face, bottom to top, leans out by the tilt.
    QCOMPARE_LE(std::fabs(fromUp(board->points[0], board->points[3]) - tiltDrawn), 1e-9);
    QCOMPARE(int(bottom->points.size()), corners);
    QCOMPARE(int(top->points.size()), corners);
    // Every side of the plan is as long as the next: a regular polygon.
    for (int i = 0; i < corners; ++i) {
        const double side = distance(bottom->points[i], bottom->points[(i + 1) % corners]);
        const double next = distance(bottom->points[(i + 1) % corners], bottom->points[(i + 2) % corners]);
        QCOMPARE_LE(std::fabs(side - next), 1e-9 * side);
    }
    QCOMPARE(bottom->style.neutral, neutral);
    if (neutral) {
        QVERIFY(hasLabel(f, u"面数"_s));
        QVERIFY(!hasLabel(f, QString::fromStdU16String(q(count).text) + u" 面"_s));
    } else {
        QCOMPARE(DrawnFaceCount(count), corners);
        QVERIFY(hasLabel(f, QString::fromStdU16String(q(count).text) + u" 面"_s));
    }
}

// The joint between two neighbouring faces built in space, seen in the box
// picture's two views: in the end view (square to the top edge, along the
// board's length) the angle between the face and the joint's trace; in the
// view along the joint's line on the top edge, the angle from the face's slope
// to the joint, edge-on (signed with the tilt).
struct JointViews {
    double endView;
    double traceView;
};

JointViews JointInViews(double tilt, double faces)
{
    const double t = tilt * Pi / 180;
    const double half = Pi / faces;
    auto normal = [&](double heading) {
        return Vec{std::sin(heading) * std::cos(t), std::cos(heading) * std::cos(t), -std::sin(t)};
    };
    const Vec n0 = normal(0);
    const Vec n1 = normal(2 * half);
    Vec m{n0.x - n1.x, n0.y - n1.y, n0.z - n1.z};
    const double length = std::sqrt(dot(m, m));
    m = {m.x / length, m.y / length, m.z / length};
    const Vec u{1, 0, 0};
    const Vec w = n0;
    const Vec v = cross(w, u);
    JointViews views{};
    views.endView = 90 - degrees(std::atan2(std::fabs(dot(m, w)), std::fabs(dot(m, u))));
    // The joint's line on the top edge (the edge's plane has the normal v), and
    // the joint edge-on when seen along it: the direction in the joint square to that line.
    const Vec e = cross(m, v);
    const Vec d = cross(m, e);
    const double c = std::fabs(dot(d, v)) / std::sqrt(dot(d, d));
    views.traceView = std::copysign(degrees(std::acos(std::min(1.0, c))), tilt);
    return views;
}

void TestFigures::boxResult_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("faces");

    QTest::newRow("0, 4") << 0.0 << 4.0;
    QTest::newRow("10, 4") << 10.0 << 4.0;
    QTest::newRow("45, 4") << 45.0 << 4.0;
    QTest::newRow("30, 3") << 30.0 << 3.0;
    QTest::newRow("10, 6") << 10.0 << 6.0;
    QTest::newRow("-10, 4") << -10.0 << 4.0;
    QTest::newRow("60, 4") << 60.0 << 4.0;
}

// Both views measured against the joint built in space (JointInViews): the
// end view shows the joint's trace at the width-side angle from the face, and
// the view along the mitre's line on the top edge shows the joint, edge-on,
// at the thickness-side angle from the face's slope (30, 3: 25.66 from the
// slope, 64.34 from the level).
void TestFigures::boxResult()
{
    QFETCH(double, tilt);
    QFETCH(double, faces);
    std::vector<double> results;
    CalcBox(HoldFaceTilt(tilt), faces, [&](double r) { results.push_back(r); });
    QCOMPARE(results.size(), std::size_t(2));
    const JointViews expected = JointInViews(tilt, faces);

    const Figure f = BoxResultFigure({q(results[0]), q(results[1])});
    const Region* end = findRegion(f, "board-end");
    const Region* length = findRegion(f, "board-length");
    const Polyline* slope = findLine(f, "slope");
    QVERIFY(end && length && slope);
    const Point corner = end->points[1];
    const Point upper = end->points[2];
    const Point alongFace = end->points[0];
    const double face = std::atan2(alongFace.y - corner.y, alongFace.x - corner.x);
    const double cut = std::atan2(upper.y - corner.y, upper.x - corner.x);
    QCOMPARE_LE(std::fabs(degrees(face - cut) - expected.endView), 1e-9);
    // Signed from the slope toward the joint, clockwise as the picture turns it.
    const Point foot = length->points[1];
    const Point top = length->points[2];
    const double slopeDirection = std::atan2(slope->points[1].y - slope->points[0].y, slope->points[1].x - slope->points[0].x);
    const double jointDirection = std::atan2(top.y - foot.y, top.x - foot.x);
    QCOMPARE_LE(std::fabs(degrees(slopeDirection - jointDirection) - expected.traceView), 1e-9);
}

void TestFigures::boxAnglesAreTheJoints_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("faces");
    QTest::newRow("0, 4") << 0.0 << 4.0;
    QTest::newRow("10, 4") << 10.0 << 4.0;
    QTest::newRow("45, 4") << 45.0 << 4.0;
    QTest::newRow("30, 3") << 30.0 << 3.0;
    QTest::newRow("15, 5") << 15.0 << 5.0;
    QTest::newRow("22.5, 8") << 22.5 << 8.0;
    QTest::newRow("89, 4") << 89.0 << 4.0;
    QTest::newRow("30, 3.5") << 30.0 << 3.5;
    QTest::newRow("-10, 4") << -10.0 << 4.0;
}

void TestFigures::boxAnglesAreTheJoints()
{
    // The box picture draws the width-side angle as the joint's trace in the
    // section square to the face's slope, and the thickness-side angle as the
    // angle between the slope and the joint's plane. Built here in space from
    // the box itself, both must be the calculator's results.
    QFETCH(double, tilt);
    QFETCH(double, faces);
    std::vector<double> results;
    CalcBox(HoldFaceTilt(tilt), faces, [&](double r) { results.push_back(r); });
    QCOMPARE(results.size(), std::size_t(2));

    const double t = tilt * Pi / 180;
    const double half = Pi / faces;
    // Outward normals of two neighbouring faces, each leaning out by the tilt.
    auto normal = [&](double heading) {
        return Vec{std::sin(heading) * std::cos(t), std::cos(heading) * std::cos(t), -std::sin(t)};
    };
    const Vec n0 = normal(0);
    const Vec n1 = normal(2 * half);
    // The joint's plane halves the corner: its normal is n0 - n1.
    Vec m{n0.x - n1.x, n0.y - n1.y, n0.z - n1.z};
    const double length = std::sqrt(dot(m, m));
    m = {m.x / length, m.y / length, m.z / length};
    // The board's own directions: u along its top edge, w through its thickness, v up its slope.
    const Vec u{1, 0, 0};
    const Vec w = n0;
    const Vec v = cross(w, u);

    const double widthSide = 90 - degrees(std::atan2(std::fabs(dot(m, w)), std::fabs(dot(m, u))));
    // Which way the joint turns depends on which neighbour it is; the
    // calculator gives it the tilt's sign.
    const double thicknessSide = std::copysign(degrees(std::asin(std::fabs(dot(m, v)))), tilt);
    QCOMPARE_LE(std::fabs(widthSide - results[0]), 1e-9);
    QCOMPARE_LE(std::fabs(thicknessSide - results[1]), 1e-9);
}

void TestFigures::chordArc_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("rise");

    QTest::newRow("600 by 50") << 600.0 << 50.0;
    QTest::newRow("1000 by 100") << 1000.0 << 100.0;
    QTest::newRow("half circle") << 300.0 << 150.0;
    QTest::newRow("more than a half circle") << 300.0 << 200.0;
    QTest::newRow("negative rise") << 600.0 << -50.0;
    QTest::newRow("flat: 600 by 1 (radius 45 m)") << 600.0 << 1.0;
    QTest::newRow("long and flat: 2000 by 1") << 2000.0 << 1.0;
    QTest::newRow("very flat: 600 by 1e-6") << 600.0 << 1e-6;
    QTest::newRow("negative width") << -600.0 << 50.0;
}

void TestFigures::chordArc()
{
    QFETCH(double, width);
    QFETCH(double, rise);

    const double chord = std::fabs(width);
    const double tolerance = 0.02;
    const std::vector<Point> points = ChordArcPoints(width, rise, tolerance);
    QVERIFY(points.size() >= 3);
    const double near = 1e-9 * chord;
    QCOMPARE_LE(distance(points.front(), {-chord / 2, 0}), near);
    QCOMPARE_LE(distance(points.back(), {chord / 2, 0}), near);
    // The top is one of the points.
    double best = Inf;
    for (Point p : points)
        best = std::min(best, distance(p, {0, rise}));
    QCOMPARE_LE(best, near);

    // Every point lies on the circle (where its radius can be held exactly
    // enough to say) and, on the top's side of the centre, at the station
    // height; no chord between neighbours strays more than the tolerance.
    const double radius = (chord * chord / 4 + rise * rise) / (2 * rise);
    const Point centre{0, rise - radius};
    for (std::size_t i = 0; i < points.size(); ++i) {
        if ((points[i].y - centre.y) * rise > 0)
            QCOMPARE_LE(std::fabs(points[i].y - ArcHeightAt(width, rise, points[i].x)), 1e-9 * chord);
        if (std::fabs(radius) < 1e6)
            QCOMPARE_LE(std::fabs(distance(points[i], centre) - std::fabs(radius)), 1e-9 * chord);
        if (i > 0) {
            const double segment = distance(points[i - 1], points[i]);
            const double sagitta = std::fabs(radius) - std::sqrt(radius * radius - segment * segment / 4);
            QCOMPARE_LE(sagitta, tolerance * 1.0001);
        }
    }
}

void TestFigures::arcHeightFlat()
{
    // A radius beyond the double range: the chord itself, finite.
    for (Point p : ChordArcPoints(1e300, 1e-10))
        QVERIFY(std::isfinite(p.x) && std::isfinite(p.y));

    // Station offsets of a 600 mm chord rising 1 mm, against the exact values
    // (R = 45000.5): sqrt(R^2 - x^2) - (R - h) at x = 0, 150, 300, worked out to 40 digits.
    QCOMPARE_LE(std::fabs(ArcHeightAt(600, 1, 0) - 1), 1e-12);
    QCOMPARE_LE(std::fabs(ArcHeightAt(600, 1, 150) - 0.7500020833217592753), 1e-12);
    QCOMPARE_LE(std::fabs(ArcHeightAt(600, 1, 300)), 1e-12);
    // So flat that the textbook form loses every digit to cancellation.
    QCOMPARE_LE(std::fabs(ArcHeightAt(600, 1e-9, 150) - 0.75e-9), 1e-20);
}

void TestFigures::arcResult_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("rise");
    QTest::addColumn<bool>("centreInside");

    QTest::newRow("typical curved top: centre off the picture") << 600.0 << 50.0 << false;
    QTest::newRow("half circle: centre on the chord") << 300.0 << 150.0 << true;
    QTest::newRow("more than a half circle") << 300.0 << 200.0 << true;
    QTest::newRow("negative rise") << 600.0 << -50.0 << false;
}

void TestFigures::arcResult()
{
    QFETCH(double, width);
    QFETCH(double, rise);
    QFETCH(bool, centreInside);

    const double radius = width * width / (8 * rise) + rise / 2;
    const Figure f = ArcResultFigure({q(width), q(rise)}, q(radius));
    const Polyline* arc = findLine(f, "arc");
    const Polyline* line = findLine(f, "radius");
    const Polyline* centreLine = findLine(f, "centre-line");
    QVERIFY(arc && line && centreLine);
    QVERIFY(!arc->style.neutral);

    QCOMPARE_LE(distance(arc->points.front(), {-width / 2, 0}), 1e-9 * width);
    QCOMPARE_LE(distance(arc->points.back(), {width / 2, 0}), 1e-9 * width);
    // The radius line starts at the chord's end and heads for the centre.
    const Point centre{0, rise - radius};
    const Point a = line->points.front();
    const Point b = line->points.back();
    QCOMPARE_LE(distance(a, {width / 2, 0}), 1e-9 * width);
    const double cross = (b.x - a.x) * (centre.y - a.y) - (b.y - a.y) * (centre.x - a.x);
    QCOMPARE_LE(std::fabs(cross) / distance(a, b), 1e-9 * width);
    QCOMPARE(distance(b, centre) < 1e-9 * width, centreInside);
    QCOMPARE_LE(std::fabs(centreLine->points.front().x), 1e-12);
    QVERIFY(hasLabel(f, u"R "_s + QString::fromStdU16String(q(radius).text) + u" mm"_s));
}

void TestFigures::coveInput_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("offset");

    QTest::newRow("symmetric") << 50.8 << 12.7 << 0.0;
    QTest::newRow("lopsided") << 50.8 << 12.7 << 2.0;
    QTest::newRow("offset to the other side") << 100.0 << 25.4 << -5.0;
    QTest::newRow("deep and far off") << 80.0 << 60.0 << 30.0;
}

void TestFigures::coveInput()
{
    QFETCH(double, width);
    QFETCH(double, depth);
    QFETCH(double, offset);

    const Figure f = CoveInputFigure({q(254), q(depth), q(width), q(offset)});
    const Polyline* cove = findLine(f, "cove");
    QVERIFY(cove);
    double left = Inf, right = -Inf, bottom = Inf, apexX = Nan;
    for (Point p : cove->points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        if (p.y < bottom) {
            bottom = p.y;
            apexX = p.x;
        }
    }
    const double near = 1e-9 * width;
    QCOMPARE_LE(std::fabs(right - left - width), near);
    QCOMPARE_LE(std::fabs((left + right) / 2), near); // the middle of the width at x = 0
    QCOMPARE_LE(std::fabs(-bottom - depth), near);
    QCOMPARE_LE(std::fabs(apexX - offset), near);
    // The cove opens at the work's face.
    QCOMPARE_LE(std::fabs(cove->points.front().y), near);
    QCOMPARE_LE(std::fabs(cove->points.back().y), near);
}

void TestFigures::coveResult_data()
{
    QTest::addColumn<double>("fence");
    QTest::addColumn<double>("blade");

    QTest::newRow("64.53, 9.33") << 64.53 << 9.33;
    QTest::newRow("fence parallel to the blade") << 90.0 << 0.0;
    QTest::newRow("work crossing squarely") << 0.01 << 0.0;
    QTest::newRow("50.19, 0") << 50.19 << 0.0;
    QTest::newRow("blade at 45") << 7.52 << 45.0;
}

void TestFigures::coveResult()
{
    QFETCH(double, fence);
    QFETCH(double, blade);

    const Figure f = CoveResultFigure({q(fence), q(blade)});
    const Polyline* fenceLine = findLine(f, "fence");
    const Polyline* bladeLine = findLine(f, "blade-line");
    const Polyline* square = findLine(f, "square-line");
    const Polyline* tilt = findLine(f, "blade-tilt");
    const Polyline* vertical = findLine(f, "blade-vertical");
    QVERIFY(fenceLine && bladeLine && square && tilt && vertical);

    QCOMPARE_LE(std::fabs(between(*fenceLine, *square) - fence), 1e-9);
    QCOMPARE_LE(std::fabs(between(*fenceLine, *bladeLine) - (90 - fence)), 1e-9);
    QCOMPARE_LE(std::fabs(between(*bladeLine, *square) - 90), 1e-9);
    QCOMPARE_LE(std::fabs(between(*tilt, *vertical) - blade), 1e-9);

    // The fence clears the blade: both ends of the blade lie on the same side of it, off it.
    const Region* bladeBody = findRegion(f, "blade");
    QVERIFY(bladeBody);
    const Point a = fenceLine->points.front();
    const Point b = fenceLine->points.back();
    const double length = distance(a, b);
    double side = 0;
    for (Point p : bladeBody->points) {
        const double s = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / length;
        QVERIFY(std::fabs(s) > 1);
        QVERIFY(side == 0 || (s > 0) == (side > 0));
        side = s;
    }
}

void TestFigures::neutralUntilGiven()
{
    // Nothing typed, nothing calculated: every figure draws its defaults, greyed.
    const Figure in = LegInputFigure(LegInputs{});
    QVERIFY(findLine(in, "front-leg")->style.neutral);
    QVERIFY(findLine(in, "side-leg")->style.neutral);
    QVERIFY(findRegion(in, "side-seat")->style.neutral);

    const Figure partly = LegInputFigure({q(30), {}, {}, {}});
    QVERIFY(!findLine(partly, "front-leg")->style.neutral);
    QVERIFY(findLine(partly, "side-leg")->style.neutral);

    // One result missing (an empty field, NAN or INF) makes the result picture neutral.
    QVERIFY(findLine(LegResultFigure({q(57.77), q(34.31), {}}), "splay-leg")->style.neutral);
    QVERIFY(findLine(ArcResultFigure({q(600), q(50)}, {}), "arc")->style.neutral);
    QVERIFY(findLine(CoveResultFigure({q(Nan), q(45)}), "fence")->style.neutral);
    QVERIFY(findRegion(BoxResultFigure({q(45), q(Inf)}), "board-end")->style.neutral);
    QVERIFY(!findRegion(BoxResultFigure({q(45), q(0)}), "board-end")->style.neutral);
}

void TestFigures::extremeInputs_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("1e300") << 1e300;
    QTest::newRow("-1e300") << -1e300;
    QTest::newRow("0") << 0.0;
    QTest::newRow("-0") << -0.0;
    QTest::newRow("1e-300") << 1e-300;
    QTest::newRow("smallest subnormal") << 5e-324;
    QTest::newRow("largest double") << std::numeric_limits<double>::max();
    QTest::newRow("90") << 90.0;
    QTest::newRow("-90") << -90.0;
    QTest::newRow("NaN") << Nan;
    QTest::newRow("infinity") << Inf;
}

void TestFigures::extremeInputs()
{
    QFETCH(double, value);

    // The value in each place in turn, with ordinary numbers around it, and in every place at once.
    const double ordinary[] = {30, 20, 5, 400};
    std::vector<std::pair<QString, Figure>> figures;
    for (int place = -1; place < 4; ++place) {
        auto v = [&](int i) { return q(place == -1 || place == i ? value : ordinary[i]); };
        const QString where = place == -1 ? u"everywhere"_s : u"place %1"_s.arg(place);
        figures.emplace_back(u"leg input, "_s + where, LegInputFigure({v(0), v(1), v(2), v(3)}));
        figures.emplace_back(u"leg result, "_s + where, LegResultFigure({v(0), v(1), v(3)}));
        figures.emplace_back(u"box input, "_s + where, BoxInputFigure({v(0), v(3)}));
        figures.emplace_back(u"box result, "_s + where, BoxResultFigure({v(0), v(1)}));
        figures.emplace_back(u"arc input, "_s + where, ArcInputFigure({v(3), v(1)}));
        figures.emplace_back(u"arc result, "_s + where, ArcResultFigure({v(3), v(1)}, v(2)));
        figures.emplace_back(u"cove input, "_s + where, CoveInputFigure({v(3), v(1), v(0), v(2)}));
        figures.emplace_back(u"cove result, "_s + where, CoveResultFigure({v(0), v(1)}));
    }
    for (const auto& [name, figure] : figures) {
        QVERIFY2(AllFinite(figure), qPrintable(name));
        const Bounds b = GeometryBounds(figure);
        QVERIFY2(!b.empty, qPrintable(name));
        // Clamped to what can be drawn: nothing of the picture runs off to the far away.
        QVERIFY2(b.width() < 1e7 && b.height() < 1e7, qPrintable(name));
        QVERIFY2(!figure.description.empty(), qPrintable(name));
    }
}

QTEST_APPLESS_MAIN(TestFigures)
#include "tst_figures.moc"
