/*
 * Checks which floating-point faults arithmetic raises and where a value is held to the double
 * range. A small helper runs one step and turns the exception it throws into an enum value, so a
 * table row can state the expected outcome as plain data. Ext operations are tested against the
 * extended range, Dbl operations and Store against the double one. The mathematics functions have
 * two paths: a finite argument too large for a double throws, while a domain or range error in
 * MathLib comes back as NaN or infinity, is counted, and reaches the handler if there is one.
 */
#include "errors.h"
#include "ext.h"
#include "mathlib.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

using namespace mokusan;

namespace {

constexpr long double Inf = std::numeric_limits<long double>::infinity();
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();

// None stands for a step that throws nothing, so a row can expect silence as well as a fault.
enum class Fault { None, ZeroDivide, InvalidOp, Overflow };

// Runs the step once and maps the three arithmetic exceptions to their Fault. Any other exception
// passes through to the caller, so an unexpected type is not mistaken for None.
template <typename F>
Fault faultOf(F&& step)
{
    try {
        step();
    } catch (const EZeroDivide&) {
        return Fault::ZeroDivide;
    } catch (const EInvalidOp&) {
        return Fault::InvalidOp;
    } catch (const EOverflow&) {
        return Fault::Overflow;
    }
    return Fault::None;
}

} // namespace

// Lets addColumn and QFETCH carry the type. The macro specialises a Qt template, so it has to
// stand at global scope, after the unnamed namespace.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(long double)

class TestArith : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs the test once for
    // each row that one adds.
    void faults_data();
    void faults();
    void messages();
    void doubleIntermediatesFaultAtTheDoubleRange();
    void circularFunctionsGiveNaNBeyondReduction();
    void powerReportsArgumentErrors();
    void functionsTakeDoubles_data();
    void functionsTakeDoubles();
    void functionsWorkOnTheHeldDouble();
};

void TestArith::faults_data()
{
    // Values are streamed into a row in column order and must have the exact column type, hence
    // the L suffixes and the char literals. QFETCH finds a column by the name of its variable.
    QTest::addColumn<long double>("a");
    QTest::addColumn<char>("op");
    QTest::addColumn<long double>("b");
    QTest::addColumn<Fault>("fault");

    QTest::newRow("x/0") << 1.0L << '/' << 0.0L << Fault::ZeroDivide;
    QTest::newRow("-x/-0") << -1.0L << '/' << -0.0L << Fault::ZeroDivide;
    // A zero divisor alone does not decide the fault: 1/0 is a zero divide, 0/0 is an invalid
    // operation, and NaN/0 raises nothing.
    QTest::newRow("0/0") << 0.0L << '/' << 0.0L << Fault::InvalidOp;
    QTest::newRow("NaN/0 flows on") << NaN << '/' << 0.0L << Fault::None;
    QTest::newRow("NaN+1 flows on") << NaN << '+' << 1.0L << Fault::None;
    QTest::newRow("inf-inf") << Inf << '-' << Inf << Fault::InvalidOp;
    QTest::newRow("0*inf") << 0.0L << '*' << Inf << Fault::InvalidOp;
    QTest::newRow("inf/inf") << Inf << '/' << Inf << Fault::InvalidOp;
    // The product would be 1e9800, while an 80-bit long double ends near 1.19e4932.
    QTest::newRow("extended overflow") << 1e4900L << '*' << 1e4900L << Fault::Overflow;
    // 1e309 is past the double limit of about 1.8e308 but an ordinary extended value, so Ext must
    // not fault.
    QTest::newRow("double range exceeded but extended fine") << 1e308L << '*' << 10.0L << Fault::None;
    QTest::newRow("underflow is silent") << 1e-4900L << '*' << 1e-4900L << Fault::None;
    QTest::newRow("ordinary") << 3.0L << '/' << 4.0L << Fault::None;
}

void TestArith::faults()
{
    QFETCH(long double, a);
    QFETCH(char, op);
    QFETCH(long double, b);
    QFETCH(Fault, fault);
    const Fault got = faultOf([&] {
        switch (op) {
        case '+': (void)(Ext(a) + Ext(b)); break;
        case '-': (void)(Ext(a) - Ext(b)); break;
        case '*': (void)(Ext(a) * Ext(b)); break;
        // Division is the default branch, so an operator added to the table needs its own case or
        // it will be tested as a division.
        default: (void)(Ext(a) / Ext(b)); break;
        }
    });
    QCOMPARE(got, fault);
}

