#pragma once

#include "plane.h"

#include <functional>
#include <string>
#include <vector>

namespace mokusan {

// An axis-parallel rectangle in millimetres.
struct Box {
    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;

    [[nodiscard]] double width() const { return xMax - xMin; }
    [[nodiscard]] double height() const { return yMax - yMin; }
    [[nodiscard]] bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
};

// Whether the segment from a to b has a point in the box (its edges included).
[[nodiscard]] bool SegmentMeetsBox(Point a, Point b, const Box& box);

// One sheet's share of a figure printed at full size.
struct Tile {
    int row = 0;    // 0 is the row of least y
    int column = 0; // 0 is the column of least x
    Box area;       // in the figure's coordinates
    std::string name; // "A1": the row's letter, then the column's number
};

struct Tiling {
    int rows = 0;
    int columns = 0;
    double overlap = 0.0;
    Box grid; // the area all tiles of the grid together cover, left-out ones included
    std::vector<Tile> tiles; // row by row; tiles with nothing on them are left out
};

// Lays a grid of tiles of the given size over the figure's bounds, neighbours
// overlapping by `overlap`, the grid centred on the figure; keeps the tiles
// on which `hasContent` finds something of the figure. With no predicate every
// tile is kept. A figure that fits one tile gets one tile.
[[nodiscard]] Tiling TileFigure(const Box& bounds, double tileWidth, double tileHeight, double overlap,
                                const std::function<bool(const Box&)>& hasContent = {});

// The tile's name for its row and column: "A1", "B3", after "Z" "AA", "AB"...
[[nodiscard]] std::string TileName(int row, int column);

// The alignment crosses on a tile: in the middle of each strip it shares with
// a kept neighbour, two along the strip, at the same figure coordinates on
// both tiles, so that the printed sheets are laid cross on cross.
[[nodiscard]] std::vector<Point> AlignmentCrosses(const Tiling& tiling, const Tile& tile);

} // namespace mokusan
