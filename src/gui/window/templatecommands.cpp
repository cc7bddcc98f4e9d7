#include "templatecommands.h"

#include "table.h"
#include "main.h"
#include "messages.h"
#include "jobmodel.h"
#include "templatepages.h"
#include "templateprint.h"

#include <QAction>
#include <QFileDialog>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace mokusan {

namespace {

// The active tab's pages, from its model. Empty when no tab of a job is active.
TemplateDocument ActiveDocument(const TMainForm& form)
{
    const JobModel* model = form.activeModel();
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
    PrintTemplateDocument(&form, ActiveDocument(form));
}

} // namespace


void InstallTemplateCommands(TMainForm& form, QTabWidget* pages, QAction* copy, QAction* save, QAction* print)
{
    // With Copy, and only while every result of the tab on screen is a number
    // that can be drawn.
    auto follow = [&form, copy, save, print] {
        const JobModel* model = form.activeModel();
        const bool enabled = copy->isEnabled() && model
            && ResultsDrawable(model->resultTexts(), form.decimalSeparator());
        save->setEnabled(enabled);
        print->setEnabled(enabled);
    };
    follow();
    QObject::connect(copy, &QAction::enabledChanged, save, follow);
    QObject::connect(&form, &TMainForm::resultsStateChanged, save, follow);
    QObject::connect(pages, &QTabWidget::currentChanged, save, follow);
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
