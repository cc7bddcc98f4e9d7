#pragma once

// A stool: four splayed legs, a seat that may tilt, stretchers: the row of the job table and what it runs.

#include "job.h"

#include <span>
#include <string>
#include <vector>

namespace mokusan {

[[nodiscard]] const Calculator& StoolJob();

// Front view (the seat, the legs at their splay, the front stretcher and its
// height) and side view (the seat at its tilt, both rakes, the side
// stretcher, the spacings and the height).
[[nodiscard]] Figure StoolInputFigure(std::span<const Quantity> inputs);
// The seat seen square to itself (mortises, sightlines), the floor from above
// (legs, stretchers, the feet's footprint), each pair's leg in the plane of
// its lean (insertion, length, foot cut) and the stretchers laid out with
// their boring angles.
[[nodiscard]] Figure StoolResultFigure(std::span<const Quantity> inputs, std::span<const Quantity> results);

// The full-size sheets.
[[nodiscard]] std::vector<TemplateSheet> StoolSheets(const std::vector<std::u16string>& inputs,
                                                     const std::vector<std::u16string>& results,
                                                     std::span<const double> exact, char16_t sep);

// Every quantity of a calculation: `inputs` as typed, `results` as written.
[[nodiscard]] std::vector<Detail> StoolDetails(std::span<const double> inputs, std::span<const double> results);

// Legs and stretchers, each pair's blank once with its count.
[[nodiscard]] std::vector<CutPart> StoolCutList(std::span<const double> inputs, std::span<const double> results);

} // namespace mokusan
