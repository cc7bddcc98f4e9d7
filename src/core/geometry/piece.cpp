/*
 * Supplies what a figure needs to be built from several pieces: reading quantities, finding where
 * lines meet, measuring a drawing with its texts, and placing parts and labels clear of each
 * other. extent underlies the joining functions and name, since it counts text boxes as well as
 * geometry. appendBeside and appendBelow wrap the placing functions with view bookkeeping from
 * JoinedViews. Text sizes are passed in as heights in the figure's millimetres and turned into a
 * scale against NormalTextHeight.
 */
#include "piece.h"

#include "numtext.h"
#include "textboxes.h"
#include "tiling.h"

namespace mokusan::draw {

Quantity field(std::span<const Quantity> quantities, std::size_t index)
{
    return index < quantities.size() ? quantities[index] : Quantity{};
}

char16_t separatorOf(std::span<const Quantity> results)
{
    // A result is written with two decimals: the separator stands third from the end.
    for (const Quantity& q : results) {
        // In "12.34" the third character from the end is the point. A digit there means the text
        // has no two-decimal ending, so the next result is tried.
        if (q.given() && q.text.size() >= 4) {
            const char16_t c = q.text[q.text.size() - 3];
            if (c < u'0' || c > u'9')
                return c;
        }
    }
    return u'.';
}

std::u16string number(double value, char16_t separator, std::u16string_view unit)
{
    return FormatFloat(value, separator) + std::u16string(unit);
}

bool allGiven(std::span<const Quantity> quantities, std::size_t count)
{
    if (quantities.size() < count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!quantities[i].given())
            return false;
    }
    return true;
}

Point meetLines(Point a, Point u, Point b, Point v)
{
    const double det = u.x * v.y - u.y * v.x;
    if (std::fabs(det) < 1e-12)
        return a;
    const Point d = b - a;
    // Crossing a + u * s = b + v * t with v removes t and leaves s. For a = (0, 0), u = (1, 0), b
    // = (5, -3), v = (0, 1), s is 5 and the lines meet at (5, 0). Parallel lines have no such s
    // and give back a.
    const double s = (d.x * v.y - d.y * v.x) / det;
    return a + u * s;
}

namespace {

// The workbench's drawing as it first opens, its smallest, and its texts' pixels.
constexpr double BenchTextPixels = 12;

struct BenchArea {
    double width, height;
};

BenchArea benchArea(BenchSize size) { return size == BenchSize::Small ? BenchArea{440, 250} : BenchArea{760, 360}; }

} // namespace

double benchText(const Figure& figure, BenchSize size)
{
    const BenchArea area = benchArea(size);
    // Pixels divided by the fitted scale give the text's height in figure millimetres: at 2 units
    // per mm, 12 becomes 6.
    return BenchTextPixels / FittedUnitsPerMm(figure, area.width, area.height, BenchTextPixels);
}

bool benchTextsFit(const Figure& figure, BenchSize size)
{
    const BenchArea area = benchArea(size);
    return FittedTextClashes(figure, area.width, area.height, BenchTextPixels).empty();
}

Bounds extent(const Figure& figure, double text)
{
    Bounds b = GeometryBounds(figure);
    const double scale = text / NormalTextHeight;
    for (const Primitive& item : figure.items) {
        const Label label = TextOf(item);
        if (label.text.empty())
            continue;
        // The renderer keeps 2 px between a text and its anchor.
        const Bounds box = LabelBox(label, text / 6 / scale, scale);
        b.add({box.left, box.bottom});
        b.add({box.right, box.top});
    }
    return b;
}

namespace {

// The views `part` brings, counted from where it will start in `figure`;
// `figure` made one view first if it is not yet made of views.
std::vector<View> JoinedViews(Figure& figure, const Figure& part)
{
    // Changes figure as well as returning the part's views, and must run before the part's items
    // are added, while items.size() is still the part's start. Five items without views joined by
    // three more give the ranges [0, 5) and [5, 8).
    if (figure.views.empty() && !figure.items.empty())
        figure.views.push_back({{}, 0, figure.items.size()});
    // One view is the whole of it, whatever was added after it was named.
    if (figure.views.size() == 1)
        figure.views.front().last = figure.items.size();
    const std::size_t start = figure.items.size();
    std::vector<View> views = part.views;
    if (views.empty() && !part.items.empty())
        views.push_back({{}, 0, part.items.size()});
    // A lone view is widened to the whole part, taking in items added after it was named. With two
    // or more, the ranges stay as they are, and items between them belong to no view.
    if (views.size() == 1)
        views.front() = {views.front().name, 0, part.items.size()};
    for (View& view : views) {
        view.first += start;
        view.last += start;
    }
    return views;
}

} // namespace

void appendBeside(Figure& figure, Figure part, double gap, double text)
{
    std::vector<View> views = JoinedViews(figure, part);
    appendPlacedBeside(figure, std::move(part), gap, text);
    figure.views.insert(figure.views.end(), views.begin(), views.end());
}

void appendBelow(Figure& figure, Figure part, double gap, double text)
{
    std::vector<View> views = JoinedViews(figure, part);
    appendPlacedBelow(figure, std::move(part), gap, text);
    figure.views.insert(figure.views.end(), views.begin(), views.end());
}

void nameViews(Figure& figure, std::initializer_list<std::u16string_view> names)
{
    // Names go by position: surplus names are ignored and surplus views keep what they had.
    std::size_t i = 0;
    for (const std::u16string_view called : names) {
        if (i < figure.views.size())
            figure.views[i].name = called;
        ++i;
    }
}

