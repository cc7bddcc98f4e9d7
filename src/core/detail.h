#pragma once

#include <string>

namespace mokusan {

// One quantity of a job's details list: a key that stays stable for scripts,
// the exact value, its unit and a short Japanese phrase saying what it is.
// Front ends format the value and add the 寸勾配 reading of an angle.
struct Detail {
    enum class Unit { Degree, Millimetre };
    std::string key;
    double value = 0.0;
    Unit unit = Unit::Degree;
    std::string meaning; // UTF-8

    // "度" or "mm", as the fields' unit labels write them.
    [[nodiscard]] const char* unitText() const { return unit == Unit::Degree ? "度" : "mm"; }
};

} // namespace mokusan
