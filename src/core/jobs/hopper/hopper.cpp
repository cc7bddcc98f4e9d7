#include "hopper.h"

#include "constants.h"
#include "errors.h"
#include "inputchecks.h"
#include "numtext.h"
#include "space.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The construction, for one board at one corner: z up, the corner's inside
// bottom point at the origin, this board's inside bottom edge running along
// +x away from the corner and the other board's along (cos θ, sin θ, 0), the
// box's inside between them. Each face is a plane through its bottom edge
// leaning outward; each end cut is a plane; every setting is read from the
// end plane's normal in the board's own frame (along, up the face, into the
// box). The other end of the board is this one's mirror, so each length is
// the inside bottom length less twice where its edge meets this end plane.

namespace mokusan {

namespace {

[[noreturn]] void refuse(HopperField field, const std::string& rest)
{
    RefuseInput(static_cast<int>(field), HopperFieldCaption(field), rest);
}

void requireLean(HopperField field, double degrees) { RequireLean(static_cast<int>(field), HopperFieldCaption(field), degrees); }

void requirePositive(HopperField field, double mm) { RequirePositive(static_cast<int>(field), HopperFieldCaption(field), mm); }

// How this board's end is cut at the corner.
enum class End { Mitre, Through, Butting };

// The inward unit normal of a face leaning outward by `lean` (radians) from
// the upright plane whose outward horizontal normal is `out`.
Vec3 insideNormal(const Vec3& out, double lean)
{
    return std::cos(lean) * -out + std::sin(lean) * Vec3{0.0, 0.0, 1.0};
}

struct Corner {
    double lean = 0.0;
    Vec3 along{1.0, 0.0, 0.0};
    Vec3 up;     // up the inside face, square to the edges
    Vec3 inside; // this board's inside normal
    Vec3 other;  // the other board's inside normal
};

Corner corner(double lean, double otherLean, double cornerAngle)
{
    Corner c;
    c.lean = lean;
    const Vec3 out{0.0, -1.0, 0.0};
    const Vec3 otherOut{-std::sin(cornerAngle), std::cos(cornerAngle), 0.0};
    c.up = std::cos(lean) * Vec3{0.0, 0.0, 1.0} + std::sin(lean) * out;
    c.inside = insideNormal(out, lean);
    c.other = insideNormal(otherOut, otherLean);
    return c;
}

HopperBoard board(const Corner& c, End end, double insideBottom, double height, double thickness)
{
    // The end plane m . p = k.
    Vec3 m = c.other;
    double k = 0.0;
    switch (end) {
    case End::Mitre: // equally far from both faces, so through both corner lines
        m = c.inside - c.other;
        break;
    case End::Through: // flush with the other board's outside face
        k = -thickness;
        break;
    case End::Butting: // against the other board's inside face
        break;
    }

    HopperBoard b;
    const double along = Dot(m, c.along);
    const double up = Dot(m, c.up);
    const double into = Dot(m, c.inside);
    const double size = Norm(m);
    // Boards all but in line: the end plane runs along the board and cuts it nowhere.
    if (!(std::abs(along) > 1e-9 * size))
        refuse(HopperField::Corner, "では板の向きが定まりません。角の角度を変えてください");
    b.flatMitre = std::atan(up / along) * RadToDeg;
    b.flatBlade = std::asin(std::abs(into) / size) * RadToDeg;
    // Going from the inside face to the outside, the end moves by thickness x into / along.
    b.bladeOverBoard = into * along < 0.0;
    b.edgeWidth = std::atan2(std::abs(along), std::abs(into)) * RadToDeg;
    b.edgeThickness = std::asin(std::abs(up) / size) * RadToDeg;

    b.width = height / std::cos(c.lean);
    b.bevel = c.lean * RadToDeg;
    b.stockWidth = b.width + thickness * std::abs(std::tan(c.lean));
    // Where an edge line p + s along meets the end plane.
    auto length = [&](const Vec3& p) { return insideBottom - 2 * (k - Dot(m, p)) / along; };
    const Vec3 top = b.width * c.up;
    const Vec3 outward = (thickness / std::cos(c.lean)) * Vec3{0.0, -1.0, 0.0};
    b.insideBottom = length({});
    b.insideTop = length(top);
    b.outsideBottom = length(outward);
    b.outsideTop = length(outward + top);
    return b;
}

End endOf(HopperJoint joint, bool longBoard)
{
    switch (joint) {
    case HopperJoint::Mitre:
        return End::Mitre;
    case HopperJoint::ButtLong:
        return longBoard ? End::Through : End::Butting;
    case HopperJoint::ButtShort:
        return longBoard ? End::Butting : End::Through;
    }
    return End::Mitre;
}

} // namespace

HopperSawing SawingOf(const HopperBoard& board)
{
    // The bottom edge lies nearest the operator, so a longer top edge (the
    // far one) swings the board's cut end away from the operator.
    return {board.flatMitre, board.bladeOverBoard ? board.flatBlade : -board.flatBlade};
}

std::optional<HopperJoint> HopperJointFromName(std::string_view name)
{
    for (HopperJoint j : {HopperJoint::Mitre, HopperJoint::ButtLong, HopperJoint::ButtShort}) {
        if (name == HopperJointName(j))
            return j;
    }
    return std::nullopt;
}

const char* HopperJointName(HopperJoint joint)
{
    switch (joint) {
    case HopperJoint::Mitre:
        return "mitre";
    case HopperJoint::ButtLong:
        return "butt-long";
    case HopperJoint::ButtShort:
        return "butt-short";
    }
    return "";
}

std::optional<HopperReference> HopperReferenceFromName(std::string_view name)
{
    for (HopperReference r : {HopperReference::InsideBottom, HopperReference::InsideTop, HopperReference::OutsideBottom,
                              HopperReference::OutsideTop}) {
        if (name == HopperReferenceName(r))
            return r;
    }
    return std::nullopt;
}

const char* HopperReferenceName(HopperReference reference)
{
    switch (reference) {
    case HopperReference::InsideBottom:
        return "inside-bottom";
    case HopperReference::InsideTop:
        return "inside-top";
    case HopperReference::OutsideBottom:
        return "outside-bottom";
    case HopperReference::OutsideTop:
        return "outside-top";
    }
    return "";
}

HopperJoint ParseHopperJoint(std::string_view name)
{
    const std::optional<HopperJoint> joint = HopperJointFromName(name);
    if (!joint)
        refuse(HopperField::Joint, "は mitre、butt-long、butt-short のどれかにしてください");
    return *joint;
}

std::string HopperFieldCaption(HopperField field)
{
    return Utf8(HopperCaptions.at(static_cast<std::size_t>(field)));
}

HopperResult CalcHopper(const HopperInput& in)
{
    requireLean(HopperField::LeanLong, in.leanLong);
    requireLean(HopperField::LeanShort, in.leanShort);
    if (!(in.corner > 0.0 && in.corner < 180.0))
        refuse(HopperField::Corner, "は 0 度より大きく 180 度より小さい値にしてください");
    requirePositive(HopperField::Length, in.length);
    requirePositive(HopperField::Width, in.width);
    requirePositive(HopperField::Height, in.height);
    requirePositive(HopperField::Thickness, in.thickness);

    const double a = in.leanLong * DegToRad;
    const double b = in.leanShort * DegToRad;
    const double theta = in.corner * DegToRad;
    const Corner atLong = corner(a, b, theta);
    const Corner atShort = corner(b, a, theta);

    HopperResult r;
    // Each reference moves every side's line out level by so much; a side
    // then lengthens by twice its neighbours' move over sin θ and its own
    // move times cot θ (zero in a rectangle).
    auto grownAt = [&](double level, bool outside, double own, double other) {
        auto move = [&](double lean) { return level * std::tan(lean) + (outside ? in.thickness / std::cos(lean) : 0.0); };
        return 2 * (move(other) + move(own) * std::cos(theta)) / std::sin(theta);
    };
    auto grown = [&](HopperReference at, double own, double other) {
        const bool top = at == HopperReference::InsideTop || at == HopperReference::OutsideTop;
        const bool outside = at == HopperReference::OutsideBottom || at == HopperReference::OutsideTop;
        return grownAt(top ? in.height : 0.0, outside, own, other);
    };
    const double length = in.length - grown(in.reference, a, b);
    const double width = in.width - grown(in.reference, b, a);
    if (!(length > 0.0))
        refuse(HopperField::Length, "では底の内のりがなくなります。長さを大きくするか、基準を変えてください");
    if (!(width > 0.0))
        refuse(HopperField::Width, "では底の内のりがなくなります。幅を大きくするか、基準を変えてください");
    for (HopperReference at : {HopperReference::InsideBottom, HopperReference::InsideTop, HopperReference::OutsideBottom,
                               HopperReference::OutsideTop})
        r.box.at(static_cast<std::size_t>(at)) = {length + grown(at, a, b), width + grown(at, b, a)};
    r.lengthShorter = in.length < in.width;
    if (in.bottom) {
        if (!(in.thickness < in.height))
            refuse(HopperField::Thickness, "では底板が側板の高さを超えます。板厚を高さより小さくしてください");
        HopperBottom bottom;
        bottom.lower = {length, width};
        bottom.upper = {length + grownAt(in.thickness, false, a, b), width + grownAt(in.thickness, false, b, a)};
        if (!(bottom.upper.length > 0.0 && bottom.upper.width > 0.0))
            refuse(HopperField::Thickness, "では底板の上の面がなくなります。板厚か傾斜を小さくしてください");
        bottom.longBevel = in.leanLong;
        bottom.shortBevel = in.leanShort;
        r.bottom = bottom;
    }
    r.longBoard = board(atLong, endOf(in.joint, true), length, in.height, in.thickness);
    r.shortBoard = board(atShort, endOf(in.joint, false), width, in.height, in.thickness);
    // The faces' inside normals open by the supplement of the angle between the faces.
    r.dihedral = 180.0 - std::acos(Dot(atLong.inside, atLong.other)) * RadToDeg;

    for (const HopperBoard* cut : {&r.longBoard, &r.shortBoard}) {
        const double shortest = std::min({cut->insideBottom, cut->insideTop, cut->outsideBottom, cut->outsideTop});
        if (!(shortest > 0.0))
            refuse(HopperField::Height, "では板の長さがなくなります。高さか傾斜を小さくしてください");
    }
    // Sizes near the end of the double range, or parts all but parallel,
    // leave quantities that are no numbers: refused, never answered. A length
    // that is none names the largest size; an angle, the angles.
    const std::vector<Detail> all = HopperDetails(r);
    if (std::ranges::any_of(all, [](const Detail& d) { return d.unit == Unit::Millimetre && !std::isfinite(d.value); })) {
        const std::array<std::pair<HopperField, double>, 4> sizes{
            {{HopperField::Length, in.length}, {HopperField::Width, in.width}, {HopperField::Height, in.height},
             {HopperField::Thickness, in.thickness}}};
        refuse(std::ranges::max(sizes, {}, [](const auto& s) { return s.second; }).first, "が大きすぎて計算できません");
    }
    if (std::ranges::any_of(all, [](const Detail& d) { return !std::isfinite(d.value); }))
        refuse(HopperField::Corner, "では板の向きが定まりません。角の角度を変えてください");
    return r;
}

std::optional<int> HopperRingSides(double corner, double length, double width)
{
    const double count = 360.0 / (180.0 - corner);
    const auto whole = static_cast<int>(std::lround(count));
    if (!(std::fabs(count - whole) < 1e-9 && whole >= 3 && (whole % 2 == 0 || length == width)))
        return std::nullopt;
    return whole;
}

namespace {

struct Flat {
    double x = 0.0;
    double y = 0.0;
};

// A face of the bottom: long and short sides in turn, each turning by `turn`
// degrees, the first long one from the origin along x; each side's line moved
// outward by its own amount.
std::vector<Flat> bottomFace(int sides, double turn, const HopperBoxSize& lower, double moveLong, double moveShort)
{
    struct Line {
        Flat at;
        Flat along;
    };
    std::vector<Line> lines;
    Flat at;
    for (int i = 0; i < sides; ++i) {
        const double heading = i * turn * DegToRad;
        const Flat along{std::cos(heading), std::sin(heading)};
        const double move = i % 2 == 0 ? moveLong : moveShort;
        // Outward is to the right of the way round.
        lines.push_back({{at.x + along.y * move, at.y - along.x * move}, along});
        const double side = i % 2 == 0 ? lower.length : lower.width;
        at = {at.x + along.x * side, at.y + along.y * side};
    }
    std::vector<Flat> corners;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& a = lines[(i + lines.size() - 1) % lines.size()];
        const Line& b = lines[i];
        const double det = a.along.x * b.along.y - a.along.y * b.along.x;
        const double t = ((b.at.x - a.at.x) * b.along.y - (b.at.y - a.at.y) * b.along.x) / det;
        corners.push_back({a.at.x + a.along.x * t, a.at.y + a.along.y * t});
    }
    return corners;
}

// How far the points reach along a unit direction, from the nearest to the furthest.
double extent(const std::vector<Flat>& points, Flat along)
{
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const Flat& p : points) {
        const double d = p.x * along.x + p.y * along.y;
        low = std::min(low, d);
        high = std::max(high, d);
    }
    return high - low;
}

