#include "textboxes.h"

#include "tiling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <variant>

namespace mokusan {

namespace {

// A character's advance in text heights: the largest of the fonts the
// program draws with (the proportional IPA gothic, and DejaVu Sans, which
// stands in for what a font lacks), rounded up.
double Advance(char16_t c)
{
    if (c >= 0xFF61 && c <= 0xFF9F)
        return 0.55; // half-width katakana
    if (c == u'°')
        return 0.5;
    if (c >= 0x80)
        return 1.0; // full width; "φ", "×" and the like too, as the Japanese fonts draw them
    if (c == u'M' || c == u'W' || c == u'm' || c == u'%' || c == u'@')
        return 1.0;
    if (c == u'w' || c == u'#' || c == u'&' || c == u'+' || c == u'<' || c == u'=' || c == u'>' || c == u'~'
        || c == u'^')
        return 0.85;
    if (c >= u'A' && c <= u'Z')
        return 0.8;
    if (c == u' ' || c == u'.' || c == u',' || c == u':' || c == u';' || c == u'\'' || c == u'|' || c == u'!'
        || c == u'i' || c == u'j' || c == u'l')
        return 0.35;
    if (c == u'-' || c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'f' || c == u'r' || c == u't')
        return 0.45;
    return 0.65;
}

} // namespace

double TextWidth(std::u16string_view text, double height)
{
    double widest = 0;
    double width = 0;
    for (char16_t c : text) {
        if (c == u'\n') {
            width = 0;
            continue;
        }
        if (c >= 0xDC00 && c <= 0xDFFF)
            continue; // the second half of a pair
        width += Advance(c) * height;
        widest = std::max(widest, width);
    }
    return widest;
}

double TextBoxHeight(double height) { return 1.3 * height; }

Bounds LabelBox(const Label& label, double gap, double scale)
{
    const auto lines = 1 + std::count(label.text.begin(), label.text.end(), u'\n');
    const double h = TextBoxHeight(label.height * scale) * static_cast<double>(lines);
    const double w = TextWidth(label.text, label.height * scale);
    const double g = gap * scale;
    double x = label.at.x - w / 2; // left
    double y = label.at.y - h / 2; // bottom
    switch (label.anchor) {
    case Anchor::Center:
        break;
    case Anchor::Left:
        x = label.at.x + g;
        break;
    case Anchor::Right:
        x = label.at.x - g - w;
        break;
    case Anchor::Top:
        y = label.at.y - g - h;
        break;
    case Anchor::Bottom:
        y = label.at.y + g;
        break;
    case Anchor::TopLeft:
        x = label.at.x + g;
        y = label.at.y - g - h;
        break;
    case Anchor::TopRight:
        x = label.at.x - g - w;
        y = label.at.y - g - h;
        break;
    case Anchor::BottomLeft:
        x = label.at.x + g;
        y = label.at.y + g;
        break;
    case Anchor::BottomRight:
        x = label.at.x - g - w;
        y = label.at.y + g;
        break;
    }
    Bounds b;
    b.add({x, y});
    b.add({x + w, y + h});
    return b;
}

Label DimensionText(const Dimension& dim)
{
    Label label;
    label.text = dim.text;
    label.style = dim.style;
    const double dx = dim.to.x - dim.from.x;
    const double dy = dim.to.y - dim.from.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0) || !std::isfinite(length)) {
        label.at = dim.from;
        return label;
    }
    Point n{-dy / length, dx / length};
    double offset = dim.offset;
    if (offset < 0) {
        n = {-n.x, -n.y};
        offset = -offset;
    }
    label.at = {(dim.from.x + dim.to.x) / 2 + n.x * offset, (dim.from.y + dim.to.y) / 2 + n.y * offset};
    // The anchor that puts the text on the side the normal points to. Centred
    // on the line only when the line is so near level (or upright) that the
    // text's half width (half height) does not reach over it; else from a
    // corner, which keeps the whole text on its side of the line.
    const bool across = std::fabs(n.y) < std::fabs(n.x) * 0.25;
    const bool upDown = std::fabs(n.x) < std::fabs(n.y) * 0.02;
    if (across)
        label.anchor = n.x > 0 ? Anchor::Left : Anchor::Right;
    else if (upDown)
        label.anchor = n.y < 0 ? Anchor::Top : Anchor::Bottom;
    else if (n.x > 0)
        label.anchor = n.y < 0 ? Anchor::TopLeft : Anchor::BottomLeft;
    else
        label.anchor = n.y < 0 ? Anchor::TopRight : Anchor::BottomRight;
    return label;
}

