#pragma once

// The shop sheet beside its templates: the template pages it points to, and
// its paper form.

#include "shopsheet.h"

#include <QPageSize>
#include <QString>

#include <span>
#include <string>

namespace mokusan {

// Numbers each sheet's template pages as the template PDF on that paper
// numbers them (a sheet laid over several pages takes its cover and its
// tiles), and names the paper. A job whose templates cannot be planned keeps
// the numbering by print order.
void NumberTemplatePages(std::span<ShopSheet> sheets, const QPageSize& paper);

// Writes the shop sheet's paper HTML (ShopSheetHtml with paper) as A4 pages,
// replacing the file only once all of it has been written. Throws
// mokusan::Exception naming the file and the system's reason.
void WriteShopSheetPdf(const QString& path, const std::string& html);

} // namespace mokusan
