/*
 * Checks the shop sheet, the printable work instructions for a job, against the templates and
 * texts it is made from. BuildShopSheet turns a calculator and its inputs into settings, stock
 * lengths, reference angles and a list of template sheets, or into a reason for stopping;
 * ShopSheetHtml then turns one or more such sheets into a page. Most tests look at both stages,
 * first the fields and then the markup. The central test runs Calculate and TemplateSheets
 * separately and walks their result beside the shop sheet, so that the two printouts cannot
 * disagree.
 */
#include "calculate.h"
#include "details.h"
#include "mathlib.h"
#include "projectfixtures.h"
#include "shopsheet.h"
#include "slope.h"
#include "table.h"

#include <QtTest>

#include <array>
#include <variant>
#include <string>

using namespace mokusan;
using namespace Qt::StringLiterals;

namespace {

using test::q;
using test::U;

// Every text a template sheet prints, its line breaks taken out.
QString PrintedTexts(const TemplateSheet& sheet)
{
    // Each text goes on a line of its own, so words from two neighbouring labels cannot run
    // together into a match that no label prints.
    QString all = q(sheet.heading) + u'\n' + q(sheet.figure.description);
    for (const Primitive& item : sheet.figure.items) {
        if (const auto* label = std::get_if<Label>(&item))
            all += u'\n' + q(label->text).remove(u'\n');
    }
    return all;
}

// A setting's words in their clauses, each of which its sheet must print.
QStringList Clauses(const std::u16string& words)
{
    QStringList clauses;
    // A template may spread a setting's words over several labels, so the words are compared
    // clause by clause. Splitting at the punctuation leaves blank pieces, which are dropped
    // because an empty text is found in anything.
    for (const QString& part : q(words).split(QRegularExpression(u"[、。:]"_s), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            clauses << part.trimmed();
    return clauses;
}

} // namespace

class TestShopSheet : public QObject {
    Q_OBJECT

private slots:
    void everySettingIsOnTheSheet_data();
    void everySettingIsOnTheSheet();
    void settingsAreTheTemplatesOwn_data();
    void settingsAreTheTemplatesOwn();
    void otherAnglesListedPlainly();
    void wholeProjectOneSectionAJob();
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
    // The comma in the first input is what makes the test below choose a comma as its decimal
    // separator.
    QTest::newRow("leg, decimal comma") << u"leg"_s << QStringList{u"10,5"_s, u"5"_s, u"0"_s, u"400"_s};
}

void TestShopSheet::everySettingIsOnTheSheet()
{
    QFETCH(QString, job);
    QFETCH(QStringList, inputs);
    // The lookup result is dereferenced unchecked, so each row must name a calculator that exists.
    const Calculator& calculator = *FindCalculator(job.toStdString());
    // In these rows the choice comes down to the first input: 10,5 selects the comma, 21.8014 the
    // point. A comma in a later input alone would not be noticed.
    const char16_t separator = job.contains(u"comma"_s) || inputs.first().contains(u',') ? u',' : u'.';
    const ShopSheet sheet = BuildShopSheet(calculator, U(inputs), separator);
    QVERIFY2(sheet.stopped.empty(), qPrintable(q(sheet.stopped)));
    // Without this, an empty list of settings would let the loop below pass with nothing checked.
    QVERIFY(!sheet.settings.empty());
    const std::array<ShopSheet, 1> sheets{sheet};
    const QString html = q(ShopSheetHtml(sheets, {}, {}));

    // The angles in large digits with their readings, the lengths to cut, the inputs as given.
    int angles = 0;
    for (const ShopSetting& setting : sheet.settings) {
        QVERIFY2(html.contains(u"<span class=\"value\">"_s + q(setting.value) + u"<span class=\"unit\">度"_s),
                 qPrintable(q(setting.what)));
        // A dash stands for an angle without a slope reading, so no slope text is looked for.
        if (setting.slope != u"-")
            QVERIFY2(html.contains(u"<span class=\"slope\">"_s + q(setting.slope) + u"</span>"_s), qPrintable(q(setting.slope)));
        ++angles;
    }
    for (const ShopQuantity& length : sheet.stock)
        QVERIFY2(html.contains(u"<b>"_s + q(length.value) + u"</b> mm"_s), qPrintable(q(length.what)));
    // The input must appear as typed, so 10,5 keeps its comma.
    QVERIFY(html.contains(inputs.first()));
    // The angles are the details' angles, in the same order.
    QCOMPARE(html.count(u"<svg"_s), angles);
    QVERIFY(html.indexOf(u"木取り"_s) < html.indexOf(u"角度の設定"_s));
    // Each template sheet in print order, numbered as printed.
    for (std::size_t i = 0; i < sheet.layout.size(); ++i)
        QVERIFY(html.contains(u"型紙 %1: "_s.arg(i + 1) + q(sheet.layout[i].heading)));
    // Guards the loop above, which would pass with no sheets to look at.
    QVERIFY(!sheet.layout.empty());
    // Nothing outside the file, nothing that runs.
    for (const QString& outside : {u"<script"_s, u"src="_s, u"href="_s, u"url("_s, u"@import"_s, u"<link"_s})
        QVERIFY2(!html.contains(outside, Qt::CaseInsensitive), qPrintable(outside));
}

void TestShopSheet::settingsAreTheTemplatesOwn_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("tools"); // a word of each setting's tool, in print order
    // These are fragments looked for inside the tool's full text, so a tool may be worded more
    // fully than its entry here.
    const QString drill = u"ドリル"_s, bevel = u"自由定規"_s, blade = u"刃の傾き"_s, gauge = u"マイターゲージ"_s;
    QTest::newRow("leg") << u"leg"_s << QStringList{u"10"_s, u"5"_s, u"0"_s, u"400"_s} << QStringList{drill, bevel};
    QTest::newRow("box") << u"box"_s << QStringList{u"15"_s, u"4"_s} << QStringList{bevel, blade, gauge, blade};
    // A negative first input must call for the same tools in the same order as the positive one.
    QTest::newRow("box narrowing") << u"box"_s << QStringList{u"-15"_s, u"6"_s} << QStringList{bevel, blade, gauge, blade};
    // The empty list means that the arc has template sheets but that none of them carries a
    // setting.
    QTest::newRow("arc: layout only") << u"arc"_s << QStringList{u"2000"_s, u"300"_s} << QStringList{};
    QTest::newRow("cove, tilted") << u"cove"_s << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s}
                                  << QStringList{u"フェンス"_s, blade};
    // With 0 as the last input the blade setting disappears and the fence alone is left; with 2,
    // in the row above, both are listed.
    QTest::newRow("cove, straight") << u"cove"_s << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"0"_s}
                                    << QStringList{u"フェンス"_s};
    QTest::newRow("stool") << u"stool"_s
                           << QStringList{u"10"_s, u"3"_s, u"12"_s, u"6"_s, u"450"_s, u"300"_s, u"250"_s, u"150"_s}
                           << QStringList{drill, bevel, drill, bevel, bevel, bevel, drill, drill, drill, drill};
    QTest::newRow("hopper") << u"hopper"_s
                            << QStringList{u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s}
                            << QStringList{gauge, blade, bevel, gauge, blade, bevel};
    // Compared with the plain hopper row, the inside bottom adds two bevel settings at the end,
    // making eight instead of six.
    QTest::newRow("hopper leaning in, with its bottom")
        << u"hopper"_s
        << QStringList{u"-10"_s, u"-5"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"butt-long"_s,
                       u"inside-bottom"_s, u"yes"_s}
        << QStringList{gauge, blade, bevel, gauge, blade, bevel, bevel, bevel};
}

