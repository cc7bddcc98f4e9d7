// The template PDF as a printer would get it: rendered by poppler at 300 dpi
// and measured.

#include "templatepages.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <array>
#include <optional>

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


// What a page prints, as mutool traces it from the PDF, in points with y
// down: the glyphs' boxes and the stroked lines, each as far as its clip lets
// it show.
struct Glyph {
    QRectF box;
    bool cut = false; // part of it lies outside its clip
    QString text;     // its run's whole text, to name it by
};
struct Page {
    int number = 0;
    std::vector<Glyph> glyphs;
    std::vector<std::pair<QLineF, double>> lines; // with the stroke's width
};

using Matrix = std::array<double, 6>;

Matrix ParseMatrix(QStringView text)
{
    Matrix m{1, 0, 0, 1, 0, 0};
    const QList<QStringView> parts = text.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size() && i < 6; ++i)
        m[std::size_t(i)] = parts[i].toDouble();
    return m;
}

QPointF Apply(const Matrix& m, double x, double y) { return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]}; }

// The part of the line inside the box (Liang-Barsky), or nothing.
std::optional<QLineF> Clipped(const QLineF& line, const QRectF& box)
{
    double t0 = 0, t1 = 1;
    const double dx = line.dx(), dy = line.dy();
    auto clip = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!(clip(-dx, line.x1() - box.left()) && clip(dx, box.right() - line.x1()) && clip(-dy, line.y1() - box.top())
          && clip(dy, box.bottom() - line.y1())))
        return std::nullopt;
    return QLineF(line.pointAt(t0), line.pointAt(t1));
}

bool LineMeetsBox(const QLineF& line, const QRectF& box) { return Clipped(line, box).has_value(); }

std::vector<Page> TracePages(const QString& trace)
{
    std::vector<Page> pages;
    QXmlStreamReader xml(trace);
    std::vector<QRectF> clips;
    Matrix transform{};
    Matrix trm{};
    enum class In { Nothing, Stroke, Clip, Text } in = In::Nothing;
    double width = 0;
    std::vector<QPointF> points; // the path so far
    QPointF start;
    QRectF clipBox;
    std::vector<Glyph> run;
    QString runText;
    auto addLine = [&](QPointF a, QPointF b) {
        if (in == In::Stroke) {
            QLineF line(a, b);
            if (!clips.empty()) {
                const auto shown = Clipped(line, clips.back());
                if (!shown)
                    return;
                line = *shown;
            }
            pages.back().lines.push_back({line, width});
        } else if (in == In::Clip) {
            clipBox = clipBox.isNull() ? QRectF(a, b).normalized() : clipBox.united(QRectF(a, b).normalized());
        }
    };
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        const QXmlStreamAttributes at = xml.attributes();
        auto num = [&](const char* key) { return at.value(QLatin1StringView(key)).toDouble(); };
        if (xml.isStartElement()) {
            if (name == u"page") {
                pages.push_back({});
                pages.back().number = at.value(u"number"_s).toInt();
                clips.clear();
            } else if (name == u"stroke_path") {
                in = In::Stroke;
                width = num("linewidth");
                transform = ParseMatrix(at.value(u"transform"_s));
                width *= std::hypot(transform[0], transform[1]);
            } else if (name.startsWith(u"clip_")) {
                in = In::Clip;
                clipBox = QRectF();
                transform = ParseMatrix(at.value(u"transform"_s));
            } else if (name == u"fill_text") {
                in = In::Text;
                transform = ParseMatrix(at.value(u"transform"_s));
                run.clear();
                runText.clear();
            } else if (name == u"span") {
                trm = ParseMatrix(at.value(u"trm"_s));
            } else if (name == u"moveto") {
                start = Apply(transform, num("x"), num("y"));
                points = {start};
            } else if (name == u"lineto") {
                const QPointF p = Apply(transform, num("x"), num("y"));
                if (!points.empty())
                    addLine(points.back(), p);
                points.push_back(p);
            } else if (name == u"curveto") {
                // Flattened finely enough for a text 1 mm off the curve.
                const QPointF p0 = points.empty() ? start : points.back();
                const QPointF p1 = Apply(transform, num("x1"), num("y1"));
                const QPointF p2 = Apply(transform, num("x2"), num("y2"));
                const QPointF p3 = Apply(transform, num("x3"), num("y3"));
                QPointF last = p0;
                for (int i = 1; i <= 16; ++i) {
                    const double t = i / 16.0, u = 1 - t;
                    const QPointF p = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
                    addLine(last, p);
                    last = p;
                }
                points.push_back(p3);
            } else if (name == u"closepath") {
                if (!points.empty())
                    addLine(points.back(), start);
                points = {start};
            } else if (name == u"g" && in == In::Text) {
                const QString unicode = at.value(u"unicode"_s).toString();
                runText += unicode;
                if (unicode.trimmed().isEmpty() || unicode == u"\u3000"_s)
                    continue;
                // The em box: the program's gothic fonts rise 0.88 of it above the baseline.
                const double x = num("x"), y = num("y"), adv = num("adv");
                double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
                for (const auto& [ex, ey] : {std::pair{0.0, -0.12}, std::pair{adv, -0.12}, std::pair{0.0, 0.88},
                                            std::pair{adv, 0.88}}) {
                    const QPointF p = Apply(transform, x + ex * trm[0] + ey * trm[2], y + ex * trm[1] + ey * trm[3]);
                    left = std::min(left, p.x());
                    right = std::max(right, p.x());
                    top = std::min(top, p.y());
                    bottom = std::max(bottom, p.y());
                }
                const QRectF box(QPointF(left, top), QPointF(right, bottom));
                Glyph glyph{box, false, {}};
                if (!clips.empty()) {
                    if (!clips.back().intersects(box))
                        continue; // not printed at all
                    glyph.cut = !clips.back().contains(box.adjusted(0.15, 0.15, -0.15, -0.15));
                }
                run.push_back(glyph);
            } else if (name == u"pop_clip") {
                if (!clips.empty())
                    clips.pop_back();
            }
        } else if (xml.isEndElement()) {
            if (name.startsWith(u"clip_") && in == In::Clip) {
                const QRectF box = clips.empty() ? clipBox : clipBox.intersected(clips.back());
                clips.push_back(box);
                in = In::Nothing;
            } else if (name == u"stroke_path") {
                in = In::Nothing;
            } else if (name == u"fill_text") {
                for (Glyph& g : run) {
                    g.text = runText;
                    pages.back().glyphs.push_back(g);
                }
                in = In::Nothing;
            }
        }
    }
    return pages;
}