Label TextOf(const Primitive& item)
{
    if (const auto* l = std::get_if<Label>(&item))
        return *l;
    if (const auto* d = std::get_if<Dimension>(&item))
        return DimensionText(*d);
    return {};
}

namespace {

struct NamedSegment {
    Segment segment;
    std::u16string name;
};

std::u16string Name(const Style& style)
{
    return style.name.empty() ? std::u16string(u"line") : std::u16string(style.name.begin(), style.name.end());
}

void AddPolyline(std::vector<NamedSegment>& out, const std::vector<Point>& points, bool closed, const Style& style)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        out.push_back({{points[i - 1], points[i]}, Name(style)});
    if (closed && points.size() > 2)
        out.push_back({{points.back(), points.front()}, Name(style)});
}

// The lines as drawn; `ends` mm is how far extension lines stop short of the
// measured point (the text's gap, as drawn); they run three quarters of it
// past the dimension line, short of a text beside the line.
std::vector<NamedSegment> Segments(const Figure& figure, double ends)
{
    std::vector<NamedSegment> out;
    for (const Primitive& item : figure.items) {
        if (const auto* line = std::get_if<Polyline>(&item)) {
            AddPolyline(out, line->points, line->closed, line->style);
        } else if (const auto* region = std::get_if<Region>(&item)) {
            AddPolyline(out, region->points, true, region->style);
        } else if (const auto* mark = std::get_if<AngleMark>(&item)) {
            AddPolyline(out, AngleMarkPoints(*mark, 0.05), false, mark->style);
        } else if (const auto* dim = std::get_if<Dimension>(&item)) {
            const double dx = dim->to.x - dim->from.x;
            const double dy = dim->to.y - dim->from.y;
            const double length = std::hypot(dx, dy);
            if (!(length > 0))
                continue;
            const Point n{-dy / length * dim->offset, dx / length * dim->offset};
            const Point a{dim->from.x + n.x, dim->from.y + n.y};
            const Point b{dim->to.x + n.x, dim->to.y + n.y};
            out.push_back({{a, b}, Name(dim->style)});
            const double off = std::fabs(dim->offset);
            if (off > ends) {
                const Point u{n.x / off, n.y / off};
                const double past = 0.75 * ends;
                out.push_back({{{dim->from.x + u.x * ends, dim->from.y + u.y * ends}, {a.x + u.x * past, a.y + u.y * past}},
                               Name(dim->style)});
                out.push_back({{{dim->to.x + u.x * ends, dim->to.y + u.y * ends}, {b.x + u.x * past, b.y + u.y * past}},
                               Name(dim->style)});
            }
        }
    }
    return out;
}

bool Meet(const Bounds& a, const Bounds& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

Bounds Shrunk(Bounds box, double by)
{
    box.left += by;
    box.right -= by;
    box.bottom += by;
    box.top -= by;
    return box;
}

bool Inside(const Bounds& outer, const Bounds& inner, double slack)
{
    return inner.left >= outer.left - slack && inner.right <= outer.right + slack && inner.bottom >= outer.bottom - slack
        && inner.top <= outer.top + slack;
}

// The box a label's text takes where it is drawn.
Bounds DrawnBox(const Label& label, double gap, double scale, const Bounds* area)
{
    const Bounds box = LabelBox(label, gap, scale);
    return area ? KeptInside(box, label.at, *area) : box;
}

bool LinesMeet(const std::vector<NamedSegment>& segments, const Bounds& box)
{
    return std::any_of(segments.begin(), segments.end(),
                       [&](const NamedSegment& s) { return SegmentMeetsBox(s.segment.a, s.segment.b, box); });
}

bool BoxesMeet(const std::vector<Bounds>& boxes, const Bounds& box)
{
    return std::any_of(boxes.begin(), boxes.end(), [&](const Bounds& b) { return Meet(b, box); });
}

} // namespace

