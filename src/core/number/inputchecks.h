#pragma once

#include "errors.h"

#include <cmath>
#include <string>

namespace mokusan {

// The refusals of the whole-piece jobs, worded once: the field's caption in
// 「」, then what to change.
[[noreturn]] inline void RefuseInput(int field, const std::string& caption, const std::string& rest)
{
    throw EInputRefusal(field, "「" + caption + "」" + rest);
}

// A lean or tilt strictly between -90 and 90 degrees; written so that a NaN fails too.
inline void RequireLean(int field, const std::string& caption, double degrees)
{
    if (!(std::abs(degrees) < 90.0))
        RefuseInput(field, caption, "は -90 度より大きく 90 度より小さい値にしてください");
}

// A finite length greater than zero.
inline void RequirePositive(int field, const std::string& caption, double mm)
{
    if (!(mm > 0.0) || !std::isfinite(mm))
        RefuseInput(field, caption, "は 0 より大きい値にしてください");
}

} // namespace mokusan
