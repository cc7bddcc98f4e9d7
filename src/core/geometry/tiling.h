#pragma once

#include "figure.h"
#include "textboxes.h"

#include <functional>
#include <string>
#include <vector>

namespace mokusan {

// Whether the point lies in the box, its edges included.
[[nodiscard]] bool Contains(const Bounds& box, Point p);

// Whether the segment from a to b has a point in the box (its edges included).
[[nodiscard]] bool SegmentMeetsBox(Point a, Point b, const Bounds& box);

// Whether anything of the figure's geometry lies in the box: lines, region
// edges, angle marks, dimension lines and label anchors.
[[nodiscard]] bool FigureMeetsBox(const Figure& figure, const Bounds& box);

// One sheet's share of a figure printed at full size.
struct Tile {
    int row = 0;    // 0 is the top row
    int column = 0; // 0 is the left column
    Bounds area;    // in the figure's coordinates (y up)
    std::string name; // "A1": the row's letter, then the column's number
};

struct Tiling {
    int rows = 0;
    int columns = 0;
    double overlap = 0.0;
    Bounds grid; // what the whole grid covers, left-out tiles included
    std::vector<Tile> tiles; // row by row from the top; tiles with nothing on them are left out
};

// Lays a grid of tiles of the given size over the figure's bounds, neighbours
// overlapping by `overlap`, the grid centred on the figure; keeps the tiles
// on which `hasContent` finds something of the figure, except a tile whose
// share lies only in the strips it shares with a kept neighbour. With no
// predicate every tile is kept. A figure that fits one tile gets one tile.
[[nodiscard]] Tiling TileFigure(const Bounds& bounds, double tileWidth, double tileHeight, double overlap,
                                const std::function<bool(const Bounds&)>& hasContent = {});

// The tile's name for its row and column: "A1", "B3", after "Z" "AA", "AB"...
[[nodiscard]] std::string TileName(int row, int column);

// The alignment crosses on a tile: in the middle of each strip it shares with
// a kept neighbour, two along the strip, at the same figure coordinates on
// both tiles, so that the printed sheets are laid cross on cross.
[[nodiscard]] std::vector<Point> AlignmentCrosses(const Tiling& tiling, const Tile& tile);

// An alignment cross: half the length of its arms, and its ring's radius (mm).
inline constexpr double CrossArm = 4.0;
inline constexpr double CrossRing = 1.5;

// The dashed lines on a tile where its kept neighbours' edges fall: at the
// inner edge of each strip it shares with one, across the whole tile.
[[nodiscard]] std::vector<Segment> OverlapGuides(const Tiling& tiling, const Tile& tile);

// The figure with its texts placed as at full size (PlaceLabels), then kept
// whole on the tiles: a text that a tile's edge cuts, or that lies on an
// overlap guide or under an alignment cross, moves the shortest way to a
// place wholly on one tile and clear of those, of the figure's lines and of
// the other texts; one that finds none is broken into lines and tried again.
// A text that still finds no place stays where it was.
[[nodiscard]] Figure PlaceTextsOnTiles(const Figure& figure, const Tiling& tiling);

} // namespace mokusan
