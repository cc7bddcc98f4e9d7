#pragma once

// What the whole pieces' figures share: their quantities come as spans in
// field order, and their results carry the decimal separator the other
// numbers on the drawing are written with.

#include "draw.h"

#include <cstddef>
#include <span>
#include <string>

namespace mokusan::draw {

// The quantity of field `index`, or one not given when there is none.
Quantity field(std::span<const Quantity> quantities, std::size_t index);

// The decimal separator the results are written with ('.' when none shows it).
char16_t separatorOf(std::span<const Quantity> results);

// A number as the results are written (two decimals), with its unit.
std::u16string number(double value, char16_t separator, std::u16string_view unit);

// Every quantity given.
bool allGiven(std::span<const Quantity> quantities, std::size_t count);

// The point where the lines through a along u and through b along v meet;
// a when they are parallel.
Point meetLines(Point a, Point u, Point b, Point v);

// Moves everything of `part` so that its top lies `gap` below `upper`'s
// bottom and their left sides line up, then appends it.
void appendBelow(Figure& figure, Figure part, double gap);

} // namespace mokusan::draw
