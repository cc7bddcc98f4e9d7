#include "templatewriter.h"

#include "output.h"

#include "errors.h"
#include "shopsheetpages.h"
#include "templatepages.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <array>
#include <string>

namespace {

QString FileName(std::string_view file)
{
    return QFile::decodeName(QByteArray(file.data(), static_cast<qsizetype>(file.size())));
}

// Runs `write` in a GUI application, which fonts and the PDF writer need
// though no window is shown; an error it throws becomes ExitIoError.
template <typename Write>
int WithGui(std::string& error, Write write)
{
    // Qt's notes on the environment (no runtime folder, a font substituted)
    // are not the user's business; its errors still are.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            mokusan::cli::WriteError(message.toStdString());
    });
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static std::array<char, 13> name{"mokusan-calc"};
    static std::array<char*, 2> argv{name.data(), nullptr};
    const QGuiApplication application(argc, argv.data());
    try {
        write();
    } catch (const mokusan::Exception& e) {
        error = e.what();
        return mokusan::cli::ExitIoError;
    }
    return mokusan::cli::ExitOk;
}

} // namespace

extern "C" int mokusan_write_template(std::string_view file, std::string_view calculator,
                                      const std::vector<std::u16string>& inputs,
                                      const std::vector<std::u16string>& results, char16_t decimalSeparator,
                                      std::string& error)
{
    return WithGui(error, [&] {
        const mokusan::TemplateDocument document
            = mokusan::MakeTemplateDocument(calculator, inputs, results, decimalSeparator);
        mokusan::WriteTemplatePdf(FileName(file), document, mokusan::DefaultTemplatePageSize());
    });
}

extern "C" int mokusan_write_sheet(std::string_view file, std::vector<mokusan::ShopSheet>& sheets,
                                   const std::u16string& name, const std::u16string& notes, std::string& error)
{
    return WithGui(error, [&] {
        // The pages of the templates --template writes for the same job.
        mokusan::NumberTemplatePages(sheets, mokusan::DefaultTemplatePageSize());
        const QString path = FileName(file);
        if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
            mokusan::WriteShopSheetPdf(path, mokusan::ShopSheetHtml(sheets, name, notes, true));
            return;
        }
        const std::string html = mokusan::ShopSheetHtml(sheets, name, notes);
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(html.data(), qint64(html.size())) != qint64(html.size())
            || !out.commit())
            throw mokusan::Exception(std::string(file) + ": " + out.errorString().toStdString());
    });
}
