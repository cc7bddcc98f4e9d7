#pragma once

class QAction;
class QTabWidget;
class QWidget;
class TMainForm;

namespace mokusan {

struct TemplateDocument;

// Asks for a printer and prints the pages at 1:1, tiled inside the margins the
// printer can reach. Nothing for a document without sheets.
void PrintTemplateDocument(QWidget* parent, const TemplateDocument& document);

// File > "型紙をPDFに保存(&P)..." and "型紙を印刷(&R)...": the active tab's
// full-size templates, enabled when Copy is and every result of the tab on
// screen (`pages`) can be drawn: `save` and `print` run them, `copy` is the
// window's Copy command.
void InstallTemplateCommands(TMainForm& form, QTabWidget* pages, QAction* copy, QAction* save, QAction* print);

} // namespace mokusan
