#include "draw.h"

namespace mokusan {

using namespace draw;

namespace {

// Tilts beyond this are drawn at it: a leg nearer the horizontal fills the
// picture with floor.
constexpr double MaxDrawnTilt = 75;

// A leg from the underside of the seat at `top` down to the floor (y = 0),
// leaning `tilt` degrees from a dashed vertical, the angle marked and labelled.
void leaningLeg(const Pen& pen, Point top, double tilt, bool neutral, std::u16string text, const char* name)
{
    const double height = top.y;
    const Point foot{top.x + height * tanDeg(tilt), 0};
    pen.line({top, {top.x, 0}}, {Role::Construction, false, std::string(name) + "-vertical"});
    pen.line({top, foot}, {Role::Outline, neutral, name});
    const double r = 0.32 * height;
    pen.angle(top, -90, -90 + tilt, r, {Role::Dimension, neutral});
    // Beside the leg, on its outer side, just below the mark.
    pen.label(toward(top, -90 + tilt, r * 1.05), std::move(text), tilt >= 0 ? Anchor::BottomLeft : Anchor::BottomRight,
              {Role::Label, neutral});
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
    floorLine(pen, std::min(-0.3 * height, footX) - 0.05 * height, std::max(0.1 * height, footX) + 0.05 * height);
    leaningLeg(pen, top, tilt, !in.frontTilt.given(), shown(in.frontTilt, Deg, u"傾斜"), "front-leg");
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
    pen.label(back, shown(in.seatTilt, Deg, u"座板"), Anchor::Right, {Role::Label, neutralSeat});

    const double footX = height * tanDeg(tilt);
    floorLine(pen, std::min(back.x, footX) - 0.05 * height, std::max(front.x, footX) + 0.05 * height);
    leaningLeg(pen, top, tilt, !in.sideTilt.given(), shown(in.sideTilt, Deg, u"傾斜"), "side-leg");

    // The height, right of everything under the seat.
    const double dimX = std::max({0.0, footX, front.x}) + 0.1 * height;
    pen.dimension({0, 0}, top, -dimX, shown(in.height, Mm, u"高さ"), {Role::Dimension, !in.height.given(), "height"});
    title(f, u"側面");
    return f;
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
    const double splay = neutral ? 15 : std::clamp(out.splayTilt.value, -MaxDrawnTilt, MaxDrawnTilt);
    // The height the leg stands to, from its length and tilt: the leg is then
    // drawn at its true length.
    double height = 400;
    if (!neutral) {
        const double h = out.trueLength.value * std::cos(splay * Pi / 180);
        if (h >= 10 && h <= 1e5)
            height = h;
    }

    // Plan: the seat's corner, the front-back line through the leg's top and
    // the foot's direction, turned from the line's front end toward the side.
    Figure plan;
    {
        const Pen pen{plan};
        const Point top{0, 0};
        pen.region({{-0.45 * height, -0.12 * height}, {0.12 * height, -0.12 * height}, {0.12 * height, 0.45 * height},
                    {-0.45 * height, 0.45 * height}},
                   {Role::Construction, false, "plan-seat"});
        pen.line({{0, -0.6 * height}, {0, 0.5 * height}}, {Role::Construction, false, "front-back"});
        const double heading = -90 + direction;
        pen.line({top, toward(top, heading, 0.55 * height)}, {Role::Outline, neutral, "plan-direction"});
        pen.angle(top, -90, heading, 0.3 * height, {Role::Dimension, neutral});
        pen.label(toward(top, -90 + direction / 2, 0.34 * height),
                  neutral ? std::u16string(u"方向") : out.planDirection.text + std::u16string(Deg),
                  direction >= 0 ? Anchor::TopLeft : Anchor::TopRight, {Role::Label, neutral});
        title(plan, u"平面");
    }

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
        pen.angle(top, -90 + seatTilt, -90 + lean, 0.32 * height, {Role::Dimension, neutral});
        pen.label(toward(top, -90 + (lean + seatTilt) / 2, 0.5 * height),
                  neutral ? std::u16string(u"傾斜") : out.splayTilt.text + std::u16string(Deg),
                  splay >= 0 ? Anchor::Right : Anchor::Left, {Role::Label, neutral});
        pen.dimension(foot, top, splay >= 0 ? -0.1 * height : 0.1 * height,
                      neutral ? std::u16string(u"実長") : out.trueLength.text + std::u16string(Mm),
                      {Role::Dimension, neutral, "true-length"});
        title(splayPlane, u"転び方向");
    }

    Figure figure;
    append(figure, std::move(plan), 0);
    const double shift = besideShift(figure, splayPlane, 0.25 * height);
    append(figure, std::move(splayPlane), shift);
    if (neutral) {
        figure.description = u"平面図と転び方向の図: 結果はまだありません。";
    } else {
        figure.description = u"平面図: 脚の転び方向は前後の線から " + spoken(out.planDirection, Deg)
            + u"。転び方向の図: 脚は垂直から " + spoken(out.splayTilt, Deg) + u"傾き、実長は "
            + spoken(out.trueLength, Mm) + u"。";
    }
    return figure;
}

} // namespace mokusan