void appendPlacedBeside(Figure& figure, Figure part, double gap, double text)
{
    const Bounds left = extent(figure, text);
    const Bounds right = extent(part, text);
    if (left.empty || right.empty) {
        append(figure, std::move(part), 0);
        return;
    }
    // With texts counted, a left box ending at 100, a gap of 10 and a right box starting at -20
    // give a shift of 130. Vertically the middles of the two boxes are lined up.
    append(figure, std::move(part), left.right + gap - right.left,
           (left.top + left.bottom) / 2 - (right.top + right.bottom) / 2);
}

void appendPlacedBelow(Figure& figure, Figure part, double gap, double text)
{
    const Bounds upper = extent(figure, text);
    const Bounds lower = extent(part, text);
    if (upper.empty || lower.empty) {
        append(figure, std::move(part), 0);
        return;
    }
    // Left edges are lined up. An upper box ending at -5, a gap of 10 and a lower top of 40 give
    // -55, which brings that top to -15.
    append(figure, std::move(part), upper.left - lower.left, upper.bottom - gap - lower.top);
}

void clearDimension(Figure& figure, Dimension dimension, double text)
{
    // The label is taken while the dimension still has its text; the text is then cleared so that
    // it is not drawn twice. The segments hold this dimension's own lines only, not the rest of
    // the figure.
    Label label = DimensionText(dimension);
    label.style = dimension.style;
    dimension.text.clear();
    const std::vector<Segment> segments = DrawnSegments(Figure{{dimension}, {}, {}});
    const Point v = dimension.to - dimension.from;
    const double length = std::hypot(v.x, v.y);
    const double side = dimension.offset < 0 ? -1 : 1;
    figure.items.emplace_back(std::move(dimension));
    if (!(length > 0))
        return;
    // Points to the side the dimension line was offset to, so the text moves away from what is
    // measured.
    const Point away{-v.y / length * side, v.x / length * side};
    const double scale = text / NormalTextHeight;
    // The anchor itself kept off the line too: a view drawn alone draws its
    // texts smaller against it, with a smaller gap, closer to the anchor.
    auto meets = [&] {
        const Bounds box = LabelBox(label, NormalTextHeight / 6, scale);
        Bounds near;
        near.add(label.at + Point{-0.3 * text, -0.3 * text});
        near.add(label.at + Point{0.3 * text, 0.3 * text});
        return std::any_of(segments.begin(), segments.end(), [&](const Segment& s) {
            return SegmentMeetsBox(s.a, s.b, box) || SegmentMeetsBox(s.a, s.b, near);
        });
    };
    // meets reads the label by reference and so sees each move. The search ends after 60 steps, 6
    // text heights out, even if the text still touches a line.
    for (int step = 0; step < 60 && meets(); ++step)
        label.at = label.at + away * (0.1 * text);
    // Farther out, on a leader from that place, where the text as drawn
    // would lie on another line there.
    const Point middle = label.at;
    // Eight fallbacks, from half a text height to four beyond the place just found.
    for (int step = 1; step <= 8; ++step) {
        const Point further = middle + away * (0.5 * step * text);
        label.elsewhere.push_back({further, label.anchor, {middle, further}});
    }
    figure.items.emplace_back(std::move(label));
}

void placeClear(Figure& figure, Label label, const std::vector<Point>& places, double text)
{
    const double scale = text / NormalTextHeight;
    const std::vector<Segment> segments = DrawnSegments(figure);
    std::vector<Bounds> boxes;
    for (const Primitive& item : figure.items) {
        const Label other = TextOf(item);
        if (!other.text.empty())
            boxes.push_back(LabelBox(other, NormalTextHeight / 6, scale));
    }
    // Tries a place by writing it into the label, so label.at holds the last place tried and has
    // to be set again after the search. Boxes that merely touch do not count as overlapping.
    auto clear = [&](Point at) {
        label.at = at;
        const Bounds box = LabelBox(label, NormalTextHeight / 6, scale);
        const bool onLine = std::any_of(segments.begin(), segments.end(),
                                        [&](const Segment& s) { return SegmentMeetsBox(s.a, s.b, box); });
        const bool onText = std::any_of(boxes.begin(), boxes.end(), [&](const Bounds& b) {
            return box.left < b.right && b.left < box.right && box.bottom < b.top && b.bottom < box.top;
        });
        return !onLine && !onText;
    };
    const auto found = std::find_if(places.begin(), places.end(), clear);
    // If no place is clear the first is used, and with no places at all the label keeps its own
    // point.
    label.at = found != places.end() ? *found : (places.empty() ? label.at : places.front());
    figure.items.emplace_back(std::move(label));
}

void name(Figure& figure, std::u16string text, double textSize, bool above)
{
    const Bounds b = extent(figure, textSize);
    if (b.empty)
        return;
    // A view named as a whole is a view of its own once it joins others.
    if (figure.views.empty())
        figure.views.push_back({text, 0, figure.items.size() + 1});
    const Point at{(b.left + b.right) / 2, above ? b.top : b.bottom};
    Label& label = std::get<Label>(figure.items.emplace_back(
        Label{at, std::move(text), above ? Anchor::Bottom : Anchor::Top, NormalTextHeight, Role::Label}));
    // Farther off where the texts, drawn larger than laid out for, take its place.
    const double away = above ? 1 : -1;
    // At a text size of 10 the fallbacks lie 13, 26 and 39 mm farther out.
    for (double lines : {1.0, 2.0, 3.0})
        label.elsewhere.push_back({at + Point{0, away * lines * 1.3 * textSize}, label.anchor, {}});
}

} // namespace mokusan::draw
