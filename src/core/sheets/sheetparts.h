#pragma once

// Small builders the template sheets share.

#include "errors.h"
#include "figure.h"
#include "numtext.h"

#include <cmath>
#include <string>
#include <utility>

namespace mokusan::sheet {

// The number a field text stands for; NaN when it is none.
inline double Value(const std::u16string& text, char16_t separator)
{
    try {
        return static_cast<double>(StrToFloat(text, separator));
    } catch (const EConvertError&) {
        return std::nan("");
    }
}

inline Point At(Point from, double direction, double distance)
{
    const Point d = Direction(direction);
    return {from.x + d.x * distance, from.y + d.y * distance};
}

inline Polyline Line(Point a, Point b, Role role, std::string name = {})
{
    return Polyline{{a, b}, false, Style(role, false, std::move(name))};
}

inline Label Text(Point at, std::u16string text, Anchor anchor, double height = 3.5)
{
    return Label{at, std::move(text), anchor, height, Style(Role::Label)};
}

} // namespace mokusan::sheet