// The convex outline round the points, counter-clockwise (Andrew's monotone chain).
std::vector<Flat> convexHull(std::vector<Flat> points)
{
    std::ranges::sort(points, [](const Flat& a, const Flat& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto turnsLeft = [](const Flat& o, const Flat& a, const Flat& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x) > 1e-9;
    };
    std::vector<Flat> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const Flat& p : points) {
            while (hull.size() >= start + 2 && !turnsLeft(hull[hull.size() - 2], hull.back(), p))
                hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

} // namespace

std::optional<HopperBottomBlank> BottomBlankOf(const HopperInput& in, const HopperResult& r)
{
    const std::optional<int> sides = HopperRingSides(in.corner, in.length, in.width);
    if (!r.bottom || !sides)
        return std::nullopt;
    const double turn = 180.0 - in.corner;
    const std::vector<Flat> lower = bottomFace(*sides, turn, r.bottom->lower, 0.0, 0.0);
    const std::vector<Flat> upper = bottomFace(*sides, turn, r.bottom->lower, in.thickness * std::tan(in.leanLong * DegToRad),
                                               in.thickness * std::tan(in.leanShort * DegToRad));
    std::vector<Flat> both = lower;
    both.insert(both.end(), upper.begin(), upper.end());
    // The smallest rectangle round a convex outline lies along one of its sides.
    std::optional<HopperBottomBlank> best;
    double bestArea = std::numeric_limits<double>::infinity();
    const std::vector<Flat> hull = convexHull(both);
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Flat& a = hull[i];
        const Flat& b = hull[(i + 1) % hull.size()];
        const double run = std::hypot(b.x - a.x, b.y - a.y);
        const Flat u{(b.x - a.x) / run, (b.y - a.y) / run};
        const Flat v{-u.y, u.x};
        const double along = extent(both, u);
        const double across = extent(both, v);
        if (!(along * across < bestArea))
            continue;
        bestArea = along * across;
        const double alongBevels = along - std::min(extent(lower, u), extent(upper, u));
        const double acrossBevels = across - std::min(extent(lower, v), extent(upper, v));
        best = along >= across ? HopperBottomBlank{*sides, along, across, alongBevels, acrossBevels}
                               : HopperBottomBlank{*sides, across, along, acrossBevels, alongBevels};
    }
    return best;
}

