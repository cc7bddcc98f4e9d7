/*
 * Checks how typed angles and lengths are read, with full-width characters accepted as well as
 * ASCII. An angle is either plain degrees or a slope given as a rise in 寸 over a run of 10;
 * ReadTypedAngle returns the degrees and, for a slope, a tidied reading of what was typed.
 * ReadTypedNumber takes the same number forms but no slope words. DegreesText goes the other way,
 * and its text must be accepted again by the strict StrToFloat.
 */
#include "errors.h"
#include "numtext.h"
#include "typedtext.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

using namespace mokusan;

namespace {

// atan(rise / 10) in degrees, worked out apart from the code under test.
double Sun(double rise) { return std::atan2(rise, 10.0) * 180.0 / std::numbers::pi; }

} // namespace

class TestTypedText : public QObject {
    Q_OBJECT

private slots:
    void readsAngles_data();
    void readsAngles();
    void refusesAngles_data();
    void refusesAngles();
    void readsFullWidthNumbers_data();
    void readsFullWidthNumbers();
    void degreesTextReadsBackExactly_data();
    void degreesTextReadsBackExactly();
};

void TestTypedText::readsAngles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<double>("degrees");
    // Stays empty for plain degrees, which is how a caller can tell them from a slope.
    QTest::addColumn<QString>("reading");

    const QChar point(u'.');
    QTest::newRow("degrees as such") << u"12.5"_s << point << 12.5 << QString();
    // A rise of 4 over 10 is atan(0.4), about 21.80 degrees. The short form 寸 is completed to 寸勾配
    // in the reading.
    QTest::newRow("寸") << u"4寸"_s << point << Sun(4) << u"4寸勾配"_s;
    QTest::newRow("寸勾配") << u"4寸勾配"_s << point << Sun(4) << u"4寸勾配"_s;
    QTest::newRow("a fraction of a 寸") << u"4.5寸"_s << point << Sun(4.5) << u"4.5寸勾配"_s;
    QTest::newRow("10寸 is 45 degrees") << u"10寸"_s << point << 45.0 << u"10寸勾配"_s;
    // 返し measures the slope from the vertical: 90 less 21.80 gives about 68.20 degrees.
    QTest::newRow("返し, from vertical") << u"4寸返し"_s << point << 90.0 - Sun(4) << u"4寸返し"_s;
    QTest::newRow("0寸 is level") << u"0寸"_s << point << 0.0 << u"0寸勾配"_s;
    QTest::newRow("0寸返し is upright") << u"0寸返し"_s << point << 90.0 << u"0寸返し"_s;
    // The sign is the angle's, as a reading keeps it: never 90 less a negative angle.
    QTest::newRow("negative 寸勾配") << u"-4寸"_s << point << -Sun(4) << u"-4寸勾配"_s;
    // The angle is worked out from the unsigned rise and negated last, giving about -68.20.
    // Putting -21.80 into 90 less the angle would give 111.80.
    QTest::newRow("negative 返し") << u"-4寸返し"_s << point << -(90.0 - Sun(4)) << u"-4寸返し"_s;
    // Spaces are allowed around the text and between number and word; the reading drops them.
    QTest::newRow("spaces around and before 寸") << u" 4 寸勾配 "_s << point << Sun(4) << u"4寸勾配"_s;
    QTest::newRow("full-width 寸") << u"４寸"_s << point << Sun(4) << u"4寸勾配"_s;
    QTest::newRow("full-width stop and ideographic space") << u"４．５寸　"_s << point << Sun(4.5) << u"4.5寸勾配"_s;
    // U+2212 is a different character from the full-width minus in the next row, and both have to
    // act as a minus sign.
    QTest::newRow("minus sign U+2212") << u"−４寸返し"_s << point << -(90.0 - Sun(4)) << u"-4寸返し"_s;
    QTest::newRow("full-width minus") << u"－１０"_s << point << -10.0 << QString();
    QTest::newRow("full-width plus") << u"＋１０"_s << point << 10.0 << QString();
    QTest::newRow("full-width degrees") << u"１０"_s << point << 10.0 << QString();
    QTest::newRow("decimal comma 寸") << u"4,5寸"_s << QChar(u',') << Sun(4.5) << u"4,5寸勾配"_s;
    // The full-width comma is made ASCII before the separator is looked for, and the reading shows
    // it in that form.
    QTest::newRow("full-width comma as the separator") << u"４，５寸"_s << QChar(u',') << Sun(4.5) << u"4,5寸勾配"_s;
    // The reading keeps the number as typed and does not rewrite 4e-1 as 0.4.
    QTest::newRow("exponent as the number rules take it") << u"4e-1寸"_s << point << Sun(0.4) << u"4e-1寸勾配"_s;
}

void TestTypedText::readsAngles()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(double, degrees);
    QFETCH(QString, reading);
    const TypedAngle angle = ReadTypedAngle(text.toStdU16String(), separator.unicode());
    // The expected angle is computed in double by a separate route, so a small tolerance replaces
    // an exact match. On failure the value is printed with 17 digits, enough to identify the
    // double.
    QVERIFY2(std::fabs(static_cast<double>(angle.degrees) - degrees) < 1e-12,
             qPrintable(QString::number(static_cast<double>(angle.degrees), 'g', 17)));
    QCOMPARE(QString::fromStdU16String(angle.reading), reading);
}