void TestArith::messages()
{
    QCOMPARE(QString::fromUtf8(EZeroDivide().what()), u"0 による浮動小数点数除算"_s);
    QCOMPARE(QString::fromUtf8(EInvalidOp().what()), u"不正な浮動小数点数演算命令"_s);
    QCOMPARE(QString::fromUtf8(EOverflow().what()), u"浮動小数点数のオーバーフロー"_s);

    // Storing is where the double range applies.
    QCOMPARE(faultOf([] { (void)Store(Ext(1e308L) * 10.0L); }), Fault::Overflow);
    // The negative side has to be refused too, so the range test must go by magnitude.
    QCOMPARE(faultOf([] { (void)Store(Ext(-1e309L)); }), Fault::Overflow);
    QCOMPARE(faultOf([] { (void)Store(Ext(NaN)); }), Fault::None);
    // 1e-4000 is too small for a double and may become zero without a fault; only the upper end of
    // the range is guarded.
    QCOMPARE(faultOf([] { (void)Store(Ext(1e-4000L)); }), Fault::None);
    QCOMPARE(Store(Ext(1.5L)), 1.5);
}

void TestArith::doubleIntermediatesFaultAtTheDoubleRange()
{
    // What extended intermediates carry on with, double ones refuse at once.
    QCOMPARE(faultOf([] { (void)(Dbl(1e308) * 10.0); }), Fault::Overflow);
    QCOMPARE(faultOf([] { (void)(Ext(1e308L) * 10.0L); }), Fault::None);
    QCOMPARE(faultOf([] { (void)(Dbl(1.0) / 0.0); }), Fault::ZeroDivide);
    QCOMPARE(faultOf([] { (void)(Dbl(0.0) / 0.0); }), Fault::InvalidOp);
    // A NaN operand takes precedence over the zero divisor, as it does for Ext.
    QCOMPARE(faultOf([] { (void)(Dbl(std::numeric_limits<double>::quiet_NaN()) / 0.0); }), Fault::None);

    MathLib math;
    QVERIFY(std::isnan(math.Power(Dbl(-1.0), Dbl(0.5)).value()));
    QVERIFY(std::isnan(Cos(Dbl(9007199254740992.0)).value()));
    // The single error is the one from Power. Cos is a free function that is not handed this
    // MathLib, so its NaN leaves the count alone.
    QCOMPARE(math.errorCount(), 1);
}

void TestArith::circularFunctionsGiveNaNBeyondReduction()
{
    // 2 to the 53rd is the first magnitude refused: it gives NaN with either sign, while 2 to the
    // 53rd less 2 still gives a finite tangent.
    const long double twoTo53 = 9007199254740992.0L;
    QVERIFY(std::isnan(Tan(twoTo53).value()));
    QVERIFY(std::isnan(Cos(-twoTo53).value()));
    QVERIFY(std::isnan(Sin(Inf).value()));
    QVERIFY(std::isfinite(Tan(twoTo53 - 2).value()));
    QCOMPARE(static_cast<double>(Cos(0.0L).value()), 1.0);
}

void TestArith::powerReportsArgumentErrors()
{
    QStringList shown;
    // The handler holds a reference to the list, so the list is declared first and outlives the
    // MathLib.
    MathLib math([&](const std::string& text) { shown << QString::fromStdString(text); });

    QVERIFY(std::isnan(math.Power(-1.0L, 0.5L).value()));
    QVERIFY(std::isinf(math.Power(0.0L, -1.0L).value()));
    // The result, 1e400, would fit an extended value, but Power works in the double range and
    // gives infinity.
    QVERIFY(std::isinf(math.Power(1e200L, 2.0L).value()));
    QVERIFY(std::isnan(math.Sqrt(-4.0L).value()));
    // Texts are compared in call order. Both square roots of a negative are domain errors, but
    // each is reported under the function that was called.
    QCOMPARE(shown, QStringList({u"pow: DOMAIN error"_s, u"pow: SING error"_s,
                                 u"pow: OVERFLOW error"_s, u"sqrt: DOMAIN error"_s}));

    // Quiet cases: a NaN argument, an integral power of a negative base, underflow.
    QVERIFY(std::isnan(math.Power(NaN, 0.5L).value()));
    QCOMPARE(static_cast<double>(math.Power(-3.0L, 2.0L).value()), 9.0);
    QCOMPARE(static_cast<double>(math.Power(1e-3000L, 2.0L).value()), 0.0);
    QCOMPARE(static_cast<double>(math.Power(6.25L, 0.5L).value()), 2.5);
    // Still the four errors from above, which shows that the quiet calls added none.
    QCOMPARE(math.errorCount(), 4);

    // Without a handler errors are only counted.
    MathLib silent;
    (void)silent.Power(-2.0L, 0.5L);
    QCOMPARE(silent.errorCount(), 1);
    QCOMPARE(QString::fromStdString(silent.lastError()), u"pow: DOMAIN error"_s);
}

