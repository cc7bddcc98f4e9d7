#include "template.h"

#include "detaillines.h"
#include "output.h"
#include "templatewriter.h"

#include "calculate.h"
#include "table.h"
#include "mathlib.h"
#include "report.h"
#include "table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QString>

#include <array>
#include <cstdio>
#include <string>

namespace mokusan::cli {

namespace {

// The folder of the running program. Qt knows it on every system, but only
// while an application object exists; the writer makes its own afterwards.
QString ProgramFolder()
{
    int argc = 1;
    std::string name = "mokusan-calc";
    std::array<char*, 2> argv{name.data(), nullptr};
    const QCoreApplication application(argc, argv.data());
    return QCoreApplication::applicationDirPath();
}

// The writer module beside the program in the build tree, or where the
// install rules put it relative to the installed program.
QFunctionPointer LoadSymbol(const char* symbolName, std::string& error)
{
    const QDir here(ProgramFolder());
    const QString name = QStringLiteral(MOKUSAN_TEMPLATE_MODULE);
    for (const QString& candidate :
         {here.filePath(name), here.filePath(QStringLiteral(MOKUSAN_TEMPLATE_MODULE_FROM_PROGRAM "/") + name)}) {
        if (!QFile::exists(candidate))
            continue;
        // Never unloaded: Qt's objects in it live until the program ends.
        QLibrary module(candidate);
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (const QFunctionPointer symbol = module.resolve(symbolName))
            return symbol;
        error = module.errorString().toStdString();
        return nullptr;
    }
    error = "the template writer " + name.toStdString() + " is not installed";
    return nullptr;
}

WriteTemplateFunction LoadWriter(std::string& error)
{
    return reinterpret_cast<WriteTemplateFunction>(LoadSymbol("mokusan_write_template", error));
}

} // namespace

WriteSheetFunction LoadSheetWriter(std::string& error)
{
    return reinterpret_cast<WriteSheetFunction>(LoadSymbol("mokusan_write_sheet", error));
}

int RunTemplate(std::string_view file, const Calculator& calculator, const std::vector<std::u16string>& fields,
                char16_t decimalSeparator)
{
    MathLib math([](const std::string& text) { Write(stderr, text + "\n"); });
    const Outcome outcome = Calculate(calculator, fields, decimalSeparator, math);
    if (!outcome.results.empty())
        Write(stdout, TabSeparated(outcome.results) + "\n");
    if (outcome.status != Status::Ok) {
        Write(stderr, outcome.message + "\n");
        return ExitCode(outcome.status);
    }
    WarnAbout(calculator, outcome);

    if (!ResultsDrawable(outcome.results, decimalSeparator)) {
        WriteError("数値でない結果があるため、型紙は作れません");
        return ExitRefused;
    }

    std::string error;
    const WriteTemplateFunction write = LoadWriter(error);
    if (!write) {
        WriteError(error);
        return ExitSoftware;
    }
    const int status = write(file, calculator.name, fields, outcome.results, decimalSeparator, error);
    if (status != ExitOk)
        WriteError(error);
    return status;
}

} // namespace mokusan::cli
