#include "templatewriter.h"

#include "output.h"

#include "errors.h"
#include "templatepages.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

extern "C" int mokusan_write_template(std::string_view file, std::string_view calculator,
                                      const std::vector<std::u16string>& inputs,
                                      const std::vector<std::u16string>& results, char16_t decimalSeparator,
                                      std::string& error)
{
    // Qt's notes on the environment (no runtime folder, a font substituted)
    // are not the user's business; its errors still are.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            mokusan::cli::WriteError(message.toStdString());
    });
    // Fonts and the PDF writer need a GUI application, though no window is shown.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "mokusan-calc";
    static char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);

    try {
        const mokusan::TemplateDocument document
            = mokusan::MakeTemplateDocument(calculator, inputs, results, decimalSeparator);
        mokusan::WriteTemplatePdf(QFile::decodeName(QByteArray(file.data(), static_cast<qsizetype>(file.size()))),
                                  document, mokusan::DefaultTemplatePageSize());
    } catch (const mokusan::Exception& e) {
        error = e.what();
        return mokusan::cli::ExitIoError;
    }
    return mokusan::cli::ExitOk;
}

extern "C" int mokusan_write_sheet_pdf(std::string_view file, const std::string& html, std::string& error)
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            mokusan::cli::WriteError(message.toStdString());
    });
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "mokusan-calc";
    static char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);

    QSaveFile out(QFile::decodeName(QByteArray(file.data(), static_cast<qsizetype>(file.size()))));
    if (!out.open(QIODevice::WriteOnly)) {
        error = out.errorString().toStdString();
        return mokusan::cli::ExitIoError;
    }
    {
        QPdfWriter writer(&out);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                                         QPageLayout::Millimeter));
        // The sheet gives its sizes in CSS pixels, printed at 7/8 of a screen's
        // 1/96 inch so that a whole piece's settings fit on two pages.
        writer.setResolution(110);
        writer.setTitle(QStringLiteral("作業手順書"));
        QTextDocument document;
        document.setHtml(QString::fromStdString(html));
        document.print(&writer);
    }
    if (!out.commit()) {
        error = out.errorString().toStdString();
        return mokusan::cli::ExitIoError;
    }
    return mokusan::cli::ExitOk;
}
