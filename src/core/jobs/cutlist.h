#pragma once

#include "job.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan {

// The columns of a cut list as a window heads them.
inline constexpr std::array<std::u16string_view, 6> CutListCaptions{u"部材", u"本数", u"長さ", u"幅(丸は径)", u"厚さ",
                                                                    u"余長の内訳"};

// A part's line as texts, one per column: numbers written as results are, a
// round part's thickness "-", the allowances as "WHAT N mm" joined by "、".
[[nodiscard]] std::vector<std::u16string> CutListTexts(const CutPart& part, char16_t decimalSeparator);

} // namespace mokusan
