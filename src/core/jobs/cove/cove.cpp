#include "cove.h"

#include "constants.h"
#include "mathlib.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace mokusan {

namespace {

constexpr double Kerf = 0.125;         // in; also the narrowest cove
constexpr double WidthTolerance = 0.001; // in
constexpr double OffsetTolerance = 0.005; // in
constexpr int FenceStepLimit = 3000;
constexpr int PassLimit = 700;

// Every clamp goes through these two: the bound is `a`, so lesser() turns a
// NaN into the bound while greater() lets it through.
double lesser(double a, double b) { return a >= b ? b : a; }
double greater(double a, double b) { return a > b ? a : b; }

// Bit equality: a repeated state must repeat everything that follows.
bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Brent's cycle finder for a deterministic walk: it keeps one state, refreshed
// at steps 1, 3, 7, 15, ..., and the first later state equal to it closes a
// cycle whose length is the number of steps in between.
template <std::size_t N>
class CycleFinder {
public:
    using State = std::array<double, N>;

    void restart(const State& start)
    {
        saved_ = start;
        power_ = 1;
        length_ = 0;
    }

    // The length of the cycle that the state after one more step closes, or 0.
    int step(const State& state)
    {
        ++length_;
        if (std::equal(state.begin(), state.end(), saved_.begin(), same))
            return length_;
        if (length_ == power_) {
            saved_ = state;
            power_ *= 2;
            length_ = 0;
        }
        return 0;
    }

private:
    State saved_{};
    int power_ = 1;
    int length_ = 0;
};

// The search is a deterministic walk through states: (F, Eprev) from fence
// step to fence step, and (beta, F, Eprev) from pass to pass. Once a state
// recurs, the walk only goes round the same cycle until its step limit, so the
// remaining steps are skipped but for the few that decide where on the cycle
// it stands at the limit. The arithmetic of each step is exactly that of the
// plain search, so the outcome is the same to the last bit.
class CoveSearch {
public:
    CoveSearch(double D, double d, double L, double A, MathLib& math)
        : D_(D), d_(d), L_(L), A_(A), math_(math) {}

    std::optional<CoveSetting> run();

private:
    double halfChordSquared(Dbl cosBeta);
    double chord(Dbl cosBeta);
    bool fenceStep();
    void fenceSearch();
    bool pass();

    const double D_, d_, L_, A_; // inches
    MathLib& math_;

    double F_ = 0.0;
    double beta_ = 0.0;
    double Eprev_ = 0.0; // the error of the last step that moved F; carried across passes
    bool widthMet_ = false;

    // What one pass holds fixed.
    double c_ = 0.0;
    Dbl kerfShare_; // 0.125 / cos beta

