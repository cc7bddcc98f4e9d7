#pragma once

#include <numbers>

namespace mokusan {

// The calculators' conversion factors, as their results were defined with them.
inline constexpr double DegToRad = 0.017453292519943295;
inline constexpr double RadToDeg = 57.29577951308232;
inline constexpr double MmPerInch = 25.4;

inline constexpr double Pi = std::numbers::pi;

// Degrees to radians and back for drawings and sheets, where the exact
// factors above are not part of any result.
[[nodiscard]] constexpr double Radians(double degrees) { return degrees * Pi / 180; }
[[nodiscard]] constexpr double Degrees(double radians) { return radians * 180 / Pi; }

} // namespace mokusan
