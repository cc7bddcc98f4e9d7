/*
 * Solves for the fence angle and blade tilt that cut a cove of a given depth, width and apex
 * offset, by nested trial and correction. The millimetre inputs become inches, and a first guess
 * of both angles comes from the blade's chord. With the tilt held, the inner loop turns the fence
 * until the width fits; the outer loop then checks the offset and corrects the tilt.
 */
#include "cove_reference.h"

#include "constants.h"
#include "mathlib.h"

#include <cmath>

namespace mokusan::reference {

namespace {

constexpr double Kerf = 0.125;

// A comparison with NaN is false, so operand order matters: lesser(45.0, NaN) gives 45.0.
double lesser(double a, double b) { return a >= b ? b : a; }
double greater(double a, double b) { return a > b ? a : b; }

// D h - h^2 with the blade tilted by beta degrees, h = d / cos beta.
double halfChordSquared(double D, double d, double beta, MathLib& math)
{
    const Dbl p = Dbl(D) * d / Cos(Dbl(beta) * DegToRad);
    const Dbl q = math.Power(Dbl(d) / Cos(Dbl(beta) * DegToRad), Dbl(2.0));
    return Store(p - q);
}

// The blade's chord at table level with the blade tilted by beta degrees.
double chord(double D, double d, double beta, MathLib& math)
{
    return Store(math.Power(Dbl(halfChordSquared(D, d, beta, math)), Dbl(0.5)) * 2.0);
}

} // namespace

std::optional<CoveSetting> FindCoveSetting(Ext diameter, Ext depth, Ext width, Ext apexOffset,
                                           MathLib& math)
{
    const double D = Store(diameter / MmPerInch);
    const double d = Store(depth / MmPerInch);
    const double L = Store(width / MmPerInch);
    const double A = Store(apexOffset / MmPerInch);

    // A depth beyond the blade's reach at the reference tilt has no setting.
    const double reach = halfChordSquared(D, d, A > 0.0 ? 45.0 : 0.0, math);
    // Tilting raises h, so passing at 45 degrees covers every smaller tilt and keeps the square
    // root real.
    if (reach < 0.0)
        return std::nullopt;
    const double W0 = Store(math.Power(Dbl(reach), Dbl(0.5)) * 2.0);
    // Half the widest cut starts at 45 degrees: (1 - 3/6) * 90.
    double F = Store((Dbl(1.0) - Dbl(L) / W0) * 90.0);

    double beta = 0.0;
    if (A > 0.0) {
        const Dbl r = Cos((Dbl(90.0) - F) * DegToRad) * (Tan(Dbl(45.0) * DegToRad) * d);
        beta = Store(Dbl(A) / r * 45.0);
        beta = lesser(45.0, beta);
        beta = greater(0.0, beta);
    }

    if (L >= W0 || !(L > Kerf))
        return std::nullopt;

    double Eprev = 0.0;
    bool widthMet = false;
    bool offsetMet = false;
    for (int pass = 0; pass < 700; ++pass) {
        const double c = chord(D, d, beta, math);
        for (int step = 0; step < 3000; ++step) {
            const Dbl k = Dbl(Kerf) / Cos(Dbl(beta) * DegToRad) * Sin(Dbl(F) * DegToRad);
            const double Y = Store(Cos(Dbl(F) * DegToRad) * c + k);
            const double E = Store(Dbl(Y) - L);

            // Used until a missed width leaves an error to compare with; Eprev also carries over
            // between passes.
            double G = 0.3;
            if (Eprev != 0.0) {
                G = Store(Abs(Dbl(E) / Eprev));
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
            // Too wide a cut raises F: E 0.5, G 0.3 and L 3 scale it by 1.05.
            F = Store((Dbl(E) * G / L + 1.0) * F);
            F = lesser(90.0, F);
            // Scaling could never move F off zero.
            F = greater(0.05, F);
            Eprev = E;
        }

        double Ea = 0.0;
        if (A != 0.0) {
            const double off = Store(Cos((Dbl(90.0) - F) * DegToRad) * (Tan(Dbl(beta) * DegToRad) * d));
            Ea = Store(Dbl(off) - A);
        }
        if (!(std::fabs(Ea) >= 0.005)) {
            offsetMet = true;
            break;
        }

        if (beta != 0.0) {
            const double factor = beta > 40.0 ? 0.05 : 0.1;
            // Too large an offset lowers the tilt, in half-size steps above 40 degrees.
            beta = Store((Dbl(1.0) - Dbl(factor) * Ea / A) * beta);
            beta = lesser(45.0, beta);
            beta = greater(0.0, beta);
        }
    }

    if (widthMet && offsetMet)
        return CoveSetting{F, beta};
    return std::nullopt;
}

} // namespace mokusan::reference
