#include "mathlib.h"

#include <cmath>
#include <limits>

namespace mokusan {

namespace {

constexpr long double ReductionLimit = 9007199254740992.0L; // 2^53
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();

bool reducible(long double x)
{
    return std::fabs(x) < ReductionLimit; // false for NaN and infinities too
}

} // namespace

Ext Sin(Ext x) { return reducible(x.value()) ? Ext(std::sin(x.value())) : Ext(NaN); }
Ext Cos(Ext x) { return reducible(x.value()) ? Ext(std::cos(x.value())) : Ext(NaN); }
Ext Tan(Ext x) { return reducible(x.value()) ? Ext(std::tan(x.value())) : Ext(NaN); }
Ext ArcTan(Ext x) { return Ext(std::atan(x.value())); }
Ext Abs(Ext x) { return Ext(std::fabs(x.value())); }

void MathLib::report(const char* function, const char* kind)
{
    ++errors_;
    last_ = std::string(function) + ": " + kind + " error";
    if (handler_)
        handler_(last_);
}

Ext MathLib::Power(Ext base, Ext exponent)
{
    const long double x = base.value();
    const long double y = exponent.value();
    if (std::isnan(x) || std::isnan(y))
        return Ext(std::pow(x, y)); // NaN, or 1 where the other operand decides
    if (x < 0.0L && std::isfinite(x) && std::isfinite(y) && std::trunc(y) != y) {
        report("pow", "DOMAIN");
        return Ext(NaN);
    }
    if (x == 0.0L && y < 0.0L) {
        report("pow", "SING");
        return Ext(std::numeric_limits<long double>::infinity());
    }
    const long double r = std::pow(x, y);
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) {
        report("pow", "OVERFLOW");
        return Ext(r);
    }
    return Ext(r);
}

Ext MathLib::Sqrt(Ext x)
{
    if (x.value() < 0.0L) {
        report("sqrt", "DOMAIN");
        return Ext(NaN);
    }
    return Ext(std::sqrt(x.value()));
}

} // namespace mokusan
