#include "detaillines.h"

#include "calculate.h"
#include "table.h"
#include "details.h"
#include "mathlib.h"

#include <QString>

#include <cstdio>
#include <string>

namespace mokusan::cli {

namespace {

void Write(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

std::string Utf8(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

} // namespace

int RunDetails(const Calculator& calculator, const std::vector<std::u16string>& fields, char16_t decimalSeparator)
{
    MathLib math([](const std::string& text) { Write(stderr, text + "\n"); });
    const Outcome outcome = Calculate(calculator, fields, decimalSeparator, math);
    if (outcome.status != Status::Ok) {
        Write(stderr, outcome.message + "\n");
        return ExitCode(outcome.status);
    }
    const DetailsFunction details = FindDetails(calculator.name);
    if (!details) {
        Write(stderr, "mokusan-calc: " + std::string(calculator.name) + " has no details\n");
        return 70;
    }
    for (const Detail& detail : details(outcome.inputValues, outcome.resultValues)) {
        const DetailTexts texts = TextsOf(detail, decimalSeparator);
        Write(stdout, std::string(detail.key) + "\t" + Utf8(texts.value) + "\t" + Utf8(texts.unit) + "\t"
                          + Utf8(texts.slope) + "\t" + std::string(detail.meaning) + "\n");
    }
    return 0;
}

} // namespace mokusan::cli
