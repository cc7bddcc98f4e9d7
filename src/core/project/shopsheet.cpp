#include "shopsheet.h"

#include "calculate.h"
#include "cutlist.h"
#include "details.h"
#include "mathlib.h"
#include "numtext.h"
#include "project.h"
#include "quantity.h"
#include "table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace mokusan {

namespace {

std::u16string U(std::u16string_view text) { return std::u16string(text); }

std::string Number(double value)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", value);
    return text.data();
}

// The angle drawn from a level line, so the setting reads at a glance.
std::string AnglePicture(double degrees)
{
    const double shown = std::clamp(std::abs(degrees), 0.0, 180.0);
    const double radians = shown * 3.14159265358979323846 / 180.0;
    const double cx = 60;
    const double cy = 64;
    const double arm = 56;
    const double r = 22;
    const std::string x = Number(cx + arm * std::cos(radians));
    const std::string y = Number(cy - arm * std::sin(radians));
    const std::string ax = Number(cx + r * std::cos(radians));
    const std::string ay = Number(cy - r * std::sin(radians));
    return "<svg class=\"angle\" viewBox=\"0 0 120 70\" role=\"img\" aria-hidden=\"true\">"
           "<line x1=\"" + Number(cx - arm) + "\" y1=\"" + Number(cy) + "\" x2=\"" + Number(cx + arm) + "\" y2=\""
           + Number(cy) + "\" stroke=\"#888\" stroke-width=\"2\"/>"
           "<line x1=\"" + Number(cx) + "\" y1=\"" + Number(cy) + "\" x2=\"" + x + "\" y2=\"" + y
           + "\" stroke=\"#000\" stroke-width=\"3\"/>"
           "<path d=\"M " + Number(cx + r) + " " + Number(cy) + " A " + Number(r) + " " + Number(r) + " 0 0 0 " + ax
           + " " + ay + R"(" fill="none" stroke="#c00" stroke-width="2"/></svg>)";
}

} // namespace

std::string HtmlEscaped(const std::u16string& text)
{
    std::u16string out;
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
            if ((c < 0x20 && c != u'\n' && c != u'\t') || c == 0x7F)
                break;
            out += c;
        }
    }
    return Utf8(out);
}

ShopSheet BuildShopSheet(const Calculator& job, const std::vector<std::u16string>& inputs, char16_t decimalSeparator)
{
    ShopSheet sheet;
    sheet.title = U(job.tabName);
    for (std::size_t i = 0; i < job.inputs.size() && i < inputs.size(); ++i) {
        const InputField& field = job.inputs[i];
        std::u16string unit(UnitText(field.unit));
        sheet.inputs.push_back(U(field.caption) + u": " + inputs[i] + (unit.empty() ? u"" : u" " + unit));
    }
    MathLib math;
    const Outcome outcome = Calculate(job, inputs, decimalSeparator, math);
    if (outcome.status != Status::Ok) {
        sheet.stopped = FromValidUtf8(outcome.message);
        return sheet;
    }
    for (const Detail& detail : job.details(outcome.inputValues, outcome.resultValues)) {
        const DetailTexts texts = TextsOf(detail, decimalSeparator);
        ShopQuantity quantity{FromValidUtf8(detail.meaning), texts.value, texts.unit, {}, detail.value};
        if (detail.unit == Unit::Degree) {
            quantity.slope = texts.slope;
            sheet.settings.push_back(std::move(quantity));
        } else if (!job.cutList) {
            sheet.stock.push_back(std::move(quantity));
        }
    }
    // A piece is cut from its blanks: the cut list says all the stock there is to say.
    if (job.cutList) {
        for (const CutPart& part : job.cutList(outcome.inputValues, outcome.resultValues)) {
            const std::vector<std::u16string> texts = CutListTexts(part, decimalSeparator);
            std::u16string size = texts[2] + u" × " + texts[3];
            if (texts[4] != u"-")
                size += u" × " + texts[4];
            sheet.stock.push_back({part.part + u" " + texts[1] + u"本", size, u"mm", {}, part.length});
        }
    }
    for (const TemplateSheet& page :
         TemplateSheets(job, inputs, outcome.results, outcome.resultValues, decimalSeparator))
        sheet.layout.push_back(page.heading);
    return sheet;
}

