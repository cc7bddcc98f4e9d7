#pragma once

#include <string>

namespace mokusan {

// The angle as a Japanese carpenter's square reads it: up to 45 degrees the
// rise per 10 (10 x tan, "2.59寸勾配"), beyond it the run per 10 rise
// (10 / tan, "6.30寸返し"), two decimals, from the exact angle. Of the
// magnitude: the drawing or the words give the direction. A NaN or an angle
// of 90 degrees or more gives "-".
[[nodiscard]] std::u16string SlopeText(double degrees, char16_t decimalSeparator = u'.');

} // namespace mokusan
