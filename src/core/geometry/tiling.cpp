#include "tiling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

namespace mokusan {

namespace {

// Tiles needed along one side: n tiles cover n (size - overlap) + overlap.
int TileCount(double extent, double size, double overlap)
{
    const double stride = size - overlap;
    if (!(extent > size) || !(stride > 0.0))
        return 1;
    return static_cast<int>(std::ceil((extent - overlap) / stride - 1e-9));
}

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
    auto clip = [&](double p, double q) {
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
            meets = PolylineMeetsBox(region->points, true, box);
        } else if (const auto* mark = std::get_if<AngleMark>(&item)) {
            meets = PolylineMeetsBox(AngleMarkPoints(*mark, 0.1), false, box);
        } else if (const auto* dim = std::get_if<Dimension>(&item)) {
            // The dimension line, offset to the left of from->to, and its two extension lines.
            const double dx = dim->to.x - dim->from.x;
            const double dy = dim->to.y - dim->from.y;
            const double length = std::hypot(dx, dy);
            const Point n = length > 0 ? Point{-dy / length * dim->offset, dx / length * dim->offset} : Point{};
            const Point a{dim->from.x + n.x, dim->from.y + n.y};
            const Point b{dim->to.x + n.x, dim->to.y + n.y};
            meets = SegmentMeetsBox(a, b, box) || SegmentMeetsBox(dim->from, a, box) || SegmentMeetsBox(dim->to, b, box);
        } else if (const auto* label = std::get_if<Label>(&item)) {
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
            own.left += column > 0 ? overlap : 0.0;
            own.right -= column + 1 < tiling.columns ? overlap : 0.0;
            own.top -= row > 0 ? overlap : 0.0;
            own.bottom += row + 1 < tiling.rows ? overlap : 0.0;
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
    for (int n = row + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(column + 1);
}

std::vector<Point> AlignmentCrosses(const Tiling& tiling, const Tile& tile)
{
    std::vector<Point> crosses;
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

} // namespace mokusan
