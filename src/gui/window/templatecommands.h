#pragma once

class QAction;
class QTabWidget;
class QWidget;
class TMainForm;

namespace mokusan {

// File > "型紙をPDFに保存(&P)..." and "型紙を印刷(&R)...": the active tab's
// full-size templates, enabled when Copy is and every result of the tab on
// screen (`pages`) can be drawn: `save` and `print` run them, `copy` is the
// window's Copy command.
void InstallTemplateCommands(TMainForm& form, QTabWidget* pages, QAction* copy, QAction* save, QAction* print);

} // namespace mokusan
