/*
 * Turns a job and its typed field texts into a shop sheet, and shop sheets into one HTML page.
 * BuildShopSheet runs the calculation, takes the template sheets drawn from its results, reads the
 * machine settings off those sheets, and then sorts the job's details and cut list into stock and
 * reference angles. ShopSheetHtml works only from the finished structs, so page numbers and the
 * paper name, which BuildShopSheet leaves empty, can be filled in between the two calls. A job
 * whose calculation stops keeps its title and inputs and shows the message in place of the steps.
 */
#include "shopsheet.h"

#include "calculate.h"
#include "cutlist.h"
#include "details.h"
#include "mathlib.h"
#include "numtext.h"
#include "project.h"
#include "quantity.h"
#include "slope.h"
#include "table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace mokusan {

namespace {

std::u16string U(std::u16string_view text) { return std::u16string(text); }

// Two decimals are enough for SVG coordinates. The picture's numbers lie within its 120 by 70 box,
// so they fit the 32 characters with room to spare.
std::string Number(double value)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", value);
    return text.data();
}

// The angle drawn from a level line, so the setting reads at a glance.
std::string AnglePicture(double degrees)
{
    // The sign is dropped, so -30 and 30 give the same picture; the setting's words tell the side.
    // The limit of 180 keeps the arm above the level line.
    const double shown = std::clamp(std::abs(degrees), 0.0, 180.0);
    const double radians = shown * 3.14159265358979323846 / 180.0;
    const double cx = 60;
    const double cy = 64;
    const double arm = 56;
    const double r = 22;
    // SVG's y grows downward, so the sine is subtracted to make the arm rise. For 30 degrees the
    // arm ends at (108.50, 36.00) and the arc at (79.05, 53.00).
    const std::string x = Number(cx + arm * std::cos(radians));
    const std::string y = Number(cy - arm * std::sin(radians));
    const std::string ax = Number(cx + r * std::cos(radians));
    const std::string ay = Number(cy - r * std::sin(radians));
    // The arc's flags "0 0 0" choose the short way round, counterclockwise on screen, from the
    // level line up to the arm. That holds for the whole range because the angle is at most 180.
    return "<svg class=\"angle\" viewBox=\"0 0 120 70\" role=\"img\" aria-hidden=\"true\">"
           "<line x1=\"" + Number(cx - arm) + "\" y1=\"" + Number(cy) + "\" x2=\"" + Number(cx + arm) + "\" y2=\""
           + Number(cy) + "\" stroke=\"#888\" stroke-width=\"2\"/>"
           "<line x1=\"" + Number(cx) + "\" y1=\"" + Number(cy) + "\" x2=\"" + x + "\" y2=\"" + y
           + "\" stroke=\"#000\" stroke-width=\"3\"/>"
           "<path d=\"M " + Number(cx + r) + " " + Number(cy) + " A " + Number(r) + " " + Number(r) + " 0 0 0 " + ax
           + " " + ay + R"(" fill="none" stroke="#c00" stroke-width="2"/></svg>)";
}

// Takes off one leading minus, so "-12.5" becomes "12.5"; an empty text comes back empty.
std::u16string Unsigned(std::u16string text)
{
    if (text.starts_with(u'-'))
        text.erase(0, 1);
    return text;
}

} // namespace

std::string HtmlEscaped(const std::u16string& text)
{
    std::u16string out;
    // Works on UTF-16 units one at a time. A surrogate pair passes through the default branch in
    // order and is whole again when the result is turned into UTF-8.
    for (const char16_t c : text) {
        switch (c) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'\'':
            out += u"&#39;";
            break;
        default:
            // This break leaves the switch without adding the character, which is how a control
            // character is dropped. A carriage return goes too, so "\r\n" becomes "\n".
            if ((c < 0x20 && c != u'\n' && c != u'\t') || c == 0x7F)
                break;
            out += c;
        }
    }
    return Utf8(out);
}

