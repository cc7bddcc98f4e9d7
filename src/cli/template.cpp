#include "template.h"

#include "calculate.h"
#include "calculators.h"
#include "errors.h"
#include "mathlib.h"
#include "templatepages.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace mokusan::cli {

namespace {

void Write(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

std::string Utf8(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

} // namespace

int RunTemplate(std::string_view file, const Calculator& calculator, const std::vector<std::u16string>& fields,
                char16_t decimalSeparator)
{
    MathLib math([](const std::string& text) { Write(stderr, text + "\n"); });
    const Outcome outcome = Calculate(calculator, fields, decimalSeparator, math);
    std::string line;
    for (std::size_t i = 0; i < outcome.results.size(); ++i)
        line += (i == 0 ? "" : "\t") + Utf8(outcome.results[i]);
    if (!outcome.results.empty())
        Write(stdout, line + "\n");
    if (outcome.status != Status::Ok) {
        Write(stderr, outcome.message + "\n");
        return ExitCode(outcome.status);
    }

    // Fonts and the PDF writer need a GUI application, though no window is
    // shown; only this command pays for starting one.
    // Qt's notes on the environment (no runtime folder, a font substituted)
    // are not the user's business; its errors still are.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            Write(stderr, "mokusan-calc: " + message.toStdString() + "\n");
    });
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "mokusan-calc";
    static char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);

    const TemplateDocument document = MakeTemplateDocument(calculator.name, fields, outcome.results, decimalSeparator);
    try {
        WriteTemplatePdf(QFile::decodeName(QByteArray(file.data(), static_cast<qsizetype>(file.size()))), document,
                         DefaultTemplatePageSize());
    } catch (const Exception& error) {
        Write(stderr, "mokusan-calc: " + std::string(error.what()) + "\n");
        return 74;
    }
    return 0;
}

} // namespace mokusan::cli