// Every text on a stroked line (a drawn line, a tile's edge, an overlap
// guide, a cross) or cut by its clip, once per text and page.
QStringList TextsOnLines(const std::vector<Page>& pages)
{
    constexpr double Tolerance = 0.15; // pt: a text resting against a line is not on it
    QStringList found;
    for (const Page& page : pages) {
        QSet<QString> named;
        for (const Glyph& g : page.glyphs) {
            QString what;
            if (g.cut) {
                what = u"cut by its edge"_s;
            } else {
                for (const auto& [line, width] : page.lines) {
                    const double grow = width / 2 - Tolerance;
                    if (LineMeetsBox(line, g.box.adjusted(-grow, -grow, grow, grow))) {
                        what = u"on the line (%1, %2)-(%3, %4) mm"_s.arg(line.x1() / 72 * 25.4, 0, 'f', 1)
                                   .arg(line.y1() / 72 * 25.4, 0, 'f', 1)
                                   .arg(line.x2() / 72 * 25.4, 0, 'f', 1)
                                   .arg(line.y2() / 72 * 25.4, 0, 'f', 1);
                        break;
                    }
                }
            }
            if (what.isEmpty() || named.contains(g.text))
                continue;
            named.insert(g.text);
            found << u"page %1: \"%2\" %3"_s.arg(page.number).arg(g.text.simplified(), what);
        }
    }
    return found;
}

} // namespace

class TestTemplatePdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void letterWhereTheLocaleUsesIt();
    void noTextOnLines_data();
    void noTextOnLines();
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
    QVERIFY2(Execute(u"mutool"_s, {u"-v"_s}).exitCode == 0, "mutool (mupdf-tools) is needed");
}

void TestTemplatePdf::pages_data()
{
    QTest::addColumn<QStringList>("args"); // NAME FIELD...
    QTest::addColumn<int>("pages");

    // Counted by hand from the pages themselves: one page per template that
    // fits a sheet; a cover and the kept tiles for one that does not.
    QTest::newRow("legs: two bevels") << QStringList{u"leg"_s, u"30"_s, u"20"_s, u"0"_s, u"400"_s} << 2;
    QTest::newRow("box: on edge and flat, two bevels each") << QStringList{u"box"_s, u"10"_s, u"4"_s} << 4;
    QTest::newRow("arc 600 by 50: the arc across, the table") << QStringList{u"arc"_s, u"600"_s, u"50"_s} << 5;
    QTest::newRow("cove: section, fence, blade") << QStringList{u"cove"_s, u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s} << 3;
    // A1, A2 and A12 hold nothing beyond what their neighbours show.
    QTest::newRow("long arc 2000 by 300: cover, 21 of 24 tiles, table") << QStringList{u"arc"_s, u"2000"_s, u"300"_s} << 23;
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
            QVERIFY(std::fabs(longest - (BevelArm + 5)) <= 0.3);
        }
    }
}

