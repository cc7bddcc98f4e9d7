// The template PDF as a printer would get it: rendered by poppler at 300 dpi
// and measured.

#include "templatepages.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace mokusan;
using namespace Qt::StringLiterals;

namespace {

constexpr double Dpi = 300.0;
constexpr double PxPerMm = Dpi / 25.4;

struct Run {
    QString out;
    QString err;
    int exitCode = -1;
};

Run Execute(const QString& program, const QStringList& args, const QString& locale = u"C"_s)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : env.keys())
        if (key.startsWith(u"LC_"_s) || key.startsWith(u"LANG"_s))
            env.remove(key);
    env.insert(u"LC_ALL"_s, locale);
    env.remove(u"QT_QPA_PLATFORM"_s); // mokusan-calc must manage without a display by itself
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForStarted())
        qFatal("cannot start %s", qPrintable(program));
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        qFatal("%s did not finish", qPrintable(program));
    return {QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()),
            process.exitCode()};
}

Run Calc(const QStringList& args, const QString& locale = u"C"_s)
{
    return Execute(QStringLiteral(MOKUSAN_CALC), args, locale);
}

// Page sizes as pdfinfo names them, one per page.
QStringList PageSizes(const QString& pdf, int pages)
{
    const Run info = Execute(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, QString::number(pages), pdf});
    QStringList sizes;
    static const QRegularExpression line(u"^Page +\\d+ size: +.*\\((\\w+)\\)"_s, QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(info.out); it.hasNext();)
        sizes << it.next().captured(1);
    return sizes;
}

int PageCount(const QString& pdf)
{
    const Run info = Execute(u"pdfinfo"_s, {pdf});
    const QRegularExpressionMatch m = QRegularExpression(u"^Pages: +(\\d+)"_s, QRegularExpression::MultilineOption).match(info.out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Runs of dark pixels along a row: (first, last) column.
QList<std::pair<int, int>> Runs(const QImage& image, int y, int from = 0, int to = -1)
{
    QList<std::pair<int, int>> runs;
    if (to < 0)
        to = image.width() - 1;
    for (int x = from; x <= to; ++x) {
        if (!Dark(image, x, y))
            continue;
        const int start = x;
        while (x + 1 <= to && Dark(image, x + 1, y))
            ++x;
        runs.append({start, x});
    }
    return runs;
}

struct Ruler {
    double baselineMm = 0;  // length of the drawn base line
    double ticksMm = 0;     // from the middle of the first tick to the middle of the last
    int ticks = 0;
    double squareMm = 0;    // the square's top edge
};

// Finds the ruler in the title block: the one dark line there between 80 and
// 130 mm long, with its ticks standing on it.
Ruler MeasureRuler(const QImage& page)
{
    Ruler ruler;
    const int top = int(10 * PxPerMm), bottom = int(64 * PxPerMm);
    int baseRow = -1;
    std::pair<int, int> base{0, 0};
    for (int y = top; y < bottom && baseRow < 0; ++y) {
        for (const auto& run : Runs(page, y)) {
            const int length = run.second - run.first + 1;
            if (length > 80 * PxPerMm && length < 130 * PxPerMm) {
                baseRow = y;
                base = run;
            }
        }
    }
    if (baseRow < 0)
        return ruler;
    // The middle row of the line's thickness.
    int last = baseRow;
    while (last + 1 < page.height() && Dark(page, (base.first + base.second) / 2, last + 1))
        ++last;
    const int mid = (baseRow + last) / 2;
    for (const auto& run : Runs(page, mid))
        if (run.first <= (base.first + base.second) / 2 && run.second >= (base.first + base.second) / 2)
            ruler.baselineMm = (run.second - run.first + 1) / PxPerMm;

    // One millimetre above the line every tick is crossed.
    const int above = baseRow - int(std::lround(1.0 * PxPerMm));
    const auto ticks = Runs(page, above, base.first - 10, base.second + 10);
    ruler.ticks = int(ticks.size());
    if (ticks.size() >= 2) {
        const double first = (ticks.front().first + ticks.front().second) / 2.0;
        const double lastTick = (ticks.back().first + ticks.back().second) / 2.0;
        ruler.ticksMm = (lastTick - first) / PxPerMm;
    }
    // The square's top edge: the run between 40 and 60 mm long in the block's first rows.
    for (int y = top; y < top + int(4 * PxPerMm) && ruler.squareMm == 0; ++y)
        for (const auto& run : Runs(page, y))
            if (run.second - run.first + 1 > 40 * PxPerMm && run.second - run.first + 1 < 60 * PxPerMm)
                ruler.squareMm = (run.second - run.first + 1) / PxPerMm;
    return ruler;
}

} // namespace

class TestTemplatePdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void letterWhereTheLocaleUsesIt();
    void noFileWhenTheCalculationStops_data();
    void noFileWhenTheCalculationStops();
    void unwritableFolder();

private:
    QTemporaryDir dir;
};

void TestTemplatePdf::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
    QVERIFY2(Execute(u"pdfinfo"_s, {u"-v"_s}).exitCode == 0, "pdfinfo (poppler-utils) is needed");
}

void TestTemplatePdf::pages_data()
{
    QTest::addColumn<QStringList>("args"); // NAME FIELD...
    QTest::addColumn<int>("pages");

    // Counted by hand from the pages themselves: one page per template that
    // fits a sheet; a cover and the kept tiles for one that does not.
    QTest::newRow("legs: two bevels") << QStringList{u"leg"_s, u"30"_s, u"20"_s, u"0"_s, u"400"_s} << 2;
    QTest::newRow("box: two bevels") << QStringList{u"box"_s, u"10"_s, u"4"_s} << 2;
    QTest::newRow("arc 600 by 50: the arc across, the table") << QStringList{u"arc"_s, u"600"_s, u"50"_s} << 5;
    QTest::newRow("cove: section, fence, blade") << QStringList{u"cove"_s, u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s} << 3;
    QTest::newRow("long arc 2000 by 300: cover, 22 of 24 tiles, table") << QStringList{u"arc"_s, u"2000"_s, u"300"_s} << 24;
}

