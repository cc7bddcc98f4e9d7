/*
 * Runs a calculator on typed text: each field is read as a number, put through its hold function
 * and handed to the calculator's run function, whose results are gathered in an Outcome as values
 * and as formatted text. Refusals and arithmetic faults arrive as exceptions and leave as a status
 * with a message, along with what was gathered before the stop. A wrong number of fields is thrown
 * to the caller instead. The exit code and the refusal test both derive from the status.
 */
#include "calculate.h"

#include "job.h"
#include "errors.h"
#include "ext.h"
#include "numtext.h"
#include "typedtext.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace mokusan {

namespace {

// The window shows a conversion failure with a message of its own, never the
// conversion's.
constexpr std::string_view InvalidValueMessage = "無効な値があります";

// Marks an outcome as ended early without clearing it, so results written before a fault are still
// handed back.
Outcome Stopped(Outcome&& partial, Status status, std::string message)
{
    partial.status = status;
    partial.message = std::move(message);
    return std::move(partial);
}

// For the arithmetic faults only; refusals keep their message as thrown.
std::string FaultText(const EMathError& fault) { return WithFullStop<char>(fault.what()); }

// A tab of the window says the same for any field (the field is then
// selected); a whole piece, with many fields and no selection, names it.
std::string InvalidMessage(const Calculator& calculator, const InputField& input)
{
    if (calculator.windowTab)
        return std::string(InvalidValueMessage);
    std::string message = "「" + Utf8(input.caption) + "」";
    if (input.choices.empty())
        return message + "は数値ではありません";
    std::string names;
    for (const std::u16string_view choice : input.choices)
        names += (names.empty() ? "" : "、") + Utf8(choice);
    return message + "は " + names + " のどれかにしてください";
}

// The value a field's text stands for: its number, or for a choice the index
// of its text; EConvertError when it is none of what the input takes. The
// window's tabs keep the strict rules; a whole piece also takes full-width
// forms, and 寸勾配 for an angle.
long double Read(const Calculator& calculator, const InputField& input, const std::u16string& text,
                 char16_t decimalSeparator)
{
    if (input.choices.empty() && calculator.windowTab)
        return StrToFloat(text, decimalSeparator);
    if (input.choices.empty())
        return input.unit == Unit::Degree ? ReadTypedAngle(text, decimalSeparator).degrees
                                          : ReadTypedNumber(text, decimalSeparator);
    // The text must equal a choice exactly. The index counts from zero, so the second choice reads
    // as 1.
    const auto found = std::find(input.choices.begin(), input.choices.end(), text);
    if (found == input.choices.end())
        throw EConvertError("not one of the choices");
    return static_cast<long double>(found - input.choices.begin());
}

} // namespace

// Fills only fields that are present but empty; it does not lengthen a short list, which Calculate
// does for itself.
std::vector<std::u16string> WithDefaults(const Calculator& calculator, std::vector<std::u16string> fields)
{
    for (std::size_t i = 0; i < fields.size() && i < calculator.inputs.size(); ++i) {
        if (fields[i].empty())
            fields[i] = calculator.inputs[i].byDefault;
    }
    return fields;
}

Outcome Calculate(const Calculator& calculator, const std::vector<std::u16string>& fields,
                  char16_t decimalSeparator, MathLib& math, const ResultTextWriter& written)
{
    // An empty writer must not be wrapped: the lambda below would count as set, and calling the
    // empty function inside it would throw.
    if (!written)
        return Calculate(calculator, fields, decimalSeparator, math, ResultValueWriter());
    return Calculate(calculator, fields, decimalSeparator, math,
                     [&](const std::u16string& text, double /*value*/) { written(text); });
}

