/*
 * Looks up Qt's own texts for the system locale and leaves them installed for the application's
 * lifetime.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace mokusan {

bool InstallQtTranslations(QCoreApplication& application)
{
    // The pointer frees it if loading fails; once released, its parent owns it.
    auto translator = std::make_unique<QTranslator>(&application);
    if (!translator->load(QLocale::system(), u"qt"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.release());
    return true;
}

} // namespace mokusan
