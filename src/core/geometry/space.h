#pragma once

#include <cmath>

namespace mokusan {

// A direction or point in millimetres, for the constructions of whole pieces.
struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

[[nodiscard]] inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
[[nodiscard]] inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
[[nodiscard]] inline Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
[[nodiscard]] inline Vec3 operator*(double k, const Vec3& a) { return {k * a.x, k * a.y, k * a.z}; }
[[nodiscard]] inline double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
[[nodiscard]] inline Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Without squaring, so that a length the double range holds never overflows on the way.
[[nodiscard]] inline double Norm(const Vec3& a) { return std::hypot(a.x, a.y, a.z); }
[[nodiscard]] inline Vec3 Normalized(const Vec3& a) { return (1.0 / Norm(a)) * a; }

} // namespace mokusan
