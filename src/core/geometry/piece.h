#pragma once

// What the whole pieces' figures share: their quantities come as spans in
// field order, and their results carry the decimal separator the other
// numbers on the drawing are written with.

#include "draw.h"

#include <cstddef>
#include <initializer_list>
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

// Texts keep their screen size whatever a drawing's scale, so a piece's
// views are laid out for the text size they get on the workbench (as it
// first opens, or at its smallest, where the texts are largest against the
// drawing): `text` is that size in the drawing's millimetres (the height of a
// normal label's letters). At other sizes the labels' other places take up
// the difference.

// The workbench's drawing as it first opens, or at its smallest.
enum class BenchSize { Opening, Small };

// The letters' height, in the figure's millimetres, when it is fitted to the
// workbench's drawing of that size.
double benchText(const Figure& figure, BenchSize size);

// What the figure covers, its texts included, at that text size.
Bounds extent(const Figure& figure, double text);

// Appends `part` `gap` mm right of everything drawn so far, texts included,
// their middles level. Each becomes a view of the whole (or keeps its views).
void appendBeside(Figure& figure, Figure part, double gap, double text);

// Appends `part` `gap` mm under everything drawn so far, texts included,
// their left sides lined up. Each becomes a view of the whole (or keeps its views).
void appendBelow(Figure& figure, Figure part, double gap, double text);

// The same, without making views.
void appendPlacedBeside(Figure& figure, Figure part, double gap, double text);
void appendPlacedBelow(Figure& figure, Figure part, double gap, double text);

// Names the figure's views in order (those that `name` did not name).
void nameViews(Figure& figure, std::initializer_list<std::u16string_view> names);

// A dimension whose text is moved off its own line where the line slopes
// under it, at that text size.
void clearDimension(Figure& figure, Dimension dimension, double text);

// Puts the label at the first of the places (its anchor points) where its
// text meets no line and no text of the figure, at that text size; at the
// first place when none is clear.
void placeClear(Figure& figure, Label label, const std::vector<Point>& places, double text);

// A view's name, centred under (or over) everything in it, texts included.
// A figure not yet made of views becomes one view of that name.
void name(Figure& figure, std::u16string text, double textSize, bool above = false);

// Whether the figure's texts, at the workbench's drawing of that size, touch
// no line, no other text and no edge.
[[nodiscard]] bool benchTextsFit(const Figure& figure, BenchSize size);

// Builds a figure laid out for its own text size: `build` takes the size,
// starting from a guess, until the size settles or, laid out for a size the
// workbench gave, the texts fit. (A figure whose gaps grow with its texts
// never settles: the larger it is laid out, the smaller it is drawn.)
template <class Build>
Figure laidOut(Build build, double guess, BenchSize size)
{
    double text = guess;
    Figure figure = build(text);
    for (int round = 0; round < 10; ++round) {
        const double next = benchText(figure, size);
        if (!std::isfinite(next) || next <= 0 || std::fabs(next - text) < 0.02 * text)
            break;
        text = next;
        figure = build(text);
        if (benchTextsFit(figure, size))
            break;
    }
    return figure;
}

} // namespace mokusan::draw
