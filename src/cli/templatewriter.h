#pragma once

#include "shopsheet.h"

#include <string>
#include <string_view>
#include <vector>

// The interface between mokusan-calc and its template writer, a module loaded
// only by --template and --sheet: Qt Gui and its fonts would otherwise slow every start.

// The names the module exports, looked up by name once loaded.
#ifdef _WIN32
#define MOKUSAN_TEMPLATE_EXPORT __declspec(dllexport)
#else
#define MOKUSAN_TEMPLATE_EXPORT __attribute__((visibility("default")))
#endif

// Writes the template PDF of one finished calculation; returns ExitOk, or
// ExitIoError with the message in `error` when the file cannot be written.
extern "C" MOKUSAN_TEMPLATE_EXPORT int
mokusan_write_template(std::string_view file, std::string_view calculator, const std::vector<std::u16string>& inputs,
                       const std::vector<std::u16string>& results, char16_t decimalSeparator, std::string& error);

using WriteTemplateFunction = decltype(&mokusan_write_template);

// Writes shop sheets, their template pages numbered as --template's PDF
// numbers them: FILE.pdf as A4 pages, else one HTML file; whole or not at
// all. Returns ExitOk, or ExitIoError with the message in `error`.
extern "C" MOKUSAN_TEMPLATE_EXPORT int mokusan_write_sheet(std::string_view file, std::vector<mokusan::ShopSheet>& sheets,
                                                           const std::u16string& name, const std::u16string& notes,
                                                           std::string& error);

using WriteSheetFunction = decltype(&mokusan_write_sheet);