    // The fence steps of passes with the same blade angle form one walk, as a
    // pass hands F and Eprev on unchanged.
    bool walking_ = false;
    double walkBeta_ = 0.0;
    CycleFinder<2> fenceCycles_;
    int fenceCycle_ = 0; // length of the cycle the walk is on, 0 while unknown
};

// D h - h^2 for the blade's segment above the table, h = d / cos beta: the
// square of half its chord, negative when the blade cannot reach the depth.
// Squares and roots go through the power function, whose last bit can differ
// from x*x and sqrt() and steer the search.
double CoveSearch::halfChordSquared(Dbl cosBeta)
{
    const Dbl p = Dbl(D_) * d_ / cosBeta;
    const Dbl q = math_.Power(Dbl(d_) / cosBeta, Dbl(2.0));
    return Store(p - q);
}

// The blade's chord at table level.
double CoveSearch::chord(Dbl cosBeta)
{
    return Store(math_.Power(Dbl(halfChordSquared(cosBeta)), Dbl(0.5)) * 2.0);
}

// One step of the fence search; false when the width is met, leaving F as it is.
bool CoveSearch::fenceStep()
{
    const Dbl radians = Dbl(F_) * DegToRad;
    const double Y = Store(Cos(radians) * c_ + kerfShare_ * Sin(radians));
    const double E = Store(Dbl(Y) - L_);

    double G = 0.3;
    if (Eprev_ != 0.0) {
        G = Store(Abs(Dbl(E) / Eprev_));
        // Near 90 degrees the width hardly follows F; small steps keep it from running away.
        if (F_ > 70.0)
            G = lesser(0.2, G);
        if (F_ > 80.0)
            G = lesser(0.1, G);
        if (F_ > 85.0)
            G = lesser(0.05, G);
        if (F_ > 88.0)
            G = lesser(0.01, G);
    }

    if (!(std::fabs(E) >= WidthTolerance)) // a NaN error counts as met
        return false;
    F_ = Store((Dbl(E) * G / L_ + 1.0) * F_);
    F_ = lesser(90.0, F_);
    F_ = greater(0.05, F_);
    Eprev_ = E;
    return true;
}

void CoveSearch::fenceSearch()
{
    if (!walking_ || !same(beta_, walkBeta_)) {
        walking_ = true;
        walkBeta_ = beta_;
        fenceCycles_.restart({F_, Eprev_});
        fenceCycle_ = 0;
    }
    // Steps on a cycle never meet the width, so only where they end matters.
    auto goRound = [this](int steps) {
        for (; steps > 0; --steps)
            (void)fenceStep();
    };
    if (fenceCycle_ > 0) {
        goRound(FenceStepLimit % fenceCycle_);
        return;
    }
    for (int step = 1; step <= FenceStepLimit; ++step) {
        const double lastF = F_;
        const double lastEprev = Eprev_;
        if (!fenceStep()) {
            widthMet_ = true;
            return;
        }
        // The usual end, F held at a clamp, is caught at once rather than at
        // Brent's next checkpoint.
        if (same(F_, lastF) && same(Eprev_, lastEprev)) {
            fenceCycle_ = 1;
            return;
        }
        fenceCycle_ = fenceCycles_.step({F_, Eprev_});
        if (fenceCycle_ > 0) {
            goRound((FenceStepLimit - step) % fenceCycle_);
            return;
        }
    }
}

// One pass of the blade search; true when the offset is met.
bool CoveSearch::pass()
{
    const Dbl cosBeta = Cos(Dbl(beta_) * DegToRad);
    c_ = chord(cosBeta);
    kerfShare_ = Dbl(Kerf) / cosBeta;
    fenceSearch();

    double Ea = 0.0;
    if (A_ != 0.0) {
        const double off = Store(Cos((Dbl(90.0) - F_) * DegToRad) * (Tan(Dbl(beta_) * DegToRad) * d_));
        Ea = Store(Dbl(off) - A_);
    }
    if (!(std::fabs(Ea) >= OffsetTolerance))
        return true;

    // A blade at 0 degrees is never moved again.
    if (beta_ != 0.0) {
        const double factor = beta_ > 40.0 ? 0.05 : 0.1;
        beta_ = Store((Dbl(1.0) - Dbl(factor) * Ea / A_) * beta_);
        beta_ = lesser(45.0, beta_);
        beta_ = greater(0.0, beta_);
    }
    return false;
}

std::optional<CoveSetting> CoveSearch::run()
{
    // The chord at the reference tilt: 45 degrees for an offset apex, else upright.
    // No pass tilts the blade further, so a blade that reaches the depth here
    // reaches it in every pass; one that does not has no setting, and the
    // root of a negative number is never taken.
    const double reach = halfChordSquared(Cos(Dbl(A_ > 0.0 ? 45.0 : 0.0) * DegToRad));
    if (reach < 0.0)
        return std::nullopt;
    const double W0 = Store(math_.Power(Dbl(reach), Dbl(0.5)) * 2.0);
    F_ = Store((Dbl(1.0) - Dbl(L_) / W0) * 90.0);

    if (A_ > 0.0) {
        // Scale the reference tilt by the share of its offset that is wanted.
        const Dbl r = Cos((Dbl(90.0) - F_) * DegToRad) * (Tan(Dbl(45.0) * DegToRad) * d_);
        beta_ = Store(Dbl(A_) / r * 45.0);
        beta_ = lesser(45.0, beta_);
        beta_ = greater(0.0, beta_);
    }

    if (L_ >= W0 || !(L_ > Kerf))
        return std::nullopt;

    // The count of mathematics errors is part of the state, so a cycle of
    // passes that reported one is never skipped: every report is still made.
    auto state = [this] { return CycleFinder<4>::State{beta_, F_, Eprev_, double(math_.errorCount())}; };
    CycleFinder<4> passCycles;
    passCycles.restart(state());
    for (int n = 1; n <= PassLimit; ++n) {
        if (pass())
            return widthMet_ ? std::optional(CoveSetting{F_, beta_}) : std::nullopt;
        if (const int cycle = passCycles.step(state())) {
            for (int rest = (PassLimit - n) % cycle; rest > 0; --rest)
                (void)pass(); // a pass of the cycle: it misses the offset again
            break;
        }
    }
    return std::nullopt;
}

} // namespace

double HoldCoveLength(Ext millimetres)
{
    return Store(millimetres / MmPerInch);
}

std::optional<CoveSetting> FindCoveSetting(Ext diameter, Ext depth, Ext width, Ext apexOffset,
                                           MathLib& math)
{
    const double D = HoldCoveLength(diameter);
    const double d = HoldCoveLength(depth);
    const double L = HoldCoveLength(width);
    const double A = HoldCoveLength(apexOffset);
    return CoveSearch(D, d, L, A, math).run();
}

void CalcCove(double diameter, double depth, double width, double apexOffset,
              const ResultWriter& write, MathLib& math)
{
    const std::optional<CoveSetting> setting = CoveSearch(diameter, depth, width, apexOffset, math).run();
    if (!setting)
        throw ENoSetting();
    write(setting->fenceAngle);
    write(setting->bladeAngle);
}

} // namespace mokusan