Outcome Calculate(const Calculator& calculator, const std::vector<std::u16string>& fields,
                  char16_t decimalSeparator, MathLib& math, const ResultValueWriter& written)
{
    // Inputs left out at the end take their defaults; any other count is the caller's slip.
    const auto all = static_cast<std::size_t>(calculator.inputCount);
    // With three inputs and two fields, the third is filled if it has a default. An empty list is
    // not filled, so it is refused below unless the calculator takes no inputs.
    if (fields.size() < all && fields.size() > 0 && !calculator.inputs[fields.size()].byDefault.empty()) {
        std::vector<std::u16string> filled = fields;
        for (std::size_t i = fields.size(); i < all; ++i) {
            // The test above looked only at the first absent input; a later one without a default
            // is still an error.
            if (calculator.inputs[i].byDefault.empty())
                throw std::invalid_argument("field count does not match the calculator");
            filled.emplace_back(calculator.inputs[i].byDefault);
        }
        // The list now has the full count, so this second call goes straight past the filling.
        return Calculate(calculator, filled, decimalSeparator, math, written);
    }
    if (fields.size() != all)
        throw std::invalid_argument("field count does not match the calculator");

    Outcome outcome;
    // Each result is stored before the caller's writer hears of it, so one written ahead of a
    // fault has been both kept and passed on.
    const ResultWriter write = [&](double value) {
        outcome.resultValues.push_back(value);
        outcome.results.push_back(FormatFloat(value, decimalSeparator));
        if (written)
            written(outcome.results.back(), value);
    };
    // Covers the hold functions as well as the run: an input that overflows while being held ends
    // with the same status as an overflow in the calculation.
    try {
        std::vector<double> held;
        held.reserve(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const InputField& input = calculator.inputs[i];
            long double value = 0.0L;
            // A default goes through the same reading as typed text, so the default of a choice
            // must be the text of one of the choices, not its index.
            const bool defaulted = fields[i].empty() && !input.byDefault.empty();
            try {
                value = Read(calculator, input, defaulted ? std::u16string(input.byDefault) : fields[i], decimalSeparator);
            } catch (const EConvertError&) {
                // Starts from a fresh outcome, dropping the inputs read so far. The first field
                // that fails ends the reading, so later ones are not reported.
                Outcome invalid = Stopped({}, Status::Invalid, InvalidMessage(calculator, input));
                invalid.invalidField = static_cast<int>(i);
                return invalid;
            }
            // The run gets the held value and the outcome the value as read: a box tilt of 15 is
            // held as about 0.2618 radians but listed as 15. A choice's index is passed on without
            // a hold. If the hold throws, the field is not listed among the input values.
            held.push_back(input.choices.empty() ? input.hold(value) : static_cast<double>(value));
            outcome.inputValues.push_back(static_cast<double>(value));
        }
        calculator.run(held, write, math);
    } catch (const EFaceCount& refusal) {
        return Stopped(std::move(outcome), Status::FaceCount, refusal.what());
    } catch (const ENoSetting& refusal) {
        return Stopped(std::move(outcome), Status::NoSetting, refusal.what());
    } catch (const EInputRefusal& refusal) {
        Outcome refused = Stopped(std::move(outcome), Status::OutOfRange, refusal.what());
        refused.invalidField = refusal.field();
        return refused;
    } catch (const EZeroDivide& fault) {
        return Stopped(std::move(outcome), Status::ZeroDivide, FaultText(fault));
    } catch (const EInvalidOp& fault) {
        return Stopped(std::move(outcome), Status::InvalidOp, FaultText(fault));
    } catch (const EOverflow& fault) {
        return Stopped(std::move(outcome), Status::Overflow, FaultText(fault));
    }
    return outcome;
}

// Follows the exit code, so a new status is sorted in one place.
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
    case Status::OutOfRange: return "range";
    case Status::ZeroDivide: return "zerodivide";
    case Status::InvalidOp: return "invalidop";
    case Status::Overflow: return "overflow";
    }
    return "?";
}

// 0 is success, 1 an input that was refused, 2 an arithmetic fault. A value outside the
// enumeration counts as a fault.
int ExitCode(Status status)
{
    switch (status) {
    case Status::Ok:
        return 0;
    case Status::Invalid:
    case Status::FaceCount:
    case Status::NoSetting:
    case Status::OutOfRange:
        return 1;
    case Status::ZeroDivide:
    case Status::InvalidOp:
    case Status::Overflow:
        return 2;
    }
    return 2;
}

} // namespace mokusan
