// What each tab's templates draw, by their numbers.

#include "arcoffsets.h"
#include "numtext.h"
#include "slope.h"
#include "report.h"
#include "table.h"
#include "calculate.h"
#include "mathlib.h"

#include <QtTest>

#include <cmath>

using namespace mokusan;
using namespace Qt::StringLiterals;

namespace {

std::vector<std::u16string> U(const QStringList& texts)
{
    std::vector<std::u16string> out;
    for (const QString& t : texts)
        out.push_back(t.toStdU16String());
    return out;
}

const Polyline* Find(const Figure& figure, const std::string& name, int nth = 0)
{
    for (const Primitive& item : figure.items) {
        if (const auto* line = std::get_if<Polyline>(&item); line && line->style.name == name && nth-- == 0)
            return line;
    }
    return nullptr;
}

double Length(const Polyline& line) { return std::hypot(line.points.back().x - line.points.front().x, line.points.back().y - line.points.front().y); }

double DirectionOf(const Polyline& line)
{
    return std::atan2(line.points.back().y - line.points.front().y, line.points.back().x - line.points.front().x) * 180 / 3.14159265358979323846;
}

bool HasLabel(const Figure& figure, const std::u16string& text)
{
    for (const Primitive& item : figure.items) {
        if (const auto* label = std::get_if<Label>(&item); label && label->text.find(text) != std::u16string::npos)
            return true;
    }
    return false;
}

} // namespace

class TestTemplates : public QObject {
    Q_OBJECT

private slots:
    void bevels_data();
    void bevels();
    void boxFlatNeedsACount();
    void legsMarkTheFront();
    void coveSaysHowItIsSet();
    void fenceTemplate_data();
    void fenceTemplate();
    void coveNotes_data();
    void coveNotes();
    void arcSheet_data();
    void arcSheet();
    void notANumberGivesANote_data();
    void notANumberGivesANote();
    void pieceSheetsReadTypedForms_data();
    void pieceSheetsReadTypedForms();
    void reportLines();
};

void TestTemplates::bevels_data()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<double>("fromSurface"); // between the stock's surface and the marked line
    QTest::addColumn<QString>("value");      // the angle as the sheet states it
    QTest::addColumn<QString>("surface");    // a word of the surface's name
    QTest::addColumn<bool>("mirrored");      // the stock runs to the left

    const QStringList leg{u"30"_s, u"20"_s, u"0"_s, u"400"_s};
    const QStringList legResults{u"57.77"_s, u"34.31"_s, u"484.28"_s};
    // The insertion angle is taken from the seat's perpendicular; the bevel's stock lies on the seat.
    QTest::newRow("legs: insertion, stock on the seat") << u"leg"_s << leg << legResults << 0 << 90 - 34.31 << u"34.31"_s << u"座面"_s << false;
    QTest::newRow("legs: sightline from the front-back line") << u"leg"_s << leg << legResults << 1 << 57.77 << u"57.77"_s << u"前後の基準線"_s << false;
    QTest::newRow("legs: sightline to the other side") << u"leg"_s << QStringList{u"-10"_s, u"10"_s, u"0"_s, u"400"_s}
                                                    << QStringList{u"-45.00"_s, u"14.00"_s, u"412.25"_s} << 1 << 45.0 << u"-45.00"_s << u"前後の基準線"_s << true;
    // The top-edge mitre: the stock on the board's face, the line at W from it
    // (10 degrees, six faces: 60.38, not 29.62).
    QTest::newRow("box: top-edge mitre, 10 degrees, 6 faces") << u"box"_s << QStringList{u"10"_s, u"6"_s} << QStringList{u"60.38"_s, u"4.98"_s} << 0 << 60.38 << u"60.38"_s << u"表面"_s << false;
    QTest::newRow("box: top-edge mitre, 30 degrees, 3 faces") << u"box"_s << QStringList{u"30"_s, u"3"_s} << QStringList{u"33.69"_s, u"25.66"_s} << 0 << 33.69 << u"33.69"_s << u"表面"_s << false;
    QTest::newRow("box: blade on edge, from the table") << u"box"_s << QStringList{u"10"_s, u"4"_s} << QStringList{u"45.44"_s, u"7.05"_s} << 1 << 90 - 7.05 << u"7.05"_s << u"テーブル面"_s << false;
    QTest::newRow("box: blade on edge, negative tilt") << u"box"_s << QStringList{u"-10"_s, u"4"_s} << QStringList{u"45.44"_s, u"-7.05"_s} << 1 << 90 - 7.05 << u"-7.05"_s << u"テーブル面"_s << true;
    // Flat, against the charts: 60 degrees, four sides: mitre gauge 40.89, blade 20.70;
    // 15 degrees, four sides: 14.51 and 43.08.
    QTest::newRow("box flat: mitre gauge, 60, 4") << u"box"_s << QStringList{u"60"_s, u"4"_s} << QStringList{u"63.43"_s, u"50.77"_s} << 2 << 90 - 40.89 << u"40.89"_s << u"刃の側面"_s << false;
    QTest::newRow("box flat: blade, 60, 4") << u"box"_s << QStringList{u"60"_s, u"4"_s} << QStringList{u"63.43"_s, u"50.77"_s} << 3 << 90 - 20.70 << u"20.70"_s << u"テーブル面"_s << false;
    QTest::newRow("box flat: mitre gauge, 15, 4") << u"box"_s << QStringList{u"15"_s, u"4"_s} << QStringList{u"46.02"_s, u"10.89"_s} << 2 << 90 - 14.51 << u"14.51"_s << u"刃の側面"_s << false;
    QTest::newRow("box flat: blade, 15, 4") << u"box"_s << QStringList{u"15"_s, u"4"_s} << QStringList{u"46.02"_s, u"10.89"_s} << 3 << 90 - 43.08 << u"43.08"_s << u"テーブル面"_s << false;
    // Drawn as the operator sees it: the top toward the fence, on the left.
    QTest::newRow("cove: blade tilt, from the table") << u"cove"_s << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s}
                                      << QStringList{u"64.53"_s, u"9.33"_s} << 2 << 90 - 9.33 << u"9.33"_s << u"テーブル面"_s << true;
}

