/*
 * Prints a table of heights along an arc, one tab-separated line per station, from a width, a rise
 * and an optional step given as text. The fields are parsed, narrowed to double and checked
 * against the station limit, then the arc calculator runs on the same width and rise as a gate.
 * Rows are written only once every check has passed, so each failure leaves standard output empty
 * and shows in the exit code and on standard error.
 */
#include "offsets.h"

#include "helptext.h"
#include "output.h"

#include "arcoffsets.h"
#include "calculate.h"
#include "table.h"
#include "errors.h"
#include "ext.h"
#include "mathlib.h"
#include "numtext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace mokusan::cli {

namespace {

// More lines than anyone reads; beyond it a mistyped step would fill the disk.
constexpr double MaxStations = 100000;

int Usage(const std::string& message)
{
    WriteUsageError(message);
    return ExitUsage;
}

} // namespace

int RunOffsets(const std::vector<std::string_view>& fields, char16_t decimalSeparator)
{
    if (fields.size() < 2 || fields.size() > 3)
        return Usage("offsets takes 2 or 3 fields (WIDTH RISE [STEP]), got " + std::to_string(fields.size()));

    std::vector<std::u16string> texts;
    std::vector<long double> read;
    // All fields are parsed before any is narrowed to double, so an unreadable later field is
    // reported as invalid even when an earlier one would overflow in Store.
    try {
        for (const std::string_view field : fields) {
            texts.push_back(FromUtf8(field));
            read.push_back(StrToFloat(texts.back(), decimalSeparator));
        }
    } catch (const EConvertError&) {
        Write(stderr, "無効な値があります\n");
        return ExitCode(Status::Invalid);
    }
    std::vector<double> numbers;
    try {
        for (const long double number : read)
            numbers.push_back(Store(Ext(number)));
    } catch (const EMathError& fault) {
        Write(stderr, WithFullStop<char>(fault.what()) + "\n");
        return ExitCode(Status::Overflow);
    }
    const double width = numbers[0];
    const double rise = numbers[1];
    const double step = numbers.size() > 2 ? numbers[2] : 50.0;
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (!(step > 0.0))
        return Usage("STEP must be greater than 0");
    // Stations are counted over half the width: with step 50, a width of 10000000 gives exactly
    // 100000 and passes, while 10000100 gives 100001 and is refused.
    if (std::fabs(width) / 2.0 / step > MaxStations)
        return Usage("more than 100000 stations; take a larger STEP");

    // The heights lie on the arc tab's circle: where its radius cannot be
    // computed, neither can they, and the command stops as arc does.
    MathLib math([](const std::string& text) { Write(stderr, text + "\n"); });
    // Calculate parses text itself, so it gets the original fields, without the step. Only its
    // status and message are used here; the radius is not printed.
    const Outcome arc = Calculate(*FindCalculator("arc"), {texts[0], texts[1]}, decimalSeparator, math);
    if (arc.status != Status::Ok) {
        Write(stderr, arc.message + "\n");
        return ExitCode(arc.status);
    }
    const std::vector<ArcStation> stations = ArcStations(width, rise, step);
    if (!std::all_of(stations.begin(), stations.end(), [](const ArcStation& s) { return std::isfinite(s.height); })) {
        Write(stderr, WithFullStop<char>(EOverflow().what()) + "\n");
        return ExitCode(Status::Overflow);
    }
    for (const ArcStation& station : stations)
        Write(stdout, ToUtf8(FormatFloat(station.x, decimalSeparator)) + "\t"
                          + ToUtf8(FormatFloat(station.height, decimalSeparator)) + "\n");
    return ExitOk;
}

} // namespace mokusan::cli
