/*
 * Compares FindCoveSetting with the plain search in the reference namespace, which serves as the
 * yardstick. Both go through outcomeOf, which reduces a call to its kind of ending, the exact bits
 * of the two angles and the number of mathematics errors. Fixed hard cases come first, then a
 * seeded stream of generated inputs. The random test finally checks that its mix reached the
 * endings it is meant to cover.
 */
#include "cove.h"
#include "cove_reference.h"
#include "errors.h"
#include "mathlib.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

using namespace Qt::StringLiterals;

using namespace mokusan;

namespace {

// Everything a caller can observe of one search.
struct Outcome {
    QString kind; // "setting", "none" or the fault
    // Bits are compared, not doubles, so the searches must agree to the last digit, 0.0 differs
    // from -0.0, and a NaN can equal itself. Both stay 0 when there is no setting.
    std::uint64_t fenceBits = 0;
    std::uint64_t bladeBits = 0;
    int mathErrors = 0;

    bool operator==(const Outcome&) const = default;
};

using Search = std::optional<CoveSetting> (*)(Ext, Ext, Ext, Ext, MathLib&);

// Takes the search as a function pointer so that both versions run under the same handling. Only
// the three arithmetic faults are turned into a kind; any other exception escapes to the test.
Outcome outcomeOf(Search search, long double diameter, long double depth, long double width,
                  long double offset)
{
    Outcome out;
    // A fresh MathLib for each call keeps the error counts of the two searches apart.
    MathLib math;
    try {
        const std::optional<CoveSetting> s = search(diameter, depth, width, offset, math);
        out.kind = s ? u"setting"_s : u"none"_s;
        if (s) {
            out.fenceBits = std::bit_cast<std::uint64_t>(s->fenceAngle);
            out.bladeBits = std::bit_cast<std::uint64_t>(s->bladeAngle);
        }
    } catch (const EZeroDivide&) {
        out.kind = u"EZeroDivide"_s;
    } catch (const EInvalidOp&) {
        out.kind = u"EInvalidOp"_s;
    } catch (const EOverflow&) {
        out.kind = u"EOverflow"_s;
    }
    // Read after the handlers, so errors reported before a fault count too.
    out.mathErrors = math.errorCount();
    return out;
}

// Seventeen significant digits tell any two different finite doubles apart, but NaNs with
// different bits print the same.
QString describe(const Outcome& o)
{
    return u"%1 fence %2 blade %3, %4 math errors"_s.arg(o.kind)
        .arg(std::bit_cast<double>(o.fenceBits), 0, 'g', 17)
        .arg(std::bit_cast<double>(o.bladeBits), 0, 'g', 17)
        .arg(o.mathErrors);
}

// Long double lets generated values beyond the double range reach the search, where that type is
// wider than double.
struct Inputs {
    long double diameter, depth, width, offset;
};

// A mix of what users type and of what they should not: most inputs lie
// around real blades and coves, reaching past the blade and past the widths
// that have a setting; some are rounded to tenths as typed; a few have wild
// magnitudes and signs, for the faults.
Inputs randomInputs(std::mt19937_64& rng)
{
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto chance = [&](double p) { return uniform(0.0, 1.0) < p; };

    if (chance(0.05)) {
        // Up to beyond the double range once divided by 25.4.
        auto wild = [&] {
            // Only exponents above about 309.66 remain past the double limit after the division by
            // 25.4, so overflows are rare even among the wild inputs.
            const long double v = std::pow(10.0L, static_cast<long double>(uniform(-8.0, 312.0)));
            // The second draw is made only when the first fails, so 30% are negative and 0.7 · 0.1
            // = 7% are zero.
            return chance(0.3) ? -v : chance(0.1) ? 0.0L : v;
        };
        // Braces evaluate from left to right, which keeps the order of draws, and so the inputs of
        // a seed, fixed.
        return {wild(), wild(), wild(), wild()};
    }
    double diameter = uniform(20.0, 450.0);
    double depth = uniform(0.0, diameter * 1.05);
    // Depth may exceed the diameter by 5%, which would make the root's argument negative; the
    // floor of 1 keeps the chord at 2 mm or more.
    const double chord = 2.0 * std::sqrt(std::fmax(diameter * depth - depth * depth, 1.0));
    double width = uniform(0.0, chord * 1.3);
    double offset = chance(0.3) ? 0.0 : uniform(-6.0, 40.0);
    if (chance(0.4)) {
        diameter = std::round(diameter);
        depth = std::round(depth * 10.0) / 10.0;
        width = std::round(width * 10.0) / 10.0;
        offset = std::round(offset * 10.0) / 10.0;
    }
    Inputs in{diameter, depth, width, offset};
    return in;
}

} // namespace

class TestCoveEquivalence : public QObject {
    Q_OBJECT

private slots:
    void hardCases_data();
    void hardCases();
    void randomInputs();
};

