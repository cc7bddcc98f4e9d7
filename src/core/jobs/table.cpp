#include "table.h"

#include "calculate.h"
#include "mathlib.h"
#include "typedtext.h"

#include "arcjob.h"
#include "boxjob.h"
#include "covejob.h"
#include "hopperjob.h"
#include "legjob.h"
#include "stooljob.h"

#include <array>

namespace mokusan {

std::span<const Calculator> Calculators()
{
    // The window's tabs in the order of its pages, then the pieces.
    static const std::array table{LegJob(), BoxJob(), ArcJob(), CoveJob(), StoolJob(), HopperJob()};
    return table;
}

const Calculator* FindCalculator(std::string_view name)
{
    for (const Calculator& c : Calculators())
        if (c.name == name)
            return &c;
    return nullptr;
}

DetailsFunction FindDetails(std::string_view calculator)
{
    const Calculator* job = FindCalculator(calculator);
    return job ? job->details : nullptr;
}

std::vector<TemplateSheet> TemplateSheets(const Calculator& job, const std::vector<std::u16string>& inputs,
                                          const std::vector<std::u16string>& results, std::span<const double> exact,
                                          char16_t decimalSeparator)
{
    if (inputs.size() > job.inputs.size() || results.size() != job.outputs.size())
        return {};
    // Inputs left out or left empty take their defaults, as a calculation gives them.
    std::vector<std::u16string> all = inputs;
    for (std::size_t i = inputs.size(); i < job.inputs.size(); ++i) {
        if (job.inputs[i].byDefault.empty())
            return {};
        all.emplace_back(job.inputs[i].byDefault);
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].empty())
            all[i] = job.inputs[i].byDefault;
    if (job.windowTab)
        return job.sheets(all, results, exact, decimalSeparator);
    // A piece's sheets read its fields as its calculation did: 寸勾配 and
    // full-width forms as the numbers they stand for.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const InputField& field = job.inputs[i];
        if (field.choices.empty())
            all[i] = Settle(all[i], field.unit == Unit::Degree, decimalSeparator).text;
    }
    return job.sheets(all, results, exact, decimalSeparator);
}

std::vector<TemplateSheet> TemplateSheets(std::string_view calculator, const std::vector<std::u16string>& inputs,
                                          const std::vector<std::u16string>& results, char16_t decimalSeparator)
{
    const Calculator* job = FindCalculator(calculator);
    if (!job || inputs.size() > job->inputs.size() || results.size() != job->outputs.size())
        return {};
    // A refusal or a fault leaves the fields' numbers as all there is.
    MathLib quiet;
    const std::vector<double> exact = Calculate(*job, inputs, decimalSeparator, quiet).resultValues;
    return TemplateSheets(*job, inputs, results, exact, decimalSeparator);
}

} // namespace mokusan