// The marked line stands at the angle from the surface the stock lies on,
// both at least 150 mm long, the line on the open side of the surface; the
// sheet names the surface and states the angle with its 寸勾配 reading.
void TestTemplates::bevels()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, results);
    QFETCH(int, sheet);
    QFETCH(double, fromSurface);
    QFETCH(QString, value);
    QFETCH(QString, surface);
    QFETCH(bool, mirrored);
    const std::vector<TemplateSheet> sheets = TemplateSheets(calculator.toStdString(), U(inputs), U(results), u'.');
    QVERIFY(sheet < int(sheets.size()));
    const Figure& f = sheets[std::size_t(sheet)].figure;
    QVERIFY(AllFinite(f));
    const Polyline* stock = Find(f, "stock");
    const Polyline* line = Find(f, "line");
    QVERIFY(stock && line);
    QVERIFY(Length(*stock) >= BevelArm && Length(*line) >= BevelArm);
    QCOMPARE_LE(std::fabs(std::fabs(AngleSweep(DirectionOf(*stock), DirectionOf(*line))) - fromSurface), 1e-9);
    QCOMPARE(stock->points.back().x < 0, mirrored);
    QVERIFY(line->points.back().y > 0);
    QVERIFY(HasLabel(f, value.toStdU16String() + u"度\n"));
    QVERIFY(HasLabel(f, u"定規の台を当てる面: "));
    QVERIFY(HasLabel(f, surface.toStdU16String()));
    // The reading beside the angle, from the angle itself.
    QVERIFY(HasLabel(f, u"寸勾配") || HasLabel(f, u"寸返し"));
    QVERIFY(HasLabel(f, SlopeText(value.toDouble()).substr(0, 3)));
}

void TestTemplates::boxFlatNeedsACount()
{
    const std::vector<TemplateSheet> sheets = TemplateSheets("box", U({u"15"_s, u"２"_s}), U({u"46.02"_s, u"10.89"_s}), u'.');
    QCOMPARE(sheets.size(), std::size_t(4));
    QVERIFY(!Find(sheets[2].figure, "line"));
    QVERIFY(!Find(sheets[3].figure, "line"));
}

void TestTemplates::legsMarkTheFront()
{
    const std::vector<TemplateSheet> sheets = TemplateSheets("leg", U({u"30"_s, u"20"_s, u"0"_s, u"400"_s}),
                                                             U({u"57.77"_s, u"34.31"_s, u"484.28"_s}), u'.');
    QCOMPARE(sheets.size(), std::size_t(2));
    QVERIFY(HasLabel(sheets[0].figure, u"見通し線に沿って当て"));
    // The word at the front end of the front-back line, beyond the stock's end.
    bool front = false;
    const Polyline* stock = Find(sheets[1].figure, "stock");
    QVERIFY(stock);
    for (const Primitive& item : sheets[1].figure.items) {
        if (const auto* label = std::get_if<Label>(&item); label && label->text == u"前")
            front = front || label->at.x >= stock->points.back().x;
    }
    QVERIFY(front);
}