// The order of the steps matters: settings are read from the layout, and the details are then
// compared with the finished settings to find the angles left over.
ShopSheet BuildShopSheet(const Calculator& job, const std::vector<std::u16string>& inputs, char16_t decimalSeparator)
{
    ShopSheet sheet;
    sheet.title = U(job.tabName);
    // Filled before the calculation, so a stopped sheet still shows what was typed. The double
    // bound allows a list of texts shorter than the job's fields.
    for (std::size_t i = 0; i < job.inputs.size() && i < inputs.size(); ++i) {
        const InputField& field = job.inputs[i];
        std::u16string unit(UnitText(field.unit));
        sheet.inputs.push_back(U(field.caption) + u": " + inputs[i] + (unit.empty() ? u"" : u" " + unit));
    }
    MathLib math;
    const Outcome outcome = Calculate(job, inputs, decimalSeparator, math);
    // Returning here leaves layout, settings, stock and angles empty; ShopSheetHtml shows the
    // message instead of them.
    if (outcome.status != Status::Ok) {
        sheet.stopped = FromValidUtf8(outcome.message);
        return sheet;
    }
    sheet.layout = TemplateSheets(job, inputs, outcome.results, outcome.resultValues, decimalSeparator);
    // The index i is stored in each setting and later looks up the page, so the layout must keep
    // this order afterwards.
    for (std::size_t i = 0; i < sheet.layout.size(); ++i) {
        const std::optional<SheetSetting>& set = sheet.layout[i].setting;
        if (!set)
            continue;
        // The digits are what the tool is set to; the way in words says to which side.
        std::u16string value = Unsigned(set->valueText);
        std::u16string unit;
        // The degree sign is a single UTF-16 unit, so one pop_back removes it. "-12.5度" ends as
        // value "12.5" and unit "度"; a text without the sign keeps its whole value and gets no
        // unit.
        if (value.ends_with(u"度")) {
            value.pop_back();
            unit = u"度";
        }
        sheet.settings.push_back({sheet.layout[i].heading, set->tool, set->against, set->way, std::move(value),
                                  std::move(unit), SlopeText(set->exact, decimalSeparator), set->exact, i});
    }
    // An angle the details give that no sheet sets is listed plainly, for reference.
    auto setOnASheet = [&](const DetailTexts& texts) {
        // Compared as written, not as numbers: the settings have lost their minus, so the detail's
        // must go too. Requiring the same slope reading as well keeps apart angles that differ
        // only beyond the printed digits, where their readings differ.
        return std::any_of(sheet.settings.begin(), sheet.settings.end(), [&](const ShopSetting& s) {
            return s.value == Unsigned(texts.value) && s.unit == texts.unit && s.slope == texts.slope;
        });
    };
    for (const Detail& detail : job.details(outcome.inputValues, outcome.resultValues)) {
        const DetailTexts texts = TextsOf(detail, decimalSeparator);
        ShopQuantity quantity{FromValidUtf8(detail.meaning), texts.value, texts.unit, {}, detail.value};
        // A detail in degrees goes to the angles unless a sheet sets it. Other details are stock,
        // but only for a job without a cut list; with one they are left out, as the cut list fills
        // the stock below.
        if (detail.unit == Unit::Degree) {
            quantity.slope = texts.slope;
            if (!setOnASheet(texts))
                sheet.angles.push_back(std::move(quantity));
        } else if (!job.cutList) {
            sheet.stock.push_back(std::move(quantity));
        }
    }
    // A piece is cut from its blanks: the cut list says all the stock there is to say.
    if (job.cutList) {
        for (const CutPart& part : job.cutList(outcome.inputValues, outcome.resultValues)) {
            const std::vector<std::u16string> texts = CutListTexts(part, decimalSeparator);
            // Reads the count from texts[1] and the sizes from texts[2] to texts[4], so these
            // places must match what CutListTexts returns. Count "4" and sizes "450", "60", "30"
            // give "4本" after the part's name and "450 × 60 × 30".
            std::u16string size = texts[2] + u" × " + texts[3];
            // A "-" marks a part without a third size, which is then written with two.
            if (texts[4] != u"-")
                size += u" × " + texts[4];
            sheet.stock.push_back({part.part + u" " + texts[1] + u"本", size, u"mm", {}, part.length});
        }
    }
    return sheet;
}

