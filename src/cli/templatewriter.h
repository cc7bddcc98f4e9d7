#pragma once

#include <string>
#include <string_view>
#include <vector>

// The interface between mokusan-calc and its template writer, a module loaded
// only by --template: Qt Gui and its fonts would otherwise slow every start.

// The one name the module exports, looked up by name once loaded.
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

// Writes a shop sheet's HTML as an A4 PDF, whole or not at all; returns
// ExitOk, or ExitIoError with the message in `error`.
extern "C" MOKUSAN_TEMPLATE_EXPORT int mokusan_write_sheet_pdf(std::string_view file, const std::string& html,
                                                               std::string& error);

using WriteSheetPdfFunction = decltype(&mokusan_write_sheet_pdf);
