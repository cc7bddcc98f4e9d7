/*
 * Does the same work in double precision: an Ext argument goes through Store first, which throws
 * EOverflow beyond the double range, and the double result is widened back to Ext. Dbl arguments
 * are already doubles and skip that step. Errors in powers and roots go through report, which does
 * not stop the calculation unless the handler throws.
 */
#include "mathlib.h"

#include <cmath>
#include <limits>

namespace mokusan {

namespace {

constexpr double ReductionLimit = 9007199254740992.0; // 2^53
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool reducible(double x)
{
    return std::fabs(x) < ReductionLimit; // false for NaN and infinities too
}

// The std:: matters here: a plain sin would find this function and call itself without end.
double sin(double x) { return reducible(x) ? std::sin(x) : NaN; }
double cos(double x) { return reducible(x) ? std::cos(x) : NaN; }
double tan(double x) { return reducible(x) ? std::tan(x) : NaN; }

} // namespace

Ext Sin(Ext x) { return Ext(sin(Store(x))); }
Ext Cos(Ext x) { return Ext(cos(Store(x))); }
Ext Tan(Ext x) { return Ext(tan(Store(x))); }
Ext ArcTan(Ext x) { return Ext(std::atan(Store(x))); }
Ext Abs(Ext x) { return Ext(std::fabs(x.value())); }
Dbl SinD(Dbl x) { return Dbl(sin(x.value())); }
Dbl CosD(Dbl x) { return Dbl(cos(x.value())); }
Dbl TanD(Dbl x) { return Dbl(tan(x.value())); }
Dbl AbsD(Dbl x) { return Dbl(std::fabs(x.value())); }

void MathLib::report(const char* function, const char* kind)
{
    ++errors_;
    last_ = std::string(function) + ": " + kind + " error";
    if (handler_)
        handler_(last_);
}

Ext MathLib::Power(Ext base, Ext exponent)
{
    // Narrowing comes before the checks, so a base of -1e-400 arrives as -0 and counts as zero,
    // not as negative.
    const double x = Store(base);
    return Ext(power(x, Store(exponent)));
}

Dbl MathLib::PowerD(Dbl base, Dbl exponent) { return Dbl(power(base.value(), exponent.value())); }

double MathLib::power(double x, double y)
{
    if (std::isnan(x) || std::isnan(y))
        return std::pow(x, y); // NaN, or 1 where the other operand decides
    if (x < 0.0 && std::isfinite(x) && std::isfinite(y) && std::trunc(y) != y) {
        report("pow", "DOMAIN");
        return NaN;
    }
    if (x == 0.0 && y < 0.0) {
        report("pow", "SING");
        return std::numeric_limits<double>::infinity();
    }
    const double r = std::pow(x, y);
    // Overflow is judged in double: 10 to the 400th is reported here although a long double could
    // hold it.
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y))
        report("pow", "OVERFLOW");
    return r;
}

Ext MathLib::Sqrt(Ext x)
{
    const double a = Store(x);
    if (a < 0.0) {
        report("sqrt", "DOMAIN");
        return Ext(NaN);
    }
    return Ext(std::sqrt(a));
}

} // namespace mokusan
