/*
 * Lays a shell's arguments out in the order of a job's inputs. SplitShellFields takes the leading
 * arguments by position, then matches NAME=VALUE options by name and stops at the first fault.
 * ArrangeShellFields runs that split, checks the positional count, then either words the fault or
 * has WithDefaults complete the fields. The split's option is a view into the caller's arguments,
 * so they must outlive it.
 */
#include "shellfields.h"

#include "calculate.h"
#include "job.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace mokusan {

namespace {

// Each UTF-16 unit from 0x80 up becomes one '?', so a surrogate pair gives two and the message
// stays valid UTF-8.
std::string Ascii(std::u16string_view text)
{
    std::string out;
    for (const char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// The name of NAME=VALUE, when the argument has that form.
std::optional<std::u16string_view> OptionName(std::u16string_view arg)
{
    const std::size_t equals = arg.find(u'=');
    // An empty argument has no '=' and returns before arg[0] is read.
    if (equals == std::u16string_view::npos || equals == 0 || arg[0] < u'a' || arg[0] > u'z')
        return std::nullopt;
    const std::u16string_view name = arg.substr(0, equals);
    const bool word = std::ranges::all_of(name, [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
    });
    return word ? std::optional(name) : std::nullopt;
}

std::string OptionNames(const Calculator& job)
{
    std::string names;
    for (const InputField& input : job.inputs) {
        if (!input.option.empty())
            names += (names.empty() ? "" : ", ") + std::string(input.option);
    }
    return names;
}

} // namespace

ShellSplit SplitShellFields(const Calculator& job, std::span<const std::u16string> args)
{
    const bool hasOptions = PositionalCount(job) < job.inputCount;
    ShellSplit out;
    out.fields.assign(job.inputs.size(), std::u16string());
    // The scan stops at anything shaped like an option, known or not, so a mistyped name is
    // reported as unknown instead of filling a field.
    while (out.positional < args.size() && !(hasOptions && OptionName(args[out.positional])))
        ++out.positional;
    // Has to come before the copy, since fields holds just one slot per input.
    if (out.positional > std::size_t(PositionalCount(job))) {
        out.fault = ShellSplit::Fault::TooManyPositional;
        return out;
    }
    std::copy_n(args.begin(), out.positional, out.fields.begin());
    std::vector<bool> seen(job.inputs.size(), false);

    for (std::size_t i = out.positional; i < args.size(); ++i) {
        out.at = i;
        const std::optional<std::u16string_view> name = OptionName(args[i]);
        if (!name) {
            out.fault = ShellSplit::Fault::AfterOptions;
            return out;
        }
        out.option = *name;
        const auto found = std::ranges::find_if(job.inputs, [&](const InputField& input) {
            return !input.option.empty() && std::ranges::equal(input.option, *name);
        });
        if (found == job.inputs.end()) {
            out.fault = ShellSplit::Fault::UnknownOption;
            return out;
        }
        const auto at = static_cast<std::size_t>(found - job.inputs.begin());
        // An empty field can't show that its option was given, because "name=" stores an empty
        // text; hence the separate flags.
        if (seen[at]) {
            out.fault = ShellSplit::Fault::GivenTwice;
            return out;
        }
        seen[at] = true;
        // The name ends at the first '=', so "a=b=c" has name "a" and substr(2) keeps "b=c".
        out.fields[at] = args[i].substr(name->size() + 1);
    }
    out.option = {};
    return out;
}

ShellFields ArrangeShellFields(const Calculator& job, std::span<const std::u16string> args)
{
    const int positional = PositionalCount(job);
    const int required = RequiredCount(job);
    const bool hasOptions = positional < job.inputCount;
    ShellSplit split = SplitShellFields(job, args);
    ShellFields out;
    const std::size_t given = split.positional;
    // The count is judged before the fault, so too few positional fields hide a bad option.
    // TooManyPositional also ends here, which leaves the switch nothing to word for it.
    if (given < std::size_t(required) || given > std::size_t(positional)) {
        out.fields.assign(job.inputs.size(), std::u16string());
        out.error = std::string(job.name) + " takes " + std::to_string(required);
        if (required != positional)
            out.error += " to " + std::to_string(positional);
        out.error += " fields, got " + std::to_string(given);
        if (hasOptions)
            out.error += " (before its NAME=VALUE options: " + OptionNames(job) + ")";
        return out;
    }
    switch (split.fault) {
    case ShellSplit::Fault::None:
    case ShellSplit::Fault::TooManyPositional:
        break;
    case ShellSplit::Fault::AfterOptions:
        out.error = std::string(job.name) + ": \"" + Ascii(args[split.at])
            + "\" follows the options; the positional fields come first";
        break;
    case ShellSplit::Fault::UnknownOption:
        out.error = std::string(job.name) + " has no option \"" + Ascii(split.option) + "\" (its options: "
            + OptionNames(job) + ")";
        break;
    case ShellSplit::Fault::GivenTwice:
        out.error = std::string(job.name) + ": option \"" + Ascii(split.option) + "\" given twice";
        break;
    }
    // After a fault the fields keep what was read before it, without defaults.
    out.fields = split.fault == ShellSplit::Fault::None ? WithDefaults(job, std::move(split.fields)) : std::move(split.fields);
    return out;
}

} // namespace mokusan
