#pragma once

// Solid geometry of the tests' own, kept apart from the core's so that the
// expected angles and lengths come from a construction of their own: planes
// from points, lines where planes meet, angles read between vectors.

#include <cmath>
#include <numbers>

namespace solid {

constexpr double degree = std::numbers::pi / 180.0;

struct V {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    V operator+(const V& o) const { return {x + o.x, y + o.y, z + o.z}; }
    V operator-(const V& o) const { return {x - o.x, y - o.y, z - o.z}; }
    V operator*(double k) const { return {x * k, y * k, z * k}; }
};

inline double dot(const V& a, const V& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V cross(const V& a, const V& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double length(const V& a) { return std::sqrt(dot(a, a)); }
inline V unit(const V& a) { return a * (1.0 / length(a)); }

// The angle between two directions, 0 to 180 degrees.
inline double angle(const V& a, const V& b)
{
    return std::atan2(length(cross(a, b)), dot(a, b)) / degree;
}

// The part of `v` square to `axis`.
inline V across(const V& v, const V& axis)
{
    const V u = unit(axis);
    return v - u * dot(v, u);
}

// A plane: the points p with dot(normal, p) == offset.
struct Plane {
    V normal;
    double offset = 0.0;
};

inline Plane through(const V& a, const V& b, const V& c)
{
    const V n = unit(cross(b - a, c - a));
    return {n, dot(n, a)};
}

inline Plane shifted(const Plane& p, double by) { return {p.normal, p.offset + by}; }

// Where the line from `from` along `along` meets the plane.
inline V meet(const V& from, const V& along, const Plane& p)
{
    return from + along * ((p.offset - dot(p.normal, from)) / dot(p.normal, along));
}

// The direction of the line two planes share.
inline V common(const Plane& a, const Plane& b) { return unit(cross(a.normal, b.normal)); }

// Rotation about the x axis, counter-clockwise seen from +x.
inline V turnAboutX(const V& v, double degrees)
{
    const double c = std::cos(degrees * degree);
    const double s = std::sin(degrees * degree);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

} // namespace solid