namespace {

// A list of quantities: what, the value in bold, its unit and reading; as
// one run of text where it is only for reference, on paper.
std::string QuantityList(const std::vector<ShopQuantity>& quantities, bool run)
{
    // An empty list would still give its opening and closing tags, so the callers check for that
    // first.
    std::string html = run ? "<p class=\"angles\">" : "<ol>\n";
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        const ShopQuantity& q = quantities[i];
        html += (run ? (i > 0 ? " / " : "") : "<li>") + HtmlEscaped(q.what) + ": <b>" + HtmlEscaped(q.value) + "</b> "
            + HtmlEscaped(q.unit);
        // "-" stands for an angle with no slope reading and is left out like an empty one.
        if (!q.slope.empty() && q.slope != u"-")
            html += " <span class=\"slope\">" + HtmlEscaped(q.slope) + "</span>";
        html += run ? "" : "</li>\n";
    }
    return html + (run ? "</p>\n" : "</ol>\n");
}

// Where a template sheet is: its pages in the PDF when a plan numbered
// them, else its place in print order.
std::string PageReference(const ShopSheet& sheet, std::size_t index)
{
    // With pages 3 to 6 this gives "型紙 p. 3–6", with first and last both 3 "型紙 p. 3". Without a
    // numbered entry, index 0 gives "型紙 1".
    if (index < sheet.pages.size() && sheet.pages[index].first > 0) {
        const ShopPages& pages = sheet.pages[index];
        return "型紙 p. " + std::to_string(pages.first)
            + (pages.last > pages.first ? "–" + std::to_string(pages.last) : std::string());
    }
    return "型紙 " + std::to_string(index + 1);
}

// One setting: the part and what is set with its template's page, the tool,
// the face against it and the way, then the value in large digits with its
// reading (and on screen its picture).
std::string SettingHtml(const ShopSetting& s, const std::string& page, bool paper)
{
    // The page goes in unescaped, so it must already be HTML; PageReference builds it from fixed
    // words and digits. The other texts are escaped here.
    const std::string words = "<span class=\"what\">" + HtmlEscaped(s.what) + " <span class=\"page\">(" + page
        + ")</span></span><br>\n<span class=\"tool\">" + HtmlEscaped(s.tool) + "</span>" + (paper ? "　" : "<br>")
        + "当てる面: <span class=\"against\">" + HtmlEscaped(s.against)
        + "</span><br>向き: <span class=\"way\">" + HtmlEscaped(s.way) + "</span>";
    const std::string value = "<span class=\"value\">" + HtmlEscaped(s.value) + "<span class=\"unit\">"
        + HtmlEscaped(s.unit) + "</span></span>";
    const std::string slope
        = !s.slope.empty() && s.slope != u"-" ? "<span class=\"slope\">" + HtmlEscaped(s.slope) + "</span>" : "";
    // The paper form is a bare table row and needs the table that ShopSheetHtml opens around the
    // settings.
    if (paper)
        return "<tr><td>" + words + R"(</td><td align="right" valign="top" nowrap>)" + value + "<br>" + slope
            + "</td></tr>\n";
    return R"(<div class="setting"><div class="how">)" + words + "</div>\n" + AnglePicture(s.degrees) + value + slope
        + "</div>\n";
}

} // namespace

