// The exerciser's judge of result fields: it must take every text the
// formatting writes, and refuse the near misses a broken window would show.

#include "resulttext.h"

#include "numtext.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// Qt Test runs each test once per row of the _data slot that shares its name. One pair sends
// doubles through the real formatter and expects acceptance; the other hands fixed texts straight
// to the judge and expects refusal.
class TestResultText : public QObject {
    Q_OBJECT

private slots:
    void formattedTextsPass_data();
    void formattedTextsPass();
    void nearMissesFail_data();
    void nearMissesFail();
};

void TestResultText::formattedTextsPass_data()
{
    QTest::addColumn<double>("value");
    const double inf = std::numeric_limits<double>::infinity();
    // The values sit where the format changes. -0.004 rounds to zero and must lose its sign, since
    // the judge refuses -0.00. 999999999999999872 is the largest double below 1e18 and fills all
    // 18 integer digits of the fixed form. 1.234567890123456e19 has 16 digits, one more than the
    // judge takes, so it passes only if rounded.
    const std::pair<const char*, double> rows[] = {
        {"zero", 0.0},
        {"negative zero", -0.0},
        {"rounds to zero from below", -0.004},
        {"a typical angle", 57.7654},
        {"half a cent up", 0.005},
        {"negative", -925.0},
        {"just below 1e18", 999999999999999872.0},
        {"1e18", 1e18},
        {"many digits above 1e18", 1.234567890123456e19},
        {"largest double", std::numeric_limits<double>::max()},
        {"negative huge", -3.5e300},
        {"tiny", 4.9e-324},
        {"infinity", inf},
        {"negative infinity", -inf},
        {"not a number", std::nan("")},
    };
    for (const auto& [name, value] : rows)
        QTest::newRow(name) << value;
}

void TestResultText::formattedTextsPass()
{
    QFETCH(double, value);
    // Every value is tried with both separators, whatever the system locale.
    for (char16_t separator : {u'.', u','}) {
        const QString text = QString::fromStdU16String(mokusan::FormatFloat(value, separator));
        QVERIFY2(IsResultText(text, QChar(separator)), qPrintable(text));
    }
}

void TestResultText::nearMissesFail_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("empty is fine, a blank is not") << u" "_s << QChar(u'.');
    QTest::newRow("one decimal") << u"1.5"_s << QChar(u'.');
    QTest::newRow("three decimals") << u"1.500"_s << QChar(u'.');
    QTest::newRow("no decimals") << u"15"_s << QChar(u'.');
    QTest::newRow("the other separator") << u"1,50"_s << QChar(u'.');
    // The separator changes here and back in the next row, so the judge must rebuild its cached
    // patterns both times.
    QTest::newRow("a point under a comma locale") << u"1.50"_s << QChar(u',');
    // This one fits the fixed pattern and is refused by counting: three zeros equal the text's
    // five characters less the sign and the separator.
    QTest::newRow("negative zero") << u"-0.00"_s << QChar(u'.');
    QTest::newRow("leading zero") << u"01.00"_s << QChar(u'.');
    QTest::newRow("plus sign") << u"+1.00"_s << QChar(u'.');
    QTest::newRow("19 integer digits") << u"1000000000000000000.00"_s << QChar(u'.');
    QTest::newRow("exponent with sign") << u"1E+18"_s << QChar(u'.');
    QTest::newRow("exponent below 18") << u"1E17"_s << QChar(u'.');
    QTest::newRow("exponent beyond doubles") << u"1E309"_s << QChar(u'.');
    QTest::newRow("lower-case exponent") << u"1e18"_s << QChar(u'.');
    QTest::newRow("trailing zero in the mantissa") << u"1.50E18"_s << QChar(u'.');
    // One digit before the separator and 15 after it; the pattern takes at most 14 there.
    QTest::newRow("16 significant digits") << u"1.234567890123456E18"_s << QChar(u'.');
    QTest::newRow("lower-case nan") << u"nan"_s << QChar(u'.');
    QTest::newRow("Inf") << u"Inf"_s << QChar(u'.');
    QTest::newRow("surrounding blank") << u" 1.00"_s << QChar(u'.');
    QTest::newRow("full-width digits") << u"１.００"_s << QChar(u'.');
}

void TestResultText::nearMissesFail()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QVERIFY(!IsResultText(text, separator));
}

QTEST_GUILESS_MAIN(TestResultText)
#include "tst_resulttext.moc"
