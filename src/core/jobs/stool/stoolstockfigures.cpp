// The stool's stock in words, for its result picture's description.

#include "stoolstocksheets.h"

#include "draw.h"
#include "piece.h"

namespace mokusan {

std::u16string StoolStockSpoken(std::span<const Quantity> out)
{
    auto mm = [&](std::size_t i) { return draw::spoken(draw::field(out, i), draw::Mm); };
    auto deg = [&](std::size_t i) { return draw::spoken(draw::field(out, i), draw::Deg); };
    return u"貫の胴付の間と木取り: 側面 " + mm(9) + u"・" + mm(10) + u"、前 " + mm(11) + u"・" + mm(12) + u"、後ろ "
        + mm(13) + u"・" + mm(14) + u"。脚の木取り: 前脚 " + mm(15) + u"、後脚 " + mm(16) + u"。角脚のくせ: 前脚 "
        + deg(17) + u"、くせ幅 " + mm(18) + u"、後脚 " + deg(19) + u"、くせ幅 " + mm(20) + u"。";
}

} // namespace mokusan
