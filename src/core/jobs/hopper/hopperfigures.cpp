#include "piece.h"

#include "bevelsheet.h"
#include "hopper.h"
#include "numtext.h"
#include "textboxes.h"

#include <array>
#include <exception>
#include <optional>

namespace mokusan {

using namespace draw;

namespace {

constexpr std::size_t InputCount = 10;
// The fields that are numbers, before the joint and the reference.
constexpr std::size_t NumberCount = 7;
constexpr std::size_t OutputCount = 7;
// Corner counts beyond this are drawn as one corner.
constexpr int MaxDrawnSides = 24;

std::optional<HopperResult> tryHopper(const HopperInput& in)
{
    try {
        return CalcHopper(in);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The joint a field names: its text, or the index a window holds it by.
std::optional<HopperJoint> jointOf(const Quantity& q)
{
    if (auto named = HopperJointFromName(Utf8(q.text)))
        return named;
    if (q.given() && (q.value == 0 || q.value == 1 || q.value == 2))
        return static_cast<HopperJoint>(static_cast<int>(q.value));
    return std::nullopt;
}

// The reference a field names, its index, or the default when it is not given.
std::optional<HopperReference> referenceOf(const Quantity& q)
{
    if (q.text.empty() && !q.given())
        return HopperReference::InsideBottom;
    if (auto named = HopperReferenceFromName(Utf8(q.text)))
        return named;
    if (q.given() && (q.value == 0 || q.value == 1 || q.value == 2 || q.value == 3))
        return static_cast<HopperReference>(static_cast<int>(q.value));
    return std::nullopt;
}

HopperInput defaultHopper() { return {10, 15, 90, 400, 250, 200, 18, HopperJoint::Mitre}; }

// Whether a bottom board was asked for: its text or the index a window holds it by.
bool bottomOf(const Quantity& q) { return Utf8(q.text) == "yes" || q.value == 1.0; }

HopperInput typed(std::span<const Quantity> q, HopperJoint joint, HopperReference reference)
{
    return {q[0].value, q[1].value, q[2].value, q[3].value,          q[4].value,
            q[5].value, q[6].value, joint,      reference, bottomOf(field(q, 9))};
}

struct Drawn {
    HopperInput in;
    std::array<bool, InputCount> neutral{};
    std::vector<Quantity> shown; // the fields whose texts the drawing shows
    bool refused = false; // the typed inputs build no hopper: their texts are not shown either
    HopperReference reference = HopperReference::InsideBottom; // where the typed length and width are taken
};

// The hopper as drawn: every quantity given or at its default, kept within
// what a drawing can show; the whole piece at its defaults, neutral, when the
// inputs build no hopper.
Drawn drawnHopper(std::span<const Quantity> q)
{
    Drawn d;
    // A field out of its own range is drawn as not given.
    std::vector<Quantity> usable(InputCount);
    for (std::size_t i = 0; i < InputCount; ++i) {
        const Quantity f = field(q, i);
        const bool fits = i < 2 ? std::fabs(f.value) < 90 : i == 2 ? f.value > 0 && f.value < 180 : f.value > 0;
        if (i >= 7 || (f.given() && fits))
            usable[i] = f;
    }
    const std::span<const Quantity> u = usable;
    const double height = field(u, 5).given() ? std::clamp(field(u, 5).value, 10.0, 1e5) : 200;
    const std::optional<HopperJoint> joint = jointOf(field(u, 7));
    d.in.leanLong = drawn(field(u, 0), 10, -60, 60);
    d.in.leanShort = drawn(field(u, 1), 15, -60, 60);
    d.in.corner = drawn(field(u, 2), 90, 20, 175);
    d.in.length = drawn(field(u, 3), 2 * height, 0.3 * height, 8 * height);
    d.in.width = drawn(field(u, 4), 1.25 * height, 0.3 * height, 8 * height);
    d.in.height = height;
    d.in.thickness = drawn(field(u, 6), 0.09 * height, 0.01 * height, 0.3 * height);
    d.in.joint = joint.value_or(HopperJoint::Mitre);
    const std::optional<HopperReference> reference = referenceOf(field(u, 8));
    d.in.reference = reference.value_or(HopperReference::InsideBottom);
    for (std::size_t i = 0; i < InputCount; ++i)
        d.neutral[i] = !field(u, i).given();
    d.neutral[7] = !joint;
    d.neutral[8] = !reference;

    bool refused = false;
    if (allGiven(q, NumberCount) && joint && reference)
        refused = !tryHopper(typed(q, *joint, *reference));
    const std::optional<HopperResult> sized = tryHopper(d.in);
    if (refused || !sized) {
        d.in = defaultHopper();
        d.neutral.fill(true);
        d.refused = true;
    } else {
        // Drawn from the inside at the bottom, whatever the sizes were given at.
        d.in.length = sized->box[0].length;
        d.in.width = sized->box[0].width;
        d.reference = d.in.reference;
        d.in.reference = HopperReference::InsideBottom;
    }
    d.shown = d.refused ? std::vector<Quantity>(InputCount) : usable;
    return d;
}

// One board in section, square to its length: leaning out to the right by
// `lean`, its top and bottom edges level.
Figure section(double lean, double height, double thickness, bool neutral, const Quantity& angle, std::u16string text, const std::string& id,
               std::u16string title, const Quantity* heightShown, double textSize)
{
    Figure f;
    const Pen pen{f};
    const double run = height * tanDeg(lean);
    const double across = thickness / std::cos(lean * Pi / 180);
    const double right = std::max(across, run + across);
    pen.line({{std::min(0.0, run) - textSize, 0}, {right + textSize, 0}}, {Role::Construction, false, id + "-floor"});
    pen.region({{0, 0}, {across, 0}, {run + across, height}, {run, height}}, {Role::Outline, neutral, id});
    pen.line({{0, 0}, {0, height}}, {Role::Construction, false, id + "-vertical"});
    pen.angle({0, 0}, 90, 90 - lean, 0.5 * height, {Role::Dimension, neutral});
    // On the open side of the vertical; leaning in, right of the board.
    const double labelX = lean >= 0 ? 0.0 : right;
    const double labelWidth = TextWidth(text, textSize);
    const Point arcMiddle = toward({0, 0}, 90 - lean / 2, 0.5 * height);
    const Anchor side = lean >= 0 ? Anchor::Right : Anchor::Left;
    const Point out{lean >= 0 ? std::min(0.0, run) - 2 * textSize : right + 2 * textSize, arcMiddle.y};
    // Beside the mark; lower down; over the board's top, leaning its way;
    // else out on a level leader from the mark.
    const Point overTop{run + (lean >= 0 ? 0.0 : across), height};
    pen.angleLabel({{{labelX, 0.45 * height}, side, {}}, {{labelX, 0.25 * height}, side, {}},
                    {overTop, lean >= 0 ? Anchor::BottomLeft : Anchor::BottomRight, {}},
                    {out, side, {arcMiddle, out}}},
                   std::move(text), angle, {Role::Label, neutral});
    if (heightShown) {
        const std::u16string words = shown(*heightShown, Mm, u"高さ");
        const double x = right + (lean >= 0 ? 1.0 : 1.5) * textSize + (lean >= 0 ? 0.0 : labelWidth);
        pen.dimension({x, height}, {x, 0}, 0, words, {Role::Dimension, !heightShown->given(), "height"});
    }
    name(f, std::move(title), textSize);
    return f;
}

struct Side {
    Point from;
    Point to;
    double outward = 0; // how far the top's line lies outside the bottom's
};

// The plan: inside bottom and inside top outlines, long and short sides
// turning by the corner angle; closed when that many corners make a ring,
// else one corner.
Figure plan(const Drawn& d, std::span<const Quantity> q, double textSize)
{
    Figure f;
    const Pen pen{f};
    const HopperInput& h = d.in;
    const double turn = 180 - h.corner;
    const std::optional<int> ringSides = HopperRingSides(h.corner, h.length, h.width);
    const bool ring = ringSides && *ringSides <= MaxDrawnSides;
    const int sides = ring ? *ringSides : 2;
    std::vector<Side> list;
    Point at{0, 0};
    for (int i = 0; i < sides; ++i) {
        const bool isLong = i % 2 == 0;
        const Point next = toward(at, i * turn, isLong ? h.length : h.width);
        list.push_back({at, next, h.height * tanDeg(isLong ? h.leanLong : h.leanShort)});
        at = next;
    }
    const bool neutral = d.neutral[0] || d.neutral[1] || d.neutral[2];
    auto outwardOf = [](const Side& s) {
        const Point v = s.to - s.from;
        const double len = std::hypot(v.x, v.y);
        return Point{v.y / len, -v.x / len};
    };
    auto topLine = [&](const Side& s) { return s.from + outwardOf(s) * s.outward; };
    std::vector<Point> bottom;
    std::vector<Point> top;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        bottom.push_back(list[i].from);
        if (!ring && i == 0) {
            top.push_back(topLine(list[0]));
            continue;
        }
        const Side& before = list[(i + n - 1) % n];
        const Side& side = list[i];
        top.push_back(meetLines(topLine(before), before.to - before.from, topLine(side), side.to - side.from));
    }
    if (!ring) {
        bottom.push_back(list.back().to);
        top.push_back(list.back().to + outwardOf(list.back()) * list.back().outward);
    }
    pen.line(bottom, {Role::Outline, neutral, "plan-bottom"}, ring);
    pen.line(top, {Role::Outline, neutral, "plan-top"}, ring);
    for (std::size_t i = 0; i < bottom.size(); ++i)
        pen.line({bottom[i], top[i]}, {Role::Outline, neutral});

    // The corner between the first long side and the first short one, its
    // text inside the angle far enough from both sides to clear them.
    const Point corner = list[0].to;
    const std::u16string angleText = shown(field(q, 2), Deg, u"角");
    const double half = std::hypot(TextWidth(angleText, textSize), 1.3 * textSize) / 2 + textSize / 6;
    const double reach = half / std::sin(h.corner * Pi / 360) + 0.2 * textSize;
    const double bisector = (turn + 180) / 2;
    pen.angle(corner, turn, 180, std::min(std::max(reach - half - 0.15 * textSize, 0.1 * textSize), 0.4 * std::min(h.length, h.width)),
              {Role::Dimension, d.neutral[2], "corner-angle"});
    const double gap = textSize;
    // In the band between the bottom and the top outline where it is wide
    // enough for the text, else outside both.
    auto offset = [&](const Side& s, const std::u16string& words) {
        const Point n = outwardOf(s);
        const double deep = std::fabs(n.x) * TextWidth(words, textSize) + std::fabs(n.y) * 1.3 * textSize;
        return s.outward > gap + deep + textSize ? -gap : -(std::max(0.0, s.outward) + gap);
    };
    // Sizes given elsewhere than the inside at the bottom, where this draws them, say so.
    const std::u16string where = d.reference == HopperReference::InsideBottom
        ? std::u16string()
        : std::u16string(HopperReferenceCaptions.at(static_cast<std::size_t>(d.reference))) + u" ";
    const std::u16string lengthText = where + shown(field(q, 3), Mm, u"長さ");
    const std::u16string widthText = where + shown(field(q, 4), Mm, u"幅");
    clearDimension(f, {list[0].from, list[0].to, offset(list[0], lengthText), lengthText,
                       {Role::Dimension, d.neutral[3], "length"}},
                   textSize);
    clearDimension(f, {list[1].from, list[1].to, offset(list[1], widthText), widthText,
                       {Role::Dimension, d.neutral[4], "width"}},
                   textSize);
    std::vector<Point> places;
    for (const auto& [turnBy, times] : {std::pair{0.0, 1.0}, {20.0, 1.15}, {-20.0, 1.15}, {0.0, 1.6}, {230.0, 1.3},
                                        {130.0, 1.3}, {230.0, 2.0}, {130.0, 2.0}, {180.0, 2.5}})
        places.push_back(toward(corner, bisector + turnBy, reach * times));
    // The first place clear at the workbench's text size first, then the others in turn.
    placeClear(f, Label{{}, angleText, Anchor::Center, NormalTextHeight, {Role::Label, d.neutral[2]}}, places, textSize);
    Label& cornerLabel = std::get<Label>(f.items.back());
    cornerLabel.more = reading(field(q, 2));
    for (const Point& p : places) {
        if (p.x != cornerLabel.at.x || p.y != cornerLabel.at.y)
            cornerLabel.elsewhere.push_back({p, Anchor::Center, {}});
    }
    // Where the texts are larger than the gaps in the plan: out beside it,
    // or under it, on a leader from the mark.
    const Bounds planBounds = GeometryBounds(f);
    const Point markMiddle = toward(corner, bisector, 0.5 * reach);
    const Point beside{planBounds.right + textSize, corner.y - 2 * textSize};
    const Point under{corner.x + textSize, planBounds.bottom - textSize};
    cornerLabel.elsewhere.push_back({beside, Anchor::Left, {markMiddle, beside}});
    cornerLabel.elsewhere.push_back({under, Anchor::TopLeft, {markMiddle, under}});
    name(f, ring ? u"平面 (内側、底と上端)" : u"平面 (角の一つ、内側)", textSize, true);
    return f;
}

// One board lying flat, its inside face up: the inside face's outline, the
// outside face's seen through it, dimensioned, the end's cut from square
// marked, and the saw's settings.
Figure flatBoard(const HopperBoard& b, double lean, double thickness, const HopperBoard& labelled, char16_t sep,
                 const Quantity& mitreAngle, const std::u16string& mitre, const Quantity& bladeAngle,
                 const std::u16string& blade, const std::u16string& width,
                 const std::string& id, const std::u16string& title, bool neutral, double textSize)
{
    Figure f;
    const Pen pen{f};
    const double w = b.width;
    const double shift = thickness * tanDeg(lean);
    const Point insideBottom{b.insideBottom / 2, 0};
    const Point insideTop{b.insideTop / 2, w};
    const Point outsideBottom{b.outsideBottom / 2, shift};
    const Point outsideTop{b.outsideTop / 2, w + shift};
    auto mirror = [](Point p) { return Point{-p.x, p.y}; };
    pen.line({mirror(outsideBottom), outsideBottom, outsideTop, mirror(outsideTop)}, {Role::Construction, neutral, id + "-outside"}, true);
    pen.line({mirror(insideBottom), insideBottom, insideTop, mirror(insideTop)}, {Role::Outline, neutral, id + "-inside"}, true);

    // The inside face's edges dimensioned, the outside face's lengths beside them.
    const double lowest = std::min(0.0, shift) - textSize;
    const double highest = std::max(w, w + shift) + textSize;
    auto text = [&](double inside, double outside) {
        if (neutral)
            return std::u16string(u"内側\n外側");
        return u"内側 " + number(inside, sep, Mm) + u"\n外側 " + number(outside, sep, Mm);
    };
    pen.dimension(mirror(insideBottom), insideBottom, lowest, text(labelled.insideBottom, labelled.outsideBottom),
                  {Role::Dimension, neutral, id + "-bottom"});
    pen.dimension(mirror(insideTop), insideTop, highest - w, text(labelled.insideTop, labelled.outsideTop),
                  {Role::Dimension, neutral, id + "-top"});
    const double reach = std::max({b.insideBottom, b.insideTop, b.outsideBottom, b.outsideTop}) / 2;
    pen.dimension({-reach - textSize, 0}, {-reach - textSize, w}, 0, width, {Role::Dimension, neutral, id + "-width"});

    // The end's cut on the inside face, from the square to the edges.
    pen.line({insideBottom, insideBottom + Point{0, 0.6 * w}}, {Role::Construction, false, id + "-square"});
    const Point end = insideTop - insideBottom;
    pen.angle(insideBottom, 90, std::atan2(end.y, end.x) * 180 / Pi, 0.4 * w, {Role::Dimension, neutral, id + "-mitre"});
    // The name and the mitre gauge's angle over a line, the blade's under
    // it, as one block of three lines beside the board; each angle's reading
    // goes on the block's outer side where there is room.
    const Point split{reach + textSize, 0.5 * w - 0.5 * TextBoxHeight(textSize)};
    pen.angleLabel({{split, Anchor::BottomLeft, {}}}, title + u"\n留め定規 " + mitre, mitreAngle, {Role::Label, neutral});
    pen.angleLabel({{split, Anchor::TopLeft, {}}}, u"刃 " + blade, bladeAngle, {Role::Label, neutral});
    return f;
}

} // namespace

Figure HopperInputFigure(std::span<const Quantity> in)
{
    const Drawn d = drawnHopper(in);
    const HopperInput& h = d.in;
    const std::span<const Quantity> shownIn = d.shown;
    const Quantity height = field(shownIn, 5);
    Figure figure = laidOut(
        [&](double text) {
            Figure f = section(h.leanLong, h.height, h.thickness, d.neutral[0], field(shownIn, 0),
                               shown(field(shownIn, 0), Deg, u"傾斜"),
                               "long-section", u"長い側板 (断面)", &height, text);
            appendBeside(f,
                         section(h.leanShort, h.height, h.thickness, d.neutral[1], field(shownIn, 1),
                                 shown(field(shownIn, 1), Deg, u"傾斜"), "short-section", u"短い側板 (断面)", nullptr,
                                 text),
                         2 * text, text);
            appendBeside(f, plan(d, shownIn, text), 3 * text, text);
            return f;
        },
        0.05 * h.height, BenchSize::Small);
    // Warned, not refused: a long side shorter than the short one usually
    // means the two leans went to the wrong sides.
    const bool lengthShorter = !d.refused && field(in, 3).given() && field(in, 4).given() && in[3].value < in[4].value;
    if (lengthShorter) {
        const Bounds drawn = GeometryBounds(figure);
        figure.items.emplace_back(Label{{drawn.left, drawn.bottom - 2 * NormalTextHeight},
                                        u"長さが幅より短い: 長い側板と短い側板の傾斜を確かめてください", Anchor::TopLeft,
                                        NormalTextHeight, {Role::Label, false, "length-shorter"}});
    }
    figure.description = u"断面図: 長い側板は垂直から " + spoken(field(in, 0), Deg) + u"、短い側板は "
        + spoken(field(in, 1), Deg) + u"外へ傾き、高さ " + spoken(field(in, 5), Mm) + u"。平面図: 角の角度 "
        + spoken(field(in, 2), Deg) + u"、箱の長さ " + spoken(field(in, 3), Mm) + u"、幅 " + spoken(field(in, 4), Mm)
        + (d.reference == HopperReference::InsideBottom
               ? std::u16string()
               : u" (" + std::u16string(HopperReferenceCaptions.at(static_cast<std::size_t>(d.reference))) + u")")
        + u"。" + (lengthShorter ? u"長さが幅より短いので、傾斜の向きを確かめてください。" : u"");
    return figure;
}

Figure HopperResultFigure(std::span<const Quantity> in, std::span<const Quantity> out)
{
    Drawn d = drawnHopper(in);
    const std::optional<HopperJoint> joint = jointOf(field(in, 7));
    const std::optional<HopperReference> reference = referenceOf(field(in, 8));
    std::optional<HopperResult> labelled;
    if (allGiven(in, NumberCount) && joint && reference)
        labelled = tryHopper(typed(in, *joint, *reference));
    const bool neutral = !labelled || !allGiven(out, OutputCount);
    if (neutral)
        d.in = defaultHopper();
    const std::optional<HopperResult> drawnResult = tryHopper(d.in);
    if (!drawnResult)
        return {};
    const HopperResult& r = *drawnResult;
    if (neutral)
        labelled = r;
    const char16_t sep = separatorOf(out);
    auto outText = [&](std::size_t i, std::u16string_view unit, std::u16string_view placeholder) {
        return neutral ? std::u16string(placeholder) : shown(field(out, i), unit, placeholder);
    };

    Figure figure = laidOut(
        [&](double text) {
            const Quantity none;
            Figure f = flatBoard(r.longBoard, d.in.leanLong, d.in.thickness, labelled->longBoard, sep,
                                 neutral ? none : field(out, 0), outText(0, Deg, u"角度"), neutral ? none : field(out, 1),
                                 outText(1, Deg, u"角度"), outText(2, Mm, u"幅"), "long",
                                 u"長い側板 (内側の面を上に)", neutral, text);
            // One under the other: side by side, their texts would not leave
            // a small drawing room for the boards.
            appendBelow(f,
                        flatBoard(r.shortBoard, d.in.leanShort, d.in.thickness, labelled->shortBoard, sep,
                                  neutral ? none : field(out, 3), outText(3, Deg, u"角度"),
                                  neutral ? none : field(out, 4), outText(4, Deg, u"角度"), outText(5, Mm, u"幅"), "short",
                                  u"短い側板 (内側の面を上に)", neutral, text),
                        text, text);
            nameViews(f, {u"長い側板", u"短い側板"});
            return f;
        },
        0.05 * d.in.height, BenchSize::Small);
    if (neutral) {
        figure.description = u"側板を平らに置いた図: 結果はまだありません。";
    } else {
        figure.description = u"長い側板: 留め定規 " + spoken(field(out, 0), Deg) + u"、刃 " + spoken(field(out, 1), Deg)
            + u"、幅 " + spoken(field(out, 2), Mm) + u"。短い側板: 留め定規 " + spoken(field(out, 3), Deg) + u"、刃 "
            + spoken(field(out, 4), Deg) + u"、幅 " + spoken(field(out, 5), Mm) + u"。内側の角 "
            + spoken(field(out, 6), Deg) + u"。";
    }
    return figure;
}

} // namespace mokusan
