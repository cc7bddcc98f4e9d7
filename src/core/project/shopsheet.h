#pragma once

// The shop sheet (作業手順書): what to do for one job, in the order it is
// done: the stock, each machine or square setting with its 寸勾配 reading,
// then the layout from the templates. As one self-contained HTML file.

#include <span>
#include <string>
#include <vector>

namespace mokusan {

struct Calculator;

struct ShopQuantity {
    std::u16string what;  // the meaning, as the details give it
    std::u16string value; // as a result is written
    std::u16string unit;
    std::u16string slope; // an angle's 寸勾配 reading; empty for a length
    double degrees = 0.0; // an angle's value, for its picture
};

struct ShopSheet {
    std::u16string title;                // the job's caption
    std::vector<std::u16string> inputs;  // "caption: text unit", as given
    std::vector<ShopQuantity> stock;     // lengths: blanks to cut, in order
    std::vector<ShopQuantity> settings;  // angles: each set on a tool, in order
    std::vector<std::u16string> layout;  // each template sheet's heading, in print order
    std::u16string stopped;              // why there are no results; empty when there are
};

// The sheet of a job from its field texts, worked out afresh.
[[nodiscard]] ShopSheet BuildShopSheet(const Calculator& job, const std::vector<std::u16string>& inputs,
                                       char16_t decimalSeparator);

// One HTML file for the sheets: no script, no external reference, pictures as
// inline SVG, readable on a 360 px wide screen. The project's name and notes
// lead it (either may be empty); every text is escaped. For paper, smaller
// type, so a job's sheet fits one or two A4 pages.
[[nodiscard]] std::string ShopSheetHtml(std::span<const ShopSheet> sheets, const std::u16string& name,
                                        const std::u16string& notes, bool paper = false);

// Text as HTML character data or attribute value: & < > " ' escaped, other
// control characters (but line breaks and tabs) dropped.
[[nodiscard]] std::string HtmlEscaped(const std::u16string& text);

} // namespace mokusan
