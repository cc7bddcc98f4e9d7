#pragma once

#include "details.h"
#include "ext.h"
#include "figure.h"
#include "quantity.h"
#include "templatesheet.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan {

class MathLib;

// Receives each result the moment it has been computed, in write order, so a
// fault in a later step leaves the earlier results with the caller.
using ResultWriter = std::function<void(double)>;

// Room for the inputs of any job, for callers that hold them in a fixed buffer.
inline constexpr std::size_t MaxInputs = 16;

// Holds one converted input the way its calculator stores it from the moment
// it is read (its unit conversion, if any, then a double); throws EOverflow
// when the value cannot be held as a double.
using InputHold = double (*)(Ext value);

// An input its calculator holds as it is typed.
[[nodiscard]] inline double HoldAsIs(Ext value) { return Store(value); }

// One input of a job as the window's label and the report name it.
struct InputField {
    std::u16string_view caption;
    Unit unit = Unit::None;
    std::string_view meaning; // for the shell's help: what it is, with its unit
    InputHold hold = nullptr; // a number: how its calculator holds it
    // A choice instead of a number: the texts it takes, held as the index of
    // the one given. Empty for a number.
    std::span<const std::u16string_view> choices = {};
    // How a window names each choice, in the same order.
    std::span<const std::u16string_view> choiceCaptions = {};
    // The shell's name for a named option (NAME=VALUE after the positional fields); empty for a positional field.
    std::string_view option = {};
    // The text the input takes when it is not given; empty when it must be given.
    std::u16string_view byDefault = {};
};

// One result of a job.
struct OutputField {
    std::u16string_view caption;
    Unit unit = Unit::None;
    std::string_view meaning;
};

// The input and result pictures of a job, from its quantities in field order
// (missing ones count as not given).
using InputFigureFunction = Figure (*)(std::span<const Quantity> inputs);
using ResultFigureFunction = Figure (*)(std::span<const Quantity> inputs, std::span<const Quantity> results);

// The full-size template sheets of a job, from its field texts (results as
// the fields show them) and the exact values those results were formatted
// from, in write order (for the 寸勾配 readings).
using SheetsFunction = std::vector<TemplateSheet> (*)(const std::vector<std::u16string>& inputs,
                                                      const std::vector<std::u16string>& results,
                                                      std::span<const double> exact, char16_t decimalSeparator);

// One job (a tab of the window, or a whole piece): everything a front end
// needs to show it, run it, draw it and print it. Every front end iterates the table of
// these; a new job is a new row (and, in the window, its form page).
struct Calculator {
    std::string_view name;       // command-line name
    std::u16string_view tabName; // the tab's caption
    // A tab of the main window; otherwise a whole piece, on the workbench and
    // in the shell only.
    bool windowTab;
    int inputCount;              // inputs.size()
    int outputCount;             // outputs.size()
    std::span<const InputField> inputs;   // in read order
    std::span<const OutputField> outputs; // in write order
    // Runs on the inputs as held, in read order, writing each result in turn.
    void (*run)(std::span<const double> held, const ResultWriter& write, MathLib& math);
    InputFigureFunction inputFigure;
    ResultFigureFunction resultFigure;
    SheetsFunction sheets;
    DetailsFunction details; // every quantity of a calculation, for --details
    // Input texts a new user sees first, worked in the guide too ('.' as the separator).
    std::span<const std::u16string_view> example;
    // How the shell's help lists the keys of its details: indented lines, each ending in a line break.
    std::string_view detailsHelp;
};

// A row with its counts taken from its fields, so the two cannot disagree.
template <std::size_t In, std::size_t Out>
constexpr Calculator JobRow(std::string_view name, std::u16string_view tabName, bool windowTab,
                            const std::array<InputField, In>& inputs, const std::array<OutputField, Out>& outputs,
                            decltype(Calculator::run) run, InputFigureFunction inputFigure,
                            ResultFigureFunction resultFigure, SheetsFunction sheets, DetailsFunction details,
                            const std::array<std::u16string_view, In>& example, std::string_view detailsHelp)
{
    return {name, tabName, windowTab, static_cast<int>(In), static_cast<int>(Out), inputs, outputs, run,
            inputFigure, resultFigure, sheets, details, example, detailsHelp};
}

// Whether a row runs, draws, prints and lists its details, and holds each input one way.
constexpr bool RowComplete(const Calculator& c)
{
    return c.inputs.size() <= MaxInputs && c.run && c.inputFigure && c.resultFigure && c.sheets && c.details
        && c.example.size() == c.inputs.size() && c.detailsHelp.ends_with('\n')
        && std::ranges::all_of(c.inputs, [](const InputField& f) {
               return (f.hold != nullptr) != !f.choices.empty() && f.choiceCaptions.size() == f.choices.size();
           });
}

// The window's tabs and the whole pieces.
inline constexpr bool WindowTab = true;
inline constexpr bool Piece = false;

} // namespace mokusan