void TestShopSheet::settingsAreTheTemplatesOwn()
{
    QFETCH(QString, job);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, tools);
    const Calculator& calculator = *FindCalculator(job.toStdString());
    const ShopSheet shop = BuildShopSheet(calculator, U(inputs), u'.');
    QVERIFY2(shop.stopped.empty(), qPrintable(q(shop.stopped)));
    const std::array<ShopSheet, 1> one{shop};
    const QString html = q(ShopSheetHtml(one, {}, {}));

    // The templates as the template PDF makes them, apart from the shop sheet.
    MathLib quiet;
    const Outcome outcome = Calculate(calculator, U(inputs), u'.', quiet);
    const std::vector<TemplateSheet> templates = TemplateSheets(calculator.name, U(inputs), outcome.results, u'.');
    // Equal sizes are needed before the loop indexes shop.layout with the templates' positions.
    QCOMPARE(shop.layout.size(), templates.size());
    QVERIFY(!templates.empty());

    // next counts the settings met so far, while i counts the template sheets. Sheets without a
    // setting advance i alone, so the two lists stay in step only if the shop sheet keeps the
    // templates' order and leaves no setting out.
    std::size_t next = 0;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const TemplateSheet& sheet = templates[i];
        QCOMPARE(q(shop.layout[i].heading), q(sheet.heading));
        if (!sheet.setting)
            continue;
        const SheetSetting& own = *sheet.setting;
        QVERIFY2(next < shop.settings.size(), qPrintable(q(sheet.heading)));
        const ShopSetting& s = shop.settings[next];
        // The stored sheet index counts from 0; the printed number checked at the end of the loop
        // is one higher.
        QCOMPARE(s.sheet, i);
        // The bound is tested first, so a setting beyond the row's list fails here instead of
        // indexing past its end.
        QVERIFY2(next < std::size_t(tools.size()) && q(s.tool).contains(tools[qsizetype(next)]),
                 qPrintable(q(s.tool)));
        ++next;
        // The shop sheet says what the template says.
        QCOMPARE(q(s.what), q(sheet.heading));
        QCOMPARE(q(s.tool), q(own.tool));
        QCOMPARE(q(s.against), q(own.against));
        QCOMPARE(q(s.way), q(own.way));
        // The digits are the tool's setting, the way's words its side: no sign.
        QString ownValue = q(own.valueText);
        // The template keeps the sign and the shop sheet does not: a template's -5度 has to match 5
        // with the unit 度.
        if (ownValue.startsWith(u'-'))
            ownValue.remove(0, 1);
        QCOMPARE(q(s.value + s.unit), ownValue);
        QCOMPARE(s.unit, std::u16string(u"度"));
        // The slope must come from the exact angle; one worked out from the rounded digits could
        // read differently.
        QCOMPARE(q(s.slope), q(SlopeText(own.exact, u'.')));
        // And the template prints what its setting says: the value with its
        // reading as drawn, the face and the way in its own words.
        const QString printed = PrintedTexts(sheet);
        // Here the sign stays, because this is the template's own print. The value and its reading
        // must stand directly together in one text.
        QVERIFY2(printed.contains(q(own.valueText) + q(SlopeText(own.exact, u'.'))), qPrintable(q(sheet.heading)));
        // Empty words would pass the searches below unnoticed, since an empty text yields no
        // clauses and is contained in any page.
        QVERIFY(!own.tool.empty() && !own.against.empty() && !own.way.empty());
        for (const std::u16string* words : {&own.against, &own.way})
            for (const QString& clause : Clauses(*words))
                QVERIFY2(printed.contains(clause), qPrintable(q(sheet.heading) + u": "_s + clause));
        // On the shop sheet whole: its template, the tool, the face, the way, the value.
        for (const std::u16string* text : {&own.tool, &own.against, &own.way})
            QVERIFY2(html.contains(q(HtmlEscaped(*text))), qPrintable(q(*text)));
        QVERIFY(html.contains(q(HtmlEscaped(sheet.heading)) + u" <span class=\"page\">(型紙 %1)"_s.arg(i + 1)));
    }
    // The loop fails when the shop sheet has too few settings; this catches one with more than the
    // templates give. The next line does the same for the expected tools.
    QCOMPARE(next, shop.settings.size());
    QCOMPARE(qsizetype(next), tools.size());
}