void TestTemplatePdf::letterWhereTheLocaleUsesIt()
{
    const QString pdf = dir.filePath(u"letter.pdf"_s);
    QCOMPARE(Calc({u"--template"_s, pdf, u"box"_s, u"10"_s, u"4"_s}, u"en_US.UTF-8"_s).exitCode, 0);
    QCOMPARE(PageSizes(pdf, 4), (QStringList{u"letter"_s, u"letter"_s, u"letter"_s, u"letter"_s}));
}

void TestTemplatePdf::noTextOnLines_data()
{
    QTest::addColumn<QStringList>("args");
    auto row = [](const char* name, const QString& args) { QTest::newRow(name) << args.split(u' '); };
    // Each job's example, then sizes that tile over many pages.
    row("leg", u"leg 10 10 0 450"_s);
    row("leg leaning in", u"leg 10 3 -6 450"_s);
    row("box", u"box 15 4"_s);
    row("cove", u"cove 254 12.7 50.8 2"_s);
    row("deep wide cove", u"cove 254 25 100 10"_s);
    row("stool", u"stool 10 8 12 3 450 300 250 150"_s);
    row("stool with a tilted seat", u"stool 10 3 12 6 450 300 250 150"_s);
    row("large stool", u"stool 20 15 15 3 1200 900 700 500"_s);
    row("hopper", u"hopper 10 25 90 400 250 200 18 mitre"_s);
    row("arc", u"arc 600 50"_s);
    row("arc 900 by 60", u"arc 900 60"_s);
    row("arc 2000 by 300", u"arc 2000 300"_s);
    row("arc 3000 by 20", u"arc 3000 20"_s);
    // Past half a circle: the note on drawing its overhanging ends.
    row("arc 600 by 400", u"arc 600 400"_s);
    row("arc bulging the other way", u"arc 600 -50"_s);
    row("hopper 900 x 600 x 500 mitre", u"hopper 10 25 90 900 600 500 18 mitre"_s);
    row("hopper 900 x 600 x 500 butt-long", u"hopper 10 25 90 900 600 500 18 butt-long"_s);
    row("hopper 900 x 600 x 500 butt-short", u"hopper 10 25 90 900 600 500 18 butt-short"_s);
    row("hopper steep and skewed", u"hopper 30 15 75 700 500 400 24 mitre"_s);
}

// No text of any page, cover and tiles included, lies on a line or is cut
// off, as the PDF itself prints them.
void TestTemplatePdf::noTextOnLines()
{
    QFETCH(QStringList, args);
    const QString pdf = dir.filePath(u"lines_"_s + args.join(u'_') + u".pdf"_s);
    const Run run = Calc(QStringList{u"--template"_s, pdf} + args);
    QCOMPARE(run.exitCode, 0);
    const Run trace = Execute(u"mutool"_s, {u"trace"_s, pdf});
    QCOMPARE(trace.exitCode, 0);
    const std::vector<Page> pages = TracePages(trace.out);
    QCOMPARE(int(pages.size()), PageCount(pdf));
    std::size_t glyphs = 0, lines = 0;
    for (const Page& page : pages) {
        // Every page has its title block and ruler: a trace read wrongly has neither.
        QVERIFY(page.glyphs.size() > 20);
        QVERIFY(page.lines.size() > 100);
        glyphs += page.glyphs.size();
        lines += page.lines.size();
    }
    const QStringList found = TextsOnLines(pages);
    qInfo("%zu pages, %zu glyphs, %zu stroked lines; %lld texts on lines", pages.size(), glyphs, lines,
          static_cast<long long>(found.size()));
    // One line each: the failure message alone would be cut short.
    for (const QString& f : found)
        qInfo("%s", qPrintable(f));
    QVERIFY2(found.isEmpty(), qPrintable(u"%1 texts on lines, listed above"_s.arg(found.size())));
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
    // The calculation ran to its end, but a result that is not a number is never drawn.
    QTest::newRow("NaN results of a huge tilt") << QStringList{u"box"_s, u"1e18"_s, u"4"_s} << 1
                                                << u"mokusan-calc: 数値でない結果があるため、型紙は作れません\n"_s;
    QTest::newRow("NaN results of a huge front tilt") << QStringList{u"leg"_s, u"1e300"_s, u"0"_s, u"0"_s, u"400"_s} << 1
                                                      << u"mokusan-calc: 数値でない結果があるため、型紙は作れません\n"_s;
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
