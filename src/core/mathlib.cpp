/*
 * Works out the circular functions, powers and roots at the width of the argument: long double for
 * Ext, double for Dbl. A circular function answers an argument it cannot reduce with a silent NaN.
 * MathLib's members instead pass an argument error to report and then return a default value, so
 * the calculation goes on. Both power forms run through one template and so follow the same rules.
 */
#include "mathlib.h"

#include <cmath>
#include <limits>

namespace mokusan {

namespace {

constexpr long double ReductionLimit = 9007199254740992.0L; // 2^53
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();
constexpr double DoubleNaN = std::numeric_limits<double>::quiet_NaN();

template <typename T>
bool reducible(T x)
{
    return std::fabs(x) < T(ReductionLimit); // false for NaN and infinities too
}

} // namespace

Ext Sin(Ext x) { return reducible(x.value()) ? Ext(std::sin(x.value())) : Ext(NaN); }
Ext Cos(Ext x) { return reducible(x.value()) ? Ext(std::cos(x.value())) : Ext(NaN); }
Ext Tan(Ext x) { return reducible(x.value()) ? Ext(std::tan(x.value())) : Ext(NaN); }
Ext ArcTan(Ext x) { return Ext(std::atan(x.value())); }
Ext Abs(Ext x) { return Ext(std::fabs(x.value())); }
Dbl SinD(Dbl x) { return reducible(x.value()) ? Dbl(std::sin(x.value())) : Dbl(DoubleNaN); }
Dbl CosD(Dbl x) { return reducible(x.value()) ? Dbl(std::cos(x.value())) : Dbl(DoubleNaN); }
Dbl TanD(Dbl x) { return reducible(x.value()) ? Dbl(std::tan(x.value())) : Dbl(DoubleNaN); }
Dbl AbsD(Dbl x) { return Dbl(std::fabs(x.value())); }

// The count and the text are set before the handler runs, so a handler that throws leaves them up
// to date.
void MathLib::report(const char* function, const char* kind)
{
    ++errors_;
    last_ = std::string(function) + ": " + kind + " error";
    if (handler_)
        handler_(last_);
}

Ext MathLib::Power(Ext base, Ext exponent) { return Ext(power(base.value(), exponent.value())); }
Dbl MathLib::PowerD(Dbl base, Dbl exponent) { return Dbl(power(base.value(), exponent.value())); }

template <typename T>
T MathLib::power(T x, T y)
{
    if (std::isnan(x) || std::isnan(y))
        return std::pow(x, y); // NaN, or 1 where the other operand decides
    if (x < T(0) && std::isfinite(x) && std::isfinite(y) && std::trunc(y) != y) {
        report("pow", "DOMAIN");
        return std::numeric_limits<T>::quiet_NaN();
    }
    // The result is plus infinity even for -0 with an odd exponent, where std::pow alone would
    // give minus infinity.
    if (x == T(0) && y < T(0)) {
        report("pow", "SING");
        return std::numeric_limits<T>::infinity();
    }
    const T r = std::pow(x, y);
    // An overflow is reported, yet the infinity is still returned.
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y))
        report("pow", "OVERFLOW");
    return r;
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
