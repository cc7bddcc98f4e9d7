#pragma once

#include "details.h"
#include "ext.h"
#include "figure.h"
#include "leg.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan {

class MathLib;
struct Quantity;
struct TemplateSheet;

// Room for the inputs of any job, for callers that hold them in a fixed buffer.
inline constexpr std::size_t MaxInputs = 16;

// Holds one converted input the way its calculator stores it from the moment
// it is read (its unit conversion, if any, then a double); throws EOverflow
// when the value cannot be held as a double.
using InputHold = double (*)(Ext value);

// One input of a job as the window's label and the report name it.
struct InputField {
    std::u16string_view caption;
    std::u16string_view unit; // as the report writes it after the text
    std::string_view meaning; // for the shell's help: what it is, with its unit
    InputHold hold = nullptr; // a number: how its calculator holds it
    // A choice instead of a number: the texts it takes, held as the index of
    // the one given. Empty for a number.
    std::span<const std::u16string_view> choices = {};
    // How a window names each choice, in the same order.
    std::span<const std::u16string_view> choiceCaptions = {};
};

// One result of a job.
struct OutputField {
    std::u16string_view caption;
    std::u16string_view unit;
    std::string_view meaning;
};

// The input and result pictures of a job, from its quantities in field order.
using InputFigureFunction = Figure (*)(std::span<const Quantity> inputs);
using ResultFigureFunction = Figure (*)(std::span<const Quantity> inputs, std::span<const Quantity> results);

// The full-size template sheets of a job, from its field texts (results as
// the fields show them).
using SheetsFunction = std::vector<TemplateSheet> (*)(const std::vector<std::u16string>& inputs,
                                                      const std::vector<std::u16string>& results,
                                                      char16_t decimalSeparator);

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
};

// All jobs: the window's tabs in their order, then the whole pieces.
[[nodiscard]] std::span<const Calculator> Calculators();

// The job of that command-line name, or nullptr.
[[nodiscard]] const Calculator* FindCalculator(std::string_view name);

} // namespace mokusan
