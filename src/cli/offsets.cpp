#include "offsets.h"

#include "help.h"

#include "arcoffsets.h"
#include "errors.h"
#include "ext.h"
#include "numtext.h"

#include <QString>

#include <cmath>
#include <cstdio>
#include <string>

namespace mokusan::cli {

namespace {

// More lines than anyone reads; beyond it a mistyped step would fill the disk.
constexpr double MaxStations = 100000;

void Write(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

std::string Utf8(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

int Usage(const std::string& message)
{
    Write(stderr, "mokusan-calc: " + message + "\n" + UsageHint());
    return 64;
}

} // namespace

int RunOffsets(const std::vector<std::string_view>& fields, char16_t decimalSeparator)
{
    if (fields.size() < 2 || fields.size() > 3)
        return Usage("offsets takes 2 or 3 fields (WIDTH RISE [STEP]), got " + std::to_string(fields.size()));

    double width = 0.0;
    double rise = 0.0;
    double step = 50.0;
    try {
        std::vector<long double> numbers;
        try {
            for (const std::string_view field : fields) {
                const QString text = QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size()));
                numbers.push_back(StrToFloat(text.toStdU16String(), decimalSeparator));
            }
        } catch (const EConvertError&) {
            Write(stderr, "無効な値があります\n");
            return 1;
        }
        width = Store(Ext(numbers[0]));
        rise = Store(Ext(numbers[1]));
        if (numbers.size() > 2)
            step = Store(Ext(numbers[2]));
        // No arc without a rise, as on the arc tab: its radius is x/0, or 0/0.
        if (rise == 0.0) {
            if (width == 0.0)
                throw EInvalidOp();
            throw EZeroDivide();
        }
    } catch (const EMathError& fault) {
        Write(stderr, std::string(fault.what()) + ".\n");
        return 2;
    }
    if (!(step > 0.0))
        return Usage("STEP must be greater than 0");
    if (std::fabs(width) / 2.0 / step > MaxStations)
        return Usage("more than 100000 stations; take a larger STEP");

    for (const ArcStation& station : ArcStations(width, rise, step))
        Write(stdout, Utf8(FormatFloat(station.x, decimalSeparator)) + "\t"
                          + Utf8(FormatFloat(station.height, decimalSeparator)) + "\n");
    return 0;
}

} // namespace mokusan::cli
