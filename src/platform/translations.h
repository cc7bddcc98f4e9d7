#pragma once

class QCoreApplication;

namespace mokusan {

// Installs Qt's own translations (file dialog, a field's context menu, print
// dialog) for the system's language; the program's own texts stay as they are.
// False when Qt has none for that language.
bool InstallQtTranslations(QCoreApplication& application);

} // namespace mokusan