void TestArith::functionsTakeDoubles_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<long double>("argument");
    QTest::addColumn<Fault>("fault");

    const long double beyond = 2e308L; // an extended value past the double range
    for (const QString& f : {u"sin"_s, u"cos"_s, u"tan"_s, u"arctan"_s, u"sqrt"_s, u"pow base"_s, u"pow exponent"_s}) {
        QTest::addRow("%s beyond the double range", qPrintable(f)) << f << beyond << Fault::Overflow;
        QTest::addRow("%s below minus the double range", qPrintable(f)) << f << -beyond << Fault::Overflow;
        // Infinities are no overflow here: they were made by an earlier step or typed.
        QTest::addRow("%s of an infinity", qPrintable(f)) << f << Inf << Fault::None;
        QTest::addRow("%s underflowing to zero", qPrintable(f)) << f << 1e-4000L << Fault::None;
        // The literal has 17 digits and lies a hair off the true maximum, but rounds to it as a
        // double. A NaN or infinite result is fine here, as with 2 raised to this power; only an
        // exception counts.
        QTest::addRow("%s of the largest double", qPrintable(f)) << f << 1.7976931348623157e308L << Fault::None;
    }
}

// An extended intermediate is stored as a double when it is handed to a
// mathematics function, so one beyond the double range is an overflow there.
void TestArith::functionsTakeDoubles()
{
    QFETCH(QString, function);
    QFETCH(long double, argument);
    QFETCH(Fault, fault);
    MathLib math;
    const Ext x(argument);
    // The Ext is built outside the step, so a fault seen here comes from the function call and not
    // from making the argument.
    const Fault got = faultOf([&] {
        if (function == u"sin"_s)
            (void)Sin(x);
        else if (function == u"cos"_s)
            (void)Cos(x);
        else if (function == u"tan"_s)
            (void)Tan(x);
        else if (function == u"arctan"_s)
            (void)ArcTan(x);
        else if (function == u"sqrt"_s)
            (void)math.Sqrt(x);
        else if (function == u"pow base"_s)
            (void)math.Power(x, 0.5L);
        else
            (void)math.Power(2.0L, x);
    });
    QCOMPARE(got, fault);
}

void TestArith::functionsWorkOnTheHeldDouble()
{
    // 90 degrees in radians: the extended product lies closer to pi/2 than the
    // double does, and the cosine of the two differs in the first digit.
    const Ext rightAngle = Ext(90.0L) * 0.017453292519943295L;
    // The double nearest to 1.57079632679489655, which is what the product above becomes when it
    // is narrowed.
    const double held = 1.5707963267948966;
    QCOMPARE(static_cast<double>(Cos(rightAngle).value()), std::cos(held));
    QCOMPARE(static_cast<double>(Tan(rightAngle).value()), std::tan(held));
    QCOMPARE(static_cast<double>(Sin(rightAngle).value()), std::sin(held));
    // Guards the test itself: if both cosines were equal, the comparisons above would pass even
    // for functions that used the extended value.
    QVERIFY(std::cos(held) != static_cast<double>(std::cos(rightAngle.value())));

    // Results are doubles too.
    const Ext third = Ext(1.0L) / 3.0L;
    // Compared as long double on purpose, so that extra bits in a result not rounded to double
    // would show.
    QCOMPARE(ArcTan(third).value(), static_cast<long double>(std::atan(1.0 / 3.0)));
    MathLib math;
    QCOMPARE(math.Sqrt(third).value(), static_cast<long double>(std::sqrt(1.0 / 3.0)));
    QCOMPARE(math.Power(third, 2.0L).value(), static_cast<long double>(std::pow(1.0 / 3.0, 2.0)));
}

// Supplies a main without an application object, which these tests do not need. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestArith)
#include "tst_arith.moc"