void TestShopSheet::otherAnglesListedPlainly()
{
    // The stool's details give angles no sheet sets (the feet's bearings, the
    // stretchers' own angles): listed for reference, not as settings.
    const ShopSheet shop = BuildShopSheet(*FindCalculator("stool"), {u"10", u"3", u"12", u"6", u"450", u"300", u"250", u"150"}, u'.');
    // The checks below loop over these angles and would prove nothing on an empty list.
    QVERIFY(!shop.angles.empty());
    for (const ShopQuantity& angle : shop.angles) {
        QCOMPARE(angle.unit, std::u16string(u"度"));
        // An angle repeats a setting only when both its digits and its slope agree, so a
        // difference in either is enough. The minus is removed first because settings are stored
        // without a sign.
        for (const ShopSetting& s : shop.settings)
            QVERIFY2(q(s.value) != q(angle.value).remove(u'-') || s.slope != angle.slope, qPrintable(q(angle.what)));
    }
    const std::array<ShopSheet, 1> one{shop};
    // The reference list must be there in both forms of the page.
    for (const bool paper : {false, true}) {
        const QString html = q(ShopSheetHtml(one, {}, {}, paper));
        // Coming after the last large value puts the reference angles below all the settings,
        // where they cannot be taken for one of them.
        QVERIFY(html.indexOf(u"その他の角度"_s) > html.lastIndexOf(u"class=\"value\""_s));
        for (const ShopQuantity& angle : shop.angles)
            QVERIFY(html.contains(q(HtmlEscaped(angle.what)) + u": <b>"_s + q(angle.value) + u"</b>"_s));
    }
}

