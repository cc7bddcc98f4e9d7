#pragma once

#include "report.h"
#include "table.h"
#include "tiling.h"

#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <span>
#include <string_view>
#include <vector>

class QPagedPaintDevice;

namespace mokusan {

// Everything the template pages of one tab show.
struct TemplateDocument {
    QString program; // name and version
    QString tabName;
    QStringList reportLines; // as Copy puts them, without line ends
    QDate date;
    std::vector<TemplateSheet> sheets;
};

// The document for a calculator's field texts, titled with the window's own
// tab name and report lines.
[[nodiscard]] TemplateDocument MakeTemplateDocument(std::string_view calculator, const std::vector<std::u16string>& inputs,
                                                    const std::vector<std::u16string>& results, char16_t decimalSeparator);

// The same for a row and its results as shown with the exact values they were
// formatted from: the row is not looked up and nothing is worked out again.
[[nodiscard]] TemplateDocument MakeTemplateDocument(const Calculator& job, const std::vector<std::u16string>& inputs,
                                                    const std::vector<std::u16string>& results,
                                                    std::span<const double> exact, char16_t decimalSeparator);

// Neighbouring tiles share this much paper (mm).
inline constexpr double TileOverlap = 10.0;

// How the sheets fall onto pages.
struct TemplatePlan {
    struct Sheet {
        Tiling tiling;
        QPageLayout layout;
        Bounds bounds; // of the drawing, texts included (mm, y up)
        bool cover = false; // a reduced view with the tile grid comes first
        Figure figure;      // the sheet's, its texts placed whole on the tiles
    };
    struct Page {
        std::size_t sheet = 0;
        int tile = -1; // -1: the cover
    };
    std::vector<Sheet> sheets;
    std::vector<Page> pages;
};

// The paper for a new template: A4, or Letter where the system locale's country uses it.
[[nodiscard]] QPageSize DefaultTemplatePageSize();

// Lays each sheet over pages of that size, upright or across, whichever
// needs fewer, inside a margin of 10 mm, or of the widest of
// `printerMargins` (mm) where a printer cannot print so near the edge.
// Throws mokusan::Exception when it would take absurdly many pages.
[[nodiscard]] TemplatePlan PlanTemplatePages(const TemplateDocument& document, const QPageSize& pageSize,
                                             const QMarginsF& printerMargins = {});

// Paints every page at 1:1 onto a device, each with its sheet's layout.
// Throws mokusan::Exception, before painting the page, when the device does
// not take a layout.
void PaintTemplatePages(QPagedPaintDevice& device, const TemplateDocument& document, const TemplatePlan& plan);

// Writes the pages as a PDF, replacing the file only once all of it has been
// written. Throws mokusan::Exception naming the file and the system's reason.
void WriteTemplatePdf(const QString& path, const TemplateDocument& document, const QPageSize& pageSize);

} // namespace mokusan
