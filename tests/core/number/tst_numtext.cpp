/*
 * Checks the strict conversion of text to numbers, the formatting of numbers for display, and the
 * encoding of UTF-16 as UTF-8. StrToFloat works in extended precision and either returns a value
 * or throws EConvertError, so its good and bad texts sit in separate tables. FormatFloat writes
 * two decimals below 1e18 and a general form with up to 15 digits from there on. The decimal
 * separator is passed in with each text or value, so the rows do not depend on the system locale.
 */
#include "errors.h"
#include "numtext.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

using namespace mokusan;

namespace {

// Brings results to QString, so that a failed comparison prints readable text.
QString q(const std::u16string& s) { return QString::fromStdU16String(s); }

} // namespace

class TestNumText : public QObject {
    Q_OBJECT

private slots:
    void convertsValidTexts_data();
    void convertsValidTexts();
    void refusesInvalidTexts_data();
    void refusesInvalidTexts();
    void keepsExtendedRangeAndPrecision();
    void formats_data();
    void formats();
    void formatsNegativeZeroWithoutSign();
    void encodesUtf8_data();
    void encodesUtf8();
};

void TestNumText::convertsValidTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<double>("expected");

    QTest::newRow("integer") << u"12"_s << QChar(u'.') << 12.0;
    QTest::newRow("spaces around a negative") << u"  -3.5  "_s << QChar(u'.') << -3.5;
    QTest::newRow("plus sign") << u"+3"_s << QChar(u'.') << 3.0;
    QTest::newRow("leading separator") << u".5"_s << QChar(u'.') << 0.5;
    QTest::newRow("trailing separator") << u"5."_s << QChar(u'.') << 5.0;
    // Digits may be absent on both sides of the separator, and the value is then 0. A sign alone
    // is refused, as the table of invalid texts shows.
    QTest::newRow("lone separator") << u"."_s << QChar(u'.') << 0.0;
    QTest::newRow("exponent") << u"1.5e3"_s << QChar(u'.') << 1500.0;
    QTest::newRow("signed capital exponent") << u"1.5E+3"_s << QChar(u'.') << 1500.0;
    QTest::newRow("negative exponent") << u"25e-1"_s << QChar(u'.') << 2.5;
    // An exponent letter with no digits after it, signed or not, counts as an exponent of zero
    // rather than as a stray letter.
    QTest::newRow("exponent letter without digits") << u"2e"_s << QChar(u'.') << 2.0;
    QTest::newRow("exponent sign without digits") << u"2e-"_s << QChar(u'.') << 2.0;
    // Leading zeros must not use up the room for exponent digits: these ten digits mean just 5.
    QTest::newRow("long run of exponent zeros") << u"1e0000000005"_s << QChar(u'.') << 1e5;
    QTest::newRow("zero with a huge exponent") << u"0e499"_s << QChar(u'.') << 0.0;
    // The exponent is small enough to be read, but the value lies below the smallest extended
    // number, so it becomes zero instead of an error. One step further, 1e-5000 is refused as
    // text.
    QTest::newRow("underflow is zero") << u"1e-4999"_s << QChar(u'.') << 0.0;
    QTest::newRow("one tenth rounds correctly") << u"0.1"_s << QChar(u'.') << 0.1;
    // The 1 in the 44th decimal place is far below double precision, so the result is plain 1.
    QTest::newRow("many fraction digits") << u"1.00000000000000000000000000000000000000000001"_s
                                          << QChar(u'.') << 1.0;
    QTest::newRow("decimal comma") << u"1,5"_s << QChar(u',') << 1.5;
    QTest::newRow("decimal comma exponent") << u"-2,5e1"_s << QChar(u',') << -25.0;
}

void TestNumText::convertsValidTexts()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(double, expected);
    // The conversion runs in long double; it is narrowed only for the comparison, since the
    // expected values are doubles.
    const long double v = StrToFloat(text.toStdU16String(), separator.unicode());
    QCOMPARE(static_cast<double>(v), expected);
}

