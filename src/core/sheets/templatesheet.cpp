/*
 * Reads result texts back as numbers for the sheets, and makes the sheet that holds only a reason
 * when there is nothing to draw. The printed text decides: an exact value is used only where it
 * formats to that same text.
 */
#include "templatesheet.h"

#include "numtext.h"
#include "quantity.h"
#include "sheetparts.h"

#include <algorithm>
#include <cmath>

namespace mokusan {

TemplateSheet NoteSheet(std::u16string heading, const std::u16string& why)
{
    TemplateSheet sheet{std::move(heading), {}};
    sheet.figure.items.emplace_back(sheet::Text({0, 0}, why, Anchor::Left, 5.0));
    sheet.figure.description = why;
    return sheet;
}

bool ResultsDrawable(const std::vector<std::u16string>& results, char16_t decimalSeparator)
{
    // `all_of` is true of an empty list, so no results at all must be refused separately.
    return !results.empty()
        && std::all_of(results.begin(), results.end(),
                       [&](const std::u16string& r) { return std::isfinite(ValueOf(r, decimalSeparator)); });
}

std::vector<double> ShownExact(const std::vector<std::u16string>& results, std::span<const double> exact,
                               char16_t decimalSeparator)
{
    std::vector<double> shown;
    shown.reserve(results.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        // An `exact` shorter than the texts is no error: the results past its end are parsed.
        const bool exactShown = i < exact.size() && std::isfinite(exact[i])
            && FormatFloat(exact[i], decimalSeparator) == results[i];
        shown.push_back(exactShown ? exact[i] : ValueOf(results[i], decimalSeparator));
    }
    return shown;
}

} // namespace mokusan
