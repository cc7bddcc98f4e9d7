#include "reportfile.h"

#include "errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

namespace mokusan {

namespace {

QStringEncoder encoderFor(const QByteArray& encoding)
{
    if (encoding.isEmpty())
        return QStringEncoder(QStringConverter::System, QStringConverter::Flag::Stateless);
    return QStringEncoder(encoding.constData(), QStringConverter::Flag::Stateless);
}

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    throw Exception(QStringLiteral("ファイル %1 を作成できません。%2").arg(full, reason).toStdString());
}

} // namespace

QByteArray EncodeReport(const QString& text, const QByteArray& encoding)
{
    QStringEncoder encoder = encoderFor(encoding);
    if (!encoder.isValid())
        throw Exception("unknown text encoding " + encoding.toStdString());
    QByteArray whole = encoder.encode(text);
    if (!encoder.hasError())
        return whole;

    // Some character has no code: encode one code point at a time so each
    // of those, and only those, becomes a question mark (converters differ in
    // what they substitute on their own).
    QByteArray out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = (text.at(i).isHighSurrogate() && i + 1 < text.size()
                                  && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        QStringEncoder single = encoderFor(encoding);
        const QByteArray bytes = single.encode(QStringView(text).mid(i, length));
        out += single.hasError() ? QByteArray("?") : bytes;
        i += length;
    }
    return out;
}

void WriteReportFile(const QString& path, const QByteArray& bytes)
{
    // No direct-write fallback: where no temporary file can be made beside the
    // target, the save fails and the old file stays whole.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // Unbuffered, so a short write (disk full, file size limit) is seen here
    // rather than lost in a buffer flushed by commit().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(path, file.errorString());
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            fail(path, file.errorString());
        done += n;
    }
    if (!file.commit())
        fail(path, file.errorString());
}

} // namespace mokusan
