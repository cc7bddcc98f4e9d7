#include "stoolstock.h"

#include "constants.h"
#include "inputchecks.h"
#include "space.h"

#include <algorithm>
#include <cmath>

// The same construction as the stool's: x to the right, y toward the front,
// z up; the right front and right back legs stand for their mirrors.

namespace mokusan {

namespace {

[[noreturn]] void refuse(StoolField field, const std::string& rest)
{
    RefuseInput(static_cast<int>(field), StoolFieldCaption(field), rest);
}

void requirePositive(StoolField field, double mm)
{
    RequirePositive(static_cast<int>(field), StoolFieldCaption(field), mm);
}

// A leg's section: its axis and, for a square leg, the normals of its two
// pairs of faces (one pair in planes holding the left-right line, the other
// the front-back line), each face half the size from the axis.
struct Section {
    Vec3 up; // unit, along the axis toward the seat
    double half = 0.0;
    bool square = false;
    Vec3 normalA; // square to the faces holding the left-right line
    Vec3 normalB; // square to the faces holding the front-back line
    Vec3 cornerA; // across the section, one face of pair A to the other
    Vec3 cornerB;

    Section(const Vec3& axisUp, double size, bool isSquare)
        : up(Normalized(axisUp))
        , half(size / 2)
        , square(isSquare)
    {
        normalA = Normalized(Cross(up, {1.0, 0.0, 0.0}));
        normalB = Normalized(Cross(up, {0.0, 1.0, 0.0}));
        // Along the faces of one pair, so that a step of one crosses the other
        // pair's thickness: the corners are half of each, either way.
        const Vec3 alongB = Cross(up, normalB);
        const Vec3 alongA = Cross(up, normalA);
        cornerA = (1.0 / Dot(alongB, normalA)) * alongB;
        cornerB = (1.0 / Dot(alongA, normalB)) * alongA;
    }

    // How far the section reaches along `m` from the axis.
    [[nodiscard]] double reach(const Vec3& m) const
    {
        if (square)
            return half * (std::abs(Dot(cornerA, m)) + std::abs(Dot(cornerB, m)));
        return half * Norm(m - Dot(m, up) * up);
    }

    // From the axis to the surface along the unit direction `s`.
    [[nodiscard]] double toSurface(const Vec3& s) const
    {
        if (square)
            return half / std::max(std::abs(Dot(s, normalA)), std::abs(Dot(s, normalB)));
        return half / Norm(s - Dot(s, up) * up);
    }

