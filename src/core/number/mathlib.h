#pragma once

#include "ext.h"

#include <concepts>
#include <functional>
#include <string>

namespace mokusan {

// The mathematics functions take and return doubles. An extended argument is
// stored as a double first, so one beyond the double range is an overflow at
// that call (EOverflow), and a result is exactly what the double function gives.
// Only Abs, exact at any width, keeps its argument as it is.
//
// The circular functions give NaN, silently, for arguments they cannot reduce
// (2^53 radians or more in magnitude, or not finite); the NaN then flows on.
[[nodiscard]] Ext Sin(Ext x);
[[nodiscard]] Ext Cos(Ext x);
[[nodiscard]] Ext Tan(Ext x);
[[nodiscard]] Ext ArcTan(Ext x);
[[nodiscard]] Ext Abs(Ext x);

// The same for double intermediates, whose every operation was range-checked
// already. Only a Dbl argument selects them; a plain double goes to the versions
// above, which hold it unchanged.
[[nodiscard]] Dbl SinD(Dbl x);
[[nodiscard]] Dbl CosD(Dbl x);
[[nodiscard]] Dbl TanD(Dbl x);
[[nodiscard]] Dbl AbsD(Dbl x);
template <std::same_as<Dbl> D> [[nodiscard]] D Sin(D x) { return SinD(x); }
template <std::same_as<Dbl> D> [[nodiscard]] D Cos(D x) { return CosD(x); }
template <std::same_as<Dbl> D> [[nodiscard]] D Tan(D x) { return TanD(x); }
template <std::same_as<Dbl> D> [[nodiscard]] D Abs(D x) { return AbsD(x); }

// The functions that check their arguments. An argument error is announced as
// "pow: DOMAIN error" (function, kind) to the handler, after which the function
// returns its default result and the calculation goes on. With no handler the
// error is only counted, so the calculators stay usable without a user interface.
class MathLib {
public:
    using Handler = std::function<void(const std::string& text)>;

    explicit MathLib(Handler handler = {}) : handler_(std::move(handler)) {}

    [[nodiscard]] Ext Power(Ext base, Ext exponent);
    template <std::same_as<Dbl> D>
    [[nodiscard]] D Power(D base, D exponent) { return PowerD(base, exponent); }
    [[nodiscard]] Dbl PowerD(Dbl base, Dbl exponent);
    [[nodiscard]] Ext Sqrt(Ext x);

    [[nodiscard]] int errorCount() const { return errors_; }
    [[nodiscard]] const std::string& lastError() const { return last_; }

private:
    [[nodiscard]] double power(double x, double y);
    void report(const char* function, const char* kind);

    Handler handler_;
    int errors_ = 0;
    std::string last_;
};

} // namespace mokusan