void TestTypedText::refusesAngles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");

    const QChar point(u'.');
    QTest::newRow("寸 alone") << u"寸"_s << point;
    QTest::newRow("寸勾配 alone") << u"寸勾配"_s << point;
    QTest::newRow("a sign and 寸") << u"-寸"_s << point;
    // StrToFloat takes a lone separator as 0, but before 寸 a rise needs at least one digit.
    QTest::newRow("a separator and 寸") << u".寸"_s << point;
    QTest::newRow("寸 twice") << u"4寸寸"_s << point;
    QTest::newRow("寸 first") << u"寸4"_s << point;
    // 勾配 counts only as part of 寸勾配, so a number followed by it alone is not a slope.
    QTest::newRow("勾配 without 寸") << u"4勾配"_s << point;
    QTest::newRow("返 without し") << u"4寸返"_s << point;
    // A space may stand before the word but not within it.
    QTest::newRow("a space inside the word") << u"4寸 勾配"_s << point;
    QTest::newRow("both words") << u"4寸勾配返し"_s << point;
    QTest::newRow("two signs") << u"--4寸"_s << point;
    QTest::newRow("two numbers") << u"4 5寸"_s << point;
    QTest::newRow("beyond the extended range") << u"1e5000寸"_s << point;
    // The full-width stop becomes a point, which is then the wrong mark under a decimal comma.
    // Widening the accepted characters does not loosen the separator rule.
    QTest::newRow("full stop under a decimal comma") << u"４．５寸"_s << QChar(u',');
    QTest::newRow("comma under a decimal point") << u"４，５"_s << point;
    QTest::newRow("empty") << QString() << point;
    QTest::newRow("letters") << u"abc"_s << point;
    QTest::newRow("degrees sign") << u"10°"_s << point;
}

void TestTypedText::refusesAngles()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QVERIFY_THROWS_EXCEPTION(EConvertError, static_cast<void>(ReadTypedAngle(text.toStdU16String(), separator.unicode())));
}

void TestTypedText::readsFullWidthNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    // False marks a text that must be refused; the value in such a row is a filler that is not
    // compared.
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    QTest::newRow("full-width digits") << u"４５０"_s << QChar(u'.') << true << 450.0;
    QTest::newRow("mixed widths") << u"4５0.５"_s << QChar(u'.') << true << 450.5;
    QTest::newRow("full-width exponent") << u"１ｅ３"_s << QChar(u'.') << true << 1000.0;
    QTest::newRow("full-width comma") << u"１８，５"_s << QChar(u',') << true << 18.5;
    // A length is never a 寸勾配.
    QTest::newRow("寸 in a length") << u"4寸"_s << QChar(u'.') << false << 0.0;
    // Being full-width is not enough: the letter must also mean something in a number, as ｅ does
    // for an exponent.
    QTest::newRow("other full-width letters") << u"１Ｘ"_s << QChar(u'.') << false << 0.0;
}

void TestTypedText::readsFullWidthNumbers()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::u16string typed = text.toStdU16String();
    if (!valid) {
        QVERIFY_THROWS_EXCEPTION(EConvertError, static_cast<void>(ReadTypedNumber(typed, separator.unicode())));
        // Leaves before the comparisons below, which would call the readers again and let their
        // exception escape.
        return;
    }
    QCOMPARE(static_cast<double>(ReadTypedNumber(typed, separator.unicode())), value);
    // Its ASCII form is what the strict rules of the main window take.
    QCOMPARE(static_cast<double>(StrToFloat(HalfWidth(typed), separator.unicode())), value);
}

void TestTypedText::degreesTextReadsBackExactly_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QChar>("separator");

    QTest::newRow("4寸勾配") << Sun(4) << QChar(u'.');
    QTest::newRow("4寸返し, decimal comma") << 90.0 - Sun(4) << QChar(u',');
    QTest::newRow("negative") << -Sun(4.5) << QChar(u'.');
    // About 5.7e-9 degrees, a size that general number formatting would write with an exponent.
    QTest::newRow("tiny") << Sun(1e-9) << QChar(u'.');
    QTest::newRow("whole") << 45.0 << QChar(u'.');
    // The text must be free of the sign, yet the comparison below still holds because -0.0 and 0.0
    // compare equal.
    QTest::newRow("negative zero") << -0.0 << QChar(u'.');
}

void TestTypedText::degreesTextReadsBackExactly()
{
    QFETCH(double, degrees);
    QFETCH(QChar, separator);
    const std::u16string text = DegreesText(degrees, separator.unicode());
    // Reads with the same separator the text was written with; a decimal comma would be refused
    // under the default point.
    QCOMPARE(static_cast<double>(StrToFloat(text, separator.unicode())), degrees);
    // The main window never shows "-0", nor an exponent.
    QVERIFY(text != u"-0");
    QVERIFY(text.find(u'e') == std::u16string::npos);
}

QTEST_APPLESS_MAIN(TestTypedText)
#include "tst_typedtext.moc"
