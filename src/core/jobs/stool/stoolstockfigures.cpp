// The stool's stock in words, for its result picture's description.

#include "stoolstocksheets.h"

#include "draw.h"
#include "piece.h"

namespace mokusan {

std::u16string StoolStockSpoken(std::span<const Quantity> out)
{
    auto mm = [&](std::size_t i) { return draw::spoken(draw::field(out, i), draw::Mm); };
    auto deg = [&](std::size_t i) { return draw::spoken(draw::field(out, i), draw::Deg); };
    // Each under its result's own name, so that it can be found in the list.
    auto stretcher = [&](std::u16string_view name, std::size_t i) {
        return std::u16string(name) + u": 胴付の間 " + mm(i) + u"、木取りの長さ " + mm(i + 1) + u"。";
    };
    auto kuse = [&](std::u16string_view pair, std::size_t i) {
        return std::u16string(pair) + u"(角): くせの角度 " + deg(i) + u"、くせ幅 " + mm(i + 1) + u"。";
    };
    return stretcher(u"側面の貫", 9) + stretcher(u"前の貫", 11) + stretcher(u"後ろの貫", 13) + u"前脚: 木取りの長さ "
        + mm(15) + u"。後脚: 木取りの長さ " + mm(16) + u"。" + kuse(u"前脚", 17) + kuse(u"後脚", 19);
}

} // namespace mokusan
