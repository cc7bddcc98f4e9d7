#pragma once

class QWidget;

namespace mokusan {

struct TemplateDocument;

// Asks for a printer and prints the pages at 1:1, tiled inside the margins the
// printer can reach. Nothing for a document without sheets.
void PrintTemplateDocument(QWidget* parent, const TemplateDocument& document);

} // namespace mokusan
