/*
 * Splits a figure that is larger than a sheet into overlapping tiles and marks where the printed
 * sheets join. TileFigure counts the tiles with TileCount, centres the grid on the bounds and
 * names each kept tile with TileName. AlignmentCrosses then works on that finished Tiling, since
 * it has to know which neighbours were kept. SegmentMeetsBox stands apart as a plain geometric
 * test of a segment against a rectangle.
 */
#include "tiling.h"

#include <algorithm>
#include <cmath>

namespace mokusan {

namespace {

// Tiles needed along one side: n tiles cover n (size - overlap) + overlap.
int TileCount(double extent, double size, double overlap)
{
    const double stride = size - overlap;
    // An overlap as large as the tile would never advance, so it falls back to one tile.
    if (!(extent > size) || !(stride > 0.0))
        return 1;
    // With extent 370, size 190 and overlap 10 this is 360 / 180 = 2 tiles; 371 needs 3. The 1e-9
    // keeps rounding noise from adding a tile to an exact fit.
    return static_cast<int>(std::ceil((extent - overlap) / stride - 1e-9));
}

// Gives null both outside the grid and for a tile left out as empty. The pointer is into
// tiling.tiles.
const Tile* Find(const Tiling& tiling, int row, int column)
{
    for (const Tile& tile : tiling.tiles) {
        if (tile.row == row && tile.column == column)
            return &tile;
    }
    return nullptr;
}

} // namespace

bool SegmentMeetsBox(Point a, Point b, const Box& box)
{
    // Liang-Barsky: the part of the segment's parameter range [0, 1] inside all four slabs.
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    auto clip = [&](double p, double q) {
        // Each call keeps the t with p * t <= q. When p is zero the segment runs parallel to that
        // side, so it is wholly in or out; a segment of one point is decided by these tests alone.
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        // A negative p enters the slab and raises t0, a positive one leaves it and lowers t1. From
        // (-1, 1) to (3, 1) against a box from 0 to 2, the range becomes 0.25 to 0.75.
        if (p < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    return clip(-dx, a.x - box.xMin) && clip(dx, box.xMax - a.x) && clip(-dy, a.y - box.yMin)
        && clip(dy, box.yMax - a.y);
}

Tiling TileFigure(const Box& bounds, double tileWidth, double tileHeight, double overlap,
                  const std::function<bool(const Box&)>& hasContent)
{
    Tiling tiling;
    tiling.overlap = overlap;
    tiling.columns = TileCount(bounds.width(), tileWidth, overlap);
    tiling.rows = TileCount(bounds.height(), tileHeight, overlap);
    const double strideX = tileWidth - overlap;
    const double strideY = tileHeight - overlap;
    const double gridWidth = tiling.columns * strideX + overlap;
    const double gridHeight = tiling.rows * strideY + overlap;
    // Shares the spare room equally between both sides: bounds 0 to 371 with a grid 550 wide start
    // at -89.5.
    const double left = (bounds.xMin + bounds.xMax - gridWidth) / 2.0;
    const double low = (bounds.yMin + bounds.yMax - gridHeight) / 2.0;
    tiling.grid = {left, low, left + gridWidth, low + gridHeight};

    for (int row = 0; row < tiling.rows; ++row) {
        for (int column = 0; column < tiling.columns; ++column) {
            Tile tile;
            tile.row = row;
            tile.column = column;
            tile.area.xMin = left + column * strideX;
            tile.area.yMin = low + row * strideY;
            tile.area.xMax = tile.area.xMin + tileWidth;
            tile.area.yMax = tile.area.yMin + tileHeight;
            // Named by its place in the grid, so leaving out a tile does not rename the others.
            tile.name = TileName(row, column);
            if (!hasContent || hasContent(tile.area))
                tiling.tiles.push_back(tile);
        }
    }
    return tiling;
}

std::string TileName(int row, int column)
{
    std::string letters;
    // Letters come last one first, without a zero digit, hence the n - 1. Row 25 gives n = 26 and
    // "Z"; row 26 gives n = 27, an "A" and then n = 1, another "A".
    for (int n = row + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(column + 1);
}

std::vector<Point> AlignmentCrosses(const Tiling& tiling, const Tile& tile)
{
    std::vector<Point> crosses;
    const double inset = tiling.overlap / 2.0;
    const Box& a = tile.area;
    // The strip with the neighbour to the right or left: x mid-strip, two along y.
    for (int dc : {-1, 1}) {
        if (!Find(tiling, tile.row, tile.column + dc))
            continue;
        // Both tiles reach the same x: with width 190 and overlap 10, a tile at 0 gives 190 - 5 =
        // 185 and its neighbour at 180 gives 180 + 5 = 185.
        const double x = dc > 0 ? a.xMax - inset : a.xMin + inset;
        crosses.push_back({x, a.yMin + a.height() / 4.0});
        crosses.push_back({x, a.yMax - a.height() / 4.0});
    }
    // The same for the rows, where dr = 1 is the neighbour of greater y.
    for (int dr : {-1, 1}) {
        if (!Find(tiling, tile.row + dr, tile.column))
            continue;
        const double y = dr > 0 ? a.yMax - inset : a.yMin + inset;
        crosses.push_back({a.xMin + a.width() / 4.0, y});
        crosses.push_back({a.xMax - a.width() / 4.0, y});
    }
    return crosses;
}

} // namespace mokusan
