#pragma once

// The shop sheet (作業手順書): what to do for one job, in the order it is
// done: the stock, each machine or bevel setting (the tool, the face against
// it, which way, the value with its 寸勾配 reading), then the layout from the
// templates, each step with its template page. As one self-contained HTML file.

#include "templatesheet.h"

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
    double degrees = 0.0; // an angle's value
};

// A template sheet's setting, as that sheet states it (SheetSetting).
struct ShopSetting {
    std::u16string what;    // the sheet's heading: the part and what is set
    std::u16string tool;
    std::u16string against;
    std::u16string way;
    std::u16string value;   // the sheet's value text without its unit
    std::u16string unit;
    std::u16string slope;   // its 寸勾配 reading, of the exact angle
    double degrees = 0.0;   // the exact angle, for its picture
    std::size_t sheet = 0;  // its template sheet, counted from 0 in print order
};

// Where a template sheet lies in the template PDF (1-based; a tiled sheet
// takes its cover and its tiles). Zero where no page plan numbered it.
struct ShopPages {
    int first = 0;
    int last = 0;
};

struct ShopSheet {
    std::u16string title;                // the job's caption
    std::vector<std::u16string> inputs;  // "caption: text unit", as given
    std::vector<ShopQuantity> stock;     // lengths: blanks to cut, in order
    std::vector<ShopSetting> settings;   // each template sheet's setting, in print order
    std::vector<ShopQuantity> angles;    // the details' other angles, which no sheet sets
    std::vector<TemplateSheet> layout;   // every template sheet, in print order
    std::vector<ShopPages> pages;        // per layout sheet, when a page plan numbered them
    std::u16string paper;                // the templates' paper those pages are of ("A4")
    std::u16string stopped;              // why there are no results; empty when there are
};

// The sheet of a job from its field texts, worked out afresh. Its template
// sheets are numbered by print order until a page plan numbers them.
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
