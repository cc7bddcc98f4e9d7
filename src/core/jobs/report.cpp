/*
 * Writes a calculation out as text lines, pairing captions and units with values by index and
 * passing inputs through ShownInput first.
 */
#include "report.h"

namespace mokusan {

std::u16string ShownInput(const InputField& field, const std::u16string& text)
{
    for (std::size_t c = 0; c < field.choices.size(); ++c) {
        // The index found here also reads choiceCaptions, so that needs an entry for every choice.
        if (field.choices[c] == text)
            return std::u16string(field.choiceCaptions[c]);
    }
    return text;
}

std::vector<std::u16string> ReportLines(const Calculator& job, const std::vector<std::u16string>& inputs,
                                        const std::vector<std::u16string>& results)
{
    std::vector<std::u16string> lines;
    auto line = [&](std::u16string_view caption, const std::u16string& text, Unit unit) {
        lines.emplace_back(std::u16string(caption) + u" : " + text + std::u16string(UnitText(unit)));
    };
    // A value missing from the end still gets its line, with empty text, so 3 inputs and 2 outputs
    // give 6 lines.
    for (std::size_t i = 0; i < job.inputs.size(); ++i)
        line(job.inputs[i].caption, i < inputs.size() ? ShownInput(job.inputs[i], inputs[i]) : u"", job.inputs[i].unit);
    lines.emplace_back();
    for (std::size_t i = 0; i < job.outputs.size(); ++i)
        line(job.outputs[i].caption, i < results.size() ? results[i] : u"", job.outputs[i].unit);
    return lines;
}

} // namespace mokusan
