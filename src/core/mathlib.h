#pragma once

#include "ext.h"

#include <functional>
#include <string>

namespace mokusan {

// The circular functions give NaN, silently, for arguments they cannot reduce
// (2^53 radians or more in magnitude, or not finite); the NaN then flows on.
[[nodiscard]] Ext Sin(Ext x);
[[nodiscard]] Ext Cos(Ext x);
[[nodiscard]] Ext Tan(Ext x);
[[nodiscard]] Ext ArcTan(Ext x);
[[nodiscard]] Ext Abs(Ext x);

// The functions that check their arguments. An argument error is announced as
// "pow: DOMAIN error" (function, kind) to the handler, after which the function
// returns its default result and the calculation goes on. With no handler the
// error is only counted, so the calculators stay usable without a user interface.
class MathLib {
public:
    using Handler = std::function<void(const std::string& text)>;

    explicit MathLib(Handler handler = {}) : handler_(std::move(handler)) {}

    [[nodiscard]] Ext Power(Ext base, Ext exponent);
    [[nodiscard]] Ext Sqrt(Ext x);

    [[nodiscard]] int errorCount() const { return errors_; }
    [[nodiscard]] const std::string& lastError() const { return last_; }

private:
    void report(const char* function, const char* kind);

    Handler handler_;
    int errors_ = 0;
    std::string last_;
};

} // namespace mokusan
