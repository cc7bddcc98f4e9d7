/*
 * Runs one calculation and prints what follows from it: a line per quantity, or a cut list as a
 * tab-separated table. Both commands pass the field texts through Calculate, turn a stop into its
 * message and exit code, and give a finished outcome's input and result values to the job's own
 * function. A stop, a missing details function and an empty cut list are all caught before the
 * first write to standard output, so none of them leaves a partial table there.
 */
#include "detaillines.h"

#include "output.h"

#include "calculate.h"
#include "cutlist.h"
#include "table.h"
#include "details.h"
#include "hopperjob.h"
#include "mathlib.h"

#include <cstdio>
#include <string>

namespace mokusan::cli {

void WarnAbout(const Calculator& calculator, const Outcome& outcome, const std::string& where)
{
    // Callers may pass an outcome that stopped, so the status is tested here; the string_view
    // makes this a comparison of text.
    if (outcome.status != Status::Ok || std::string_view(calculator.name) != "hopper")
        return;
    const std::string warning = HopperWarning(outcome.inputValues);
    if (!warning.empty())
        Write(stderr, where + warning + "\n");
}

int RunDetails(const Calculator& calculator, const std::vector<std::u16string>& fields, char16_t decimalSeparator)
{
    MathLib math([](const std::string& text) { Write(stderr, text + "\n"); });
    const Outcome outcome = Calculate(calculator, fields, decimalSeparator, math);
    if (outcome.status != Status::Ok) {
        Write(stderr, outcome.message + "\n");
        return ExitCode(outcome.status);
    }
    WarnAbout(calculator, outcome);
    const DetailsFunction details = FindDetails(calculator.name);
    if (!details) {
        WriteError(std::string(calculator.name) + " has no details");
        return ExitSoftware;
    }
    for (const Detail& detail : details(outcome.inputValues, outcome.resultValues)) {
        // The functions work on numbers; only here do they become text with the chosen decimal
        // separator.
        const DetailTexts texts = TextsOf(detail, decimalSeparator);
        Write(stdout, std::string(detail.key) + "\t" + ToUtf8(texts.value) + "\t" + ToUtf8(texts.unit) + "\t"
                          + ToUtf8(texts.slope) + "\t" + std::string(detail.meaning) + "\n");
    }
    return ExitOk;
}

int RunCutList(const Calculator& calculator, const std::vector<std::u16string>& fields, char16_t decimalSeparator)
{
    MathLib math([](const std::string& text) { Write(stderr, text + "\n"); });
    const Outcome outcome = Calculate(calculator, fields, decimalSeparator, math);
    if (outcome.status != Status::Ok) {
        Write(stderr, outcome.message + "\n");
        return ExitCode(outcome.status);
    }
    const std::vector<CutPart> parts = calculator.cutList(outcome.inputValues, outcome.resultValues);
    // Tested before the header goes out, as a header without parts would look like an answer.
    if (parts.empty()) {
        WriteError(std::string(calculator.name) + ": no cut list for these fields");
        return ExitSoftware;
    }
    Write(stdout, "part\tcount\tlength\twidth\tthickness\tallowance\n");
    for (const CutPart& part : parts) {
        std::string line;
        for (const std::u16string& text : CutListTexts(part, decimalSeparator))
            line += (line.empty() ? "" : "\t") + ToUtf8(text);
        Write(stdout, line + "\n");
    }
    return ExitOk;
}

} // namespace mokusan::cli
