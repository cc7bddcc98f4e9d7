#pragma once

#include "figures.h"

#include <span>
#include <string_view>

// The input and result figures of a job by its command-line name, from its
// quantities in field order; null functions for a name that has none.
struct JobFigures {
    mokusan::Figure (*input)(std::span<const mokusan::Quantity> inputs) = nullptr;
    mokusan::Figure (*result)(std::span<const mokusan::Quantity> inputs,
                              std::span<const mokusan::Quantity> results) = nullptr;
};

[[nodiscard]] JobFigures FiguresOf(std::string_view calculator);
