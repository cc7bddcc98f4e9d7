#include "guitest.h"

#include "calculate.h"
#include "guide.h"
#include "mathlib.h"
#include "picturebox.h"
#include "quantity.h"
#include "report.h"
#include "table.h"

#include <QListWidget>
#include <QPainter>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

// The usage guide, opened from the Help menu as a user would, under the
// locale this program was built for (MOKUSAN_TEST_LOCALE).
using namespace Qt::StringLiterals;

namespace {

TUsageGuide* guideOf(const Forms& f)
{
    return f.main()->findChild<TUsageGuide*>(u"UsageGuideWindow"_s);
}

// Help, then the guide's access key, from the keyboard.
void openByKeys(const Forms& f)
{
    auto* help = f.find<QMenu>("Help");
    QTest::keyClick(f.main(), Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), help);
    QTest::keyClick(help, Qt::Key_U);
    QTRY_VERIFY(guideOf(f) && guideOf(f)->isVisible());
}

QString local(QString text)
{
    return text.replace(u'.', QLocale::system().decimalPoint());
}

QString pageText(const TUsageGuide* guide)
{
    return guide->findChild<GuideBrowser*>(u"GuideBrowser"_s)->toPlainText();
}

QString caption(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// Two decimals with the locale's separator, as the program writes results.
QString twoDecimals(double value)
{
    return local(QString::number(value, 'f', 2));
}

struct Vec {
    double x, y, z;
};
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double norm(Vec a) { return std::sqrt(dot(a, a)); }
constexpr double Deg = M_PI / 180.0;

// One pair of a stool's legs by plain geometry: x across, y forward, z up;
// the leg from its mortise down to the floor along (tan splay, ±tan rake, -1);
// the seat's underside turned about x by the seat tilt (front up). The
// sightline is the leg's direction in the seat's plane from its front-back
// line; the insertion its angle from the seat's normal; the length from the
// mortise's height.
QStringList stoolPair(double splay, double rake, bool front, double tilt, double height, double spanFrontBack)
{
    const Vec forward{0, std::cos(tilt * Deg), std::sin(tilt * Deg)};
    const Vec normal{0, -std::sin(tilt * Deg), std::cos(tilt * Deg)};
    const Vec down{std::tan(splay * Deg), (front ? 1 : -1) * std::tan(rake * Deg), -1};
    const double mortise = front ? height : height - spanFrontBack * std::sin(tilt * Deg);
    const double along = (front ? 1 : -1) * dot(down, forward);
    const double sightline = std::atan2(down.x, along) / Deg;
    const double insertion = std::acos(-dot(down, normal) / norm(down)) / Deg;
    return {twoDecimals(sightline), twoDecimals(insertion), twoDecimals(mortise * norm(down))};
}


char16_t separator()
{
    return QLocale::system().decimalPoint().front().unicode();
}

// A figure's items and description, every number to the last digit: two
// drawings of the same quantities read the same, any other differs.
QStringList itemsOf(const mokusan::Figure& figure)
{
    const auto number = [](double v) { return QString::number(v, 'g', 17); };
    const auto point = [&](mokusan::Point p) { return number(p.x) + u',' + number(p.y); };
    const auto points = [&](const std::vector<mokusan::Point>& all) {
        QStringList list;
        for (const mokusan::Point p : all)
            list << point(p);
        return list.join(u' ');
    };
    const auto style = [](const mokusan::Style& s) {
        return QString::number(int(s.role)) + (s.neutral ? u"~"_s : u""_s) + QString::fromStdString(s.name);
    };
    QStringList items;
    for (const mokusan::Primitive& item : figure.items) {
        items << std::visit(
            [&](const auto& p) -> QString {
                using T = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<T, mokusan::Polyline>)
                    return u"line "_s + style(p.style) + (p.closed ? u" closed "_s : u" "_s) + points(p.points);
                else if constexpr (std::is_same_v<T, mokusan::Region>)
                    return u"region "_s + style(p.style) + u' ' + points(p.points);
                else if constexpr (std::is_same_v<T, mokusan::AngleMark>)
                    return u"angle "_s + style(p.style) + u' ' + point(p.vertex) + u' ' + number(p.from) + u' '
                           + number(p.to) + u' ' + number(p.radius);
                else if constexpr (std::is_same_v<T, mokusan::Dimension>)
                    return u"dimension "_s + style(p.style) + u' ' + point(p.from) + u' ' + point(p.to) + u' '
                           + number(p.offset) + u' ' + QString::fromStdU16String(p.text);
                else {
                    QString label = u"label "_s + style(p.style) + u' ' + point(p.at) + u' '
                                    + QString::number(int(p.anchor)) + u' ' + number(p.height) + u' '
                                    + QString::fromStdU16String(p.text) + u'/' + QString::fromStdU16String(p.more);
                    for (const mokusan::LabelPlace& place : p.elsewhere)
                        label += u" | "_s + point(place.at) + u' ' + QString::number(int(place.anchor)) + u' '
                                 + points(place.leader);
                    return label;
                }
            },
            item);
    }
    items << QString::fromStdU16String(figure.description);
    return items;
}

