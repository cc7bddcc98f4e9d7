// One calculator of the registry (FUZZ_CALCULATOR, built once per name) on any
// inputs: no crash and no sanitizer report; faults leave only as the program's
// own refusals and arithmetic faults; never more results than the calculator
// has outputs; and the promises about what is written hold.
//
// Bytes 0-31 are the first four inputs as doubles (a calculator with fewer
// inputs reads the first ones). Each of the next four bytes, when present, is
// a signed scale: the input is multiplied by 2^(128 x byte) in extended
// precision, so inputs reach beyond the double range as typed text can. A
// whole piece's further inputs follow in the same way from byte 36 and from
// byte 72: four doubles, then their four scales. A choice input takes the choice its
// value's magnitude picks, as only a choice's own texts reach a calculator.
#include "table.h"
#include "errors.h"
#include "mathlib.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#ifndef FUZZ_CALCULATOR
#error "FUZZ_CALCULATOR names the calculator under test"
#endif

namespace {

constexpr std::size_t InputCount = 12;
constexpr std::size_t GroupSize = 4; // doubles before their scale bytes

std::size_t valueAt(std::size_t k)
{
    const std::size_t group = k / GroupSize;
    return group * GroupSize * (sizeof(double) + 1) + (k % GroupSize) * sizeof(double);
}

std::size_t scaleAt(std::size_t k)
{
    return (k / GroupSize) * GroupSize * (sizeof(double) + 1) + GroupSize * sizeof(double) + k % GroupSize;
}

std::array<long double, InputCount> inputs{};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_%s: %s\ninputs:", FUZZ_CALCULATOR, what);
    for (long double v : inputs)
        std::fprintf(stderr, " %.21Lg", v);
    std::fprintf(stderr, "\n");
    std::abort();
}

const mokusan::Calculator& calculator()
{
    static const mokusan::Calculator* const c = [] {
        const mokusan::Calculator* found = mokusan::FindCalculator(FUZZ_CALCULATOR);
        if (!found || found->inputCount > static_cast<int>(InputCount) || found->outputCount < 1) {
            std::fprintf(stderr, "fuzz_%s: no usable calculator of that name\n", FUZZ_CALCULATOR);
            std::abort();
        }
        return found;
    }();
    return *c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const mokusan::Calculator& calc = calculator();
    const auto count = static_cast<std::size_t>(calc.inputCount);
    if (size < valueAt(count - 1) + sizeof(double))
        return 0;
    inputs.fill(0.0L);
    for (std::size_t k = 0; k < count; ++k) {
        double d;
        std::memcpy(&d, data + valueAt(k), sizeof d);
        inputs[k] = d;
        if (scaleAt(k) < size)
            inputs[k] = std::ldexp(inputs[k], 128 * static_cast<std::int8_t>(data[scaleAt(k)]));
    }

    const std::vector<mokusan::Ext> in(inputs.begin(), inputs.begin() + calc.inputCount);
    bool finiteInputs = true;
    for (const mokusan::Ext& x : in)
        finiteInputs = finiteInputs && std::isfinite(x.value());

    static const std::regex report("(pow|sqrt): (DOMAIN|SING|OVERFLOW) error");
    mokusan::MathLib math([](const std::string& text) {
        if (!std::regex_match(text, report))
            fail("mathematics error report of an unknown form");
    });
    std::vector<double> written;
    auto write = [&](double v) {
        if (static_cast<int>(written.size()) >= calc.outputCount)
            fail("more results written than the calculator has outputs");
        written.push_back(v);
    };

    try {
        // Held one by one in read order, as the Calculate command does.
        std::array<double, mokusan::MaxInputs> held{};
        for (std::size_t k = 0; k < in.size(); ++k) {
            const mokusan::InputField& field = calc.inputs[k];
            if (field.choices.empty()) {
                held[k] = field.hold(in[k]);
            } else {
                const long double magnitude = std::isfinite(in[k].value()) ? std::fabs(in[k].value()) : 0.0L;
                held[k] = static_cast<double>(std::fmod(std::floor(magnitude), static_cast<long double>(field.choices.size())));
            }
        }
        calc.run(std::span<const double>(held.data(), in.size()), write, math);
    } catch (const mokusan::ERefusal& e) {
        // Refusals are decided before anything is written.
        if (!written.empty())
            fail("a refusal after results were written");
        const auto* input = dynamic_cast<const mokusan::EInputRefusal*>(&e);
        const bool known = (calc.name == "box" && typeid(e) == typeid(mokusan::EFaceCount))
            || (calc.name == "cove" && typeid(e) == typeid(mokusan::ENoSetting))
            || (!calc.windowTab && input && input->field() >= 0 && input->field() < calc.inputCount);
        if (!known)
            fail("a refusal this calculator does not make");
    } catch (const mokusan::EMathError&) {
        // Results written before the faulting step stay with the caller.
    } catch (const std::exception& e) {
        std::fprintf(stderr, "exception %s: %s\n", typeid(e).name(), e.what());
        fail("an exception that is neither a refusal nor an arithmetic fault");
    } catch (...) {
        fail("an exception of no known type");
    }

    // From finite inputs an infinity is an overflow fault or comes with a
    // mathematics error report; it is never written silently.
    if (finiteInputs && math.errorCount() == 0)
        for (double v : written)
            if (std::isinf(v))
                fail("an infinite result from finite inputs without a fault or report");

    // A whole piece either refuses its inputs or builds them: every result
    // it writes is a number, and it writes them all.
    if (!calc.windowTab && !written.empty()) {
        if (static_cast<int>(written.size()) != calc.outputCount)
            fail("a whole piece wrote only some of its results");
        for (double v : written)
            if (!std::isfinite(v))
                fail("a whole piece wrote a result that is not a finite number");
    }

    if (calc.name == "cove" && written.size() == 2) {
        const double fence = written[0];
        const double blade = written[1];
        if (!(blade >= 0.0 && blade <= 45.0))
            fail("blade tilt outside 0..45 degrees");
        if (!std::isnan(fence) && !(fence > 0.0 && fence <= 90.0))
            fail("fence angle outside 0..90 degrees");
        // A depth beyond the blade's reach has no setting: no NaN is answered.
        if (std::isnan(fence) && finiteInputs)
            fail("a NaN fence angle from finite inputs");
    }
    return 0;
}