std::string ShopSheetHtml(std::span<const ShopSheet> sheets, const std::u16string& name, const std::u16string& notes,
                          bool paper)
{
    const std::u16string heading = name.empty() ? std::u16string(u"作業手順書") : name + u" 作業手順書";
    // The paper rules come after the general ones so that they win at equal weight: .value is
    // first 44px, then 22px on paper.
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>" + HtmlEscaped(heading) + "</title>\n"
        "<style>\n"
        "*{box-sizing:border-box}\n"
        "body{margin:0;padding:8px;font-family:\"IPAPGothic\",\"Noto Sans CJK JP\",sans-serif;font-size:16px;"
        "line-height:1.4;color:#000;background:#fff;overflow-wrap:anywhere}\n"
        "main{max-width:780px;margin:0 auto}\n"
        "h1{font-size:22px;margin:4px 0 8px}\n"
        "h2{font-size:20px;margin:16px 0 6px;border-bottom:3px solid #000}\n"
        "h3{font-size:17px;margin:12px 0 4px}\n"
        ".notes{white-space:pre-wrap;border-left:4px solid #888;padding-left:8px}\n"
        "ol{padding-left:1.6em;margin:4px 0}\n"
        "li{margin:6px 0}\n"
        ".setting{display:flex;flex-wrap:wrap;align-items:center;gap:4px 12px;border:2px solid #000;"
        "border-radius:6px;padding:6px 8px;margin:8px 0}\n"
        ".setting .how{flex:1 1 100%}\n"
        ".what{font-size:14px}\n"
        ".page{font-weight:bold;white-space:nowrap}\n"
        ".tool{font-size:18px;font-weight:bold}\n"
        ".value{font-size:44px;font-weight:bold;line-height:1.1;white-space:nowrap}\n"
        ".unit{font-size:22px;margin-left:2px}\n"
        ".slope{font-size:20px}\n"
        "svg.angle{width:96px;height:56px;flex:none}\n"
        ".stopped{color:#b00;font-weight:bold}\n"
        // Each job after the first on a new page; the printer knows no :last-child.
        ".break{page-break-before:always}\n"
        + std::string(paper ? "body{font-size:12px}h1{font-size:18px}h2{font-size:15px}h3{font-size:13px}"
                              "body{line-height:1.15}li{margin:0}p{margin:2px 0}.what{font-size:10px}.tool{font-size:12px}"
                              ".angles,.angles .slope,.layout,.pages{font-size:10px}"
                              ".value{font-size:22px}.unit{font-size:12px}.slope{font-size:13px}\n"
                            : "")
        + "</style>\n</head>\n<body>\n<main>\n<h1>" + HtmlEscaped(heading) + "</h1>\n";
    if (!notes.empty())
        html += "<p class=\"notes\">" + HtmlEscaped(notes) + "</p>\n";
    for (const ShopSheet& sheet : sheets) {
        // Comparing addresses finds the first sheet without a counter; the loop must go by
        // reference for this to work.
        if (&sheet != sheets.data())
            html += "<div class=\"break\"></div>\n";
        html += "<section>\n<h2>" + HtmlEscaped(sheet.title) + "</h2>\n<h3>寸法の入力</h3>\n";
        // On paper in one run of text, to leave the page to the settings.
        html += paper ? "<p class=\"inputs\">" : "<ul>\n";
        for (std::size_t i = 0; i < sheet.inputs.size(); ++i)
            html += paper ? (i > 0 ? " / " : "") + HtmlEscaped(sheet.inputs[i]) : "<li>" + HtmlEscaped(sheet.inputs[i]) + "</li>\n";
        html += paper ? "</p>\n" : "</ul>\n";
        // The section is closed here because continue skips the closing tag at the loop's end.
        if (!sheet.stopped.empty()) {
            html += "<p class=\"stopped\">" + HtmlEscaped(sheet.stopped) + "</p>\n</section>\n";
            continue;
        }
        // Only headings that appear take a number: without stock the settings are step 1 and the
        // layout step 2. The other angles are for reference and take none.
        int step = 1;
        if (!sheet.stock.empty())
            html += "<h3>" + std::to_string(step++) + ". 木取り</h3>\n" + QuantityList(sheet.stock, false);
        if (!sheet.settings.empty()) {
            html += "<h3>" + std::to_string(step++) + ". 角度の設定</h3>\n";
            // Paper is printed by a renderer without flexible boxes: a table keeps each setting's value beside its words.
            if (paper)
                html += "<table class=\"settings\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
            for (const ShopSetting& s : sheet.settings)
                html += SettingHtml(s, PageReference(sheet, s.sheet), paper);
            if (paper)
                html += "</table>\n";
        }
        if (!sheet.angles.empty())
            html += "<h3>その他の角度 (参考)</h3>\n" + QuantityList(sheet.angles, paper);
        if (!sheet.layout.empty()) {
            html += "<h3>" + std::to_string(step++) + ". 墨付け(型紙)</h3>\n";
            // The caption must agree with PageReference, so the paper's name should be set
            // together with the pages: numbers from the PDF with the name, print order without it.
            html += "<p class=\"pages\">"
                + (sheet.paper.empty() ? std::string("型紙の番号は印刷の順")
                                       : "ページは " + HtmlEscaped(sheet.paper)
                                             + " の型紙 PDF のもの (大きな型紙は縮小した全体図と分割したページ)")
                + "</p>\n<ol class=\"layout\">\n";
            for (std::size_t i = 0; i < sheet.layout.size(); ++i)
                html += "<li>" + PageReference(sheet, i) + ": " + HtmlEscaped(sheet.layout[i].heading) + "</li>\n";
            html += "</ol>\n";
        }
        html += "</section>\n";
    }
    return html + "</main>\n</body>\n</html>\n";
}

} // namespace mokusan
