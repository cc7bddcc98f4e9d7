#pragma once

namespace mokusan {

inline constexpr double DegToRad = 0.017453292519943295;
inline constexpr double RadToDeg = 57.29577951308232;
inline constexpr double MmPerInch = 25.4;

} // namespace mokusan
