#include "legfigures.h"

#include "bevelsheet.h"
#include "draw.h"
#include "leg.h"

#include <cmath>

namespace mokusan {

using namespace draw;

namespace {

// Tilts beyond this are drawn at it: a leg nearer the horizontal fills the
// picture with floor.
constexpr double MaxDrawnTilt = 75;

// Where a leaning leg's tilt is marked.
struct LegMark {
    Point top;
    Point arcMiddle; // the middle of the angle mark
    double tilt;
};

// A leg from the underside of the seat at `top` down to the floor (y = 0),
// leaning `tilt` degrees from a dashed vertical, the angle marked.
LegMark leaningLeg(const Pen& pen, Point top, double tilt, bool neutral, const char* name)
{
    const double height = top.y;
    const Point foot{top.x + height * tanDeg(tilt), 0};
    pen.line({top, {top.x, 0}}, {Role::Construction, false, std::string(name) + "-vertical"});
    pen.line({top, foot}, {Role::Outline, neutral, name});
    const double r = 0.32 * height;
    pen.angle(top, -90, -90 + tilt, r, {Role::Dimension, neutral});
    return {top, toward(top, -90 + tilt / 2, r), tilt};
}

// The places for a leg's tilt: beside the leg on its outer side, just below
// the mark; level with the mark on the vertical's other side; lower down the
// leg; else at the end of a level leader from the mark to `outsideX`, beyond
// everything of the view.
std::vector<LabelPlace> legTiltPlaces(const LegMark& mark, double outsideX)
{
    const double height = mark.top.y;
    const bool out = mark.tilt >= 0;
    const Anchor beside = out ? Anchor::BottomLeft : Anchor::BottomRight;
    const Point high = toward(mark.top, -90 + mark.tilt, 0.34 * height);
    const Point low = toward(mark.top, -90 + mark.tilt, 0.55 * height / std::cos(mark.tilt * Pi / 180));
    const Point across{mark.top.x, mark.arcMiddle.y};
    const Point end{outsideX, mark.arcMiddle.y};
    return {{high, beside, {}},
            {across, out ? Anchor::Right : Anchor::Left, {}},
            {low, beside, {}},
            {end, outsideX < mark.top.x ? Anchor::Right : Anchor::Left, {mark.arcMiddle, end}}};
}

void floorLine(const Pen& pen, double left, double right)
{
    pen.line({{left, 0}, {right, 0}}, Role::Construction);
}

Figure frontView(const LegInputs& in, double height)
{
    Figure f;
    const Pen pen{f};
    const double tilt = drawn(in.frontTilt, 8, -MaxDrawnTilt, MaxDrawnTilt);
    const double board = 0.08 * height;
    const double footX = height * tanDeg(tilt);
    const Point top{0, height};
    pen.region({{-0.3 * height, height}, {0.1 * height, height}, {0.1 * height, height + board},
                {-0.3 * height, height + board}},
               {Role::Outline, false, "front-seat"});
    const double left = std::min(-0.3 * height, footX) - 0.05 * height;
    floorLine(pen, left, std::max(0.1 * height, footX) + 0.05 * height);
    const LegMark mark = leaningLeg(pen, top, tilt, !in.frontTilt.given(), "front-leg");
    // The height at the picture's left, from the seat's end, clear of the
    // leg; its text over the seat, where the picture has room to spare, else beside it.
    const double seatEnd = -0.3 * height;
    const double offset = seatEnd - left + 0.1 * height;
    pen.measure({seatEnd, 0}, {seatEnd, height}, offset, shown(in.height, Mm, u"高さ"),
                {Role::Dimension, !in.height.given(), "height"},
                {{{seatEnd - offset, height + board}, Anchor::BottomLeft, {}},
                 besideLine({seatEnd, 0}, {seatEnd, height}, offset)});
    pen.angleLabel(legTiltPlaces(mark, GeometryBounds(f).left), shown(in.frontTilt, Deg, u"傾斜"), in.frontTilt,
                   {Role::Label, !in.frontTilt.given()});
    title(f, u"正面");
    return f;
}

Figure sideView(const LegInputs& in, double height)
{
    Figure f;
    const Pen pen{f};
    const bool neutralSeat = !in.seatTilt.given();
    const double tilt = drawn(in.sideTilt, 5, -MaxDrawnTilt, MaxDrawnTilt);
    const double seat = drawn(in.seatTilt, 0, -45, 45);
    const double board = 0.08 * height;
    const Point top{0, height};
    // A positive seat tilt lowers the seat toward the side the leg leans out
    // to: the leg then stands off the seat's square by the sum of both tilts.
    const Point along = Direction(-seat);
    const Point up = Direction(90 - seat);
    const Point back = top + along * (-0.3 * height);
    const Point front = top + along * (0.12 * height);
    pen.region({back, front, front + up * board, back + up * board}, {Role::Outline, neutralSeat, "side-seat"});
    // The seat's tilt, from the horizontal at its back end.
    const Point seatMarkAt = back + up * board;
    pen.line({seatMarkAt, seatMarkAt + Point{0.25 * height, 0}}, Role::Construction);
    pen.angle(seatMarkAt, 0, -seat, 0.2 * height, {Role::Dimension, neutralSeat});

    const double footX = height * tanDeg(tilt);
    floorLine(pen, std::min(back.x, footX) - 0.05 * height, std::max(front.x, footX) + 0.05 * height);
    const LegMark mark = leaningLeg(pen, top, tilt, !in.sideTilt.given(), "side-leg");

    // The seat's tilt over the seat, where nothing else is; else before its back end.
    const double over = GeometryBounds(f).top;
    pen.angleLabel({{{back.x, over}, Anchor::BottomLeft, {}}, {back, Anchor::Right, {}}}, shown(in.seatTilt, Deg, u"座板"),
                   in.seatTilt, {Role::Label, neutralSeat});
    // The side view stands at the picture's right: its last place is right of it.
    pen.angleLabel(legTiltPlaces(mark, GeometryBounds(f).right), shown(in.sideTilt, Deg, u"傾斜"), in.sideTilt,
                   {Role::Label, !in.sideTilt.given()});
    title(f, u"側面");
    return f;
}

// Which end of the front-back line the plan direction is taken from: the
// acute angle from whichever end the foot is nearer, `bearing` being the
// foot's way from the front toward the outside (degrees).
struct PlanEnd {
    bool back;
    double sweep; // from that end, counter-clockwise positive in the plan (front down, outside right)
};

PlanEnd planEnd(double bearing)
{
    return {std::fabs(bearing) > 90, bearing > 90 ? bearing - 180 : bearing < -90 ? bearing + 180 : bearing};
}

// Plan, front down and the outside to the right, its sizes from `size`: the seat's
// corner, the front-back line through the leg's top and the line from there
// toward the foot, the angle marked from the end it is taken from. That end
// and the seat's outside are named.
Figure planView(const Quantity& planDirection, bool neutral, double bearing, double size)
{
    const PlanEnd way = planEnd(bearing);
    const double from = way.back ? 90 : -90;
    const double heading = from + way.sweep;
    const double bisector = from + way.sweep / 2;
    Figure plan;
    const Pen pen{plan};
    const Point top{0, 0};
    const double seatRight = 0.12 * size;
    const double seatFront = -0.12 * size;
    const double seatBack = 0.45 * size;
    pen.region({{-0.45 * size, seatFront}, {seatRight, seatFront}, {seatRight, seatBack}, {-0.45 * size, seatBack}},
               {Role::Construction, false, "plan-seat"});
    // Long toward the end the angle is taken from.
    const Point frontEnd{0, way.back ? -0.25 * size : -0.7 * size};
    const Point backEnd{0, way.back ? 0.7 * size : 0.5 * size};
    pen.line({frontEnd, backEnd}, {Role::Construction, false, "front-back"});
    const double length = 0.55 * size;
    pen.line({top, toward(top, heading, length)}, {Role::Outline, neutral, "plan-direction"});
    pen.angle(top, from, heading, 0.3 * size, {Role::Dimension, neutral});

    // Beyond the arc when the angle is wide enough, else past the line's
    // end; else left of the plan on a leader, level with the mark or with
    // the leg's top, over the view's name.
    const Point arcMiddle = toward(top, bisector, 0.3 * size);
    const Point lineEnd = toward(top, heading, length);
    const Bounds bounds = GeometryBounds(plan);
    const Point outside{bounds.left, arcMiddle.y};
    const Point level{bounds.left, top.y};
    pen.angleLabel({{toward(top, bisector, 0.34 * size), anchorToward(bisector), {}},
                    {lineEnd, anchorToward(heading), {}},
                    {outside, Anchor::Right, {arcMiddle, outside}},
                    {level, Anchor::Right, {arcMiddle, level}}},
                   neutral ? std::u16string(u"方向") : planDirection.text + std::u16string(Deg), planDirection,
                   {Role::Label, neutral});

    // The end's name beside the line near its end, away from the foot's line
    // first, clear of the seat and of the view's name under it; else past
    // the end. The outside's beside the seat's outer edge, away from the
    // foot's line too. After the angle, which has the fewer places.
    const Point end = way.back ? backEnd : frontEnd;
    const Point besideEnd{0, way.back ? seatBack : end.y};
    const Anchor awayFromLine = bearing >= 0 ? Anchor::BottomRight : Anchor::BottomLeft;
    const Anchor nearLine = bearing >= 0 ? Anchor::BottomLeft : Anchor::BottomRight;
    pen.label(besideEnd, way.back ? u"後ろ" : u"前", awayFromLine, {Role::Label, false, "plan-end"});
    std::get<Label>(plan.items.back()).elsewhere = {{besideEnd, nearLine, {}},
                                                     {end, way.back ? Anchor::Bottom : Anchor::Top, {}}};
    const double high = 0.3 * size;
    pen.label({seatRight, way.back ? 0.0 : high}, u"外", Anchor::Left, {Role::Label, false, "plan-outside"});
    std::get<Label>(plan.items.back()).elsewhere = {{{seatRight, way.back ? high : 0.0}, Anchor::Left, {}},
                                                     {{seatRight, seatFront}, Anchor::TopLeft, {}},
                                                     {{seatRight, seatBack}, Anchor::BottomLeft, {}}};
    title(plan, u"平面");
    return plan;
}

std::u16string towardWord(double tilt)
{
    return tilt < 0 ? u"内へ" : u"外へ";
}

} // namespace

Figure LegInputFigure(const LegInputs& in)
{
    // Every size hangs on the height, so the picture looks alike at any height.
    const double height = in.height.given() ? std::clamp(in.height.value, 10.0, 1e5) : 400;
    Figure figure;
    append(figure, frontView(in, height), 0);
    Figure side = sideView(in, height);
    const double shift = besideShift(figure, side, 0.3 * height);
    append(figure, std::move(side), shift);

    figure.description = u"正面図: 脚は垂直から " + spoken(in.frontTilt, Deg)
        + (in.frontTilt.given() ? towardWord(in.frontTilt.value) : u"") + u"傾く。側面図: 脚は垂直から "
        + spoken(in.sideTilt, Deg) + u"傾き、座板は水平から " + spoken(in.seatTilt, Deg) + u"傾く。座板までの高さ "
        + spoken(in.height, Mm) + u"。";
    return figure;
}

Figure LegResultFigure(const LegResults& out, const LegInputs& in)
{
    const bool neutral = !(out.planDirection.given() && out.splayTilt.given() && out.trueLength.given());
    const double direction = neutral ? 45 : std::clamp(out.planDirection.value, -180.0, 180.0);
    // Which way the foot lies, from the inputs: the plan direction alone
    // cannot tell a foot that lies back-outward from one that lies front-inward.
    double bearing = direction;
    if (!neutral && in.frontTilt.given() && in.sideTilt.given() && in.seatTilt.given()) {
        const double b = LegBearing(in.frontTilt.value, in.sideTilt.value, in.seatTilt.value);
        if (std::isfinite(b))
            bearing = b;
    }
    const double splay = neutral ? 15 : std::clamp(out.splayTilt.value, -MaxDrawnTilt, MaxDrawnTilt);
    // The height the leg stands to, from its length and tilt: the leg is then
    // drawn at its true length.
    double height = 400;
    if (!neutral) {
        const double h = out.trueLength.value * std::cos(splay * Pi / 180);
        if (h >= 10 && h <= 1e5)
            height = h;
    }
    const double planSize = height;

    // The leg in its own splay plane, its true length along it. Its lean from
    // the vertical is its own (from both tilts), so that it stands to the typed
    // height; the splay tilt is taken from the seat's perpendicular, which
    // leans by the difference.
    double lean = splay;
    const bool fromInputs = !neutral && in.frontTilt.given() && in.sideTilt.given() && in.height.given()
        && in.height.value >= 10 && in.height.value <= 1e5;
    if (fromInputs) {
        const double own = std::atan(std::hypot(tanDeg(in.frontTilt.value), tanDeg(in.sideTilt.value))) * 180 / Pi;
        if (std::isfinite(own) && own <= MaxDrawnTilt) {
            lean = std::copysign(own, splay);
            height = in.height.value;
        }
    }
    const double seatTilt = std::clamp(lean - splay, -45.0, 45.0);
    Figure splayPlane;
    {
        const Pen pen{splayPlane};
        const Point top{0, height};
        const Point foot{height * tanDeg(lean), 0};
        const Point along = Direction(seatTilt);
        pen.line({top + along * (-0.15 * height), top + along * (0.15 * height)}, {Role::Outline, false, "splay-seat"});
        pen.line({top, {0, 0}}, {Role::Construction, false, "splay-vertical"});
        const bool tilted = std::fabs(seatTilt) > 1e-9;
        if (tilted)
            pen.line({top, toward(top, -90 + seatTilt, 0.45 * height)}, {Role::Construction, false, "seat-normal"});
        pen.line({top, foot}, {Role::Outline, neutral, "splay-leg"});
        const double r = 0.32 * height;
        pen.angle(top, -90 + seatTilt, -90 + lean, r, {Role::Dimension, neutral});
        // Under the mark inside the angle when it is wide enough; else on the
        // vertical's other side, level with the mark; else over the seat on a leader.
        const double bisector = -90 + (lean + seatTilt) / 2;
        const Point arcMiddle = toward(top, bisector, r);
        const double side = splay >= 0 ? 1 : -1;
        const Point over{-side * 0.2 * height, GeometryBounds(splayPlane).top + 0.05 * height};
        // Clear of the seat's perpendicular too, where it leans to that side.
        const double normalEnd = 0.45 * height * tanDeg(seatTilt);
        const double acrossX = side > 0 ? std::min(0.0, normalEnd) : std::max(0.0, normalEnd);
        pen.angleLabel({{toward(top, bisector, 1.06 * r), Anchor::Top, {}},
                        {toward(top, bisector, 1.06 * r), anchorToward(bisector), {}},
                        {{acrossX, arcMiddle.y}, splay >= 0 ? Anchor::Right : Anchor::Left, {}},
                        {over, splay >= 0 ? Anchor::BottomRight : Anchor::BottomLeft, {arcMiddle, over}}},
                       neutral ? std::u16string(u"傾斜") : out.splayTilt.text + std::u16string(Deg), out.splayTilt,
                       {Role::Label, neutral});
        // The true length on the leg's outer side, far enough off that its
        // text clears the leg however long it is; its text beside it, else
        // over the seat or past the line's end.
        const double length = std::hypot(foot.x - top.x, foot.y - top.y);
        const double offset = 0.1 * std::max(height, length);
        const double signedOffset = splay >= 0 ? -offset : offset;
        const LabelPlace pastTop = pastEnd(foot, top, signedOffset);
        pen.measure(foot, top, signedOffset, neutral ? std::u16string(u"実長") : out.trueLength.text + std::u16string(Mm),
                    {Role::Dimension, neutral, "true-length"},
                    {besideLine(foot, top, signedOffset),
                     {{pastTop.at.x, std::max(pastTop.at.y, GeometryBounds(splayPlane).top)}, Anchor::Bottom, {}},
                     pastTop});
        title(splayPlane, u"転び方向");
    }

    // The plan shows directions only: beside a long, low leg it is drawn at
    // least half as large as the splay view is wide, so that its texts have
    // room around it. A foot that lies back takes the room above the plan,
    // under the splay view's texts.
    const double size = std::max(planSize, 0.5 * GeometryBounds(splayPlane).width());
    const PlanEnd way = planEnd(bearing);
    Figure figure;
    append(figure, planView(out.planDirection, neutral, bearing, size), 0, way.back ? -0.5 * size : 0);
    const double shift = besideShift(figure, splayPlane, 0.25 * height);
    append(figure, std::move(splayPlane), shift);
    if (neutral) {
        figure.description = u"平面図と転び方向の図: 結果はまだありません。";
    } else {
        // The angle as the woodworker lays it out: from the named end toward one side.
        const std::u16string& text = out.planDirection.text;
        const std::u16string magnitude = !text.empty() && text.front() == u'-' ? text.substr(1) : text;
        const std::u16string end = way.back ? u"後ろ" : u"前";
        const std::u16string laid = way.sweep == 0.0
            ? u"前後の線に沿う"
            : end + u"の端から" + (bearing < 0 ? u"内" : u"外") + u"側へ " + magnitude + u" 度";
        figure.description = u"平面図: 脚の転び方向は前後の線から " + spoken(out.planDirection, Deg) + u" (" + laid
            + u")、足は" + FootWay(bearing, false) + u"へ。転び方向の図: 脚は垂直から " + spoken(out.splayTilt, Deg)
            + u"傾き、実長は " + spoken(out.trueLength, Mm) + u"。";
    }
    return figure;
}

} // namespace mokusan