void TestNumText::refusesInvalidTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");

    QTest::newRow("empty") << QString() << QChar(u'.');
    QTest::newRow("single space") << u" "_s << QChar(u'.');
    QTest::newRow("plus alone") << u"+"_s << QChar(u'.');
    QTest::newRow("minus alone") << u"-"_s << QChar(u'.');
    QTest::newRow("exponent without mantissa") << u"e5"_s << QChar(u'.');
    QTest::newRow("letters") << u"abc"_s << QChar(u'.');
    // Just the separator passed in is accepted. The other mark is an ordinary wrong character,
    // neither a second decimal mark nor a grouping sign.
    QTest::newRow("comma under a point locale") << u"1,5"_s << QChar(u'.');
    QTest::newRow("thousands separator") << u"1,000"_s << QChar(u'.');
    QTest::newRow("point under a comma locale") << u"1.5"_s << QChar(u',');
    // Full-width forms are refused here on purpose. Text that may contain them goes through
    // HalfWidth or the ReadTyped functions first.
    QTest::newRow("full-width digits") << u"１２"_s << QChar(u'.');
    QTest::newRow("full-width minus") << u"－3"_s << QChar(u'.');
    QTest::newRow("long vowel mark") << u"ー3"_s << QChar(u'.');
    QTest::newRow("full-width space") << u"\u30003"_s << QChar(u'.');
    // Spaces around a number are skipped, but a tab is not treated as one.
    QTest::newRow("tab before digits") << u"\t12"_s << QChar(u'.');
    // Once the exponent has reached 500 no further digit is taken, so 4999 can be read and 5000
    // cannot. The same limit holds for negative exponents.
    QTest::newRow("exponent digit after 500") << u"1e5000"_s << QChar(u'.');
    QTest::newRow("negative exponent digit after 500") << u"1e-5000"_s << QChar(u'.');
    // This exponent is readable, but the value exceeds the largest extended number, about
    // 1.19e4932. Overflow is an error here, unlike underflow.
    QTest::newRow("beyond the extended range") << u"1e4933"_s << QChar(u'.');
    // FormatFloat writes INF and NAN for such values, so its output cannot always be read back.
    QTest::newRow("infinity") << u"INF"_s << QChar(u'.');
    QTest::newRow("not a number") << u"NAN"_s << QChar(u'.');
    QTest::newRow("hexadecimal") << u"0x10"_s << QChar(u'.');
    QTest::newRow("two separators") << u"1.2.3"_s << QChar(u'.');
    QTest::newRow("two signs") << u"+-1"_s << QChar(u'.');
    QTest::newRow("space inside") << u"1 2"_s << QChar(u'.');
    QTest::newRow("sign after spaces inside") << u"- 1"_s << QChar(u'.');
    QTest::newRow("decimal exponent") << u"1e2.5"_s << QChar(u'.');
    QTest::newRow("trailing letter") << u"12a"_s << QChar(u'.');
    // The length is given because the text contains a NUL; without it the string would end after
    // the 1 and be a valid number.
    QTest::newRow("NUL inside") << QString::fromUtf16(u"1\u00002", 3) << QChar(u'.');
}

void TestNumText::refusesInvalidTexts()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QVERIFY_THROWS_EXCEPTION(EConvertError, (void)StrToFloat(text.toStdU16String(), separator.unicode()));
}

void TestNumText::keepsExtendedRangeAndPrecision()
{
    // Beyond the double range but inside the extended one: converts, and only
    // storing it as a double can fail later.
    const long double big = StrToFloat(u"1e499");
    QVERIFY(std::isfinite(big));
    // Makes sure the value was not cut down to the double range on the way.
    QVERIFY(big > static_cast<long double>(std::numeric_limits<double>::max()));
    QVERIFY(std::isfinite(StrToFloat(u"1e309")));

    // A mantissa far longer than any precision neither overflows nor loses its scale.
    const std::u16string longInteger = u"1" + std::u16string(5000, u'0');
    // A 1 with 5000 zeros is 1e5000, beyond the extended range, so it must be refused like an
    // exponent that is too large.
    QVERIFY_THROWS_EXCEPTION(EConvertError, (void)StrToFloat(longInteger));
    const std::u16string longFraction = u"1." + std::u16string(5000, u'0') + u"1";
    QCOMPARE(static_cast<double>(StrToFloat(longFraction)), 1.0);
    // The zeros carry no significant digits but still set the scale: 300 of them followed by 25
    // make 25e-302, which is 2.5e-301.
    const std::u16string tiny = u"0." + std::u16string(300, u'0') + u"25";
    QCOMPARE(static_cast<double>(StrToFloat(tiny)), 2.5e-301);
}