// A job's example as the window takes it: each field's text with the
// locale's separator, worked by the job.
struct Example {
    std::vector<mokusan::Quantity> inputs;
    std::vector<mokusan::Quantity> results;
};

Example workedExample(const mokusan::Calculator& job)
{
    std::vector<std::u16string> texts;
    for (const std::u16string_view text : job.example)
        texts.push_back(local(caption(text)).toStdU16String());
    mokusan::MathLib math;
    const mokusan::Outcome outcome = mokusan::Calculate(job, texts, separator(), math);
    Example example;
    for (const std::u16string& text : texts)
        example.inputs.push_back(mokusan::QuantityOf(text, separator()));
    for (std::size_t i = 0; i < outcome.results.size(); ++i) {
        example.results.push_back(mokusan::QuantityOf(outcome.results[i], separator()));
        example.results.back().value = outcome.resultValues.at(i);
    }
    return example;
}

// The leg row with another example: its seat tilted, so that the leg's own
// lean differs from its tilt along the splay.
constexpr std::array<std::u16string_view, 4> TiltedSeat{u"10", u"10", u"5", u"450"};

std::vector<mokusan::Calculator> withTiltedSeat()
{
    std::vector<mokusan::Calculator> table(mokusan::Calculators().begin(), mokusan::Calculators().end());
    for (mokusan::Calculator& job : table) {
        if (job.name == "leg")
            job.example = TiltedSeat;
    }
    return table;
}

// The angle from the vertical of the leg drawn in its splay plane (degrees).
double drawnLean(const mokusan::Figure& figure)
{
    for (const mokusan::Primitive& item : figure.items) {
        const auto* line = std::get_if<mokusan::Polyline>(&item);
        if (line && line->style.name == "splay-leg" && line->points.size() == 2) {
            const mokusan::Point top = line->points[0];
            const mokusan::Point foot = line->points[1];
            return std::atan2(std::fabs(foot.x - top.x), std::fabs(top.y - foot.y)) / Deg;
        }
    }
    return std::nan("");
}

} // namespace

