#include "stool.h"

#include "constants.h"
#include "errors.h"
#include "inputchecks.h"
#include "numtext.h"
#include "space.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

// The construction: x to the right, y toward the front, z up, the floor at
// z = 0, the plan's origin midway between the four mortises. Only the right
// front and right back legs are built; the left ones are their mirrors in
// x = 0, so widths are twice an x and ends at the left equal those at the
// right. The seat's underside is the plane through the mortise centres,
// turned about x by the seat tilt (front up when positive).

namespace mokusan {

namespace {

[[noreturn]] void refuse(StoolField field, const std::string& rest)
{
    RefuseInput(static_cast<int>(field), StoolFieldCaption(field), rest);
}

void requireLean(StoolField field, double degrees) { RequireLean(static_cast<int>(field), StoolFieldCaption(field), degrees); }

void requirePositive(StoolField field, double mm) { RequirePositive(static_cast<int>(field), StoolFieldCaption(field), mm); }

// The direction of (across, along) from the `along` line, as the legs tab
// gives a plan direction: between -90 and 90, 0 with nothing across, and
// 90 with the sign of `across` when there is nothing along.
double directionFrom(double across, double along)
{
    if (across == 0.0)
        return 0.0;
    if (along == 0.0)
        return std::copysign(90.0, across);
    return std::atan(across / along) * RadToDeg;
}

// The angle of `v` seen along the leg's axis, from `towardPair` (the
// front-back line toward the other pair) turning toward `inward` (toward the
// leg's mirror), both as they appear across the leg.
double seenAlongLeg(const Vec3& axis, const Vec3& v, const Vec3& towardPair, const Vec3& inward)
{
    auto across = [axis](const Vec3& w) { return w - Dot(w, axis) * axis; };
    const Vec3 first = Normalized(across(towardPair));
    const Vec3 side = across(inward);
    const Vec3 second = Normalized(side - Dot(side, first) * first);
    const Vec3 seen = across(v);
    return std::atan2(Dot(seen, second), Dot(seen, first)) * RadToDeg;
}

struct LegLine {
    Vec3 mortise; // on the seat's underside
    Vec3 down;    // along the axis toward the floor, with a z of -1
    [[nodiscard]] Vec3 at(double z) const { return mortise + (mortise.z - z) * down; }
    [[nodiscard]] Vec3 up() const { return Normalized(-down); }
};

// The angles of one leg. `outward` is the seat's front-back direction on the
// leg's side (the seat's forward line for a front leg, its reverse for a back
// one), `outwardY` the sign of y that way on the floor.
StoolLeg legAngles(const LegLine& leg, const Vec3& seatNormal, const Vec3& outward, double outwardY)
{
    const Vec3 right{1.0, 0.0, 0.0};
    StoolLeg r;
    // The axis in the seat's own frame: across, along the seat outward, and
    // square to it downward.
    const double across = Dot(leg.down, right);
    double along = Dot(leg.down, outward);
    const double below = -Dot(leg.down, seatNormal);
    // A rake equal to the seat's tilt leaves nothing along the seat but
    // rounding, whose sign would flip the sightline between -90 and 90.
    if (std::abs(along) <= 1e-14 * Norm(leg.down))
        along = 0.0;
    r.plan = directionFrom(across, along);
    r.bearing = std::atan2(across, along) * RadToDeg;
    // Straight back from a leg with no splay: one line, written as 180.
    if (r.bearing == -180.0)
        r.bearing = 180.0;
    r.tilt = std::atan2(std::hypot(across, along), below) * RadToDeg;
    r.lean = std::atan(std::hypot(leg.down.x, leg.down.y)) * RadToDeg;
    r.length = leg.mortise.z * Norm(leg.down);
    r.foot = r.lean;
    r.footPlan = directionFrom(leg.down.x, outwardY * leg.down.y);
    r.mortiseHeight = leg.mortise.z;
    return r;
}

StretcherEnd stretcherEnd(const LegLine& leg, const Vec3& toOtherEnd, const Vec3& towardPair)
{
    const Vec3 up = leg.up();
    const Vec3 s = Normalized(toOtherEnd);
    return {std::asin(std::clamp(Dot(s, up), -1.0, 1.0)) * RadToDeg,
            seenAlongLeg(up, s, towardPair, {-1.0, 0.0, 0.0})};
}

void check(const StoolInput& in)
{
    requireLean(StoolField::Splay, in.splay);
    requireLean(StoolField::RakeFront, in.rakeFront);
    requireLean(StoolField::RakeBack, in.rakeBack);
    requireLean(StoolField::SeatTilt, in.seatTilt);
    requirePositive(StoolField::Height, in.height);
    requirePositive(StoolField::SpanLeftRight, in.spanLeftRight);
    requirePositive(StoolField::SpanFrontBack, in.spanFrontBack);
    requirePositive(StoolField::StretcherHeight, in.stretcherHeight);
}

} // namespace

std::string StoolFieldCaption(StoolField field)
{
    return Utf8(StoolCaptions.at(static_cast<std::size_t>(field)));
}

StoolResult CalcStool(const StoolInput& in)
{
    check(in);

    const double seat = in.seatTilt * DegToRad;
    const Vec3 forward{0.0, std::cos(seat), std::sin(seat)}; // along the seat toward its front
    const Vec3 seatNormal = Cross({1.0, 0.0, 0.0}, forward);   // up from the seat

    const Vec3 frontMortise{in.spanLeftRight / 2, in.spanFrontBack / 2 * forward.y, in.height};
    const Vec3 backMortise = frontMortise - in.spanFrontBack * forward;
    if (!(backMortise.z > 0.0))
        refuse(StoolField::SeatTilt, "では後ろのほぞ穴が床より上に来ません。傾斜か「ほぞ穴の前後の間隔」を小さくしてください");

    const double splay = std::tan(in.splay * DegToRad);
    const LegLine frontLeg{frontMortise, {splay, std::tan(in.rakeFront * DegToRad), -1.0}};
    const LegLine backLeg{backMortise, {splay, -std::tan(in.rakeBack * DegToRad), -1.0}};

    // A leg has to reach the seat from below.
    if (!(Dot(frontLeg.down, seatNormal) < 0.0 && Dot(backLeg.down, seatNormal) < 0.0))
        refuse(StoolField::SeatTilt, "と脚の傾斜では脚が座板に下から入りません");

    const double stretcherZ = in.stretcherHeight;
    if (!(stretcherZ < frontMortise.z))
        refuse(StoolField::StretcherHeight, "は前のほぞ穴より低い値にしてください");
    if (!(stretcherZ < backMortise.z))
        refuse(StoolField::StretcherHeight, "は後ろのほぞ穴より低い値にしてください(座板が後ろへ下がっています)");

    const Vec3 frontFoot = frontLeg.at(0.0);
    const Vec3 backFoot = backLeg.at(0.0);
    const Vec3 frontJoint = frontLeg.at(stretcherZ);
    const Vec3 backJoint = backLeg.at(stretcherZ);
    // Legs that cross between the seat and the floor leave no stool to build.
    if (!(frontFoot.x > 0.0 && backFoot.x > 0.0 && frontJoint.x > 0.0 && backJoint.x > 0.0))
        refuse(StoolField::Splay, "では左右の脚が床までの間で交わります");
    if (!(frontFoot.y > backFoot.y && frontJoint.y > backJoint.y))
        refuse(StoolField::RakeFront, "と「側面から見た後脚の傾斜角度」では前後の脚が床までの間で交わります");

    StoolResult r;
    r.frontLegs = legAngles(frontLeg, seatNormal, forward, 1.0);
    r.backLegs = legAngles(backLeg, seatNormal, -forward, -1.0);
    r.feetFrontWidth = 2 * frontFoot.x;
    r.feetBackWidth = 2 * backFoot.x;
    r.feetDepth = frontFoot.y - backFoot.y;

    const Vec3 toBack{0.0, -1.0, 0.0};
    const Vec3 toFront{0.0, 1.0, 0.0};
    const Vec3 toLeft{-1.0, 0.0, 0.0};
    r.side.length = Norm(backJoint - frontJoint);
    r.side.first = stretcherEnd(frontLeg, backJoint - frontJoint, toBack);
    r.side.second = stretcherEnd(backLeg, frontJoint - backJoint, toFront);
    r.front.length = 2 * frontJoint.x;
    r.front.first = r.front.second = stretcherEnd(frontLeg, toLeft, toBack);
    r.back.length = 2 * backJoint.x;
    r.back.first = r.back.second = stretcherEnd(backLeg, toLeft, toFront);
    r.frontLegs.mortiseSpread = r.front.first.direction - r.side.first.direction;
    r.backLegs.mortiseSpread = r.back.first.direction - r.side.second.direction;
    // Sizes near the end of the double range, or parts all but parallel,
    // leave quantities that are no numbers: refused, never answered. A length
    // that is none names the largest size; an angle, the angles.
    const std::vector<Detail> all = StoolDetails(r);
    if (std::ranges::any_of(all, [](const Detail& d) { return d.unit == Unit::Millimetre && !std::isfinite(d.value); })) {
        const std::array<std::pair<StoolField, double>, 4> sizes{
            {{StoolField::Height, in.height}, {StoolField::SpanLeftRight, in.spanLeftRight},
             {StoolField::SpanFrontBack, in.spanFrontBack}, {StoolField::StretcherHeight, in.stretcherHeight}}};
        refuse(std::ranges::max(sizes, {}, [](const auto& s) { return s.second; }).first, "が大きすぎて計算できません");
    }
    if (std::ranges::any_of(all, [](const Detail& d) { return !std::isfinite(d.value); }))
        refuse(StoolField::SeatTilt, "と脚の傾斜では脚の向きが定まりません。傾斜を変えてください");
    return r;
}

} // namespace mokusan

