#pragma once

#include "calculators.h"
#include "errors.h"
#include "mathlib.h"
#include "numtext.h"

#include <QStringList>
#include <QtTest>

#include <vector>

// What one Calculate command leaves behind: the result texts written before it
// ended, the kind of fault or refusal that ended it (empty when none) and the
// number of mathematics-library error reports.
using namespace Qt::StringLiterals;

struct CalcRun {
    QStringList results;
    QString fault;
    int mathErrors = 0;
};

// Runs the named calculator of the registry as the front ends do: field texts
// converted in read order, each result formatted the moment it is written.
inline CalcRun runCalculator(const char* name, const QStringList& fields)
{
    using namespace mokusan;
    CalcRun run;
    const Calculator* calc = FindCalculator(name);
    if (!calc) {
        run.fault = u"no such calculator"_s;
        return run;
    }
    if (fields.size() != calc->inputCount) {
        run.fault = u"wrong number of fields"_s;
        return run;
    }
    MathLib math;
    try {
        std::vector<Ext> in;
        for (const QString& f : fields)
            in.emplace_back(StrToFloat(f.toStdU16String()));
        calc->run(in, [&](double v) { run.results << QString::fromStdU16String(FormatFloat(v)); }, math);
    } catch (const EFaceCount&) {
        run.fault = u"EFaceCount"_s;
    } catch (const ENoSetting&) {
        run.fault = u"ENoSetting"_s;
    } catch (const EZeroDivide&) {
        run.fault = u"EZeroDivide"_s;
    } catch (const EInvalidOp&) {
        run.fault = u"EInvalidOp"_s;
    } catch (const EOverflow&) {
        run.fault = u"EOverflow"_s;
    } catch (const EConvertError&) {
        run.fault = u"EConvertError"_s;
    }
    if (run.results.size() > calc->outputCount)
        run.fault += u" (more results than outputs)"_s;
    run.mathErrors = math.errorCount();
    return run;
}
