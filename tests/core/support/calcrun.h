#pragma once

#include "calculate.h"
#include "table.h"
#include "mathlib.h"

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

inline QString faultName(mokusan::Status status)
{
    using mokusan::Status;
    switch (status) {
    case Status::Ok: return {};
    case Status::Invalid: return u"EConvertError"_s;
    case Status::FaceCount: return u"EFaceCount"_s;
    case Status::NoSetting: return u"ENoSetting"_s;
    case Status::OutOfRange: return u"EInputRefusal"_s;
    case Status::ZeroDivide: return u"EZeroDivide"_s;
    case Status::InvalidOp: return u"EInvalidOp"_s;
    case Status::Overflow: return u"EOverflow"_s;
    }
    return u"unknown status"_s;
}

// Runs the named calculator of the registry through the Calculate command the
// front ends use, with a decimal point.
inline CalcRun runCalculator(const char* name, const QStringList& fields)
{
    using namespace mokusan;
    CalcRun run;
    const Calculator* calc = FindCalculator(name);
    if (!calc) {
        run.fault = u"no such calculator"_s;
        return run;
    }
    // Inputs left out at the end take their defaults, as in the shell.
    if (fields.size() < RequiredCount(*calc) || fields.size() > calc->inputCount) {
        run.fault = u"wrong number of fields"_s;
        return run;
    }
    std::vector<std::u16string> texts;
    for (const QString& f : fields)
        texts.push_back(f.toStdU16String());
    texts.resize(std::size_t(calc->inputCount));
    MathLib math;
    const Outcome outcome = Calculate(*calc, texts, u'.', math);
    for (const std::u16string& text : outcome.results)
        run.results << QString::fromStdU16String(text);
    run.fault = faultName(outcome.status);
    if (run.results.size() > calc->outputCount)
        run.fault += u" (more results than outputs)"_s;
    run.mathErrors = math.errorCount();
    return run;
}