namespace mokusan {

std::vector<Detail> StoolDetails(const StoolResult& r)
{
    using U = Unit;
    std::vector<Detail> list;
    auto leg = [&list](const std::string& pair, const char* name, const StoolLeg& l) {
        const std::string n = name;
        const std::string end = pair == "front" ? "前" : "後ろ";
        list.push_back({pair + ".plan", l.plan, U::Degree, n + "の転び方向(座板上で前後の線から)"});
        list.push_back({pair + ".tilt", l.tilt, U::Degree, n + "の挿入角度(座板の直角から)"});
        list.push_back({pair + ".lean", l.lean, U::Degree, n + "の垂直からの傾き"});
        list.push_back({pair + ".length", l.length, U::Millimetre, n + "の実長(座板の下面から床まで、軸に沿って)"});
        list.push_back({pair + ".foot", l.foot, U::Degree, n + "の足元の切り角(直角の切り口と床の角度)"});
        list.push_back({pair + ".foot.plan", l.footPlan, U::Degree, n + "の床の上での転び方向(前後の線から)"});
        list.push_back({pair + ".height", l.mortiseHeight, U::Millimetre, n + "のほぞ穴の床からの高さ"});
        list.push_back({pair + ".mortises", l.mortiseSpread, U::Degree, n + "の軸に沿って見た二つの貫の間の角度"});
        list.push_back({pair + ".bearing", l.bearing, U::Degree, n + "のほぞ穴から足への向き(座面に直角に見て、" + end + "から外側へ)", true});
    };
    leg("front", "前脚", r.frontLegs);
    leg("back", "後脚", r.backLegs);
    list.push_back({"feet.width.front", r.feetFrontWidth, U::Millimetre, "前脚の足の左右の間隔(軸の間)"});
    list.push_back({"feet.width.back", r.feetBackWidth, U::Millimetre, "後脚の足の左右の間隔(軸の間)"});
    list.push_back({"feet.depth", r.feetDepth, U::Millimetre, "前脚と後脚の足の前後の間隔(軸の間)"});

    auto stretcher = [&list](const std::string& key, const char* name, const StoolStretcher& s, const char* leg) {
        const std::string n = name;
        const std::string l = leg;
        list.push_back({key + ".length", s.length, U::Millimetre, n + "の長さ(脚の軸の間)"});
        list.push_back({key + ".angle", s.first.angle, U::Degree, n + "が" + l + "に入る角度(脚の軸の直角から)"});
        list.push_back({key + ".direction", s.first.direction, U::Degree,
                        l + "の軸に沿って見た" + n + "のほぞ穴の向き(前後の線から内側へ)"});
    };
    stretcher("stretcher.side", "側面の貫", r.side, "前脚");
    list.push_back({"stretcher.side.angle.back", r.side.second.angle, U::Degree, "側面の貫が後脚に入る角度(脚の軸の直角から)"});
    list.push_back({"stretcher.side.direction.back", r.side.second.direction, U::Degree,
                    "後脚の軸に沿って見た側面の貫のほぞ穴の向き(前後の線から内側へ)"});
    stretcher("stretcher.front", "前の貫", r.front, "前脚");
    stretcher("stretcher.back", "後ろの貫", r.back, "後脚");
    return list;
}

} // namespace mokusan