std::vector<Detail> HopperDetails(const HopperResult& r)
{
    using U = Unit;
    std::vector<Detail> list;
    auto add = [&list](const std::string& key, const char* name, const HopperBoard& b) {
        const std::string n = name;
        list.push_back({key + ".flat.mitre", b.flatMitre, U::Degree, n + "を寝かせて切る: 留め定規の直角からの角度"});
        list.push_back({key + ".flat.blade", b.flatBlade, U::Degree, n + "を寝かせて切る: 刃の垂直からの傾き"});
        list.push_back({key + ".edge.width", b.edgeWidth, U::Degree, n + "を立てて切る: 幅側への傾斜角度"});
        list.push_back({key + ".edge.thickness", b.edgeThickness, U::Degree, n + "を立てて切る: 厚さ側への傾斜角度"});
        list.push_back({key + ".width", b.width, U::Millimetre, n + "の幅(面に沿って)"});
        list.push_back({key + ".stock.width", b.stockWidth, U::Millimetre, n + "の上下を削る前の木取り幅(角のままの材)"});
        list.push_back({key + ".inside.bottom", b.insideBottom, U::Millimetre, n + "の内側の面の下端の長さ"});
        list.push_back({key + ".inside.top", b.insideTop, U::Millimetre, n + "の内側の面の上端の長さ"});
        list.push_back({key + ".outside.bottom", b.outsideBottom, U::Millimetre, n + "の外側の面の下端の長さ"});
        list.push_back({key + ".outside.top", b.outsideTop, U::Millimetre, n + "の外側の面の上端の長さ"});
        list.push_back({key + ".bevel", b.bevel, U::Degree, n + "の上下の木端を水平に据える削り角度(直角から)"});
    };
    add("long", "長い側板", r.longBoard);
    add("short", "短い側板", r.shortBoard);
    list.push_back({"dihedral", r.dihedral, U::Degree, "箱の内側で長い側板と短い側板がなす角度"});
    const std::array<std::pair<const char*, const char*>, 4> references{
        {{"inside.bottom", "底の内のり"}, {"inside.top", "上端の内のり"}, {"outside.bottom", "底の外のり"}, {"outside.top", "上端の外のり"}}};
    for (std::size_t i = 0; i < references.size(); ++i) {
        const std::string key = std::string("box.") + references.at(i).first;
        const std::string name = std::string("箱の") + references.at(i).second;
        list.push_back({key + ".length", r.box.at(i).length, U::Millimetre, name + "の長さ"});
        list.push_back({key + ".width", r.box.at(i).width, U::Millimetre, name + "の幅"});
    }
    if (r.bottom) {
        const HopperBottom& b = *r.bottom;
        list.push_back({"bottom.lower.length", b.lower.length, U::Millimetre, "底板の下の面の長さ(長い側板に沿って)"});
        list.push_back({"bottom.lower.width", b.lower.width, U::Millimetre, "底板の下の面の幅(短い側板に沿って)"});
        list.push_back({"bottom.upper.length", b.upper.length, U::Millimetre, "底板の上の面の長さ"});
        list.push_back({"bottom.upper.width", b.upper.width, U::Millimetre, "底板の上の面の幅"});
        list.push_back({"bottom.long.bevel", b.longBevel, U::Degree, "底板の長い側板に当たる木端の削り角度(面に直角から)"});
        list.push_back({"bottom.short.bevel", b.shortBevel, U::Degree, "底板の短い側板に当たる木端の削り角度(面に直角から)"});
    }
    return list;
}

} // namespace mokusan
