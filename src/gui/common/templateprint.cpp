#include "templateprint.h"

#include "templatepages.h"

#include <QPrintDialog>
#include <QPrinter>

namespace mokusan {

void PrintTemplateDocument(QWidget* parent, const TemplateDocument& document)
{
    if (document.sheets.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(DefaultTemplatePageSize());
    printer.setDocName(document.tabName);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The paper chosen in the dialog; every page is drawn at 1:1 on it,
    // inside what the printer can reach.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const TemplatePlan plan = PlanTemplatePages(document, layout.pageSize(), layout.minimumMargins());
    PaintTemplatePages(printer, document, plan);
}

} // namespace mokusan
