#include "templatecommands.h"

#include "calculators.h"
#include "main.h"
#include "messages.h"
#include "tabmodel.h"
#include "templatepages.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace mokusan {

namespace {

// The active tab's pages, from its model. Empty when no tab of a job is active.
TemplateDocument ActiveDocument(const TMainForm& form)
{
    const TabModel* model = form.activeModel();
    if (!model)
        return {};
    return MakeTemplateDocument(model->job().name, model->inputTexts(), model->resultTexts(), form.decimalSeparator());
}

QFileDialog* TemplateSaveDialog(TMainForm& form)
{
    auto* dialog = new QFileDialog(&form);
    dialog->setObjectName(u"TemplateSaveDialog"_s);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(u"pdf"_s);
    return dialog;
}

void SaveTemplatePdf(const TMainForm& form, QFileDialog& dialog)
{
    TemplateDocument document = ActiveDocument(form);
    if (document.sheets.empty())
        return;
    dialog.setNameFilter(u"PDF (*.pdf)"_s);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    WriteTemplatePdf(dialog.selectedFiles().front(), document, DefaultTemplatePageSize());
}

void PrintTemplate(TMainForm& form)
{
    const TemplateDocument document = ActiveDocument(form);
    if (document.sheets.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(DefaultTemplatePageSize());
    printer.setDocName(document.tabName);
    QPrintDialog dialog(&printer, &form);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The paper chosen in the dialog; every page is drawn at 1:1 on it,
    // inside what the printer can reach.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const TemplatePlan plan = PlanTemplatePages(document, layout.pageSize(), layout.minimumMargins());
    PaintTemplatePages(printer, document, plan);
}

} // namespace

void InstallTemplateCommands(TMainForm& form, QAction* copy, QAction* save, QAction* print)
{
    auto follow = [save, print](bool enabled) {
        save->setEnabled(enabled);
        print->setEnabled(enabled);
    };
    follow(copy->isEnabled());
    QObject::connect(copy, &QAction::enabledChanged, save, follow);
    // The save dialog is made on first use, so no folder is read while the
    // window starts; then it stays, offering the last folder and name again.
    QObject::connect(save, &QAction::triggered, &form, [&form, dialog = static_cast<QFileDialog*>(nullptr)]() mutable {
        Guarded([&] {
            if (!dialog)
                dialog = TemplateSaveDialog(form);
            SaveTemplatePdf(form, *dialog);
        });
    });
    QObject::connect(print, &QAction::triggered, &form, [&form] { Guarded([&] { PrintTemplate(form); }); });
}

} // namespace mokusan
