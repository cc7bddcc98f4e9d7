#pragma once

class QAction;
class TMainForm;

namespace mokusan {

// File > "型紙をPDFに保存(&P)..." and "型紙を印刷(&R)...": the active tab's
// full-size templates, enabled exactly when Copy is: `save` and `print` run
// them, `copy` is the window's Copy command.
void InstallTemplateCommands(TMainForm& form, QAction* copy, QAction* save, QAction* print);

} // namespace mokusan
