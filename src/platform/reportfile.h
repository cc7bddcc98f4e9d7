#pragma once

#include <QByteArray>
#include <QString>

namespace mokusan {

// The text in the named 8-bit encoding (empty: the system's), without a
// byte-order mark; every character the encoding cannot hold becomes "?".
[[nodiscard]] QByteArray EncodeReport(const QString& text, const QByteArray& encoding = {});

// Replaces the file's contents only once all of it has been written, so a
// failed save leaves an existing file as it was. Throws mokusan::Exception
// naming the full path and the system's reason.
void WriteReportFile(const QString& path, const QByteArray& bytes);

} // namespace mokusan
