#pragma once

#include "errors.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace mokusan {

// A working value whose arithmetic faults the way the calculators promise:
// x/0 is a zero divide, 0/0 (or any NaN made from non-NaN operands) an
// invalid operation, an infinity made from finite operands an overflow. NaN
// operands flow through quietly and comparisons never fault, so a NaN from a
// mathematics function reaches the results.
template <typename T>
class Checked {
public:
    // Implicit on purpose: plain doubles and literals mix into the checked arithmetic.
    // cppcheck-suppress noExplicitConstructor
    constexpr Checked(T v = T(0)) : v_(v) {} // NOLINT(google-explicit-constructor)

    [[nodiscard]] constexpr T value() const { return v_; }

    friend Checked operator+(Checked a, Checked b) { return checked(a.v_ + b.v_, a, b); }
    friend Checked operator-(Checked a, Checked b) { return checked(a.v_ - b.v_, a, b); }
    friend Checked operator*(Checked a, Checked b) { return checked(a.v_ * b.v_, a, b); }
    friend Checked operator/(Checked a, Checked b)
    {
        if (b.v_ == T(0) && !std::isnan(a.v_)) {
            if (a.v_ == T(0))
                throw EInvalidOp();
            if (std::isfinite(a.v_))
                throw EZeroDivide();
        }
        return checked(a.v_ / b.v_, a, b);
    }
    friend Checked operator-(Checked a) { return Checked(-a.v_); }

    friend bool operator==(Checked a, Checked b) { return a.v_ == b.v_; }
    friend bool operator<(Checked a, Checked b) { return a.v_ < b.v_; }
    friend bool operator>(Checked a, Checked b) { return a.v_ > b.v_; }
    friend bool operator<=(Checked a, Checked b) { return a.v_ <= b.v_; }
    friend bool operator>=(Checked a, Checked b) { return a.v_ >= b.v_; }

private:
    static Checked checked(T r, Checked a, Checked b)
    {
        if (std::isnan(r) && !std::isnan(a.v_) && !std::isnan(b.v_))
            throw EInvalidOp();
        if (std::isinf(r) && std::isfinite(a.v_) && std::isfinite(b.v_))
            throw EOverflow();
        return Checked(r);
    }

    T v_;
};

// Extended intermediates, closest to the arithmetic the calculators were
// designed in; every named result is stored as a double.
using Ext = Checked<long double>;

// The text and number rules need x87 extended precision or wider: a 64-bit
// mantissa, and an exponent that holds 1e400 so that it reads as an overflow.
// A long double that is only a double (MSVC, Apple's arm64) would read it as
// invalid and round intermediates differently.
static_assert(std::numeric_limits<long double>::digits >= 64
                  && std::numeric_limits<long double>::max_exponent10 >= 4932,
              "Mokusan needs long double with x87 extended precision or wider (64-bit mantissa, "
              "exponent to 1e4932), as g++ and clang give on x86 and x86-64; this compiler's "
              "long double is narrower, so numbers such as 1e400 would not read as overflows");

// Double intermediates, for the cove search, whose worst inputs run two
// million steps and would take several times longer in extended precision.
using Dbl = Checked<double>;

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

// Double intermediates were range-checked by every operation already.
[[nodiscard]] inline double Store(Dbl x)
{
    return x.value();
}

} // namespace mokusan