// Inputs that run long, go round cycles of passes or fence steps, or end at
// the edges; each is compared with the plain search.
void TestCoveEquivalence::hardCases_data()
{
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("offset");

    // 700 passes of 3000 steps are 2.1 million fence steps for one input.
    QTest::newRow("700 passes of 3000 steps (1)") << 200.0 << 10.0 << 4.0 << 20.0;
    QTest::newRow("700 passes of 3000 steps (2)") << 254.0 << 12.7 << 3.5 << 50.0;
    QTest::newRow("width flag from earlier passes") << 200.0 << 10.0 << 4.0 << 8.0;
    QTest::newRow("blade parked at 0") << 150.0 << 70.0 << 140.0 << 1.0;
    QTest::newRow("offset out of reach") << 254.0 << 12.7 << 50.8 << 15.0;
    QTest::newRow("negative offset") << 254.0 << 12.7 << 50.8 << -1.0;
    QTest::newRow("upper fence clamp") << 254.0 << 12.7 << 3.2 << 0.0;
    QTest::newRow("beyond reach") << 254.0 << 200.0 << 50.0 << 5.0;
    QTest::newRow("beyond reach, blade upright") << 254.0 << 260.0 << 50.0 << 0.0;
    QTest::newRow("beyond reach at 45 degrees only") << 254.0 << 250.0 << 50.0 << 0.0;
    QTest::newRow("square of the depth overflows") << 1.0 << 1e200 << 50.0 << 0.0;
    QTest::newRow("infinite diameter") << qInf() << 12.7 << 50.8 << 0.0;
    // These decimals are exact to the double. Shortening them gives other inputs, which may not
    // follow the same course.
    QTest::newRow("three-pass pattern that never repeats")
        << 240.36960426126322 << 83.727266675908581 << 240.08903834504969 << 1.7036667052968397;
    QTest::newRow("setting after 696 passes")
        << 315.86320592610463 << 73.89424299434171 << 287.56425800829101 << 1.3639106979175128;
    QTest::newRow("many passes of long fence searches")
        << 171.94331766332152 << 46.935770644173815 << 159.77097430552354 << 2.1658154537956325;
}

void TestCoveEquivalence::hardCases()
{
    QFETCH(double, diameter);
    QFETCH(double, depth);
    QFETCH(double, width);
    QFETCH(double, offset);
    const Outcome fast = outcomeOf(&FindCoveSetting, diameter, depth, width, offset);
    const Outcome plain = outcomeOf(&reference::FindCoveSetting, diameter, depth, width, offset);
    // The texts are compared first for a readable failure; the next line catches what they cannot
    // show.
    QCOMPARE(describe(fast), describe(plain));
    QVERIFY(fast == plain);
}

void TestCoveEquivalence::randomInputs()
{
    // A seed repeats its inputs only with the same standard library, since the distributions'
    // algorithms are left to the implementation.
    const std::uint64_t seed = qEnvironmentVariableIsSet("COVE_SEED")
        ? qEnvironmentVariable("COVE_SEED").toULongLong()
        : 20240607;
    // Text that is not a number gives a count of 0, and then the checks at the end fail; a very
    // small count may fail them too.
    const int count = qEnvironmentVariableIsSet("COVE_COUNT") ? qEnvironmentVariableIntValue("COVE_COUNT") : 3000;
    qInfo("seed %llu, %d inputs (set COVE_SEED / COVE_COUNT to change)",
          static_cast<unsigned long long>(seed), count);

    std::mt19937_64 rng(seed);
    QMap<QString, int> kinds;
    int withMathErrors = 0;
    for (int i = 0; i < count; ++i) {
        // The qualifier is needed: inside this slot the bare name finds the slot itself, not the
        // generator.
        const Inputs in = ::randomInputs(rng);
        const Outcome fast = outcomeOf(&FindCoveSetting, in.diameter, in.depth, in.width, in.offset);
        const Outcome plain = outcomeOf(&reference::FindCoveSetting, in.diameter, in.depth, in.width, in.offset);
        if (!(fast == plain)) {
            // Twenty-one digits reproduce an 80-bit long double, so the input can be copied into
            // hardCases without replaying the stream.
            qWarning("input %d: %.21Lg, %.21Lg, %.21Lg, %.21Lg", i, in.diameter, in.depth, in.width, in.offset);
            QCOMPARE(describe(fast), describe(plain));
            // Reached only when the outcomes differ but their descriptions are equal.
            QFAIL("outcomes differ in what describe() does not show");
        }
        // Either outcome would do here, as they are equal by now.
        ++kinds[plain.kind];
        if (plain.mathErrors > 0)
            ++withMathErrors;
    }
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        qInfo("%s: %d", qPrintable(it.key()), it.value());
    qInfo("with mathematics errors: %d", withMathErrors);

    // The mix must have reached each kind of ending, or the comparison proved less than it claims.
    QVERIFY(kinds.value(u"setting"_s) > 0);
    QVERIFY(kinds.value(u"none"_s) > 0);
    QVERIFY(kinds.value(u"EZeroDivide"_s) > 0);
    // EInvalidOp is counted and logged like the others, but its absence does not fail the test.
    QVERIFY(kinds.value(u"EOverflow"_s) > 0);
    QVERIFY(withMathErrors > 0);
}

QTEST_APPLESS_MAIN(TestCoveEquivalence)
#include "tst_cove_equivalence.moc"