void TestTemplates::coveSaysHowItIsSet()
{
    const std::vector<TemplateSheet> sheets = TemplateSheets("cove", U({u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s}),
                                                             U({u"64.53"_s, u"9.33"_s}), u'.');
    QCOMPARE(sheets.size(), std::size_t(3));
    // What the found setting cuts, said as such: 50.82 wide, the apex at 1.88.
    bool width = false, apex = false;
    for (const Primitive& item : sheets[0].figure.items) {
        if (const auto* d = std::get_if<Dimension>(&item)) {
            width = width || d->text == u"この設定で削れる幅 50.82 mm";
            apex = apex || d->text == u"頂点のオフセット 1.88 mm";
        }
    }
    QVERIFY(width && apex);
    for (const TemplateSheet& s : sheets)
        QVERIFY(HasLabel(s.figure, u"頂点の側"));
    QVERIFY(HasLabel(sheets[0].figure, u"3.175 mm"));
    QVERIFY(HasLabel(sheets[1].figure, u"3.175 mm"));
    QVERIFY(HasLabel(sheets[1].figure, u"送り方向"));
    QVERIFY(HasLabel(sheets[1].figure, u"手前"));
    // The blade's top leans toward the apex: over the sheet for a positive
    // offset, away from it for a negative one.
    const Polyline* lean = Find(sheets[1].figure, "lean");
    QVERIFY(lean && lean->points[1].y > 0);
    const std::vector<TemplateSheet> other = TemplateSheets("cove", U({u"254"_s, u"12.7"_s, u"50.8"_s, u"-2"_s}),
                                                            U({u"64.53"_s, u"9.33"_s}), u'.');
    lean = Find(other[1].figure, "lean");
    QVERIFY(lean && lean->points[1].y < 0);
}

void TestTemplates::fenceTemplate_data()
{
    QTest::addColumn<QString>("fence");
    QTest::newRow("64.53") << u"64.53"_s;
    QTest::newRow("square to the blade") << u"0.01"_s;
    QTest::newRow("along the blade") << u"90.00"_s;
}

// The fence line stands at the fence angle from the line square to the blade,
// so at 90 - F from the blade; both arms at least 180 mm.
void TestTemplates::fenceTemplate()
{
    QFETCH(QString, fence);
    const std::vector<TemplateSheet> sheets = TemplateSheets(
        "cove", U({u"254"_s, u"12.7"_s, u"50.8"_s, u"0"_s}), U({fence, u"0.00"_s}), u'.');
    // The section and the fence; a blade at 0.00 has no page of its own.
    QCOMPARE(sheets.size(), std::size_t(2));
    const Figure& f = sheets[1].figure;
    const Polyline* blade = Find(f, "blade");
    const Polyline* fenceLine = Find(f, "fence");
    const Polyline* square = Find(f, "square");
    QVERIFY(blade && fenceLine && square);
    QVERIFY(Length(*blade) >= FenceArm && Length(*fenceLine) >= FenceArm);
    const double F = fence.toDouble();
    QVERIFY(std::fabs(AngleSweep(DirectionOf(*blade), DirectionOf(*fenceLine)) - (90 - F)) < 1e-9);
    QVERIFY(std::fabs(AngleSweep(DirectionOf(*fenceLine), DirectionOf(*square)) - F) < 1e-9);
    QVERIFY(std::fabs(AngleSweep(DirectionOf(*blade), DirectionOf(*square)) - 90) < 1e-9);
    QVERIFY(HasLabel(f, fence.toStdU16String() + u"度"));
}

void TestTemplates::arcSheet_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("rise");
    QTest::newRow("600 by 50") << 600.0 << 50.0;
    QTest::newRow("600 by 1: radius 45 m") << 600.0 << 1.0;
    QTest::newRow("2000 by 300") << 2000.0 << 300.0;
    QTest::newRow("negative rise") << 600.0 << -50.0;
}

