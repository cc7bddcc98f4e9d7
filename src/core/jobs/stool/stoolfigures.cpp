#include "piece.h"

#include "bevelsheet.h"
#include "numtext.h"
#include "stool.h"
#include "stoolstock.h"
#include "stoolstocksheets.h"
#include "textboxes.h"

#include <array>
#include <exception>
#include <optional>
#include <tuple>

namespace mokusan {

using namespace draw;

namespace {

constexpr double MaxDrawnTilt = 60;
constexpr std::size_t InputCount = 8;
constexpr std::size_t OutputCount = 9;

double sinDeg(double degrees) { return std::sin(degrees * Pi / 180); }
double cosDeg(double degrees) { return std::cos(degrees * Pi / 180); }

std::optional<StoolResult> tryStool(const StoolInput& in)
{
    try {
        return CalcStool(in);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

StoolInput valuesOf(std::span<const Quantity> q)
{
    return {q[0].value, q[1].value, q[2].value, q[3].value, q[4].value, q[5].value, q[6].value, q[7].value};
}

// The stock's fields, each at its default when left empty; a choice by its
// text or by the index a window holds it by.
StoolStock stockOf(std::span<const Quantity> q)
{
    StoolStock s;
    auto second = [&](std::size_t i, std::string_view name) {
        const Quantity f = field(q, i);
        return Utf8(f.text) == name || f.value == 1.0;
    };
    auto size = [&](std::size_t i, double& into) {
        if (const Quantity f = field(q, i); f.given() && f.value > 0)
            into = f.value;
    };
    if (second(8, "square"))
        s.section = LegSection::Square;
    size(9, s.legSize);
    size(10, s.stretcherSize);
    size(11, s.tenon);
    size(12, s.seatThickness);
    s.through = second(13, "yes");
    return s;
}

// The frame as the results have it, on the seat's underside: legs that go
// through the seat have the height at its top, the frame lower by what is in
// the seat. Blind legs, or through legs whose stock does not fit, keep the
// frame at the height given.
struct Seated {
    // cppcheck-suppress unusedStructMember
    StoolResult frame;
    double height = 0.0;      // the front mortises' centres, on the underside
    double frontInSeat = 0.0; // a through leg's axis inside the seat; 0 for a blind one
    double backInSeat = 0.0;
};

std::optional<Seated> seatedStool(const StoolInput& in, const StoolStock& stock)
{
    if (stock.through) {
        try {
            const StoolStockResult r = CalcStoolStock(in, stock);
            return Seated{r.frame, r.mortiseHeight, r.frontLegs.inSeat, r.backLegs.inSeat};
        } catch (const std::exception&) {
        }
    }
    if (std::optional<StoolResult> frame = tryStool(in))
        return Seated{*frame, in.height};
    return std::nullopt;
}

// The stool as drawn: every quantity given or at its default, kept within
// what a drawing can show; the whole piece at its defaults, neutral, when the
// inputs build no stool.
struct Drawn {
    StoolInput in;
    std::array<bool, InputCount> neutral{};
    std::vector<Quantity> shown; // the fields whose texts the drawing shows
    bool refused = false; // the typed inputs build no stool: their texts are not shown either
};

Drawn drawnStool(std::span<const Quantity> q)
{
    Drawn d;
    // A field out of its own range is drawn as not given.
    std::vector<Quantity> usable(InputCount);
    for (std::size_t i = 0; i < InputCount; ++i) {
        const Quantity f = field(q, i);
        const bool fits = i < 4 ? std::fabs(f.value) < 90 : f.value > 0;
        if (f.given() && fits)
            usable[i] = f;
    }
    const std::span<const Quantity> u = usable;
    const double height = field(u, 4).given() ? std::clamp(field(u, 4).value, 10.0, 1e5) : 450;
    d.in.splay = drawn(field(u, 0), 8, -MaxDrawnTilt, MaxDrawnTilt);
    d.in.rakeFront = drawn(field(u, 1), 8, -MaxDrawnTilt, MaxDrawnTilt);
    d.in.rakeBack = drawn(field(u, 2), 8, -MaxDrawnTilt, MaxDrawnTilt);
    d.in.seatTilt = drawn(field(u, 3), 0, -30, 30);
    d.in.height = height;
    d.in.spanLeftRight = drawn(field(u, 5), 0.67 * height, 0.2 * height, 2 * height);
    d.in.spanFrontBack = drawn(field(u, 6), 0.55 * height, 0.2 * height, 2 * height);
    const double back = height - d.in.spanFrontBack * sinDeg(d.in.seatTilt);
    d.in.stretcherHeight = drawn(field(u, 7), height / 3, 0.05 * height, 0.9 * std::min(height, back));
    for (std::size_t i = 0; i < InputCount; ++i)
        d.neutral[i] = !field(u, i).given();

    const bool refused = allGiven(q, InputCount) && !tryStool(valuesOf(q));
    if (refused || !tryStool(d.in)) {
        d.in = {8, 8, 8, 0, 450, 300, 250, 150};
        d.neutral.fill(true);
        d.refused = true;
    }
    d.shown = d.refused ? std::vector<Quantity>(InputCount) : usable;
    return d;
}

// A leg from its mortise down to the floor, leaning `tilt` from a dashed
// vertical toward `outward` (+1: +x), the angle marked. Its text, with the
// angle's reading: beside the leg under the mark; level with the mark across
// the vertical; lower down the leg; else on a level leader out to `outsideX`.
void leaningLeg(const Pen& pen, Point top, double tilt, double outward, bool neutral, const Quantity& angle,
                std::u16string text, const std::string& name, double radius, double outsideX)
{
    const Point foot{top.x + outward * top.y * tanDeg(tilt), 0};
    pen.line({top, {top.x, 0}}, {Role::Construction, false, name + "-vertical"});
    pen.line({top, foot}, {Role::Outline, neutral, name});
    const double heading = -90 + outward * tilt;
    pen.angle(top, -90, heading, radius, {Role::Dimension, neutral});
    const bool right = outward * tilt >= 0;
    const Anchor beside = right ? Anchor::BottomLeft : Anchor::BottomRight;
    const Point arcMiddle = toward(top, -90 + outward * tilt / 2, radius);
    const Point across{top.x, arcMiddle.y};
    const Point low = toward(top, heading, 0.55 * top.y / std::cos(tilt * Pi / 180));
    const Point end{outsideX, arcMiddle.y};
    pen.angleLabel({{toward(top, heading, radius * 1.05), beside, {}},
                    {across, right ? Anchor::Right : Anchor::Left, {}},
                    {low, beside, {}},
                    {end, outsideX < top.x ? Anchor::Right : Anchor::Left, {arcMiddle, end}}},
                   std::move(text), angle, {Role::Label, neutral});
}

// A result worked out here (not a field), for its reading: its exact value
// and its text as the results are written.
Quantity exact(double value, char16_t separator, bool neutral)
{
    Quantity q;
    if (neutral)
        return q;
    q.value = value;
    q.text = number(value, separator, {});
    q.decimalSeparator = separator;
    return q;
}

Figure frontView(const Drawn& d, std::span<const Quantity> q, double text)
{
    Figure f;
    const Pen pen{f};
    const StoolInput& s = d.in;
    const double height = s.height;
    const double half = s.spanLeftRight / 2;
    const double board = 0.07 * height;
    const double overhang = 0.12 * height;
    const double foot = half + height * tanDeg(s.splay);
    const double joint = half + (height - s.stretcherHeight) * tanDeg(s.splay);
    const double outer = std::max({half + overhang, foot, joint});

    pen.region({{-(half + overhang), height}, {half + overhang, height}, {half + overhang, height + board},
                {-(half + overhang), height + board}},
               {Role::Outline, false, "front-seat"});
    const double dimX = -outer - text;
    pen.line({{dimX, 0}, {outer + text, 0}}, {Role::Construction, false, "front-floor"});
    pen.line({{-half, height}, {-foot, 0}}, {Role::Outline, d.neutral[0], "front-leg-left"});
    pen.line({{-joint, s.stretcherHeight}, {joint, s.stretcherHeight}}, {Role::Outline, d.neutral[7], "front-stretcher"});
    leaningLeg(pen, {half, height}, s.splay, 1, d.neutral[0], field(q, 0), shown(field(q, 0), Deg, u"傾斜"),
               "front-leg", 0.3 * height, outer + 2 * text);
    pen.dimension({-half, height}, {half, height}, board + text, shown(field(q, 5), Mm, u"左右の間隔"),
                  {Role::Dimension, d.neutral[5], "span-left-right"});
    pen.dimension({dimX, 0}, {dimX, s.stretcherHeight}, 0, shown(field(q, 7), Mm, u"貫の高さ"),
                  {Role::Dimension, d.neutral[7], "stretcher-height"});
    name(f, u"正面", text);
    return f;
}

Figure sideView(const Drawn& d, std::span<const Quantity> q, double text)
{
    Figure f;
    const Pen pen{f};
    const StoolInput& s = d.in;
    const double height = s.height;
    const double board = 0.07 * height;
    const double overhang = 0.12 * height;
    // The front to the right; the seat's forward line rises with a positive tilt.
    const Point forward = Direction(s.seatTilt);
    const Point up = Direction(90 + s.seatTilt);
    const Point frontMortise{s.spanFrontBack / 2 * cosDeg(s.seatTilt), height};
    const Point backMortise = frontMortise - forward * s.spanFrontBack;
    const Point frontEnd = frontMortise + forward * overhang;
    const Point backEnd = backMortise - forward * overhang;
    pen.region({backEnd, frontEnd, frontEnd + up * board, backEnd + up * board},
               {Role::Outline, d.neutral[3], "side-seat"});

    const double z = s.stretcherHeight;
    const Point frontJoint{frontMortise.x + (height - z) * tanDeg(s.rakeFront), z};
    const Point backJoint{backMortise.x - (backMortise.y - z) * tanDeg(s.rakeBack), z};
    pen.line({backJoint, frontJoint}, {Role::Outline, d.neutral[7], "side-stretcher"});
    const double frontReach = std::max(frontMortise.x, frontMortise.x + height * tanDeg(s.rakeFront));
    const double backReach = std::min(backMortise.x, backMortise.x - backMortise.y * tanDeg(s.rakeBack));
    leaningLeg(pen, frontMortise, s.rakeFront, 1, d.neutral[1], field(q, 1), shown(field(q, 1), Deg, u"前脚"),
               "side-front-leg", 0.3 * height, std::max(frontReach, frontEnd.x + 0.3 * height) + 2 * text);
    leaningLeg(pen, backMortise, s.rakeBack, -1, d.neutral[2], field(q, 2), shown(field(q, 2), Deg, u"後脚"),
               "side-back-leg", 0.3 * backMortise.y, std::min(backReach, backEnd.x) - 2 * text);
    const double frontFoot = frontMortise.x + height * tanDeg(s.rakeFront);
    const double backFoot = backMortise.x - backMortise.y * tanDeg(s.rakeBack);

    // The seat's tilt, from the level at its front top corner.
    const Point corner = frontEnd + up * board;
    const double reach = 0.3 * height;
    pen.line({corner, corner + Point{reach, 0}}, {Role::Construction, false, "seat-level"});
    pen.line({corner, toward(corner, s.seatTilt, reach)}, {Role::Construction, false, "seat-line"});
    pen.angle(corner, 0, s.seatTilt, 0.22 * height, {Role::Dimension, d.neutral[3]});
    // Past the level line's end, over it or under it; else up on a leader.
    const Point levelEnd = corner + Point{reach, 0};
    const Point raised = levelEnd + Point{0, 0.25 * height};
    pen.angleLabel({{levelEnd, Anchor::BottomLeft, {}},
                    {levelEnd, Anchor::TopLeft, {}},
                    {raised, Anchor::BottomLeft, {toward(corner, s.seatTilt / 2, 0.22 * height), raised}}},
                   shown(field(q, 3), Deg, u"座板"), field(q, 3), {Role::Label, d.neutral[3]});

    const double right = std::max(frontFoot, corner.x + reach) + text;
    const double left = std::min({backFoot, backEnd.x, backJoint.x}) - text;
    pen.line({{left, 0}, {right, 0}}, {Role::Construction, false, "side-floor"});
    clearDimension(f, {backMortise, frontMortise, board + text, shown(field(q, 6), Mm, u"前後の間隔"),
                       {Role::Dimension, d.neutral[6], "span-front-back"}},
                   text);
    // Its text beside it, else on its far side, clear of the legs.
    pen.measure({right, 0}, {right, height}, 0, shown(field(q, 4), Mm, u"高さ"), {Role::Dimension, d.neutral[4], "height"},
                {besideLine({right, 0}, {right, height}, 0), {{right, height / 2}, Anchor::Left, {}},
                 {{right, height / 4}, Anchor::Left, {}}});
    name(f, u"側面", text);
    return f;
}

// --- results

// The seat seen square to itself, its front at the bottom: the mortises, the
// front-back lines through them and each leg's sightline to the seat's edge.
Figure seatView(const StoolInput& s, const StoolResult& r, std::span<const Quantity> out, bool neutral, double text)
{
    Figure f;
    const Pen pen{f};
    const double height = s.height;
    const double halfWidth = s.spanLeftRight / 2;
    const double halfDepth = s.spanFrontBack / 2;
    const double overhang = std::max(0.12 * height, text);
    const double right = halfWidth + overhang;
    const double top = halfDepth + overhang;
    pen.line({{-right, -top}, {right, -top}, {right, top}, {-right, top}}, {Role::Outline, false, "seat-plan"}, true);

    // The ray from p toward `heading` as far as the seat's edge.
    auto toEdge = [&](Point p, double heading) {
        const Point d = Direction(heading);
        double t = 1e9;
        if (d.x > 1e-12)
            t = std::min(t, (right - p.x) / d.x);
        if (d.x < -1e-12)
            t = std::min(t, (-right - p.x) / d.x);
        if (d.y > 1e-12)
            t = std::min(t, (top - p.y) / d.y);
        if (d.y < -1e-12)
            t = std::min(t, (-top - p.y) / d.y);
        return p + d * t;
    };
    // Toward the feet, which may lie past the other end of the front-back line.
    const double front = r.frontLegs.bearing;
    const double back = r.backLegs.bearing;
    struct Mortise {
        Point at;
        double heading;
        const char* name;
    };
    const std::array<Mortise, 4> mortises{{{{halfWidth, -halfDepth}, -90 + front, "sightline-front"},
                                {{-halfWidth, -halfDepth}, -90 - front, "sightline-front-left"},
                                {{halfWidth, halfDepth}, 90 - back, "sightline-back"},
                                {{-halfWidth, halfDepth}, 90 + back, "sightline-back-left"}}};
    for (double x : {halfWidth, -halfWidth})
        pen.line({{x, -top}, {x, top}}, {Role::Construction, false, x > 0 ? "seat-front-back" : "seat-front-back-left"});
    const double mark = 0.7 * overhang;
    for (const Mortise& m : mortises) {
        pen.line({m.at, toEdge(m.at, m.heading)}, {Role::Outline, neutral, m.name});
        const double c = 0.015 * height;
        pen.line({m.at + Point{-c, -c}, m.at + Point{c, -c}, m.at + Point{c, c}, m.at + Point{-c, c}},
                 {Role::Outline, neutral, "mortise"}, true);
    }
    // Each from the end of its line the foot is nearer, as the plan direction is taken.
    pen.angle(mortises[0].at, std::fabs(front) > 90 ? 90 : -90, mortises[0].heading, mark, {Role::Dimension, neutral});
    pen.angle(mortises[2].at, std::fabs(back) > 90 ? -90 : 90, mortises[2].heading, mark, {Role::Dimension, neutral});
    // Level with their mortises, or apart enough for both.
    const double level = std::max(halfDepth, 0.75 * text);
    pen.angleLabel({{{right, -level}, Anchor::Left, {}}, {{right, -top}, Anchor::TopLeft, {}}},
                   u"前脚 " + shown(field(out, 0), Deg, u"転び方向"), field(out, 0), {Role::Label, neutral});
    pen.angleLabel({{{right, level}, Anchor::Left, {}}, {{right, top}, Anchor::BottomLeft, {}}},
                   u"後脚 " + shown(field(out, 3), Deg, u"転び方向"), field(out, 3), {Role::Label, neutral});
    pen.label({-right, -level}, u"前", Anchor::Right, Role::Label);
    name(f, u"座板 (座面に直角に見る)", text);
    return f;
}

// The floor from above, the front at the bottom: the legs and stretchers
// seen from above and the feet's footprint, dimensioned.
Figure floorView(const StoolInput& s, const StoolResult& r, const StoolResult& labelled, char16_t sep, bool neutral,
                 double text)
{
    Figure f;
    const Pen pen{f};
    const double height = s.height;
    const double cosT = cosDeg(s.seatTilt);
    const double backHeight = height - s.spanFrontBack * sinDeg(s.seatTilt);
    const double mortiseFront = s.spanFrontBack / 2 * cosT;
    const double frontFootY = mortiseFront + height * tanDeg(s.rakeFront);
    const double backFootY = -mortiseFront - backHeight * tanDeg(s.rakeBack);
    const double z = s.stretcherHeight;
    const double half = s.spanLeftRight / 2;
    const double frontJointX = half + (height - z) * tanDeg(s.splay);
    const double backJointX = half + (backHeight - z) * tanDeg(s.splay);
    const double frontJointY = mortiseFront + (height - z) * tanDeg(s.rakeFront);
    const double backJointY = -mortiseFront - (backHeight - z) * tanDeg(s.rakeBack);
    // Plan y runs to the back: the front is at the bottom.
    const Point frontFoot{r.feetFrontWidth / 2, -frontFootY};
    const Point backFoot{r.feetBackWidth / 2, -backFootY};
    auto mirror = [](Point p) { return Point{-p.x, p.y}; };

    pen.line({frontFoot, backFoot, mirror(backFoot), mirror(frontFoot)}, {Role::Construction, false, "footprint"}, true);
    pen.line({{half, -mortiseFront}, frontFoot}, {Role::Outline, neutral, "floor-front-leg"});
    pen.line({{half, mortiseFront}, backFoot}, {Role::Outline, neutral, "floor-back-leg"});
    pen.line({{-half, -mortiseFront}, mirror(frontFoot)}, {Role::Outline, neutral, "floor-front-leg-left"});
    pen.line({{-half, mortiseFront}, mirror(backFoot)}, {Role::Outline, neutral, "floor-back-leg-left"});
    const Point fj{frontJointX, -frontJointY};
    const Point bj{backJointX, -backJointY};
    pen.line({mirror(bj), bj, fj, mirror(fj), mirror(bj)}, {Role::Outline, neutral, "floor-stretchers"});

    const double gap = text;
    // Without results the sketch's own spacings would read as answers: named, not numbered.
    auto spacing = [&](double mm, std::u16string_view placeholder) {
        return neutral ? std::u16string(placeholder) : number(mm, sep, Mm);
    };
    pen.dimension(mirror(frontFoot), frontFoot, -gap, spacing(labelled.feetFrontWidth, u"前の足の間隔"),
                  {Role::Dimension, neutral, "feet-front"});
    pen.dimension(mirror(backFoot), backFoot, gap, spacing(labelled.feetBackWidth, u"後ろの足の間隔"),
                  {Role::Dimension, neutral, "feet-back"});
    const double x = std::max(frontFoot.x, backFoot.x) + gap;
    pen.dimension({x, backFoot.y}, {x, frontFoot.y}, 0, spacing(labelled.feetDepth, u"前後"),
                  {Role::Dimension, neutral, "feet-depth"});
    name(f, u"床 (足の位置)", text);
    return f;
}

// One pair's leg in the plane of its lean: from the seat's square by the
// insertion angle, its length along the axis, and the foot's cut from the floor.
Figure legView(const StoolLeg& leg, double inSeat, const std::u16string& pair, const Quantity& insertionAngle,
               const std::u16string& insertion, const std::u16string& length, const Quantity& footAngle,
               const std::u16string& foot, const std::string& id, bool neutral, double text)
{
    Figure f;
    const Pen pen{f};
    const double h = leg.mortiseHeight;
    const Point top{0, h};
    const Point footAt{h * tanDeg(leg.lean), 0};
    const double normal = -90 + leg.lean - leg.tilt;
    const Point normalEnd = toward(top, normal, 0.5 * h);
    const Point seatEnd = toward(top, normal + 90, 0.18 * h);
    pen.line({top, {0, 0}}, {Role::Construction, false, id + "-vertical"});
    pen.line({top, normalEnd}, {Role::Construction, false, id + "-seat-normal"});
    pen.line({seatEnd, toward(top, normal - 90, 0.18 * h)}, {Role::Outline, false, id + "-seat"});
    pen.line({top, footAt}, {Role::Outline, neutral, id + "-leg"});
    pen.angle(top, normal, -90 + leg.lean, 0.3 * h, {Role::Dimension, neutral});
    // A through leg goes on up its axis to the seat's top, as high as it really reaches.
    double seatHigh = h + std::fabs(seatEnd.y - h);
    if (inSeat > 0) {
        const Point seatTop = toward(top, 90 + leg.lean, inSeat);
        const std::array<Point, 2> topEnds{toward(seatTop, normal + 90, 0.18 * h), toward(seatTop, normal - 90, 0.18 * h)};
        pen.line({top, seatTop}, {Role::Outline, neutral, id + "-through"});
        pen.line({topEnds[0], topEnds[1]}, {Role::Outline, false, id + "-seat-top"});
        seatHigh = std::max({seatHigh, topEnds[0].y, topEnds[1].y});
    }
    // Over the seat, where nothing else is drawn.
    const Point over{0, seatHigh};
    // Else higher up on a leader from the mark, to either side.
    const Point markMiddle = toward(top, normal / 2 + (-90 + leg.lean) / 2, 0.3 * h);
    std::vector<LabelPlace> insertionPlaces{{over, Anchor::BottomRight, {}}, {over, Anchor::BottomLeft, {}}};
    for (double lines : {1.5, 3.0, 4.5}) {
        const Point higher = over + Point{0, lines * 1.3 * text};
        insertionPlaces.push_back({higher, Anchor::BottomRight, {markMiddle, higher}});
        insertionPlaces.push_back({higher, Anchor::BottomLeft, {markMiddle, higher}});
    }
    pen.angleLabel(insertionPlaces,
                   pair + u" 挿入 " + insertion, insertionAngle, {Role::Label, neutral});
    clearDimension(f, {footAt, top, -text, u"実長 " + length, {Role::Dimension, neutral, id + "-length"}}, text);

    const double floorEnd = footAt.x + text;
    pen.line({{std::min({0.0, footAt.x, normalEnd.x}) - text, 0}, {floorEnd, 0}}, {Role::Construction, false, id + "-floor"});
    pen.line({toward(footAt, leg.lean + 180, 0.12 * h), toward(footAt, leg.lean, 0.05 * h)},
             {Role::Outline, neutral, id + "-foot-cut"});
    pen.angle(footAt, 180, 180 + leg.lean, 0.1 * h, {Role::Dimension, neutral});
    // Past the floor's end; else under the floor past the foot, where the leg's length is not.
    const Point underFloor{footAt.x + 0.3 * text, 0};
    const Point lower = underFloor + Point{text, -1.3 * text};
    pen.angleLabel({{{floorEnd, 0}, Anchor::Left, {}}, {underFloor, Anchor::TopLeft, {}}, {lower, Anchor::TopLeft, {footAt, lower}}},
                   u"足元 " + foot, footAngle, {Role::Label, neutral});
    return f;
}

// A stretcher laid out straight, the leg's axis through each end at its
// boring angle from the end's square (each end true in its own plane).
Figure stretcherView(double length, double leftAngle, double rightAngle, std::u16string leftText,
                     std::u16string rightText, std::u16string dimension, const std::string& id, double size,
                     bool neutral, double text)
{
    Figure f;
    const Pen pen{f};
    const Point left{0, 0};
    const Point right{length, 0};
    const double stub = std::max(0.12 * size, text);
    pen.line({left, right}, {Role::Outline, neutral, id});
    // A positive angle leans the leg's top toward the other end.
    const double rightAxis = 90 + rightAngle;
    const double leftAxis = 90 - leftAngle;
    for (const auto& [end, axis, name] : {std::tuple{right, rightAxis, id + "-right"}, std::tuple{left, leftAxis, id + "-left"}}) {
        pen.line({end + Point{0, -stub}, end + Point{0, stub}}, {Role::Construction, false, name + "-square"});
        pen.line({toward(end, axis, -stub), toward(end, axis, stub)}, {Role::Outline, neutral, name + "-leg"});
        pen.angle(end, 90, axis, 0.7 * stub, {Role::Dimension, neutral});
    }
    const double reachRight = stub * std::fabs(std::cos(rightAxis * Pi / 180));
    const double reachLeft = stub * std::fabs(std::cos(leftAxis * Pi / 180));
    pen.label({length + reachRight + 0.3 * text, 0}, std::move(rightText), Anchor::Left, {Role::Label, neutral});
    pen.label({-reachLeft - 0.3 * text, 0}, std::move(leftText), Anchor::Right, {Role::Label, neutral});
    pen.dimension(left, right, -stub - 0.3 * text, std::move(dimension), {Role::Dimension, neutral, id + "-length"});
    return f;
}

} // namespace

Figure StoolInputFigure(std::span<const Quantity> in)
{
    const Drawn d = drawnStool(in);
    const std::span<const Quantity> shownIn = d.shown;
    Figure figure = laidOut(
        [&](double text) {
            Figure f = frontView(d, shownIn, text);
            appendBeside(f, sideView(d, shownIn, text), 2 * text, text);
            return f;
        },
        0.05 * d.in.height, BenchSize::Small);
    figure.description = u"正面図: 脚は垂直から " + spoken(field(in, 0), Deg) + u"外へ、左右のほぞ穴の間隔 "
        + spoken(field(in, 5), Mm) + u"、貫の高さ " + spoken(field(in, 7), Mm) + u"。側面図: 前脚は "
        + spoken(field(in, 1), Deg) + u"、後脚は " + spoken(field(in, 2), Deg) + u"傾き、座板は水平から "
        + spoken(field(in, 3), Deg) + u"、前のほぞ穴の高さ " + spoken(field(in, 4), Mm) + u"、前後の間隔 "
        + spoken(field(in, 6), Mm) + u"。";
    return figure;
}

Figure StoolResultFigure(std::span<const Quantity> in, std::span<const Quantity> out)
{
    // The piece as drawn, and its numbers: the typed inputs' when they build a
    // stool and every result is given, else the neutral piece's.
    Drawn d = drawnStool(in);
    const StoolStock stock = stockOf(in);
    std::optional<Seated> labelled = allGiven(in, InputCount) ? seatedStool(valuesOf(in), stock) : std::nullopt;
    const bool neutral = !labelled || !allGiven(out, OutputCount);
    if (neutral) {
        d.in = {8, 8, 8, 0, 450, 300, 250, 150};
        d.neutral.fill(true);
    }
    const std::optional<Seated> seated = seatedStool(d.in, stock);
    if (!seated)
        return {};
    d.in.height = seated->height;
    const StoolResult& r = seated->frame;
    if (neutral)
        labelled = seated;
    const StoolResult& n = labelled->frame;
    const bool through = seated->frontInSeat > 0;
    const char16_t sep = separatorOf(out);
    const double size = d.in.height;
    auto outText = [&](std::size_t i, std::u16string_view unit, std::u16string_view placeholder) {
        return neutral ? std::u16string(placeholder) : shown(field(out, i), unit, placeholder);
    };
    auto value = [&](double v, std::u16string_view unit) { return neutral ? std::u16string(u"-") : number(v, sep, unit); };

    Figure figure = laidOut(
        [&](double text) {
            Figure top = seatView(d.in, r, neutral ? std::span<const Quantity>{} : out, neutral, text);
            appendBeside(top, floorView(d.in, r, n, sep, neutral, text), 2 * text, text);

            Figure stretchers = stretcherView(
                r.side.length, r.side.second.angle, r.side.first.angle, u"後脚 " + value(n.side.second.angle, Deg),
                u"前脚 " + value(n.side.first.angle, Deg), u"側面の貫 " + outText(6, Mm, u"長さ"), "stretcher-side",
                size, neutral, text);
            appendBelow(stretchers,
                        stretcherView(r.front.length, r.front.first.angle, r.front.first.angle,
                                      value(n.front.first.angle, Deg), value(n.front.first.angle, Deg),
                                      u"前の貫 " + outText(7, Mm, u"長さ"), "stretcher-front", size, neutral, text),
                        text, text);
            appendBelow(stretchers,
                        stretcherView(r.back.length, r.back.first.angle, r.back.first.angle,
                                      value(n.back.first.angle, Deg), value(n.back.first.angle, Deg),
                                      u"後ろの貫 " + outText(8, Mm, u"長さ"), "stretcher-back", size, neutral, text),
                        text, text);
            name(stretchers, u"貫 (脚の軸の直角から)", text, true);
            nameViews(stretchers, {u"側面の貫", u"前の貫", u"後ろの貫"});
            appendBeside(top, std::move(stretchers), 2 * text, text);

            const Quantity none;
            Figure legs = legView(r.frontLegs, seated->frontInSeat, u"前脚", neutral ? none : field(out, 1), outText(1, Deg, u"角度"),
                                  outText(2, Mm, u"-"), exact(n.frontLegs.foot, sep, neutral),
                                  value(n.frontLegs.foot, Deg), "front", neutral, text);
            appendBeside(legs,
                         legView(r.backLegs, seated->backInSeat, u"後脚", neutral ? none : field(out, 4), outText(4, Deg, u"角度"),
                                 outText(5, Mm, u"-"), exact(n.backLegs.foot, sep, neutral),
                                 value(n.backLegs.foot, Deg), "back", neutral, text),
                         5 * text, text); // room for the texts when drawn larger than laid out for
            name(legs, through ? u"脚 (転び方向の面で、座板を通して座面まで)" : u"脚 (転び方向の面で)", text);
            nameViews(legs, {u"前脚", u"後脚"});
            appendBelow(top, std::move(legs), text, text);
            return top;
        },
        0.06 * size, BenchSize::Small);
    if (neutral) {
        figure.description = u"座板、床、脚と貫の図: 結果はまだありません。";
    } else {
        figure.description = u"座板の図: 前脚の転び方向 " + spoken(field(out, 0), Deg) + u" (足は"
            + FootWay(n.frontLegs.bearing, false) + u"へ)、後脚 " + spoken(field(out, 3), Deg) + u" (足は"
            + FootWay(n.backLegs.bearing, true) + u"へ)。脚の図: 前脚の挿入角度 " + spoken(field(out, 1), Deg) + u"、実長 "
            + spoken(field(out, 2), Mm) + u"、後脚の挿入角度 " + spoken(field(out, 4), Deg) + u"、実長 "
            + spoken(field(out, 5), Mm) + u"。" + (through ? u"脚は座板を通して座面まで、実長は座板の下面から。" : u"")
            + u"貫の長さ: 側面 " + spoken(field(out, 6), Mm) + u"、前 "
            + spoken(field(out, 7), Mm) + u"、後ろ " + spoken(field(out, 8), Mm) + u"。" + StoolStockSpoken(out);
    }
    return figure;
}

} // namespace mokusan
