#include "application.h"

#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace mokusan {

namespace {

// Versions without an organisation wrote their settings under Qt's stand-in
// name; a copy keeps the workbench's place and the pieces' inputs, and leaves
// the old file to an older version. A look-up or two at start.
void adoptUnnamedSettings([[maybe_unused]] const QString& organization)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Where QSettings keeps a user's settings in its native format here.
    const auto file = [](const QString& folder) {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + folder + u'/'
               + QCoreApplication::applicationName() + u".conf"_s;
    };
    const QString current = file(organization);
    const QString unnamed = file(u"Unknown Organization"_s);
    if (!QFile::exists(current) && QFile::exists(unnamed) && QDir().mkpath(QFileInfo(current).path()))
        QFile::copy(unnamed, current);
#endif
}

} // namespace

void SetApplicationIdentity()
{
    // org.example.Mokusan: the organisation "Mokusan" of example.org.
    QStringList parts = QStringLiteral(MOKUSAN_APP_ID).split(u'.');
    const QString name = parts.takeLast();
    std::reverse(parts.begin(), parts.end());
    QCoreApplication::setOrganizationName(name);
    QCoreApplication::setOrganizationDomain(parts.join(u'.'));
    QGuiApplication::setDesktopFileName(QStringLiteral(MOKUSAN_APP_ID));
    adoptUnnamedSettings(name);
}

} // namespace mokusan
