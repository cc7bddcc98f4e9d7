#pragma once

#include "errors.h"

#include <cfloat>
#include <cmath>

namespace mokusan {

// An extended-precision working value whose arithmetic faults the way the
// calculators promise: x/0 is a zero divide, 0/0 (or any NaN made from
// non-NaN operands) an invalid operation, an infinity made from finite
// operands an overflow. NaN operands flow through quietly and comparisons
// never fault, so a NaN from a mathematics function reaches the results.
class Ext {
public:
    constexpr Ext(long double v = 0.0L) : v_(v) {} // NOLINT(google-explicit-constructor)

    [[nodiscard]] constexpr long double value() const { return v_; }

    friend Ext operator+(Ext a, Ext b) { return checked(a.v_ + b.v_, a, b); }
    friend Ext operator-(Ext a, Ext b) { return checked(a.v_ - b.v_, a, b); }
    friend Ext operator*(Ext a, Ext b) { return checked(a.v_ * b.v_, a, b); }
    friend Ext operator/(Ext a, Ext b)
    {
        if (b.v_ == 0.0L && !std::isnan(a.v_)) {
            if (a.v_ == 0.0L)
                throw EInvalidOp();
            if (std::isfinite(a.v_))
                throw EZeroDivide();
        }
        return checked(a.v_ / b.v_, a, b);
    }
    friend Ext operator-(Ext a) { return Ext(-a.v_); }

    friend bool operator==(Ext a, Ext b) { return a.v_ == b.v_; }
    friend bool operator<(Ext a, Ext b) { return a.v_ < b.v_; }
    friend bool operator>(Ext a, Ext b) { return a.v_ > b.v_; }
    friend bool operator<=(Ext a, Ext b) { return a.v_ <= b.v_; }
    friend bool operator>=(Ext a, Ext b) { return a.v_ >= b.v_; }

private:
    static Ext checked(long double r, Ext a, Ext b)
    {
        if (std::isnan(r) && !std::isnan(a.v_) && !std::isnan(b.v_))
            throw EInvalidOp();
        if (std::isinf(r) && std::isfinite(a.v_) && std::isfinite(b.v_))
            throw EOverflow();
        return Ext(r);
    }

    long double v_;
};

// Storing a working value as a double is where a value beyond the double
// range becomes an overflow; infinities and NaNs already present pass as they are.
[[nodiscard]] inline double Store(Ext x)
{
    const long double v = x.value();
    const double d = static_cast<double>(v);
    if (std::isinf(d) && std::isfinite(v))
        throw EOverflow();
    return d;
}

} // namespace mokusan
