#pragma once

#include "job.h"
#include "quantity.h"
#include "stoolstock.h"
#include "templatesheet.h"

#include <span>
#include <string>
#include <vector>

namespace mokusan {

// The sheets of the stool's stock: for square legs, each pair's section to
// mark on the leg's end, which corner is which and which way it leans; then
// the cut list as a table.
[[nodiscard]] std::vector<TemplateSheet> StoolStockSheets(const StoolStockResult& r, const StoolStock& stock,
                                                          const std::vector<CutPart>& parts, char16_t sep);

// The stretchers' shoulders and blanks, the legs' blanks and kuse, from the
// results as written, in words: the result picture's description ends with
// them, its drawing having no room for more texts.
[[nodiscard]] std::u16string StoolStockSpoken(std::span<const Quantity> out);

} // namespace mokusan
