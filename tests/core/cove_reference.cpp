/*
 * Searches for the fence angle F and blade tilt beta that cut a cove of the given width, depth and
 * apex offset, taking millimetres and working in inches. The inner loop moves F until the width
 * fits at the current tilt; the outer loop then corrects beta for the offset and goes round again
 * with F where it stood. A setting comes back only when both were met.
 */
#include "cove_reference.h"

#include "constants.h"
#include "mathlib.h"

#include <cmath>

namespace mokusan::reference {

namespace {

constexpr double Kerf = 0.125;

// With a NaN second argument lesser returns the first, so lesser(45.0, beta) turns a NaN tilt into
// 45.
double lesser(double a, double b) { return a >= b ? b : a; }
double greater(double a, double b) { return a > b ? a : b; }

// The blade's chord at table level with the blade tilted by beta degrees.
double chord(double D, double d, double beta, MathLib& math)
{
    const Ext p = Ext(D) * d / Cos(Ext(beta) * DegToRad);
    const Ext q = math.Power(Ext(d) / Cos(Ext(beta) * DegToRad), 2.0L);
    return Store(math.Power(p - q, 0.5L) * 2.0L);
}

} // namespace

std::optional<CoveSetting> FindCoveSetting(Ext diameter, Ext depth, Ext width, Ext apexOffset,
                                           MathLib& math)
{
    const double D = Store(diameter / MmPerInch);
    const double d = Store(depth / MmPerInch);
    const double L = Store(width / MmPerInch);
    const double A = Store(apexOffset / MmPerInch);

    const double W0 = A > 0.0 ? chord(D, d, 45.0, math) : chord(D, d, 0.0, math);
    double F = Store((Ext(1.0L) - Ext(L) / W0) * 90.0L);

    double beta = 0.0;
    if (A > 0.0) {
        // r is the offset a 45 degree tilt would give at this F; beta starts in proportion.
        const Ext r = Cos((Ext(90.0L) - F) * DegToRad) * (Tan(Ext(45.0L) * DegToRad) * d);
        beta = Store(Ext(A) / r * 45.0L);
        beta = lesser(45.0, beta);
        beta = greater(0.0, beta);
    }

    if (L >= W0 || !(L > Kerf))
        return std::nullopt;

    // 0.0 means no earlier error, which leaves the gain at 0.3; the value carries over between
    // passes.
    double Eprev = 0.0;
    bool widthMet = false;
    bool offsetMet = false;
    for (int pass = 0; pass < 700; ++pass) {
        const double c = chord(D, d, beta, math);
        for (int step = 0; step < 3000; ++step) {
            const Ext k = Ext(Kerf) / Cos(Ext(beta) * DegToRad) * Sin(Ext(F) * DegToRad);
            const double Y = Store(Cos(Ext(F) * DegToRad) * c + k);
            const double E = Store(Ext(Y) - L);

            double G = 0.3;
            if (Eprev != 0.0) {
                G = Store(Abs(Ext(E) / Eprev));
                // The caps stack: F = 86 passes three of them and leaves at most 0.05.
                if (F > 70.0)
                    G = lesser(0.2, G);
                if (F > 80.0)
                    G = lesser(0.1, G);
                if (F > 85.0)
                    G = lesser(0.05, G);
                if (F > 88.0)
                    G = lesser(0.01, G);
            }

            if (!(std::fabs(E) >= 0.001)) {
                widthMet = true;
                break;
            }
            // Too wide a cut raises F: L = 2, E = 0.1, G = 0.3 take 60 to 60.9.
            F = Store((Ext(E) * G / L + 1.0L) * F);
            F = lesser(90.0, F);
            // Scaling could never lift F off zero.
            F = greater(0.05, F);
            Eprev = E;
        }

        double Ea = 0.0;
        if (A != 0.0) {
            const double off = Store(Cos((Ext(90.0L) - F) * DegToRad) * (Tan(Ext(beta) * DegToRad) * d));
            Ea = Store(Ext(off) - A);
        }
        if (!(std::fabs(Ea) >= 0.005)) {
            offsetMet = true;
            break;
        }

        // Ea = 0.04 at A = 0.2 takes beta from 10 to 9.8.
        if (beta != 0.0) {
            const double factor = beta > 40.0 ? 0.05 : 0.1;
            beta = Store((Ext(1.0L) - Ext(factor) * Ea / A) * beta);
            beta = lesser(45.0, beta);
            beta = greater(0.0, beta);
        }
    }

    if (widthMet && offsetMet)
        return CoveSetting{F, beta};
    return std::nullopt;
}

} // namespace mokusan::reference
