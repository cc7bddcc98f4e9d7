/*
 * Draws input texts for number fields, from plausible values to malformed and very long ones. Both
 * generators take every random choice from the caller's Rng through the small helpers below and
 * keep no state between calls. Adding, removing or reordering a draw therefore changes all that a
 * given seed yields afterwards.
 */
#include "texts.h"

#include <QStringList>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace exerciser {

namespace {

// The distribution includes both ends, hence count - 1: a count of 8 gives 0 to 7. The count must
// be at least 1.
int pick(Rng& rng, int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }

double uniform(Rng& rng, double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); }

QString decimal(double value, int decimals, QChar separator)
{
    // QString::number writes a point whatever the locale, and no group separators, so the
    // replacement touches the decimal point alone: 12.34 with one decimal and a comma becomes
    // 12,3.
    QString text = QString::number(value, 'f', decimals);
    return text.replace(u'.', separator);
}

QString repeated(QStringView piece, int length)
{
    QString text;
    text.reserve(length);
    // Overshoots by up to one piece, then cuts back to the exact length in UTF-16 units. An empty
    // piece would never end the loop.
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

} // namespace

QString NumberText(Rng& rng, FieldKind kind, QChar separator)
{
    static const QStringList edges = {
        u"0"_s,    u"-0"_s,     u"90"_s,    u"-90"_s,    u"180"_s,   u"1e308"_s,  u"-1e308"_s, u"1e18"_s,
        u"1e-9"_s, u"1e-320"_s, u"5e17"_s,  u"1e300"_s,  u"00"_s,    u"1e4932"_s, u"3"_s,      u"2"_s,
    };
    // One call in eight returns an edge, whatever the kind. No edge holds a decimal separator, so
    // none needs converting.
    if (pick(rng, 8) == 0)
        return edges[pick(rng, int(edges.size()))];

    // Zero to three decimals, drawn before the switch, so a face count uses up this draw too.
    const int decimals = pick(rng, 4);
    switch (kind) {
    case FieldKind::Angle:
        return decimal(uniform(rng, -95.0, 95.0), decimals, separator);
    case FieldKind::FaceCount: {
        // Typed digits only reach this field.
        static const std::array<int, 10> counts = {3, 3, 4, 4, 5, 6, 8, 12, 2, 100};
        return QString::number(counts[std::size_t(pick(rng, int(counts.size())))]);
    }
    case FieldKind::Length:
        return decimal(uniform(rng, -50.0, 2000.0), decimals, separator);
    case FieldKind::BladeDiameter:
        return decimal(uniform(rng, 100.0, 400.0), decimals, separator);
    case FieldKind::CoveDepth:
        return decimal(uniform(rng, 0.0, 80.0), decimals, separator);
    case FieldKind::CoveWidth:
        return decimal(uniform(rng, 0.0, 200.0), decimals, separator);
    case FieldKind::CoveOffset:
        return decimal(uniform(rng, -30.0, 30.0), decimals, separator);
    }
    return u"0"_s;
}

QString StrangeText(Rng& rng, QChar separator)
{
    const QString sep(separator);
    const QString other = separator == u'.' ? u","_s : u"."_s;
    // Built on each call because some entries depend on the separator: with a point, the fourth is
    // 1,5 and the fifth +.5.
    const QStringList shortTexts = {
        u"１２３"_s,          u"１２．５"_s,      u"－５"_s,       u"1"_s + other + u"5"_s, u"+"_s + sep + u"5"_s,
        u"-"_s,              sep,               u"e"_s,          u"1e"_s,                u"1e+"_s,
        u"1E-5"_s,           u"1e309"_s,        u"1e-400"_s,     u"4"_s + sep + u"9e-324"_s, u"1e4933"_s,
        u"1e0000000005"_s,   u"nan"_s,          u"INF"_s,        u"-INF"_s,              u"0x1p3"_s,
        u" 10 "_s,           u"\t10"_s,         u"10\n20"_s,     u"10\r\n"_s,            u"١٢٣"_s,
        u"𝟏𝟐"_s,             u"😀"_s,           u"\u202e12"_s,   u"1\u200b2"_s,          u"1\u00a02"_s,
        u"e\u0301"_s,        QString(QChar(0)) + u"1"_s,        u"ｱｲｳ"_s,       u"全ｸﾘｱ(&A)"_s,
        QString(QChar(0xD800)), u"\uFFFD"_s,  u"   "_s,         QString(),              u"--5"_s,
        u"5-"_s,             u"1e5e5"_s,        u"+-1"_s,        u"1 000"_s,             u"0"_s + sep + u"000001"_s,
    };
    const QString digits = u"0123456789"_s;
    // Cases 0 to 5 give the long texts; 6 to 9 fall to the default, so four calls in ten give a
    // short one.
    switch (pick(rng, 10)) {
    case 0:
        return repeated(u"1", 10000);
    case 1:
        return u"0"_s + sep + repeated(u"0", 9998) + u"1"_s;
    case 2:
        return u"-"_s + repeated(u"9", 9999);
    case 3:
        return u"1e"_s + repeated(u"9", 9998);
    case 4:
        return repeated(u"１", 10000);
    // The digits stand in the alphabet twice, making 20 of its 31 characters, so long runs still
    // look partly like numbers.
    case 5: {
        // 10,000 characters from what a number is made of, and a few that are not.
        const QString alphabet = digits + digits + sep + other + u"eE+- １．ｱ\u00a0"_s;
        QString text;
        text.reserve(10000);
        for (int i = 0; i < 10000; ++i)
            text += alphabet[pick(rng, int(alphabet.size()))];
        return text;
    }
    default:
        return shortTexts[pick(rng, int(shortTexts.size()))];
    }
}

} // namespace exerciser
