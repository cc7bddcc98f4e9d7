#pragma once

// One corner of the hopper built in space by the tests' own construction,
// apart from the calculator's: the hopper tests and the drawings' tests
// measure against it.

#include "hopper.h"
#include "solid.h"

#include <algorithm>
#include <cmath>

namespace hopperbuild {

using namespace solid;
using mokusan::HopperJoint;

// One corner of the hopper built the long way: each face is the plane
// through its bottom edge and a point of its top edge; the corner line is
// where two faces meet; the end cuts are planes; angles are read between
// vectors and lengths where edge lines meet the end planes.
struct Face {
    V edge;   // along the bottom edge, away from the corner
    V rise;   // up the face, square to its edges, to the top edge
    V out;    // level, square to the edge, away from the box
    Plane inside;  // facing into the box
    Plane outside; // the board's other face
};

// The angle between a line and a reference, folded to 0..90.
inline double fold(double degrees) { return std::min(degrees, 180.0 - degrees); }

struct Corner {
    Face a;     // the board being measured
    Face b;     // the other board at this corner
    V line;     // the inside corner line, upward
    V intoA;    // square to the corner line, into face a
    V intoB;
};

inline Face face(const V& edge, double lean, double height, double thickness, const V& insidePoint)
{
    Face f;
    f.edge = edge;
    // Outward, level and square to the edge: the side away from the box.
    V out = unit(cross(edge, {0, 0, 1}));
    if (dot(out, insidePoint) > 0)
        out = out * -1.0;
    const V topPoint = out * (height * std::tan(lean * degree)) + V{0, 0, height};
    f.rise = topPoint;
    f.out = out;
    f.inside = through({0, 0, 0}, edge, topPoint);
    if (dot(f.inside.normal, insidePoint) - f.inside.offset < 0)
        f.inside = {f.inside.normal * -1.0, -f.inside.offset};
    f.outside = shifted(f.inside, -thickness);
    return f;
}

inline Corner corner(double lean, double otherLean, double angleInPlan, double height, double thickness)
{
    const V alongA{1, 0, 0};
    const V alongB{std::cos(angleInPlan * degree), std::sin(angleInPlan * degree), 0};
    const V inside = unit(alongA + alongB); // a point of the box's inside, on the floor
    Corner c;
    c.a = face(alongA, lean, height, thickness, inside);
    c.b = face(alongB, otherLean, height, thickness, inside);
    c.line = common(c.a.inside, c.b.inside);
    if (c.line.z < 0)
        c.line = c.line * -1.0;
    c.intoA = unit(across(alongA, c.line));
    c.intoB = unit(across(alongB, c.line));
    return c;
}

// The corner at an end of the box's long board (or short board), that board as face a.
inline Corner boardCorner(const mokusan::HopperInput& in, bool longBoard)
{
    return longBoard ? corner(in.leanLong, in.leanShort, in.corner, in.height, in.thickness)
                     : corner(in.leanShort, in.leanLong, in.corner, in.height, in.thickness);
}

// A point on each of a board's four long edges, all in the section square to
// the edges through the corner's bottom.
struct Section {
    V insideBottom, insideTop, outsideBottom, outsideTop;
};

inline Section section(const Face& f)
{
    return {{0, 0, 0}, f.rise, meet({0, 0, 0}, f.out, f.outside), meet(f.rise, f.out, f.outside)};
}

enum class Cut { Mitre, Through, Butting };

inline Plane endPlane(const Corner& c, Cut cut)
{
    switch (cut) {
    case Cut::Mitre: // the plane through the corner line halfway between the faces
        return {unit(cross(c.line, c.intoA + c.intoB)), 0.0};
    case Cut::Through:
        return c.b.outside;
    case Cut::Butting:
        return c.b.inside;
    }
    return {};
}

struct Settings {
    double flatMitre, flatBlade, edgeWidth, edgeThickness, width;
    double insideBottom, insideTop, outsideBottom, outsideTop;
};

inline Settings measure(const Corner& c, Cut cut, double bottomLength)
{
    const Plane end = endPlane(c, cut);
    const Face& f = c.a;
    const V faceUp = unit(f.rise);
    Settings s{};
    // Flat, the inside face down on the table: the end's line on the face
    // against the square line, and the cut's slope across that line against
    // the table's normal.
    const V cutLine = unit(cross(end.normal, f.inside.normal));
    const double fromSquare = fold(angle(cutLine, faceUp));
    s.flatMitre = dot(cutLine, f.edge) * dot(cutLine, faceUp) <= 0 ? fromSquare : -fromSquare;
    s.flatBlade = fold(angle(cross(end.normal, cutLine), f.inside.normal));
    // On edge, the face upright on the table: the cut's line on the table
    // against the edge, and the cut's slope across that line against the face's rise.
    const V tableLine = cross(end.normal, faceUp);
    s.edgeWidth = fold(angle(tableLine, f.edge));
    s.edgeThickness = fold(angle(cross(end.normal, tableLine), faceUp));
    s.width = length(f.rise);
    // The far end mirrors this one about the board's middle.
    auto cutLength = [&](const V& start) { return bottomLength - 2 * dot(meet(start, f.edge, end), f.edge); };
    const Section edges = section(f);
    s.insideBottom = cutLength(edges.insideBottom);
    s.insideTop = cutLength(edges.insideTop);
    s.outsideBottom = cutLength(edges.outsideBottom);
    s.outsideTop = cutLength(edges.outsideTop);
    return s;
}

inline Cut cutOf(HopperJoint joint, bool longBoard)
{
    if (joint == HopperJoint::Mitre)
        return Cut::Mitre;
    const bool runsThrough = (joint == HopperJoint::ButtLong) == longBoard;
    return runsThrough ? Cut::Through : Cut::Butting;
}

} // namespace hopperbuild