// Every page is A4, as many as the tiling plans, and its ruler is 100 mm long
// when the PDF is printed at 100 %.
void TestTemplatePdf::pages()
{
    QFETCH(QStringList, args);
    QFETCH(int, pages);
    const QString pdf = dir.filePath(args.join(u'_') + u".pdf"_s);
    const Run run = Calc(QStringList{u"--template"_s, pdf} + args);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());

    std::vector<std::u16string> inputs, results;
    for (qsizetype i = 1; i < args.size(); ++i)
        inputs.push_back(args[i].toStdU16String());
    for (const QString& r : run.out.trimmed().split(u'\t'))
        results.push_back(r.toStdU16String());
    const TemplatePlan plan = PlanTemplatePages(
        MakeTemplateDocument(args[0].toStdString(), inputs, results, u'.'), QPageSize(QPageSize::A4));
    const int count = PageCount(pdf);
    QCOMPARE(count, int(plan.pages.size()));
    if (pages > 0)
        QCOMPARE(count, pages);
    QCOMPARE(PageSizes(pdf, count), QStringList(qsizetype(count), u"A4"_s));

    // The ruler is drawn alike on every page; the first and last tell enough.
    for (int page : {1, count}) {
        const QString png = dir.filePath(u"page"_s);
        const Run render = Execute(u"pdftoppm"_s, {u"-r"_s, u"300"_s, u"-f"_s, QString::number(page), u"-l"_s,
                                                   QString::number(page), u"-png"_s, u"-singlefile"_s, pdf, png});
        QCOMPARE(render.exitCode, 0);
        const QImage image(png + u".png"_s);
        QVERIFY(!image.isNull());
        const Ruler ruler = MeasureRuler(image);
        qInfo("page %d: ruler %.3f mm between its end ticks, line %.3f mm, %d ticks; square %.3f mm", page,
              ruler.ticksMm, ruler.baselineMm, ruler.ticks, ruler.squareMm);
        QCOMPARE(ruler.ticks, 101);
        QVERIFY(std::fabs(ruler.ticksMm - 100.0) <= 0.3);
        QVERIFY(std::fabs(ruler.baselineMm - 100.0) <= 0.3);
        QVERIFY(std::fabs(ruler.squareMm - 50.0) <= 0.3);
        if (page == 1 && (args[0] == u"leg"_s || args[0] == u"box"_s)) {
            // The drawing itself is full size too: the first bevel's stock is
            // the longest level line below the title block.
            double longest = 0;
            for (int y = int(64 * PxPerMm); y < image.height(); ++y)
                for (const auto& run : Runs(image, y))
                    longest = std::max(longest, (run.second - run.first + 1) / PxPerMm);
            qInfo("page 1: longest level line of the drawing %.3f mm", longest);
            QVERIFY(std::fabs(longest - (BevelArm + 10)) <= 0.3);
        }
    }
}

void TestTemplatePdf::letterWhereTheLocaleUsesIt()
{
    const QString pdf = dir.filePath(u"letter.pdf"_s);
    QCOMPARE(Calc({u"--template"_s, pdf, u"box"_s, u"10"_s, u"4"_s}, u"en_US.UTF-8"_s).exitCode, 0);
    QCOMPARE(PageSizes(pdf, 2), (QStringList{u"letter"_s, u"letter"_s}));
}

void TestTemplatePdf::noFileWhenTheCalculationStops_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    QTest::newRow("not a number") << QStringList{u"leg"_s, u"30"_s, u"x"_s, u"0"_s, u"400"_s} << 1 << u"無効な値があります\n"_s;
    QTest::newRow("fewer than three faces") << QStringList{u"box"_s, u"10"_s, u"2"_s} << 1
                                             << u"面数は 3 以上を指定してください\n"_s;
    QTest::newRow("no cove setting") << QStringList{u"cove"_s, u"254"_s, u"12.7"_s, u"120"_s, u"0"_s} << 1
                                      << u"条件に合う設定が見つかりません\n"_s;
    QTest::newRow("zero rise") << QStringList{u"arc"_s, u"600"_s, u"0"_s} << 2 << u"0 による浮動小数点数除算.\n"_s;
}

// A refused or failed calculation writes nothing, and an existing file stays.
void TestTemplatePdf::noFileWhenTheCalculationStops()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    const QString fresh = dir.filePath(u"fresh.pdf"_s);
    QFile::remove(fresh);
    Run run = Calc(QStringList{u"--template"_s, fresh} + args);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.err, err);
    QVERIFY(!QFile::exists(fresh));

    const QString old = dir.filePath(u"old.pdf"_s);
    QFile file(old);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old contents");
    file.close();
    run = Calc(QStringList{u"--template"_s, old} + args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old contents"));
}

void TestTemplatePdf::unwritableFolder()
{
    const QString pdf = dir.filePath(u"no such folder/leg.pdf"_s);
    const Run run = Calc({u"--template"_s, pdf, u"arc"_s, u"600"_s, u"50"_s});
    QCOMPARE(run.exitCode, 74);
    QCOMPARE(run.out, u"925.00\n"_s);
    QVERIFY2(run.err.startsWith(u"mokusan-calc: ファイル "_s) && run.err.contains(u"を作成できません"_s), qPrintable(run.err));
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(TestTemplatePdf)
#include "tst_templatepdf.moc"
