#include "details.h"
#include "shopsheet.h"
#include "table.h"

#include <QtTest>

#include <array>
#include <string>

using namespace mokusan;
using namespace Qt::StringLiterals;

namespace {

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }
QString q(const std::u16string& s) { return QString::fromStdU16String(s); }

std::vector<std::u16string> U(const QStringList& list)
{
    std::vector<std::u16string> texts;
    for (const QString& text : list)
        texts.push_back(text.toStdU16String());
    return texts;
}

} // namespace

class TestShopSheet : public QObject {
    Q_OBJECT

private slots:
    void everySettingIsOnTheSheet_data();
    void everySettingIsOnTheSheet();
    void stoppedJobSaysWhy();
    void projectTextsAreEscaped();
};

void TestShopSheet::everySettingIsOnTheSheet_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QStringList>("inputs");
    QTest::newRow("stool") << u"stool"_s
                           << QStringList{u"21.8014"_s, u"21.8014"_s, u"21.8014"_s, u"0"_s, u"450"_s, u"300"_s,
                                          u"300"_s, u"150"_s};
    QTest::newRow("hopper") << u"hopper"_s
                            << QStringList{u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s};
    QTest::newRow("leg, decimal comma") << u"leg"_s << QStringList{u"10,5"_s, u"5"_s, u"0"_s, u"400"_s};
}

void TestShopSheet::everySettingIsOnTheSheet()
{
    QFETCH(QString, job);
    QFETCH(QStringList, inputs);
    const Calculator& calculator = *FindCalculator(job.toStdString());
    const char16_t separator = job.contains(u"comma"_s) || inputs.first().contains(u',') ? u',' : u'.';
    const ShopSheet sheet = BuildShopSheet(calculator, U(inputs), separator);
    QVERIFY2(sheet.stopped.empty(), qPrintable(q(sheet.stopped)));
    QVERIFY(!sheet.settings.empty());
    const std::array<ShopSheet, 1> sheets{sheet};
    const QString html = q(ShopSheetHtml(sheets, {}, {}));

    // The angles in large digits with their readings, the lengths to cut, the inputs as given.
    int angles = 0;
    for (const ShopQuantity& setting : sheet.settings) {
        QVERIFY2(html.contains(u"<span class=\"value\">"_s + q(setting.value) + u"<span class=\"unit\">度"_s),
                 qPrintable(q(setting.what)));
        if (setting.slope != u"-")
            QVERIFY2(html.contains(u"<span class=\"slope\">"_s + q(setting.slope) + u"</span>"_s), qPrintable(q(setting.slope)));
        ++angles;
    }
    for (const ShopQuantity& length : sheet.stock)
        QVERIFY2(html.contains(u"<b>"_s + q(length.value) + u"</b> mm"_s), qPrintable(q(length.what)));
    QVERIFY(html.contains(inputs.first()));
    // The angles are the details' angles, in the same order.
    QCOMPARE(html.count(u"<svg"_s), angles);
    QVERIFY(html.indexOf(u"木取り"_s) < html.indexOf(u"角度の設定"_s));
    // Each template sheet in print order, numbered as printed.
    for (std::size_t i = 0; i < sheet.layout.size(); ++i)
        QVERIFY(html.contains(u"型紙 %1: "_s.arg(i + 1) + q(sheet.layout[i])));
    QVERIFY(!sheet.layout.empty());
    // Nothing outside the file, nothing that runs.
    for (const QString& outside : {u"<script"_s, u"src="_s, u"href="_s, u"url("_s, u"@import"_s, u"<link"_s})
        QVERIFY2(!html.contains(outside, Qt::CaseInsensitive), qPrintable(outside));
}

void TestShopSheet::stoppedJobSaysWhy()
{
    const ShopSheet sheet = BuildShopSheet(*FindCalculator("box"), {u"10", u"2"}, u'.');
    QVERIFY(!sheet.stopped.empty());
    QVERIFY(sheet.settings.empty() && sheet.stock.empty() && sheet.layout.empty());
    const std::array<ShopSheet, 1> sheets{sheet};
    QVERIFY(q(ShopSheetHtml(sheets, {}, {})).contains(u"<p class=\"stopped\">"_s + q(sheet.stopped)));
}

void TestShopSheet::projectTextsAreEscaped()
{
    const std::array<ShopSheet, 1> sheets{BuildShopSheet(*FindCalculator("arc"), {u"600", u"50"}, u'.')};
    const QString html = q(ShopSheetHtml(sheets, u"<script>alert('x')</script> & \"stool\"",
                                         u"line 1\n<img src=x onerror=alert(1)>\u0007"));
    QVERIFY(!html.contains(u"<script"_s));
    QVERIFY(!html.contains(u"<img"_s));
    QVERIFY(!html.contains(QChar(0x07)));
    QVERIFY(html.contains(u"<title>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;stool&quot; 作業手順書</title>"_s));
    QVERIFY(html.contains(u"line 1\n&lt;img src=x onerror=alert(1)&gt;</p>"_s));
}

QTEST_GUILESS_MAIN(TestShopSheet)
#include "tst_shopsheet.moc"
