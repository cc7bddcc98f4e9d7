/*
 * Links shop sheets to the pages of their template PDF and prints a sheet's HTML to a PDF of its
 * own. The numbering runs the same planner as the template PDF, so both must be given the same
 * paper and layouts to agree.
 */
#include "shopsheetpages.h"

#include "errors.h"
#include "templatepages.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace mokusan {

void NumberTemplatePages(std::span<ShopSheet> sheets, const QPageSize& paper)
{
    for (ShopSheet& sheet : sheets) {
        TemplateDocument document;
        document.sheets = sheet.layout;
        TemplatePlan plan;
        try {
            plan = PlanTemplatePages(document, paper);
        } catch (const Exception&) {
            continue; // too many pages to print: no PDF to point into
        }
        std::vector<ShopPages> pages(sheet.layout.size());
        for (std::size_t number = 0; number < plan.pages.size(); ++number) {
            // Pages are counted from 1, and 0 marks a sheet without one yet. If the first sheet
            // has a cover and four tiles, it gets 1 to 5 and a single-page second sheet gets 6 to
            // 6.
            ShopPages& p = pages[plan.pages[number].sheet];
            const int page = static_cast<int>(number) + 1;
            if (p.first == 0)
                p.first = page;
            p.last = page;
        }
        sheet.pages = std::move(pages);
        sheet.paper = paper.key().toStdU16String();
    }
}

void WriteShopSheetPdf(const QString& path, const std::string& html)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    auto fail = [&] {
        const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        throw Exception(QStringLiteral("ファイル %1 を作成できません。%2").arg(full, file.errorString()).toStdString());
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    {
        // The inner block destroys the writer before commit, so the PDF is complete when the file
        // replaces the old one.
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                                         QPageLayout::Millimeter));
        // The sheet gives its sizes in CSS pixels, printed at 7/8 of a screen's
        // 1/96 inch so that a whole piece's settings fit on two pages.
        writer.setResolution(110);
        writer.setTitle(QStringLiteral("作業手順書"));
        QTextDocument document;
        document.setHtml(QString::fromStdString(html));
        document.print(&writer);
    }
    if (!file.commit())
        fail();
}

} // namespace mokusan