void TestNumText::formats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");

    QTest::newRow("pi") << 3.14159 << QChar(u'.') << u"3.14"_s;
    QTest::newRow("five hundredths") << 0.05 << QChar(u'.') << u"0.05"_s;
    QTest::newRow("padding zero") << 1234.5 << QChar(u'.') << u"1234.50"_s;
    QTest::newRow("zero") << 0.0 << QChar(u'.') << u"0.00"_s;
    // 0.125 is exact in binary, so this is a true tie. It goes away from zero to 0.13, where
    // rounding half to even would give 0.12.
    QTest::newRow("exact half up") << 0.125 << QChar(u'.') << u"0.13"_s;
    QTest::newRow("exact half away from zero") << -0.125 << QChar(u'.') << u"-0.13"_s;
    // Rounding goes by the stored value, about 2.6749999999999998, and not by the digits in the
    // source.
    QTest::newRow("stored just below a half") << 2.675 << QChar(u'.') << u"2.67"_s;
    // The stored value lies just above the half, so rounding up carries through all the nines and
    // adds a digit.
    QTest::newRow("carry into a new digit") << 999.995 << QChar(u'.') << u"1000.00"_s;
    // The sign is decided after rounding: -0.004 becomes zero and loses it, while -0.005 rounds to
    // -0.01 and keeps it.
    QTest::newRow("negative rounding to zero") << -0.004 << QChar(u'.') << u"0.00"_s;
    QTest::newRow("negative half") << -0.005 << QChar(u'.') << u"-0.01"_s;
    QTest::newRow("tiny negative") << -0.001 << QChar(u'.') << u"0.00"_s;
    QTest::newRow("1e17 in full") << 1e17 << QChar(u'.') << u"100000000000000000.00"_s;
    // Doubles are 128 apart here, so this is the last value in fixed form. The next one, 1e18,
    // already takes the general form.
    QTest::newRow("largest double below 1e18") << 999999999999999872.0 << QChar(u'.')
                                              << u"999999999999999872.00"_s;
    QTest::newRow("general form") << 6.5e18 << QChar(u'.') << u"6.5E18"_s;
    QTest::newRow("general form, no fraction") << -1e20 << QChar(u'.') << u"-1E20"_s;
    // The sixteenth significant digit is a 6, so the fifteenth is rounded up from 5 to 6.
    QTest::newRow("general form, 15 digits") << 1.234567890123456789e300 << QChar(u'.')
                                            << u"1.23456789012346E300"_s;
    QTest::newRow("general form at the limit") << 1e18 << QChar(u'.') << u"1E18"_s;
    QTest::newRow("denormal") << 4.9e-324 << QChar(u'.') << u"0.00"_s;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << QChar(u'.') << u"NAN"_s;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QChar(u'.') << u"INF"_s;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << QChar(u'.') << u"-INF"_s;
    QTest::newRow("decimal comma") << 1.5 << QChar(u',') << u"1,50"_s;
    QTest::newRow("decimal comma, general form") << 6.5e18 << QChar(u',') << u"6,5E18"_s;
}

void TestNumText::formats()
{
    QFETCH(double, value);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);
    QCOMPARE(q(FormatFloat(value, separator.unicode())), expected);
}

void TestNumText::formatsNegativeZeroWithoutSign()
{
    QCOMPARE(q(FormatFloat(-0.0)), u"0.00"_s);
}

// Messages are built in UTF-8 from UTF-16 captions; Qt's encoder is the
// reference for well-formed text, a lone surrogate becomes U+FFFD.
void TestNumText::encodesUtf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << u"mitre, 90"_s << QString(u"mitre, 90"_s).toUtf8();
    QTest::newRow("two bytes") << u"±°"_s << QString(u"±°"_s).toUtf8();
    QTest::newRow("three bytes, half-width katakana") << u"「ﾌｧｲﾙ」は"_s << QString(u"「ﾌｧｲﾙ」は"_s).toUtf8();
    // The second character lies outside the BMP: two UTF-16 units, D840 and DC0B, must be joined
    // into one four-byte sequence.
    QTest::newRow("beyond the BMP") << u"木𠀋"_s << QString(u"木𠀋"_s).toUtf8();
    // No unit follows the high surrogate, so the encoder must check for the end before it looks
    // for the other half.
    QTest::newRow("a lone high surrogate at the end") << QString(QChar(0xD840)) << "\xEF\xBF\xBD"_ba;
    // The literal is split because a is a hexadecimal digit and would otherwise be read as part of
    // the last escape. The letter itself must survive after the replaced surrogate.
    QTest::newRow("a lone low surrogate") << (QString(QChar(0xDC0B)) + u"a"_s) << "\xEF\xBF\xBD" "a"_ba;
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestNumText::encodesUtf8()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const std::string encoded = Utf8(text.toStdU16String());
    // The length is passed explicitly, so the whole string is compared and not just the part up to
    // a NUL.
    QCOMPARE(QByteArray(encoded.data(), qsizetype(encoded.size())), bytes);
}

QTEST_APPLESS_MAIN(TestNumText)
#include "tst_numtext.moc"
