/*
 * Splits a figure too large for one sheet into a grid of overlapping tiles, and keeps its texts
 * readable across the cuts. TileFigure sizes and centres the grid, asks a content test about each
 * tile and returns the kept ones in a Tiling. That Tiling is the input to everything after it:
 * AlignmentCrosses and OverlapGuides derive a tile's marks from which neighbours were kept, and
 * PlaceTextsOnTiles treats those marks as obstacles and searches for free places for the texts
 * they disturb. Coordinates have y up while rows count downward, so a higher row number means a
 * smaller y.
 */
#include "tiling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <queue>
#include <set>
#include <utility>
#include <variant>

namespace mokusan {

namespace {

// Tiles needed along one side: n tiles cover n (size - overlap) + overlap.
int TileCount(double extent, double size, double overlap)
{
    const double stride = size - overlap;
    // Written as negations so that a NaN also ends up with one tile. An overlap as large as the
    // tile would leave no stride to divide by.
    if (!(extent > size) || !(stride > 0.0))
        return 1;
    // With extent 500, size 200 and overlap 10 this is 490 / 190 = 2.58, so 3 tiles. The small
    // subtraction keeps an exact fit, such as extent 390, from gaining an extra tile through
    // rounding.
    return static_cast<int>(std::ceil((extent - overlap) / stride - 1e-9));
}

// Returns null both for a tile that was left out and for a position off the grid, so callers can
// ask for column - 1 or row + 1 without checking the range. The pointer is into tiling.tiles and
// lasts only as long as that vector is unchanged.
const Tile* Find(const Tiling& tiling, int row, int column)
{
    const auto found = std::find_if(tiling.tiles.begin(), tiling.tiles.end(),
                                    [&](const Tile& t) { return t.row == row && t.column == column; });
    return found == tiling.tiles.end() ? nullptr : &*found;
}

bool PolylineMeetsBox(const std::vector<Point>& points, bool closed, const Bounds& box)
{
    if (points.size() == 1)
        return Contains(box, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (SegmentMeetsBox(points[i - 1], points[i], box))
            return true;
    }
    // With two points the closing edge would only repeat the segment already tested. An empty list
    // falls through to here and gives false.
    return closed && points.size() > 2 && SegmentMeetsBox(points.back(), points.front(), box);
}

} // namespace

bool Contains(const Bounds& box, Point p)
{
    return p.x >= box.left && p.x <= box.right && p.y >= box.bottom && p.y <= box.top;
}

bool SegmentMeetsBox(Point a, Point b, const Bounds& box)
{
    // Liang-Barsky: the part of the segment's parameter range [0, 1] inside all four slabs.
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Each call narrows [t0, t1] by one side of the box: a negative p means the segment is
    // entering through that side, a positive one that it is leaving. For x from -10 to 10 and a
    // box from 0 to 5, entry is at 0.5 and exit at 0.75, so a part remains.
    auto clip = [&](double p, double q) {
        // Parallel to this side, the segment is either on the inner side for its whole length or
        // not at all. When a equals b all four calls come here, which makes the whole test a
        // point-in-box test.
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    return clip(-dx, a.x - box.left) && clip(dx, box.right - a.x) && clip(-dy, a.y - box.bottom)
        && clip(dy, box.top - a.y);
}

bool FigureMeetsBox(const Figure& figure, const Bounds& box)
{
    for (const Primitive& item : figure.items) {
        bool meets = false;
        if (const auto* line = std::get_if<Polyline>(&item)) {
            meets = PolylineMeetsBox(line->points, line->closed, box);
        } else if (const auto* region = std::get_if<Region>(&item)) {
            // Only the outline is tested, so a box lying wholly inside a region, touching no edge,
            // does not count as meeting it.
            meets = PolylineMeetsBox(region->points, true, box);
        } else if (const auto* mark = std::get_if<AngleMark>(&item)) {
            meets = PolylineMeetsBox(AngleMarkPoints(*mark, 0.1), false, box);
        } else if (const auto* dim = std::get_if<Dimension>(&item)) {
            // The dimension line, offset to the left of from->to, and its two extension lines.
            const double dx = dim->to.x - dim->from.x;
            const double dy = dim->to.y - dim->from.y;
            const double length = std::hypot(dx, dy);
            // For from (0, 0), to (100, 0) and offset 10, n is (0, 10). A dimension of zero length
            // has no direction, so it gets no offset instead of a division by zero.
            const Point n = length > 0 ? Point{-dy / length * dim->offset, dx / length * dim->offset} : Point{};
            const Point a{dim->from.x + n.x, dim->from.y + n.y};
            const Point b{dim->to.x + n.x, dim->to.y + n.y};
            meets = SegmentMeetsBox(a, b, box) || SegmentMeetsBox(dim->from, a, box) || SegmentMeetsBox(dim->to, b, box);
        } else if (const auto* label = std::get_if<Label>(&item)) {
            // Only the anchor point counts here, not the extent of the text.
            meets = Contains(box, label->at);
        }
        if (meets)
            return true;
    }
    return false;
}

Tiling TileFigure(const Bounds& bounds, double tileWidth, double tileHeight, double overlap,
                  const std::function<bool(const Bounds&)>& hasContent)
{
    Tiling tiling;
    tiling.overlap = overlap;
    tiling.columns = TileCount(bounds.width(), tileWidth, overlap);
    tiling.rows = TileCount(bounds.height(), tileHeight, overlap);
    const double strideX = tileWidth - overlap;
    const double strideY = tileHeight - overlap;
    // For a single column this comes to exactly tileWidth. Three 200 wide tiles with overlap 10
    // span 580, so over bounds from 0 to 500 the grid starts at -40 and the tiles at -40, 150 and
    // 340.
    const double gridWidth = tiling.columns * strideX + overlap;
    const double gridHeight = tiling.rows * strideY + overlap;
    const double left = (bounds.left + bounds.right - gridWidth) / 2.0;
    const double top = (bounds.bottom + bounds.top + gridHeight) / 2.0;
    tiling.grid.add({left, top - gridHeight});
    tiling.grid.add({left + gridWidth, top});

    // A tile whose drawing lies only in the strips it shares with its
    // neighbours shows nothing they do not: it is left out when a neighbour
    // next to it is kept for its own share.
    enum class Content { None, StripOnly, Own };
    // All tiles are classified before any is dropped, because the decision about one tile reads
    // the state of the neighbours to its right and below too.
    std::vector<Content> content(static_cast<std::size_t>(tiling.rows * tiling.columns), Content::None);
    auto at = [&](int row, int column) -> Content& {
        return content[static_cast<std::size_t>(row) * static_cast<std::size_t>(tiling.columns) + static_cast<std::size_t>(column)];
    };
    auto area = [&](int row, int column) {
        Bounds b;
        b.add({left + column * strideX, top - row * strideY - tileHeight});
        b.add({left + column * strideX + tileWidth, top - row * strideY});
        return b;
    };
    for (int row = 0; row < tiling.rows; ++row) {
        for (int column = 0; column < tiling.columns; ++column) {
            const Bounds whole = area(row, column);
            if (hasContent && !hasContent(whole))
                continue;
            Bounds own = whole;
            // Only sides with a neighbour in the grid lose a strip; outer sides have nobody to
            // share with. A middle tile from 150 to 350 with overlap 10 keeps 160 to 340 as its
            // own.
            own.left += column > 0 ? overlap : 0.0;
            own.right -= column + 1 < tiling.columns ? overlap : 0.0;
            own.top -= row > 0 ? overlap : 0.0;
            own.bottom += row + 1 < tiling.rows ? overlap : 0.0;
            // When the strips take up the whole tile, its own part is empty or inverted and must
            // not be passed to the predicate. Without a predicate every tile counts as Own.
            const bool inOwn = !hasContent || (own.left < own.right && own.bottom < own.top && hasContent(own));
            at(row, column) = inOwn ? Content::Own : Content::StripOnly;
        }
    }
    // Every strip with something in it belongs wholly to the neighbour on that side.
    auto shownByNeighbours = [&](int row, int column) {
        const Bounds whole = area(row, column);
        // cppcheck does not see the members read through `side` below.
        struct Side {
            // cppcheck-suppress unusedStructMember
            int dr, dc;
            // cppcheck-suppress unusedStructMember
            Bounds band;
        };
        const std::array<Side, 4> sides{{
            {0, -1, {whole.left, whole.bottom, whole.left + overlap, whole.top, false}},
            {0, 1, {whole.right - overlap, whole.bottom, whole.right, whole.top, false}},
            {-1, 0, {whole.left, whole.top - overlap, whole.right, whole.top, false}},
            {1, 0, {whole.left, whole.bottom, whole.right, whole.bottom + overlap, false}},
        }};
        for (const auto& side : sides) {
            const int r = row + side.dr;
            const int c = column + side.dc;
            const bool neighbour = r >= 0 && c >= 0 && r < tiling.rows && c < tiling.columns;
            // The neighbour must be Own, not merely StripOnly: two tiles with nothing but their
            // common strip would otherwise each rely on the other and both disappear. hasContent
            // can be called without a check because StripOnly arises only when there is a
            // predicate.
            if (hasContent(side.band) && !(neighbour && at(r, c) == Content::Own))
                return false;
        }
        return true;
    };
    for (int row = 0; row < tiling.rows; ++row) {
        for (int column = 0; column < tiling.columns; ++column) {
            const Content c = at(row, column);
            if (c == Content::None || (c == Content::StripOnly && shownByNeighbours(row, column)))
                continue;
            Tile tile;
            tile.row = row;
            tile.column = column;
            tile.area = area(row, column);
            tile.name = TileName(row, column);
            tiling.tiles.push_back(tile);
        }
    }
    return tiling;
}

std::string TileName(int row, int column)
{
    std::string letters;
    // Letters count without a zero digit, hence the n - 1 in both places. Row 27 starts with n =
    // 28, which gives B and leaves n = 1, which gives A: "AB".
    for (int n = row + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(column + 1);
}

std::vector<Point> AlignmentCrosses(const Tiling& tiling, const Tile& tile)
{
    std::vector<Point> crosses;
    // Half the overlap in from either tile's edge is the same place in the figure. With tiles from
    // 150 to 350 and from 340 to 540, both put the cross at x = 345.
    const double inset = tiling.overlap / 2.0;
    const Bounds& a = tile.area;
    // The strip with the neighbour to the left or right: mid-strip, two along it.
    for (int dc : {-1, 1}) {
        if (!Find(tiling, tile.row, tile.column + dc))
            continue;
        const double x = dc > 0 ? a.right - inset : a.left + inset;
        crosses.push_back({x, a.top - a.height() / 4.0});
        crosses.push_back({x, a.bottom + a.height() / 4.0});
    }
    // Above (row - 1) and below (row + 1).
    for (int dr : {-1, 1}) {
        if (!Find(tiling, tile.row + dr, tile.column))
            continue;
        const double y = dr > 0 ? a.bottom + inset : a.top - inset;
        crosses.push_back({a.left + a.width() / 4.0, y});
        crosses.push_back({a.right - a.width() / 4.0, y});
    }
    return crosses;
}

std::vector<Segment> OverlapGuides(const Tiling& tiling, const Tile& tile)
{
    std::vector<Segment> guides;
    const Bounds& a = tile.area;
    for (int dc : {-1, 1}) {
        if (!Find(tiling, tile.row, tile.column + dc))
            continue;
        // This is where the neighbour's own edge runs: 350 - 10 = 340 for a right neighbour that
        // starts at 340.
        const double x = dc > 0 ? a.right - tiling.overlap : a.left + tiling.overlap;
        guides.push_back({{x, a.top}, {x, a.bottom}});
    }
    for (int dr : {-1, 1}) {
        if (!Find(tiling, tile.row + dr, tile.column))
            continue;
        const double y = dr > 0 ? a.bottom + tiling.overlap : a.top - tiling.overlap;
        guides.push_back({{a.left, y}, {a.right, y}});
    }
    return guides;
}

namespace {

// How far a moved text keeps off what it moved away from (mm).
constexpr double Clearance = 0.5;
// A text resting against a line does not count as on it (mm).
constexpr double Tolerance = 0.05;

Bounds Moved(Bounds box, Point by)
{
    box.left += by.x;
    box.right += by.x;
    box.bottom += by.y;
    box.top += by.y;
    return box;
}

// A negative amount shrinks the box; shrinking by more than half its width or height leaves the
// sides swapped.
Bounds Grown(Bounds box, double by)
{
    box.left -= by;
    box.right += by;
    box.bottom -= by;
    box.top += by;
    return box;
}

// Boxes that only touch do not meet, unlike SegmentMeetsBox, which counts the edges as inside.
bool BoxesMeet(const Bounds& a, const Bounds& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool Holds(const Bounds& outer, const Bounds& inner)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom
        && inner.top <= outer.top;
}

// The extent along x (`alongX`) or y of the part of the segment whose other
// coordinate lies in [lo, hi]; nothing when no part does.
std::optional<std::pair<double, double>> ExtentWithin(const Segment& s, bool alongX, double lo, double hi)
{
    const double a = alongX ? s.a.y : s.a.x;
    const double b = alongX ? s.b.y : s.b.x;
    const double pa = alongX ? s.a.x : s.a.y;
    const double pb = alongX ? s.b.x : s.b.y;
    double t0 = 0.0;
    double t1 = 1.0;
    if (a == b) {
        if (a < lo || a > hi)
            return std::nullopt;
    } else {
        // The fractions of the segment where it crosses lo and hi, cut to its ends. From (0, 0) to
        // (100, 10) with y in [2, 4] they are 0.2 and 0.4, giving x from 20 to 40.
        t0 = std::clamp((lo - a) / (b - a), 0.0, 1.0);
        t1 = std::clamp((hi - a) / (b - a), 0.0, 1.0);
        if (t0 > t1)
            std::swap(t0, t1);
        // A segment wholly outside the band has both fractions clamped to the same end, and that
        // end lies outside. The margin forgives rounding at the band's edge.
        const double at0 = a + (b - a) * t0;
        if (at0 < lo - 1e-9 || at0 > hi + 1e-9)
            return std::nullopt;
    }
    const double p0 = pa + (pb - pa) * t0;
    const double p1 = pa + (pb - pa) * t1;
    return std::make_pair(std::min(p0, p1), std::max(p0, p1));
}

// What the texts on tiled sheets keep clear of.
struct Obstacles {
    std::vector<Segment> marks;   // tile edges and overlap guides
    std::vector<Bounds> crosses;  // what an alignment cross covers
    std::vector<Segment> lines;   // the figure's own
    std::vector<Bounds> areas;    // the kept tiles: a text lies wholly on one
};

// The nearest shift (within `reach`) that puts the box on a tile and clear
// of everything, the other texts' boxes included. Candidates grow from the
// shifts that step clear of each thing in the way, nearest first.
std::optional<Point> NearestFree(const Bounds& box, const Obstacles& obstacles, const std::vector<Bounds>& texts,
                                 double reach)
{
    // cppcheck does not see the member read through queue.top() below.
    struct Candidate {
        double distance;
        // cppcheck-suppress unusedStructMember
        Point shift;
    };
    // priority_queue puts the largest element on top, so the reversed comparison makes it hand out
    // the shortest shift.
    auto farther = [](const Candidate& a, const Candidate& b) { return a.distance > b.distance; };
    std::priority_queue<Candidate, std::vector<Candidate>, decltype(farther)> queue(farther);
    std::set<std::pair<long long, long long>> seen;
    auto push = [&](Point shift) {
        const double distance = std::hypot(shift.x, shift.y);
        if (!(distance <= reach))
            return;
        // Shifts equal to a hundredth of a unit count as the same, which stops the search from
        // stepping back and forth between two obstacles.
        if (seen.insert({std::llround(shift.x * 100), std::llround(shift.y * 100)}).second)
            queue.push({distance, shift});
    };
    push({0, 0});
    // The limit bounds the work on a crowded sheet; running out of tries is reported like finding
    // no place.
    for (int tries = 0; tries < 4000 && !queue.empty(); ++tries) {
        const Point d = queue.top().shift;
        queue.pop();
        const Bounds b = Moved(box, d);
        // Steps leave the full Clearance but the test asks for only half of it, so rounding cannot
        // make a box that has just stepped clear of something hit it again.
        const Bounds near = Grown(b, Clearance / 2);
        bool free = true;
        // Shifts that take the box clear of [left, right] x [bottom, top], along one axis.
        auto stepX = [&](double left, double right) {
            // Shifts are measured from the original box, and b already includes d, so only the
            // remaining gap is added to d. With b.right at 12 and an obstacle starting at 10, the
            // step is a further -2.5.
            push({d.x + left - Clearance - b.right, d.y});
            push({d.x + right + Clearance - b.left, d.y});
        };
        auto stepY = [&](double bottom, double top) {
            push({d.x, d.y + bottom - Clearance - b.top});
            push({d.x, d.y + top + Clearance - b.bottom});
        };
        auto avoidLines = [&](const std::vector<Segment>& lines) {
            for (const Segment& s : lines) {
                if (!SegmentMeetsBox(s.a, s.b, near))
                    continue;
                free = false;
                // Only the part of the line level with the box matters for a sideways step, so a
                // long slanted line costs a short move and not one past its whole length.
                if (const auto x = ExtentWithin(s, true, near.bottom, near.top))
                    stepX(x->first, x->second);
                if (const auto y = ExtentWithin(s, false, near.left, near.right))
                    stepY(y->first, y->second);
            }
        };
        auto avoidBoxes = [&](const std::vector<Bounds>& boxes) {
            for (const Bounds& o : boxes) {
                if (!BoxesMeet(o, near))
                    continue;
                free = false;
                stepX(o.left, o.right);
                stepY(o.bottom, o.top);
            }
        };
        avoidLines(obstacles.marks);
        avoidBoxes(obstacles.crosses);
        avoidLines(obstacles.lines);
        avoidBoxes(texts);
        const bool onTile = std::any_of(obstacles.areas.begin(), obstacles.areas.end(),
                                        [&](const Bounds& a) { return Holds(Grown(a, -Clearance / 2), b); });
        if (!onTile) {
            free = false;
            // The least shift onto each tile it fits.
            for (const Bounds& a : obstacles.areas) {
                const Bounds inner = Grown(a, -Clearance);
                // A tile too small for the text would only yield shifts that can never pass the
                // onTile test.
                if (inner.width() < b.width() || inner.height() < b.height())
                    continue;
                // An axis on which the text already fits contributes nothing. A box from 95 to 115
                // against an inner area from 0 to 100 moves by -15.
                const double dx = b.left < inner.left ? inner.left - b.left : b.right > inner.right ? inner.right - b.right : 0.0;
                const double dy = b.bottom < inner.bottom ? inner.bottom - b.bottom : b.top > inner.top ? inner.top - b.top : 0.0;
                push({d.x + dx, d.y + dy});
            }
        }
        if (free)
            return d;
    }
    return std::nullopt;
}

// The text broken into `count` lines of about equal width: after a 、 or 。
// or at a space near each break where there is one.
std::u16string Broken(std::u16string_view text, int count)
{
    const double whole = TextWidth(text, 1.0);
    std::u16string out;
    double width = 0;
    int breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        width += TextWidth(text.substr(i, 1), 1.0);
        // Targets are measured from the start of the text, so a line broken early leaves its
        // remainder to the next one. For width 12 in 3 lines the targets are 4 and 8, and a soft
        // break is accepted from 3 and 7.
        const double target = whole * (breaks + 1) / count;
        const bool last = breaks + 1 >= count || i + 1 >= text.size();
        // Breaking here would put a newline inside a surrogate pair and destroy the character.
        const bool lowSurrogateNext = i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        const bool soft = c == u'、' || c == u'。' || c == u' ';
        // A soft break up to a quarter line early, else a hard one once the line is full.
        const bool breakHere = !last && !lowSurrogateNext
            && ((soft && width >= target - whole / count / 4) || width >= target);
        // A space at the break is replaced by the newline, so it does not hang at the end of the
        // line.
        if (!(breakHere && c == u' '))
            out += c;
        if (breakHere) {
            out += u'\n';
            ++breaks;
        }
    }
    return out;
}

} // namespace

Figure PlaceTextsOnTiles(const Figure& figure, const Tiling& tiling)
{
    Figure placed = PlaceLabels(figure);
    if (tiling.tiles.size() < 2)
        return placed;

    Obstacles obstacles;
    double reach = 0;
    for (const Tile& tile : tiling.tiles) {
        const Bounds& a = tile.area;
        obstacles.areas.push_back(a);
        // A text may move at most as far as the longest side of a tile.
        reach = std::max({reach, a.width(), a.height()});
        const std::array<Point, 4> corners{{{a.left, a.bottom}, {a.right, a.bottom}, {a.right, a.top}, {a.left, a.top}}};
        for (std::size_t i = 0; i < corners.size(); ++i)
            obstacles.marks.push_back({corners[i], corners[(i + 1) % corners.size()]});
        for (const Segment& g : OverlapGuides(tiling, tile))
            obstacles.marks.push_back(g);
        for (const Point& c : AlignmentCrosses(tiling, tile)) {
            Bounds box;
            box.add({c.x - CrossArm, c.y - CrossArm});
            box.add({c.x + CrossArm, c.y + CrossArm});
            obstacles.crosses.push_back(box);
        }
    }
    // Taken after PlaceLabels. These lines limit where a moved text may go, but do not by
    // themselves make a text move.
    obstacles.lines = DrawnSegments(placed);

    // items[k] is a label's index in placed.items and boxes[k] its current box; the two lists must
    // stay in step.
    std::vector<std::size_t> items;
    std::vector<Bounds> boxes;
    for (std::size_t i = 0; i < placed.items.size(); ++i) {
        const auto* label = std::get_if<Label>(&placed.items[i]);
        if (!label || label->text.empty())
            continue;
        items.push_back(i);
        boxes.push_back(LabelBox(*label));
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Bounds inked = Grown(boxes[k], -Tolerance);
        const bool disturbed =
            std::any_of(obstacles.marks.begin(), obstacles.marks.end(),
                        [&](const Segment& s) { return SegmentMeetsBox(s.a, s.b, inked); })
            || std::any_of(obstacles.crosses.begin(), obstacles.crosses.end(),
                           [&](const Bounds& c) { return BoxesMeet(c, inked); });
        if (!disturbed)
            continue;
        auto& label = std::get<Label>(placed.items[items[k]]);
        // Texts handled earlier are in this list at their new places and later ones at their
        // present places, so the result depends on the order of the items.
        std::vector<Bounds> others = boxes;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
        const bool breakable = label.text.find(u'\n') == std::u16string::npos && label.text.size() >= 8;
        // Tries the text whole, then in two lines, then in three. The label is changed only on
        // success, so each attempt breaks the original text, and a failure leaves both the label
        // and its box as they were.
        for (int lines = 1; lines <= (breakable ? 3 : 1); ++lines) {
            Label trial = label;
            if (lines > 1)
                trial.text = Broken(label.text, lines);
            const Bounds box = LabelBox(trial);
            if (const auto shift = NearestFree(box, obstacles, others, reach)) {
                trial.at = {trial.at.x + shift->x, trial.at.y + shift->y};
                // Later texts must avoid the new place, in the shape the text has after breaking.
                boxes[k] = Moved(box, *shift);
                label = std::move(trial);
                break;
            }
        }
    }
    return placed;
}

} // namespace mokusan
