/*
 * Checks that the page numbers a shop sheet gives for its templates are those of the template PDF
 * for the same job, inputs and paper. The sheet comes from BuildShopSheet and NumberTemplatePages,
 * and its page ranges are compared with a plan made through Calculate, MakeTemplateDocument and
 * PlanTemplatePages. The same ranges must then add up to the page count of a written PDF and
 * appear in the sheet's HTML. A separate test writes the shop sheet itself as a PDF, once to a
 * free path and once to a blocked one.
 */
#include "calculate.h"
#include "errors.h"
#include "mathlib.h"
#include "projectfixtures.h"
#include "shopsheet.h"
#include "shopsheetpages.h"
#include "table.h"
#include "templatepages.h"

#include <QTemporaryDir>
#include <QtTest>

#include <array>

using namespace mokusan;
using namespace Qt::StringLiterals;
using test::q;
using test::U;

class TestShopSheetPages : public QObject {
    Q_OBJECT

private slots:
    void pagesAreTheTemplatePdfs_data();
    void pagesAreTheTemplatePdfs();
    void paperSheetIsAPdf();
};

// Tiled rows exercise references to a range of pages, the leg row references to a single page. The
// flag is checked against the plan, so a row that stops covering its kind fails.
void TestShopSheetPages::pagesAreTheTemplatePdfs_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("tiled"); // some sheet takes a cover and several tiles
    QTest::newRow("arc over many pages, A4") << u"arc"_s << QStringList{u"2000"_s, u"300"_s} << u"A4"_s << true;
    QTest::newRow("arc, Letter") << u"arc"_s << QStringList{u"2000"_s, u"300"_s} << u"Letter"_s << true;
    QTest::newRow("hopper") << u"hopper"_s
                            << QStringList{u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s}
                            << u"A4"_s << true;
    QTest::newRow("leg, a page a sheet") << u"leg"_s << QStringList{u"10"_s, u"5"_s, u"0"_s, u"400"_s} << u"A4"_s << false;
}

void TestShopSheetPages::pagesAreTheTemplatePdfs()
{
    QFETCH(QString, job);
    QFETCH(QStringList, inputs);
    QFETCH(QString, paper);
    QFETCH(bool, tiled);
    const QPageSize size(paper == u"A4"_s ? QPageSize::A4 : QPageSize::Letter);
    std::array<ShopSheet, 1> sheets{BuildShopSheet(*FindCalculator(job.toStdString()), U(inputs), u'.')};
    // Numbering works on the array in place, and shop below refers to its element, so this comes
    // before any reading of the page ranges.
    NumberTemplatePages(sheets, size);
    const ShopSheet& shop = sheets[0];
    QCOMPARE(q(shop.paper), paper);

    // The plan the template PDF is written from, for the same job and paper.
    MathLib quiet;
    const Outcome outcome = Calculate(*FindCalculator(job.toStdString()), U(inputs), u'.', quiet);
    const TemplatePlan plan = PlanTemplatePages(MakeTemplateDocument(job.toStdString(), U(inputs), outcome.results, u'.'), size);
    QCOMPARE(shop.pages.size(), plan.sheets.size());
    bool several = false;
    int expectedFirst = 1;
    // Derives each sheet's range from the plan by scanning for its pages. Pages count from 1, so 0
    // can mean "none found yet". If the plan's pages belong to sheets 0, 0, 0, 1, sheet 0 gets 1
    // to 3 and sheet 1 gets 4 to 4.
    for (std::size_t i = 0; i < shop.pages.size(); ++i) {
        int first = 0, last = 0;
        for (std::size_t p = 0; p < plan.pages.size(); ++p) {
            if (plan.pages[p].sheet != i)
                continue;
            if (first == 0)
                first = int(p) + 1;
            last = int(p) + 1;
        }
        QCOMPARE(shop.pages[i].first, first);
        QCOMPARE(shop.pages[i].last, last);
        // The sheets follow one another: no page is skipped or counted twice.
        QCOMPARE(first, expectedFirst);
        // After the last sheet this is one more than the total: 5 for four pages, hence the minus
        // one in the PDF count below.
        expectedFirst = last + 1;
        several = several || last > first;
    }
    QCOMPARE(several, tiled);
    // As many as the template PDF has.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"templates.pdf"_s);
    WriteTemplatePdf(pdf, MakeTemplateDocument(job.toStdString(), U(inputs), outcome.results, u'.'), size);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Counts the page objects in the raw file. The pattern must not match /Pages, the type of the
    // page tree's nodes, or the count would be too high. Latin-1 turns every byte into one
    // character, so binary streams do no harm.
    QCOMPARE(QString::fromLatin1(file.readAll()).count(QRegularExpression(u"/Type\\s*/Page\\b(?!s)"_s)), expectedFirst - 1);

    // The sheet says which paper, and points each step and setting to its pages.
    const QString html = q(ShopSheetHtml(sheets, {}, {}));
    QVERIFY(html.contains(u"ページは "_s + paper + u" の型紙 PDF のもの"_s));
    // Layout steps and page ranges share an index, both following the order of the sheets.
    for (std::size_t i = 0; i < shop.layout.size(); ++i) {
        const ShopPages& at = shop.pages[i];
        const QString ref = at.last > at.first ? u"型紙 p. %1–%2"_s.arg(at.first).arg(at.last) : u"型紙 p. %1"_s.arg(at.first);
        QVERIFY2(html.contains(u"<li>"_s + ref + u": "_s + q(HtmlEscaped(shop.layout[i].heading))), qPrintable(ref));
    }
    // Settings have no such order: each names its sheet by index, and several may point to the
    // same one.
    for (const ShopSetting& s : shop.settings) {
        const ShopPages& at = shop.pages[s.sheet];
        const QString ref = at.last > at.first ? u"(型紙 p. %1–%2)"_s.arg(at.first).arg(at.last) : u"(型紙 p. %1)"_s.arg(at.first);
        QVERIFY2(html.contains(q(HtmlEscaped(s.what)) + u" <span class=\"page\">"_s + ref), qPrintable(ref));
    }
    // A page number must follow "p. ", so a bare number straight after the word for template
    // fails.
    QVERIFY(!html.contains(QRegularExpression(u"型紙 \\d"_s)));
}

void TestShopSheetPages::paperSheetIsAPdf()
{
    QTemporaryDir dir;
    // These sheets never go through NumberTemplatePages, so writing the PDF must work without that
    // step.
    const std::array<ShopSheet, 1> sheets{BuildShopSheet(*FindCalculator("leg"), {u"10", u"5", u"0", u"400"}, u'.')};
    const QString path = dir.filePath(u"sheet.pdf"_s);
    WriteShopSheetPdf(path, ShopSheetHtml(sheets, {}, {}, true));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF-"));
    // A folder in the file's place: refused with the file's name, nothing written.
    QVERIFY(QDir(dir.path()).mkdir(u"taken.pdf"_s));
    // QFAIL returns from the test, so a write that throws nothing ends here as a failure. The
    // message must name the file for the user to know which target was refused.
    try {
        WriteShopSheetPdf(dir.filePath(u"taken.pdf"_s), ShopSheetHtml(sheets, {}, {}, true));
        QFAIL("written without complaint");
    } catch (const Exception& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(u"taken.pdf"_s), e.what());
    }
}

QTEST_MAIN(TestShopSheetPages)
#include "tst_shopsheetpages.moc"