std::string ShopSheetHtml(std::span<const ShopSheet> sheets, const std::u16string& name, const std::u16string& notes,
                          bool paper)
{
    const std::u16string heading = name.empty() ? std::u16string(u"作業手順書") : name + u" 作業手順書";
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
        ".setting .what{flex:1 1 100%}\n"
        ".value{font-size:44px;font-weight:bold;line-height:1.1;white-space:nowrap}\n"
        ".unit{font-size:22px;margin-left:2px}\n"
        ".slope{font-size:20px}\n"
        "svg.angle{width:96px;height:56px;flex:none}\n"
        ".stopped{color:#b00;font-weight:bold}\n"
        "section{page-break-after:always}\n"
        "section:last-child{page-break-after:auto}\n"
        + std::string(paper ? "body{font-size:12px}h1{font-size:18px}h2{font-size:15px}h3{font-size:13px}"
                              "li{margin:1px 0}div{margin:0}.setting{margin:0}.value{font-size:22px}.unit{font-size:12px}"
                              ".slope{font-size:13px}\n"
                            : "")
        + "</style>\n</head>\n<body>\n<main>\n<h1>" + HtmlEscaped(heading) + "</h1>\n";
    if (!notes.empty())
        html += "<p class=\"notes\">" + HtmlEscaped(notes) + "</p>\n";
    for (const ShopSheet& sheet : sheets) {
        html += "<section>\n<h2>" + HtmlEscaped(sheet.title) + "</h2>\n<h3>寸法の入力</h3>\n<ul>\n";
        for (const std::u16string& input : sheet.inputs)
            html += "<li>" + HtmlEscaped(input) + "</li>\n";
        html += "</ul>\n";
        if (!sheet.stopped.empty()) {
            html += "<p class=\"stopped\">" + HtmlEscaped(sheet.stopped) + "</p>\n</section>\n";
            continue;
        }
        int step = 1;
        if (!sheet.stock.empty()) {
            html += "<h3>" + std::to_string(step++) + ". 木取り</h3>\n<ol>\n";
            for (const ShopQuantity& q : sheet.stock)
                html += "<li>" + HtmlEscaped(q.what) + ": <b>" + HtmlEscaped(q.value) + "</b> " + HtmlEscaped(q.unit)
                    + "</li>\n";
            html += "</ol>\n";
        }
        if (!sheet.settings.empty()) {
            html += "<h3>" + std::to_string(step++) + ". 角度の設定</h3>\n";
            for (const ShopQuantity& q : sheet.settings) {
                html += R"(<div class="setting"><div class="what">)" + HtmlEscaped(q.what) + "</div>"
                    + AnglePicture(q.degrees) + "<span class=\"value\">" + HtmlEscaped(q.value)
                    + "<span class=\"unit\">" + HtmlEscaped(q.unit) + "</span></span>";
                if (!q.slope.empty() && q.slope != u"-")
                    html += "<span class=\"slope\">" + HtmlEscaped(q.slope) + "</span>";
                html += "</div>\n";
            }
        }
        if (!sheet.layout.empty()) {
            html += "<h3>" + std::to_string(step++) + ". 墨付け(型紙)</h3>\n<ol>\n";
            for (std::size_t i = 0; i < sheet.layout.size(); ++i)
                html += "<li>型紙 " + std::to_string(i + 1) + ": " + HtmlEscaped(sheet.layout[i]) + "</li>\n";
            html += "</ol>\n";
        }
        html += "</section>\n";
    }
    return html + "</main>\n</body>\n</html>\n";
}

} // namespace mokusan