std::vector<Segment> DrawnSegments(const Figure& figure)
{
    std::vector<Segment> out;
    for (const NamedSegment& s : Segments(figure, 1.0))
        out.push_back(s.segment);
    return out;
}

Bounds KeptInside(const Bounds& box, Point anchor, const Bounds& area)
{
    if (!Contains(area, anchor))
        return box;
    const double w = box.width();
    const double h = box.height();
    Bounds kept = box;
    kept.left = std::clamp(box.left, area.left, std::max(area.left, area.right - w));
    kept.right = kept.left + w;
    kept.top = std::clamp(box.top, std::min(area.top, area.bottom + h), area.top);
    kept.bottom = kept.top - h;
    return kept;
}

namespace {

// How far the box sticks out of the area on each side (mm, none negative).
struct Overhang {
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;

    [[nodiscard]] double sum() const { return left + right + bottom + top; }
    void widen(const Overhang& o)
    {
        left = std::max(left, o.left);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
        top = std::max(top, o.top);
    }
};

Overhang OverhangOf(const Bounds& box, const Bounds& area)
{
    return {std::max(0.0, area.left - box.left), std::max(0.0, box.right - area.right),
            std::max(0.0, area.bottom - box.bottom), std::max(0.0, box.top - area.top)};
}

// A figure's texts placed: every text a label at its final anchor (moved in
// where it had to be kept inside), and how far the area would have to grow
// on each side for the texts that found no place inside it.
struct Layout {
    Figure figure;
    Overhang grow;
};

struct Trial {
    LabelPlace place;
    std::u16string text;
};

Layout Lay(const Figure& figure, double gap, double scale, const Bounds* area)
{
    std::vector<NamedSegment> lines = Segments(figure, gap * scale);

    // Every text: those without a choice first, as they have nowhere else to
    // go; then the views' names, which say what the rest belongs to.
    struct Text {
        std::size_t item;
        Label label;
        int rank;
    };
    std::vector<Text> texts;
    for (std::size_t i = 0; i < figure.items.size(); ++i) {
        const Label label = TextOf(figure.items[i]);
        if (label.text.empty())
            continue;
        const bool fixed = label.more.empty() && label.elsewhere.empty();
        texts.push_back({i, label, fixed ? 0 : (label.style.name == "title" ? 1 : 2)});
    }
    std::stable_sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.rank < b.rank; });

    Layout layout;
    std::vector<Bounds> taken;
    std::vector<std::optional<Label>> placed(figure.items.size());
    std::vector<std::vector<Point>> leaders(figure.items.size());
    for (const Text& t : texts) {
        const Label& label = t.label;
        // Near places before leaders; of each kind, every place with the
        // second line before any without it.
        std::vector<Trial> trials;
        std::vector<LabelPlace> places{{label.at, label.anchor, {}}};
        places.insert(places.end(), label.elsewhere.begin(), label.elsewhere.end());
        for (const bool withLeader : {false, true}) {
            for (const bool withMore : {true, false}) {
                if (withMore && label.more.empty())
                    continue;
                for (const LabelPlace& place : places) {
                    if ((place.leader.size() >= 2) == withLeader)
                        trials.push_back({place, withMore ? label.text + u"\n" + label.more : label.text});
                }
            }
        }

        auto clear = [&](const Trial& trial, const Bounds& box) {
            std::vector<NamedSegment> leader;
            AddPolyline(leader, trial.place.leader, false, Style(Role::Dimension));
            return !LinesMeet(lines, box) && !LinesMeet(leader, box) && !BoxesMeet(taken, box)
                && std::none_of(taken.begin(), taken.end(), [&](const Bounds& b) { return LinesMeet(leader, b); });
        };
        auto moved = [&](const Trial& trial) {
            Label l(trial.place.at, trial.text, trial.place.anchor, label.height, label.style);
            if (area) {
                const Bounds box = LabelBox(l, gap, scale);
                const Bounds kept = KeptInside(box, l.at, *area);
                l.at.x += kept.left - box.left;
                l.at.y += kept.bottom - box.bottom;
            }
            return l;
        };

        const Trial* chosen = nullptr;
        for (const Trial& trial : trials) {
            const Label l = moved(trial);
            const Bounds box = LabelBox(l, gap, scale);
            if (area && !Inside(*area, box, 1e-9))
                continue; // out of the area, or larger than it
            if (clear(trial, box)) {
                chosen = &trial;
                break;
            }
        }
        if (!chosen) {
            // Nowhere inside: the place that needs the area to grow least, of
            // those clear of everything when the area is no bound.
            double least = std::numeric_limits<double>::infinity();
            for (const Trial& trial : trials) {
                if (trial.text != label.text)
                    continue;
                const Bounds box = LabelBox(Label(trial.place.at, trial.text, trial.place.anchor, label.height), gap, scale);
                const double need = area ? OverhangOf(box, *area).sum() : 0;
                if (need < least && clear(trial, box)) {
                    least = need;
                    chosen = &trial;
                }
            }
            if (chosen && area)
                layout.grow.widen(OverhangOf(
                    LabelBox(Label(chosen->place.at, chosen->text, chosen->place.anchor, label.height), gap, scale), *area));
        }
        const Trial fallback{{label.at, label.anchor, {}}, label.text};
        const Trial& trial = chosen ? *chosen : fallback;
        Label done = moved(trial);
        taken.push_back(LabelBox(done, gap, scale));
        if (trial.place.leader.size() >= 2) {
            leaders[t.item] = trial.place.leader;
            AddPolyline(lines, trial.place.leader, false, Style(Role::Dimension));
        }
        placed[t.item] = std::move(done);
    }

    layout.figure.description = figure.description;
    for (std::size_t i = 0; i < figure.items.size(); ++i) {
        const Primitive& item = figure.items[i];
        if (const auto* dim = std::get_if<Dimension>(&item)) {
            Dimension bare = *dim;
            bare.text.clear();
            layout.figure.items.emplace_back(std::move(bare));
        } else if (!std::holds_alternative<Label>(item)) {
            layout.figure.items.push_back(item);
        }
        if (!placed[i])
            continue;
        if (!leaders[i].empty())
            layout.figure.items.emplace_back(Polyline{leaders[i], false, Style(Role::Dimension, placed[i]->style.neutral, "leader")});
        layout.figure.items.emplace_back(std::move(*placed[i]));
    }
    return layout;
}

} // namespace

