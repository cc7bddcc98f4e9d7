/*
 * Runs one calculator on text fields and turns whatever happens into an Outcome: formatted
 * results, a status and a message. Fields are converted first, and the calculator starts only if
 * all of them parse. Each value it writes is formatted and stored at once, so a run that stops
 * midway still returns the results written before the stop. ExitCode then groups the statuses into
 * success, refusal and fault, and IsRefusal relies on that grouping.
 */
#include "calculate.h"

#include "calculators.h"
#include "errors.h"
#include "ext.h"
#include "numtext.h"

#include <stdexcept>

namespace mokusan {

namespace {

// The window shows a conversion failure with a message of its own, never the
// conversion's.
constexpr std::string_view InvalidValueMessage = "無効な値があります";

Outcome Stopped(Outcome&& partial, Status status, std::string message)
{
    partial.status = status;
    partial.message = std::move(message);
    return std::move(partial);
}

// The error box shows a fault's message with a full stop added.
std::string FaultText(const EMathError& fault) { return std::string(fault.what()) + "."; }

} // namespace

Outcome Calculate(const Calculator& calculator, const std::vector<std::u16string>& fields,
                  char16_t decimalSeparator, MathLib& math, const ResultTextWriter& written)
{
    // A wrong count is the caller's error, not the user's, so it is thrown rather than returned as
    // a status.
    if (fields.size() != static_cast<std::size_t>(calculator.inputCount))
        throw std::invalid_argument("field count does not match the calculator");

    std::vector<Ext> inputs;
    inputs.reserve(fields.size());
    try {
        for (const std::u16string& text : fields)
            inputs.emplace_back(StrToFloat(text, decimalSeparator));
    } catch (const EConvertError&) {
        return Stopped({}, Status::Invalid, std::string(InvalidValueMessage));
    }

    Outcome outcome;
    // The callback receives the stored text while the calculator is still running, right after
    // each result is added.
    const ResultWriter write = [&](double value) {
        outcome.results.push_back(FormatFloat(value, decimalSeparator));
        if (written)
            written(outcome.results.back());
    };
    // Refusals keep their message as thrown, while floating-point faults go through FaultText.
    // Exceptions of other types pass on to the caller.
    try {
        calculator.run(inputs, write, math);
    } catch (const EFaceCount& refusal) {
        return Stopped(std::move(outcome), Status::FaceCount, refusal.what());
    } catch (const ENoSetting& refusal) {
        return Stopped(std::move(outcome), Status::NoSetting, refusal.what());
    } catch (const EZeroDivide& fault) {
        return Stopped(std::move(outcome), Status::ZeroDivide, FaultText(fault));
    } catch (const EInvalidOp& fault) {
        return Stopped(std::move(outcome), Status::InvalidOp, FaultText(fault));
    } catch (const EOverflow& fault) {
        return Stopped(std::move(outcome), Status::Overflow, FaultText(fault));
    }
    return outcome;
}

bool IsRefusal(Status status)
{
    return ExitCode(status) == 1;
}

std::string_view StatusName(Status status)
{
    switch (status) {
    case Status::Ok: return "ok";
    case Status::Invalid: return "invalid";
    case Status::FaceCount: return "facecount";
    case Status::NoSetting: return "nosetting";
    case Status::ZeroDivide: return "zerodivide";
    case Status::InvalidOp: return "invalidop";
    case Status::Overflow: return "overflow";
    }
    return "?";
}

int ExitCode(Status status)
{
    switch (status) {
    case Status::Ok:
        return 0;
    case Status::Invalid:
    case Status::FaceCount:
    case Status::NoSetting:
        return 1;
    case Status::ZeroDivide:
    case Status::InvalidOp:
    case Status::Overflow:
        return 2;
    }
    // Reached only by a value outside the cases above, which then counts as a fault.
    return 2;
}

} // namespace mokusan
