#pragma once

class TMainForm;

namespace mokusan {

// File > "型紙をPDFに保存(&P)..." and "型紙を印刷(&R)...": the active tab's
// full-size templates, enabled exactly when Copy is.
void InstallTemplateCommands(TMainForm& form);

} // namespace mokusan