Figure PlaceLabels(const Figure& figure, double gap, double scale, const Bounds* area)
{
    return Lay(figure, gap, scale, area).figure;
}

std::vector<TextClash> TextClashes(const Figure& figure, double gap, double scale, double tolerance, const Bounds* area)
{
    struct Text {
        std::u16string text;
        Bounds box;
    };
    std::vector<Text> texts;
    std::vector<TextClash> clashes;
    for (const Primitive& item : figure.items) {
        const Label label = TextOf(item);
        if (label.text.empty())
            continue;
        const Bounds box = DrawnBox(label, gap, scale, area);
        if (area && Contains(*area, label.at) && !Inside(*area, box, tolerance))
            clashes.push_back({label.text, u"edge"});
        texts.push_back({label.text, Shrunk(box, tolerance)});
    }
    const std::vector<NamedSegment> segments = Segments(figure, gap * scale);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (const NamedSegment& s : segments) {
            if (SegmentMeetsBox(s.segment.a, s.segment.b, texts[i].box)) {
                clashes.push_back({texts[i].text, s.name});
                break;
            }
        }
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (Meet(texts[i].box, texts[j].box))
                clashes.push_back({texts[i].text, texts[j].text});
        }
    }
    return clashes;
}

} // namespace mokusan

namespace mokusan {

double FittedTextScale(double unitsPerMm, double textPixels)
{
    return textPixels / NormalTextHeight / unitsPerMm;
}

double FittedTextGap(double unitsPerMm, double textPixels)
{
    return FittedGapPixels / unitsPerMm / FittedTextScale(unitsPerMm, textPixels);
}

namespace {

// The area a fitted picture's texts are kept in: its whole area less a small inset.
Bounds TextArea(const Bounds& area, double unitsPerMm)
{
    Bounds inner = area;
    const double inset = FittedInsetPixels / unitsPerMm;
    if (inner.width() > 2 * inset && inner.height() > 2 * inset) {
        inner.left += inset;
        inner.right -= inset;
        inner.bottom += inset;
        inner.top -= inset;
    }
    return inner;
}

} // namespace

Figure PlaceFittedLabels(const Figure& figure, double unitsPerMm, double textPixels, const Bounds& area)
{
    const Bounds inner = TextArea(area, unitsPerMm);
    return PlaceLabels(figure, FittedTextGap(unitsPerMm, textPixels), FittedTextScale(unitsPerMm, textPixels), &inner);
}

FittedPicture FitPicture(const Figure& figure, double width, double height, double textPixels)
{
    FittedPicture fit;
    const Bounds bounds = GeometryBounds(figure);
    constexpr double Inset = FittedInsetPixels;
    if (bounds.empty || !(width > 2 * Inset) || !(height > 2 * Inset)) {
        fit.area.add({-width / 2, -height / 2});
        fit.area.add({width / 2, height / 2});
    } else {
        // Margins start at the inset and widen only for texts that find no
        // place over the drawing, by what they then need.
        double left = Inset, right = Inset, top = Inset, bottom = Inset;
        // A crowded picture shrinks as its margins widen, its texts then needing
        // more: enough rounds for that to settle.
        for (int round = 0; round < 24; ++round) {
            const double w = std::max(width - left - right, 8.0);
            const double h = std::max(height - top - bottom, 8.0);
            const double units = std::min(w / std::max(bounds.width(), 1e-9), h / std::max(bounds.height(), 1e-9));
            fit.unitsPerMm = units;
            // The area in millimetres around the geometry, centred on it.
            const double cx = (bounds.left + bounds.right) / 2;
            const double cy = (bounds.bottom + bounds.top) / 2;
            fit.area = {};
            fit.area.add({cx - (w / 2 + left) / units, cy - (h / 2 + bottom) / units});
            fit.area.add({cx + (w / 2 + right) / units, cy + (h / 2 + top) / units});
            const Bounds inner = TextArea(fit.area, units);
            const Overhang grow =
                Lay(figure, FittedTextGap(units, textPixels), FittedTextScale(units, textPixels), &inner).grow;
            if (grow.sum() * units < 0.5)
                break;
            // Never more than two fifths of the area on a side for the texts.
            left = std::min(left + grow.left * units, 0.4 * width);
            right = std::min(right + grow.right * units, 0.4 * width);
            top = std::min(top + grow.top * units, 0.4 * height);
            bottom = std::min(bottom + grow.bottom * units, 0.4 * height);
        }
    }
    fit.scale = FittedTextScale(fit.unitsPerMm, textPixels);
    fit.gap = FittedTextGap(fit.unitsPerMm, textPixels);
    fit.figure = PlaceFittedLabels(figure, fit.unitsPerMm, textPixels, fit.area);
    return fit;
}

double FittedUnitsPerMm(const Figure& figure, double width, double height, double textPixels)
{
    return FitPicture(figure, width, height, textPixels).unitsPerMm;
}

std::vector<TextClash> FittedTextClashes(const Figure& figure, double width, double height, double textPixels)
{
    const FittedPicture fit = FitPicture(figure, width, height, textPixels);
    return TextClashes(fit.figure, fit.gap, fit.scale, 0.05, &fit.area);
}

} // namespace mokusan