class TestGuide : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QLocale::system().name(), QString::fromLatin1(MOKUSAN_TEST_LOCALE).section(u'.', 0, 0));
    }

    void helpMenuKeepsItsItemsAndGainsTheGuide()
    {
        Forms f;
        QStringList captions;
        QSet<QChar> keys;
        for (const QAction* item : f.find<QMenu>("Help")->actions()) {
            captions << item->text();
            const qsizetype amp = item->text().indexOf(u'&');
            QVERIFY2(amp >= 0 && amp + 1 < item->text().size(), qPrintable(item->text()));
            keys.insert(item->text().at(amp + 1).toUpper());
        }
        QCOMPARE(captions, QStringList({u"使い方(&U)"_s, u"ﾍﾙﾌﾟ...(&H)"_s, u"ﾊﾞｰｼﾞｮﾝ...(&V)"_s}));
        QCOMPARE(keys.size(), captions.size());
    }

    void opensModelessFromTheMenuOnce()
    {
        Forms f;
        // Start-up does not make it.
        QVERIFY(!guideOf(f));
        const auto boxes = answerModals([&] { openByKeys(f); });
        QCOMPARE(boxes.size(), 0);
        TUsageGuide* guide = guideOf(f);
        QVERIFY(guide->isWindow());
        QVERIFY(!guide->isModal());
        QVERIFY(!QApplication::activeModalWidget());

        // The main window goes on taking input while the guide is open.
        f.main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.main()));
        f.type("ArcWidthEdit", u"600"_s);
        QCOMPARE(f.edit("ArcWidthEdit")->text(), u"600"_s);
        QVERIFY(guide->isVisible());

        // Asked for again, after closing or not, it is the same window.
        f.action("UsageGuide")->trigger();
        guide->close();
        f.action("UsageGuide")->trigger();
        QCOMPARE(f.main()->findChildren<TUsageGuide*>().size(), 1);
        QCOMPARE(guideOf(f), guide);
        QVERIFY(guide->isVisible());

        // It goes with the main window.
        f.main()->close();
        QVERIFY(!guide->isVisible());
    }

    void showsThePageOfTheTab_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("numbers");
        // The worked examples' results, from published values and the hand
        // calculation, not from the program: leg 10, 10, 0, 450 (and its
        // insertion angle 10 x tan = 10 x sqrt(2) x tan 10 deg as a slope);
        // box 15 deg, 4 faces, on edge and flat (chart: 14.51 / 43.08) and the
        // gauge from square, 90 - W; arc 600 / 50 and its centre R - rise;
        // cove 254, 12.7, 50.8, 2.
        QTest::newRow("legs") << u"LegTabSheet"_s << u"leg"_s
                              << QStringList{u"45.00"_s, u"14.00"_s, u"463.78"_s, u"2.49寸勾配"_s};
        QTest::newRow("box") << u"BoxTabSheet"_s << u"box"_s
                             << QStringList{u"45.99"_s, u"10.55"_s, u"14.51"_s, u"43.08"_s, u"44.01"_s};
        QTest::newRow("arc") << u"ArcTabSheet"_s << u"arc"_s << QStringList{u"925.00"_s, u"875.00"_s};
        QTest::newRow("cove") << u"CoveTabSheet"_s << u"cove"_s << QStringList{u"64.53"_s, u"9.33"_s};
    }

    void showsThePageOfTheTab()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, page);
        QFETCH(QStringList, numbers);
        Forms f;
        auto* tabs = f.find<QTabWidget>("MainPageControl");
        tabs->setCurrentWidget(f.find<QWidget>(qPrintable(sheet)));
        f.action("UsageGuide")->trigger();
        TUsageGuide* guide = guideOf(f);
        QVERIFY(guide);
        QCOMPARE(guide->currentPage(), page);

        // The tab's name and every field's caption, as the window has them.
        const QString text = pageText(guide);
        const mokusan::Calculator* tab = mokusan::FindCalculator(page.toStdString());
        QVERIFY(tab);
        QVERIFY(text.startsWith(caption(tab->tabName)));
        QVERIFY(guide->windowTitle().endsWith(caption(tab->tabName)));
        for (const mokusan::InputField& field : tab->inputs)
            QVERIFY2(text.contains(caption(field.caption)), qPrintable(caption(field.caption)));
        for (const mokusan::OutputField& field : tab->outputs)
            QVERIFY2(text.contains(caption(field.caption)), qPrintable(caption(field.caption)));
        // The examples in the locale's numbers.
        for (const QString& number : numbers)
            QVERIFY2(text.contains(local(number)), qPrintable(local(number)));
        if (QLocale::system().decimalPoint() != u"."_s)
            QVERIFY2(!text.contains(numbers.front()), qPrintable(numbers.front()));
        // The contents list follows.
        auto* contents = guide->findChild<QListWidget*>(u"GuideContents"_s);
        QCOMPARE(contents->currentItem()->text(), caption(tab->tabName));
    }

    void everyPageIsWhole()
    {
        const mokusan::GuideContent content = mokusan::MakeGuideContent(QLocale::system().decimalPoint().front().unicode());
        QStringList names;
        for (const mokusan::GuidePage& page : content.pages) {
            names << page.name;
            QVERIFY2(!page.html.contains(u"{{"_s), qPrintable(page.name));
            QVERIFY(!page.title.isEmpty());
        }
        for (const QString& tab : mokusan::GuideTabPages())
            QVERIFY2(names.contains(tab), qPrintable(tab));
        // Every page a link names exists.
        static const QRegularExpression link(u"href=\"guide:([a-z]+)\""_s);
        for (const mokusan::GuidePage& page : content.pages) {
            for (const QRegularExpressionMatch& m : link.globalMatch(page.html))
                QVERIFY2(names.contains(m.captured(1)), qPrintable(page.name + u" -> "_s + m.captured(1)));
        }
    }

    void everyJobHasItsPage_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::newRow("table") << false;
        QTest::newRow("reversed") << true;
    }

    // A page per row of the table, in its order, between the introduction
    // and the pages on printing and on messages: named and titled as the row,
    // with the row's pictures and templates.
    void everyJobHasItsPage()
    {
        QFETCH(bool, reversed);
        std::vector<mokusan::Calculator> table(mokusan::Calculators().begin(), mokusan::Calculators().end());
        if (reversed)
            std::reverse(table.begin(), table.end());
        mokusan::GuideContent content;
        try {
            content = mokusan::MakeGuideContent(separator(), table);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QStringList expected{u"index"_s};
        for (const mokusan::Calculator& job : table)
            expected << QString::fromLatin1(job.name.data(), qsizetype(job.name.size()));
        expected << u"templates"_s << u"messages"_s;
        QStringList names;
        for (const mokusan::GuidePage& page : content.pages)
            names << page.name;
        QCOMPARE(names, expected);

        for (std::size_t i = 0; i < table.size(); ++i) {
            const mokusan::GuidePage& page = content.pages.at(i + 1);
            const QString& name = page.name;
            QCOMPARE(page.title, caption(table[i].tabName));
            QVERIFY2(page.html.contains(u"<h1>"_s + page.title + u"</h1>"_s), qPrintable(name));
            for (const QString& picture : {name + u"-input"_s, name + u"-result"_s, name + u"-sheet-1"_s}) {
                QVERIFY2(page.html.contains(u"src=\"figure:"_s + picture + u'"'), qPrintable(picture));
                QVERIFY2(content.figures.count(picture), qPrintable(picture));
            }
        }
    }

    void aJobWithoutItsPageIsRefused()
    {
        std::vector<mokusan::Calculator> table(mokusan::Calculators().begin(), mokusan::Calculators().end());
        mokusan::Calculator stray = table.front();
        stray.name = "nosuchjob";
        table.push_back(stray);
        try {
            (void)mokusan::MakeGuideContent(separator(), table);
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(u"nosuchjob"_s), e.what());
            return;
        }
        QFAIL("a guide was made without a page for one of its jobs");
    }

    void picturesAreTheJobsOwn_data()
    {
        QTest::addColumn<QString>("job");
        for (const QString& page : mokusan::GuideTabPages())
            QTest::newRow(qPrintable(page)) << page;
    }

    // Each job's two pictures are its row's, drawn from its worked example:
    // the result picture from the inputs and the results alike.
    void picturesAreTheJobsOwn()
    {
        QFETCH(QString, job);
        const mokusan::Calculator* row = mokusan::FindCalculator(job.toStdString());
        QVERIFY(row);
        const mokusan::GuideContent content = mokusan::MakeGuideContent(separator());
        const Example example = workedExample(*row);
        QCOMPARE(itemsOf(content.figures.at(job + u"-input"_s).figure), itemsOf(row->inputFigure(example.inputs)));
        QCOMPARE(itemsOf(content.figures.at(job + u"-result"_s).figure),
                 itemsOf(row->resultFigure(example.inputs, example.results)));
    }

    // With the seat tilted the leg leans by its own tilt, from both views,
    // which its results alone do not give: the guide draws it so.
    void legResultPictureTakesTheInputs()
    {
        const std::vector<mokusan::Calculator> table = withTiltedSeat();
        const mokusan::GuideContent content = mokusan::MakeGuideContent(separator(), table);
        const auto leg = std::find_if(table.begin(), table.end(), [](const auto& job) { return job.name == "leg"; });
        QVERIFY(leg != table.end());
        const Example example = workedExample(*leg);
        const mokusan::Figure& drawn = content.figures.at(u"leg-result"_s).figure;
        QCOMPARE(itemsOf(drawn), itemsOf(leg->resultFigure(example.inputs, example.results)));

        // atan hypot(tan 10, tan 10) by hand; the tilt along the splay, from
        // the tilted seat's normal, is another angle.
        const double own = std::atan(std::hypot(std::tan(10 * Deg), std::tan(10 * Deg))) / Deg;
        const double tilt = example.results.at(1).value;
        QVERIFY2(std::fabs(drawnLean(drawn) - own) < 1e-9, qPrintable(QString::number(drawnLean(drawn))));
        QVERIFY2(std::fabs(tilt - own) > 1, qPrintable(QString::number(tilt)));
        QVERIFY(std::fabs(drawnLean(leg->resultFigure({}, example.results)) - tilt) < 1e-9);
    }

    // The guide's leg pictures are the window's for the same example.
    void legPicturesAreTheWindows()
    {
        Forms f;
        f.find<QTabWidget>("MainPageControl")->setCurrentWidget(f.find<QWidget>("LegTabSheet"));
        const mokusan::Calculator* leg = mokusan::FindCalculator("leg");
        QVERIFY(leg);
        const std::array fields{"LegFrontEdit", "LegSideEdit", "LegSeatEdit", "LegHeightEdit"};
        QCOMPARE(leg->example.size(), fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i)
            f.type(fields[i], local(caption(leg->example[i])));
        QVERIFY(answerModals([&] { QTest::mouseClick(f.button("CalcButton"), Qt::LeftButton); }).isEmpty());

        const mokusan::GuideContent content = mokusan::MakeGuideContent(separator());
        const mokusan::Figure& result = f.find<PictureBox>("LegOutputImage")->figure();
        QVERIFY(!result.items.empty());
        QCOMPARE(itemsOf(content.figures.at(u"leg-input"_s).figure), itemsOf(f.find<PictureBox>("LegInputImage")->figure()));
        QCOMPARE(itemsOf(content.figures.at(u"leg-result"_s).figure), itemsOf(result));
    }

    void pagesSay_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("texts");
        // The readings by hand: 10 x tan 20 deg, 10 / tan 60 deg.
        QTest::newRow("slopes") << u"index"_s << QStringList{local(u"3.64寸勾配"_s), local(u"5.77寸返し"_s)};
        // The texts the window shows, as they stand in its boxes.
        QTest::newRow("messages") << u"messages"_s
                                  << QStringList{u"無効な値があります"_s, u"面数は 3 以上を指定してください"_s,
                                                 u"条件に合う設定が見つかりません"_s, u"0 による浮動小数点数除算."_s,
                                                 u"この環境の小数点は「"_s + QLocale::system().decimalPoint() + u"」"_s};
        QTest::newRow("printing") << u"templates"_s
                                  << QStringList{u"100 % で刷ります"_s, u"100 mm"_s, u"10 mm 重なって"_s};
    }

    void pagesSay()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, texts);
        Forms f;
        f.action("UsageGuide")->trigger();
        TUsageGuide* guide = guideOf(f);
        guide->showPage(page);
        QCOMPARE(guide->currentPage(), page);
        const QString text = pageText(guide);
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected));
    }

    void picturesAreDrawn_data()
    {
        QTest::addColumn<QString>("page");
        for (const QString& page : mokusan::GuideTabPages())
            QTest::newRow(qPrintable(page)) << page;
    }

    void picturesAreDrawn()
    {
        QFETCH(QString, page);
        Forms f;
        f.action("UsageGuide")->trigger();
        TUsageGuide* guide = guideOf(f);
        guide->showPage(page);
        auto* browser = guide->findChild<GuideBrowser*>(u"GuideBrowser"_s);
        const QColor paper = browser->palette().color(QPalette::Base);

        static const QRegularExpression image(u"<img src=\"(figure:[a-z0-9-]+)\""_s);
        QString html;
        for (const mokusan::GuidePage& p : browser->content().pages) {
            if (p.name == page)
                html = p.html;
        }
        int pictures = 0;
        for (const QRegularExpressionMatch& m : image.globalMatch(html)) {
            const QVariant loaded = browser->loadResource(QTextDocument::ImageResource, QUrl(m.captured(1)));
            const QImage picture = loaded.value<QImage>();
            QVERIFY2(!picture.isNull(), qPrintable(m.captured(1)));
            // Ink on the paper: a drawing, not just its frame.
            qsizetype ink = 0;
            for (int y = 4; y < picture.height() - 4; ++y) {
                for (int x = 4; x < picture.width() - 4; ++x)
                    ink += picture.pixelColor(x, y) != paper;
            }
            QVERIFY2(ink > 200, qPrintable(m.captured(1) + u": "_s + QString::number(ink)));
            ++pictures;
        }
        // The input and result pictures, and at least one template.
        QVERIFY2(pictures >= 3, qPrintable(QString::number(pictures)));
        QVERIFY(!browser->loadResource(QTextDocument::ImageResource, QUrl(u"figure:nothing"_s)).isValid());
        QVERIFY(!browser->loadResource(QTextDocument::HtmlResource, QUrl(u"file:///etc/passwd"_s)).isValid());
    }

    void piecePagesSay_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("texts");
        // The stool's example (10, 8, 12, 3, 450, 300, 250, 150) by the
        // construction above; the hopper's (10, 25, 90 ...) from the published
        // chart: gauge 24.67 and 9.08, blade 42.90 mitred and 4.21 butted,
        // widths 200 / cos, the dihedral acos(-sin 10 sin 25).
        QStringList stool = stoolPair(10, 8, true, 3, 450, 250) + stoolPair(10, 12, false, 3, 450, 250);
        stool << u"作業台(W)"_s << u"100 % で刷り"_s << u"「正面から見た脚の傾斜角度」は数値ではありません"_s
              << u"「貫の床からの高さ」は前のほぞ穴より低い値にしてください"_s;
        QTest::newRow("stool") << u"stool"_s << stool;
        QStringList hopper;
        for (const double value : {24.67, 42.90, 9.08, 4.21, 200 / std::cos(10 * Deg), 200 / std::cos(25 * Deg),
                                   std::acos(-std::sin(10 * Deg) * std::sin(25 * Deg)) / Deg})
            hopper << twoDecimals(value);
        hopper << u"留め接ぎ"_s << u"作業台(W)"_s << u"内側の面"_s
               << u"「平面で見た角の角度」は 0 度より大きく 180 度より小さい値にしてください"_s;
        QTest::newRow("hopper") << u"hopper"_s << hopper;
    }

    void piecePagesSay()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, texts);
        Forms f;
        f.action("UsageGuide")->trigger();
        TUsageGuide* guide = guideOf(f);
        guide->showPage(page);
        QCOMPARE(guide->currentPage(), page);
        const QString text = pageText(guide);
        // The piece's name and every field's caption, as the workbench has them.
        const mokusan::Calculator* job = mokusan::FindCalculator(page.toStdString());
        QVERIFY(job);
        QVERIFY(text.startsWith(caption(job->tabName)));
        QVERIFY(guide->windowTitle().endsWith(caption(job->tabName)));
        for (const mokusan::InputField& field : job->inputs)
            QVERIFY2(text.contains(caption(field.caption)), qPrintable(caption(field.caption)));
        for (const mokusan::OutputField& field : job->outputs)
            QVERIFY2(text.contains(caption(field.caption)), qPrintable(caption(field.caption)));
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected));
        if (QLocale::system().decimalPoint() != u"."_s)
            QVERIFY(!text.contains(QRegularExpression(u"[0-9]\\.[0-9][0-9] (度|mm)"_s)));
        auto* contents = guide->findChild<QListWidget*>(u"GuideContents"_s);
        QCOMPARE(contents->currentItem()->text(), caption(job->tabName));
    }

    void templatePreviewsKeepTextsApart()
    {
        // A template too large to show as printed is drawn small: its texts
        // then crowd (a hopper board's inside and outside lengths lie a few
        // millimetres apart on paper). What is drawn keeps them apart.
        const mokusan::GuideContent content
            = mokusan::MakeGuideContent(QLocale::system().decimalPoint().front().unicode());
        int previews = 0;
        int thinned = 0;
        for (const auto& [name, figure] : content.figures) {
            if (!figure.preview)
                continue;
            ++previews;
            QImage scratch(figure.size, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&scratch);
            QFont font = painter.font();
            font.setPixelSize(9);
            painter.setFont(font);
            const QRectF target = QRectF(QPointF(0, 0), QSizeF(figure.size)).adjusted(4, 4, -4, -4);
            const mokusan::FigureView view = mokusan::FittedView(painter, figure.figure, target);
            const mokusan::Figure kept = mokusan::WithoutCollidingTexts(painter, figure.figure, view);
            std::vector<QRectF> boxes;
            auto lines = [](const mokusan::Figure& f) {
                return std::count_if(f.items.begin(), f.items.end(), [](const mokusan::Primitive& p) {
                    return !std::holds_alternative<mokusan::Label>(p);
                });
            };
            QCOMPARE(lines(kept), lines(figure.figure)); // every line and dimension stays
            for (const mokusan::Primitive& item : kept.items) {
                mokusan::Figure alone;
                alone.items.push_back(item);
                const QRectF box = mokusan::TextBounds(painter, alone, view);
                if (box.isEmpty())
                    continue;
                for (const QRectF& other : boxes)
                    QVERIFY2(!other.intersects(box), qPrintable(name));
                boxes.push_back(box);
            }
            QVERIFY2(!boxes.empty(), qPrintable(name));
            auto texts = [](const mokusan::Figure& f) {
                return std::count_if(f.items.begin(), f.items.end(), [](const mokusan::Primitive& p) {
                    if (const auto* label = std::get_if<mokusan::Label>(&p))
                        return !label->text.empty();
                    const auto* dimension = std::get_if<mokusan::Dimension>(&p);
                    return dimension && !dimension->text.empty();
                });
            };
            thinned += texts(kept) < texts(figure.figure);
        }
        QVERIFY(previews > 0);
        QVERIFY(thinned > 0);
    }

    void contentsAndLinksNavigate()
    {
        Forms f;
        f.action("UsageGuide")->trigger();
        TUsageGuide* guide = guideOf(f);
        auto* contents = guide->findChild<QListWidget*>(u"GuideContents"_s);
        auto* browser = guide->findChild<GuideBrowser*>(u"GuideBrowser"_s);
        contents->setCurrentRow(contents->count() - 1);
        QCOMPARE(guide->currentPage(), u"messages"_s);
        browser->setSource(QUrl(u"guide:templates"_s));
        QCOMPARE(contents->currentItem()->text(), u"型紙の印刷と使い方"_s);
        QVERIFY(pageText(guide).contains(u"100 mm"_s));
        browser->backward();
        QCOMPARE(guide->currentPage(), u"messages"_s);
    }
};

int main(int argc, char* argv[])
{
    // Before Qt reads the system locale.
    qputenv("LC_ALL", MOKUSAN_TEST_LOCALE);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestGuide test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guide.moc"