// The arc through the ends and the top, a tick every 50 mm each way from the
// middle and at the ends, and at each tick a line up to the arc with the station's height as
// the label says; the table lists the same stations.
void TestTemplates::arcSheet()
{
    QFETCH(double, width);
    QFETCH(double, rise);
    const QString w = QString::number(width), h = QString::number(rise);
    const std::vector<TemplateSheet> sheets = TemplateSheets("arc", U({w, h}), U({u"-"_s}), u'.');
    QCOMPARE(sheets.size(), std::size_t(2));
    const Figure& f = sheets[0].figure;
    const Polyline* arc = Find(f, "arc");
    QVERIFY(arc);
    QCOMPARE(arc->points.front().x, -width / 2);
    QCOMPARE(arc->points.back().x, width / 2);
    const Polyline* chord = Find(f, "chord");
    QVERIFY(chord && Length(*chord) == width);

    QList<double> ticks;
    for (int i = 0; const Polyline* tick = Find(f, "tick", i); ++i)
        ticks << tick->points.front().x;
    std::sort(ticks.begin(), ticks.end());
    // Every 50 mm from the middle, and the ends.
    QList<double> expected{-width / 2, width / 2};
    for (double x = 0; x < width / 2; x += 50) {
        expected << x;
        if (x > 0)
            expected << -x;
    }
    std::sort(expected.begin(), expected.end());
    QCOMPARE(ticks, expected);

    for (int i = 0; const Polyline* offset = Find(f, "offset", i); ++i) {
        const Point foot = offset->points.front(), top = offset->points.back();
        QCOMPARE(foot.y, 0.0);
        QCOMPARE(top.x, foot.x);
        QCOMPARE(top.y, ArcHeightAt(width, rise, foot.x));
        // A length: the drawing gives the side.
        QVERIFY(HasLabel(f, FormatFloat(std::fabs(top.y))));
    }
    for (const ArcStation& s : ArcStations(width, rise)) {
        QVERIFY(HasLabel(sheets[1].figure, FormatFloat(s.x)));
        QVERIFY(HasLabel(sheets[1].figure, FormatFloat(std::fabs(s.height))));
    }
    // Heights and distances are lengths, never signed.
    QVERIFY(!HasLabel(f, u"-") && !HasLabel(sheets[1].figure, u"-"));
}

void TestTemplates::notANumberGivesANote_data()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("results");
    QTest::newRow("legs, overflowing length") << u"leg"_s << QStringList{u"1e300"_s, u"0"_s, u"0"_s, u"400"_s}
                                              << QStringList{u"0.00"_s, u"NAN"_s, u"NAN"_s};
    QTest::newRow("cove beyond the blade's reach") << u"cove"_s << QStringList{u"254"_s, u"200"_s, u"50"_s, u"5"_s}
                                                   << QStringList{u"NAN"_s, u"45.00"_s};
    QTest::newRow("arc from a pasted text") << u"arc"_s << QStringList{u"６００"_s, u"50"_s} << QStringList{u"925.00"_s};
}

// A quantity that is not a number is said, not drawn; nothing is NaN.
void TestTemplates::notANumberGivesANote()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, results);
    const std::vector<TemplateSheet> sheets = TemplateSheets(calculator.toStdString(), U(inputs), U(results), u'.');
    QVERIFY(!sheets.empty());
    bool noted = false;
    for (const TemplateSheet& s : sheets) {
        QVERIFY(AllFinite(s.figure));
        noted = noted || (s.figure.items.size() == 1 && std::holds_alternative<Label>(s.figure.items[0]));
    }
    QVERIFY(noted);
}

// A piece's sheets read 寸勾配 and full-width digits as its calculation does:
// the same sheets as from the numbers they stand for, none of them a note.
void TestTemplates::pieceSheetsReadTypedForms_data()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("plain");

    QTest::newRow("stool") << u"stool"_s << QStringList{u"4寸"_s, u"４寸"_s, u"4寸勾配"_s, u"0"_s, u"４５０"_s, u"300"_s, u"300"_s, u"150"_s}
                           << QStringList{u"21.80140948635181"_s, u"21.80140948635181"_s, u"21.80140948635181"_s, u"0"_s,
                                          u"450"_s, u"300"_s, u"300"_s, u"150"_s};
    QTest::newRow("hopper") << u"hopper"_s << QStringList{u"１０"_s, u"2寸"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s}
                            << QStringList{u"10"_s, u"11.309932474020215"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s};
}