    // Beyond where the axis meets a plane of normal `n`, how far along the
    // axis the leg's surface goes on meeting it.
    [[nodiscard]] double cutBeyond(const Vec3& n) const { return reach(n) / std::abs(Dot(up, n)); }
};

LegStock legStock(const Section& leg, const StoolLeg& frame, const Vec3& seatNormal, const StoolStock& stock,
                  double outwardY)
{
    LegStock r;
    const double alongNormal = Dot(leg.up, seatNormal);
    const double depth = stock.through ? stock.seatThickness : stock.seatThickness * BlindDepthOfSeat;
    r.inSeat = depth / alongNormal;
    r.seatCut = stock.through ? leg.cutBeyond(seatNormal) : 0.0;
    r.footCut = leg.cutBeyond({0.0, 0.0, 1.0});
    r.blank = frame.length + r.inSeat + r.seatCut + r.footCut;
    const double size = 2 * leg.half;
    if (leg.square) {
        // The faces' traces on the section, each running inward from the outer corner.
        const Vec3 x = Vec3{-1.0, 0.0, 0.0} - Dot(Vec3{-1.0, 0.0, 0.0}, leg.up) * leg.up;
        const Vec3 y = Vec3{0.0, -outwardY, 0.0} - Dot(Vec3{0.0, -outwardY, 0.0}, leg.up) * leg.up;
        const double cosOuter = Dot(x, y) / (Norm(x) * Norm(y));
        r.kuseAngle = std::asin(std::clamp(-cosOuter, -1.0, 1.0)) * RadToDeg;
        const double off = std::abs(r.kuseAngle) * DegToRad;
        r.kuseWidth = size * std::tan(off);
        r.width = size / std::cos(off) + r.kuseWidth;
    } else {
        r.width = size;
    }
    return r;
}

StretcherStock stretcherStock(double axisLength, double firstEnd, double secondEnd, double tenon)
{
    const double shoulder = axisLength - firstEnd - secondEnd;
    return {shoulder, shoulder + 2 * tenon};
}

} // namespace

StoolStockResult CalcStoolStock(const StoolInput& given, const StoolStock& stock)
{
    // The frame's fields come first, as typed, so a refusal names the first field in order.
    StoolStockResult r;
    r.frame = CalcStool(given);
    r.mortiseHeight = given.height;
    requirePositive(StoolField::LegSize, stock.legSize);
    requirePositive(StoolField::StretcherSize, stock.stretcherSize);
    if (!(stock.stretcherSize < stock.legSize))
        refuse(StoolField::StretcherSize, "は「脚の太さ」より小さい値にしてください");
    requirePositive(StoolField::Tenon, stock.tenon);
    requirePositive(StoolField::SeatThickness, stock.seatThickness);

    const double seat = given.seatTilt * DegToRad;
    const Vec3 seatNormal{0.0, -std::sin(seat), std::cos(seat)};
    const double splay = std::tan(given.splay * DegToRad);
    const Vec3 frontUp = Normalized({-splay, -std::tan(given.rakeFront * DegToRad), 1.0});
    const Vec3 backUp = Normalized({-splay, std::tan(given.rakeBack * DegToRad), 1.0});

    // The frame is built on the underside: a through leg's height given at
    // the seat's top comes down the axis by what lies inside the seat.
    StoolInput in = given;
    if (stock.through) {
        // The frame accepted the legs: they reach the seat from below.
        in.height = given.height - stock.seatThickness / Dot(frontUp, seatNormal) * frontUp.z;
        if (!(in.height > 0.0))
            refuse(StoolField::SeatThickness, "が「前のほぞ穴の床からの高さ」より厚くなります");
        r.frame = CalcStool(in);
        r.mortiseHeight = in.height;
    }

    const bool square = stock.section == LegSection::Square;
    const Section front(frontUp, stock.legSize, square);
    const Section back(backUp, stock.legSize, square);
    r.frontLegs = legStock(front, r.frame.frontLegs, seatNormal, stock, 1.0);
    r.backLegs = legStock(back, r.frame.backLegs, seatNormal, stock, -1.0);

    // The stretchers' directions from the joints, as the frame places them.
    const Vec3 forward{0.0, std::cos(seat), std::sin(seat)};
    const Vec3 frontMortise{in.spanLeftRight / 2, in.spanFrontBack / 2 * forward.y, in.height};
    const Vec3 backMortise = frontMortise - in.spanFrontBack * forward;
    const Vec3 frontJoint = frontMortise + ((frontMortise.z - given.stretcherHeight) / frontUp.z) * -frontUp;
    const Vec3 backJoint = backMortise + ((backMortise.z - given.stretcherHeight) / backUp.z) * -backUp;
    const Vec3 toBack = Normalized(backJoint - frontJoint);
    const Vec3 toLeft{-1.0, 0.0, 0.0};
    r.side = stretcherStock(r.frame.side.length, front.toSurface(toBack), back.toSurface(-toBack), stock.tenon);
    r.front = stretcherStock(r.frame.front.length, front.toSurface(toLeft), front.toSurface(toLeft), stock.tenon);
    r.back = stretcherStock(r.frame.back.length, back.toSurface(toLeft), back.toSurface(toLeft), stock.tenon);

    if (!(r.side.shoulder > 0.0 && r.front.shoulder > 0.0 && r.back.shoulder > 0.0))
        refuse(StoolField::LegSize, "が太すぎて貫の胴付の間がなくなります");
    const std::vector<Detail> all = StoolStockDetails(r);
    if (std::ranges::any_of(all, [](const Detail& d) { return !std::isfinite(d.value); }))
        refuse(StoolField::LegSize, "が大きすぎて計算できません");
    return r;
}

std::vector<Detail> StoolStockDetails(const StoolStockResult& r)
{
    using U = Unit;
    std::vector<Detail> list;
    auto stretcher = [&list](const std::string& key, const std::string& name, const StretcherStock& s) {
        list.push_back({key + ".shoulder", s.shoulder, U::Millimetre, name + "の胴付の間(貫の軸で)"});
        list.push_back({key + ".blank", s.blank, U::Millimetre, name + "の木取りの長さ(胴付の間と両端のほぞ)"});
    };
    stretcher("stretcher.side", "側面の貫", r.side);
    stretcher("stretcher.front", "前の貫", r.front);
    stretcher("stretcher.back", "後ろの貫", r.back);
    // In the order the job writes them: both blanks, then each pair's kuse.
    list.push_back({"front.blank", r.frontLegs.blank, U::Millimetre,
                    "前脚の木取りの長さ(実長、座板に入る分、切り口の分)"});
    list.push_back({"back.blank", r.backLegs.blank, U::Millimetre, "後脚の木取りの長さ(実長、座板に入る分、切り口の分)"});
    auto kuse = [&list](const std::string& key, const std::string& name, const LegStock& l) {
        list.push_back({key + ".kuse.angle", l.kuseAngle, U::Degree,
                        name + "(角)の菱形の断面の直角からの狂い(外の角が鈍角のとき正、丸は 0)"});
        list.push_back({key + ".kuse.width", l.kuseWidth, U::Millimetre, name + "(角)のくせ幅(丸は 0)"});
    };
    kuse("front", "前脚", r.frontLegs);
    kuse("back", "後脚", r.backLegs);
    return list;
}

} // namespace mokusan
