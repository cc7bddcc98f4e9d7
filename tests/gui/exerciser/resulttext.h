#pragma once

#include <QRegularExpression>
#include <QString>

// What a result field may hold: nothing, or a text exactly as the number
// formatting writes it. Independent of the formatting code on purpose.
inline bool IsResultText(const QString& text, QChar decimalSeparator)
{
    if (text.isEmpty() || text == u"NAN" || text == u"INF" || text == u"-INF")
        return true;
    const QString sep = QRegularExpression::escape(QString(decimalSeparator));
    // Two decimals below 1e18, no leading zeros; "-0.00" never appears.
    static thread_local QString fixedFor;
    static thread_local QRegularExpression fixed;
    // From 1e18 up: at most 15 significant digits, no trailing zeros, the
    // exponent 18 to 308 without sign or leading zeros.
    static thread_local QRegularExpression general;
    if (fixedFor != sep) {
        fixedFor = sep;
        fixed.setPattern(QStringLiteral("^-?(0|[1-9][0-9]{0,17})%1[0-9]{2}$").arg(sep));
        general.setPattern(
            QStringLiteral("^-?[1-9](%1[0-9]{0,13}[1-9])?E(1[89]|[2-9][0-9]|[12][0-9]{2}|30[0-8])$").arg(sep));
    }
    if (fixed.match(text).hasMatch()) {
        const bool negativeZero = text.front() == u'-' && text.mid(1).remove(decimalSeparator).count(u'0') == text.size() - 2;
        return !negativeZero;
    }
    return general.match(text).hasMatch();
}