void TestShopSheet::wholeProjectOneSectionAJob()
{
    // The example project's jobs go through one call, with paper set, so this also covers how
    // sections follow one another.
    const Project project = test::ExampleProject();
    std::vector<ShopSheet> sheets;
    for (const ProjectJob& entry : project.jobs)
        sheets.push_back(BuildShopSheet(*entry.job, entry.inputs, u'.'));
    const QString html = q(ShopSheetHtml(sheets, project.name, project.notes, true));
    QCOMPARE(html.count(u"<section>"_s), qsizetype(sheets.size()));
    // Every job after the first begins a new page, and none leaves an empty one after it.
    QCOMPARE(html.count(u"<div class=\"break\"></div>\n<section>"_s), qsizetype(sheets.size() - 1));
    // The first break must come after the first section has closed. Together with the count above,
    // three jobs would give two breaks, each between two sections.
    QVERIFY(!html.startsWith(u"<div class=\"break\">"_s) && html.indexOf(u"class=\"break\""_s) > html.indexOf(u"</section>"_s));
    for (const ShopSheet& sheet : sheets)
        QVERIFY(html.contains(u"<h2>"_s + q(HtmlEscaped(sheet.title)) + u"</h2>"_s));
}

void TestShopSheet::stoppedJobSaysWhy()
{
    // The box rows above work with 4 or 6 as the second input; with 2 the job must stop.
    const ShopSheet sheet = BuildShopSheet(*FindCalculator("box"), {u"10", u"2"}, u'.');
    QVERIFY(!sheet.stopped.empty());
    // A stopped job carries its reason and no partial results that could be mistaken for settings.
    QVERIFY(sheet.settings.empty() && sheet.stock.empty() && sheet.layout.empty());
    const std::array<ShopSheet, 1> sheets{sheet};
    QVERIFY(q(ShopSheetHtml(sheets, {}, {})).contains(u"<p class=\"stopped\">"_s + q(sheet.stopped)));
}

// Puts markup, quotes, an ampersand, a line break and a control character into the project's name
// and notes, which must come out as plain text on the page.
void TestShopSheet::projectTextsAreEscaped()
{
    const std::array<ShopSheet, 1> sheets{BuildShopSheet(*FindCalculator("arc"), {u"600", u"50"}, u'.')};
    const QString html = q(ShopSheetHtml(sheets, u"<script>alert('x')</script> & \"stool\"",
                                         u"line 1\n<img src=x onerror=alert(1)>\u0007"));
    QVERIFY(!html.contains(u"<script"_s));
    QVERIFY(!html.contains(u"<img"_s));
    QVERIFY(!html.contains(QChar(0x07)));
    // The name is checked in the page title, with both kinds of quotes, the angle brackets and the
    // ampersand each replaced.
    QVERIFY(html.contains(u"<title>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;stool&quot; 作業手順書</title>"_s));
    // The line break in the notes is kept, while the control character vanishes with nothing in
    // its place, so the closing tag follows the escaped bracket directly.
    QVERIFY(html.contains(u"line 1\n&lt;img src=x onerror=alert(1)&gt;</p>"_s));
}

// The test runs on a QCoreApplication, so the code it calls cannot count on a GUI application
// being there.
QTEST_GUILESS_MAIN(TestShopSheet)
#include "tst_shopsheet.moc"
