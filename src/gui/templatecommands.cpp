#include "templatecommands.h"

#include "main.h"
#include "messages.h"
#include "templatepages.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>

#include <array>

using namespace Qt::StringLiterals;

namespace mokusan {

namespace {

// Each tab's calculator and its fields by object name, inputs then results.
struct TabFields {
    const char* sheet;
    const char* calculator;
    std::vector<const char*> inputs;
    std::vector<const char*> results;
};

const std::array<TabFields, 4> Tabs{{
    {"LegTabSheet", "leg", {"LegFrontEdit", "LegSideEdit", "LegSeatEdit", "LegHeightEdit"},
     {"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"}},
    {"BoxTabSheet", "box", {"BoxSideEdit", "BoxMenEdit"}, {"BoxWidthEdit", "BoxHeightEdit"}},
    {"ArcTabSheet", "arc", {"ArcWidthEdit", "ArcHeightEdit"}, {"ArcRadiusEdit"}},
    {"CoveTabSheet", "cove", {"CoveBladeDiaEdit", "CoveDepthEdit", "CoveLengthEdit", "CoveApexOffsetEdit"},
     {"CoveFenceAngleEdit", "CoveBladeAngleEdit"}},
}};

std::vector<std::u16string> Texts(const TMainForm& form, const std::vector<const char*>& names)
{
    std::vector<std::u16string> texts;
    for (const char* name : names) {
        const auto* edit = form.findChild<QLineEdit*>(QString::fromLatin1(name));
        texts.push_back(edit ? edit->text().toStdU16String() : std::u16string());
    }
    return texts;
}

// The active tab's pages, titled with the window's own tab name and report.
// Empty when no tab of a calculator is active.
TemplateDocument ActiveDocument(TMainForm& form)
{
    const auto* pages = form.findChild<QTabWidget*>(u"MainPageControl"_s);
    const QWidget* sheet = pages ? pages->currentWidget() : nullptr;
    for (const TabFields& tab : Tabs) {
        if (!sheet || sheet->objectName() != QLatin1StringView(tab.sheet))
            continue;
        TemplateDocument document = MakeTemplateDocument(tab.calculator, Texts(form, tab.inputs),
                                                         Texts(form, tab.results), form.decimalSeparator());
        document.tabName = pages->tabText(pages->currentIndex());
        form.BuildReport();
        document.reportLines = form.reportText().split(u"\r\n"_s);
        if (!document.reportLines.isEmpty() && document.reportLines.back().isEmpty())
            document.reportLines.removeLast();
        return document;
    }
    return {};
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

void SaveTemplatePdf(TMainForm& form, QFileDialog& dialog)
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
    // The paper chosen in the dialog; every page is drawn at 1:1 on it.
    const TemplatePlan plan = PlanTemplatePages(document, printer.pageLayout().pageSize());
    PaintTemplatePages(printer, document, plan);
}

} // namespace

void InstallTemplateCommands(TMainForm& form)
{
    auto* copy = form.findChild<QAction*>(u"Copy"_s);
    auto* save = form.findChild<QAction*>(u"SaveTemplatePdf"_s);
    auto* print = form.findChild<QAction*>(u"PrintTemplate"_s);
    if (!copy || !save || !print)
        return;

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