void TestTemplates::pieceSheetsReadTypedForms()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, plain);
    const Calculator& job = *FindCalculator(calculator.toStdString());
    MathLib math;
    const Outcome worked = Calculate(job, U(typed), u'.', math);
    QCOMPARE(worked.status, Status::Ok);
    const std::vector<TemplateSheet> fromTyped = TemplateSheets(job, U(typed), worked.results, worked.resultValues, u'.');
    const std::vector<TemplateSheet> fromPlain = TemplateSheets(job, U(plain), worked.results, worked.resultValues, u'.');
    QVERIFY(!fromTyped.empty());
    QCOMPARE(fromTyped.size(), fromPlain.size());
    for (std::size_t i = 0; i < fromTyped.size(); ++i) {
        QCOMPARE(fromTyped[i].heading, fromPlain[i].heading);
        QCOMPARE(fromTyped[i].figure.items.size(), fromPlain[i].figure.items.size());
        QVERIFY(AllFinite(fromTyped[i].figure));
        const Figure& figure = fromTyped[i].figure;
        QVERIFY(!(figure.items.size() == 1 && std::holds_alternative<Label>(figure.items[0])));
    }
}

void TestTemplates::reportLines()
{
    const Calculator* box = FindCalculator("box");
    QVERIFY(box);
    const std::vector<std::u16string> lines = ReportLines(*box, U({u"10"_s, u"4"_s}), U({u"45.44"_s, u"7.05"_s}));
    QCOMPARE(lines, (std::vector<std::u16string>{u"側面から見た垂直に対する傾斜角度 : 10度", u"面数 (3以上) : 4面", u"",
                                                  u"面材の幅側への傾斜角度 : 45.44度", u"面材の厚み側への傾斜角度 : 7.05度"}));
    QVERIFY(!FindCalculator("bench"));
    // A job unknown to the table has no sheets: no other job's sheets stand in.
    QVERIFY(TemplateSheets("bench", U({u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s}), U({u"64.53"_s, u"9.33"_s}), u'.').empty());
}

void TestTemplates::coveNotes_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<bool>("bladePage");
    QTest::addColumn<bool>("tooDeep");
    QTest::newRow("tilted") << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s} << QStringList{u"64.53"_s, u"9.33"_s}
                            << true << false;
    QTest::newRow("straight") << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"0"_s} << QStringList{u"64.36"_s, u"0.00"_s}
                              << false << false;
    QTest::newRow("deeper than the radius") << QStringList{u"255"_s, u"200"_s, u"60"_s, u"0"_s}
                                            << QStringList{u"74.25"_s, u"0.00"_s} << false << true;
    QTest::newRow("deep, within the radius") << QStringList{u"254"_s, u"120"_s, u"300"_s, u"0"_s}
                                             << QStringList{u"40.00"_s, u"0.00"_s} << false << false;
}

// The fence sheet names its reference and gives the fence-to-blade angle
// beside it; a straight cove gets no blade page nor a lean to set; a cove
// deeper than the blade's radius gets the line that no saw reaches it.
void TestTemplates::coveNotes()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, results);
    QFETCH(bool, bladePage);
    QFETCH(bool, tooDeep);
    const std::vector<TemplateSheet> sheets = TemplateSheets("cove", U(inputs), U(results), u'.');
    QCOMPARE(sheets.size(), std::size_t(bladePage ? 3 : 2));
    const Figure& fence = sheets[1].figure;
    const std::u16string toBlade = FormatFloat(90.0 - results[0].toDouble());
    QVERIFY(sheets[1].heading.find(u"(刃に直角な線から)、フェンスと刃の線 " + toBlade + u"度") != std::u16string::npos);
    QVERIFY(HasLabel(fence, u"小さい弧: フェンスと刃の線 " + toBlade + u"度"));
    bool marked = false;
    for (const Primitive& item : fence.items) {
        if (const auto* mark = std::get_if<AngleMark>(&item); mark && mark->style.name == "fence-to-blade")
            marked = std::fabs(std::fabs(AngleSweep(mark->from, mark->to)) - (90.0 - results[0].toDouble())) < 1e-9;
    }
    QVERIFY(marked);
    QCOMPARE(HasLabel(fence, u"(矢印の側)"), bladePage);
    for (const TemplateSheet& sheet : sheets)
        QCOMPARE(HasLabel(sheet.figure, u"昇降盤では刃をそこまで上げられない"), tooDeep && sheet.heading.find(u"カッターの刃") == std::u16string::npos);
}

QTEST_APPLESS_MAIN(TestTemplates)
#include "tst_templates.moc"
