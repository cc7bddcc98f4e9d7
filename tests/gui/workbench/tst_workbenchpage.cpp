#include "guitest.h"

#include "figurecanvas.h"
#include "jobmodel.h"
#include "job.h"
#include "workbench.h"

#include <QLabel>

#include <array>
#include <stdexcept>
#include <variant>

using namespace Qt::StringLiterals;
using namespace mokusan;

namespace {

Figure Named(const std::string& name, bool neutral)
{
    Figure figure;
    figure.items.push_back(Polyline{{{0, 0}, {100, 0}, {100, 50}}, false, Style(Role::Outline, neutral, name)});
    return figure;
}

// What a figure shows: the name of its one line, "" for nothing drawn.
std::string Shown(const Figure& figure)
{
    if (figure.items.empty())
        return {};
    const auto* line = std::get_if<Polyline>(&figure.items.front());
    return line ? line->style.name : "?";
}

enum class Given { Nothing, Small, Large };

Given Of(std::span<const Quantity> quantities)
{
    Given given = Given::Nothing;
    for (const Quantity& q : quantities) {
        if (q.given())
            given = q.value < 100 ? std::max(given, Given::Small) : Given::Large;
    }
    return given;
}

// Figure code with a fault on large numbers: the neutral drawing still works.
Figure Drawn(Given given)
{
    if (given == Given::Large)
        throw std::runtime_error("planted");
    return given == Given::Nothing ? Named("sketch", true) : Named("drawn", false);
}

Figure InputFigureFailingOnLarge(std::span<const Quantity> in) { return Drawn(Of(in)); }
Figure ResultFigureFailingOnLarge(std::span<const Quantity> in, std::span<const Quantity> out)
{
    return Drawn(std::max(Of(in), Of(out)));
}

// Figure code that throws something that is no exception on anything but
// small numbers, the neutral drawing included.
Figure DrawnOrThrow(Given given)
{
    if (given != Given::Small)
        throw 42;
    return Named("drawn", false);
}

Figure InputFigureFailingOnAllElse(std::span<const Quantity> in) { return DrawnOrThrow(Of(in)); }
Figure ResultFigureFailingOnAllElse(std::span<const Quantity> in, std::span<const Quantity> out)
{
    return DrawnOrThrow(Of(out) == Given::Nothing ? Given::Nothing : std::max(Of(in), Of(out)));
}

double HoldIt(Ext value) { return Store(value); }
constexpr std::array PlantedInputs{InputField{u"長さ", Unit::Millimetre, "length (mm)", &HoldIt}};
constexpr std::array PlantedOutputs{OutputField{u"長さ", Unit::Millimetre, "length (mm)"}};
constexpr std::array<std::u16string_view, 1> PlantedExample{u"5"};

void WriteWhatWasGiven(std::span<const double> held, const ResultWriter& write, MathLib&) { write(held[0]); }

// Hand-made rows that are in no table: the page takes whatever row its model holds.
const Calculator FailingOnLarge{"planted", u"仕掛け", WindowTab, 1, 1, PlantedInputs, PlantedOutputs,
                                &WriteWhatWasGiven, &InputFigureFailingOnLarge, &ResultFigureFailingOnLarge,
                                nullptr, nullptr, PlantedExample, {}};
const Calculator FailingOnAllElse{"planted", u"仕掛け", WindowTab, 1, 1, PlantedInputs, PlantedOutputs,
                                  &WriteWhatWasGiven, &InputFigureFailingOnAllElse, &ResultFigureFailingOnAllElse,
                                  nullptr, nullptr, PlantedExample, {}};

void ExpectWarning(const char* which, const QString& why)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^"_s + QLatin1StringView(which)
                                                          + u" picture of planted not drawn: "_s + why));
}

} // namespace

class TestWorkbenchPage : public QObject {
    Q_OBJECT

private slots:
    void faultyFiguresDrawNeutralAndWarn_data();
    void faultyFiguresDrawNeutralAndWarn();
};

void TestWorkbenchPage::faultyFiguresDrawNeutralAndWarn_data()
{
    QTest::addColumn<const Calculator*>("row");
    QTest::addColumn<QString>("why"); // as the warning gives it
    QTest::addColumn<QString>("neutral"); // what shows instead: the neutral drawing, or nothing when that fails too
    QTest::newRow("throws on large numbers") << &FailingOnLarge << u"planted"_s << u"sketch"_s;
    QTest::newRow("throws anything on all else") << &FailingOnAllElse << u"unknown exception"_s << QString();
}

void TestWorkbenchPage::faultyFiguresDrawNeutralAndWarn()
{
    QFETCH(const Calculator*, row);
    QFETCH(QString, why);
    QFETCH(QString, neutral);
    if (neutral.isEmpty()) {
        // Nothing given yet: even that fails.
        ExpectWarning("input", why);
        ExpectWarning("result", why);
    }
    JobModel model(*row);
    WorkbenchPage page(model, [] { return u'.'; });
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(!page.resultsShown());
    QCOMPARE(QString::fromStdString(Shown(page.inputFigure()->figure())), neutral);

    auto typeAndWait = [&](const QString& keys) {
        // Both timers fire from the event loop: nothing may reach it, and no error box shows.
        const QList<BoxSeen> boxes = answerModals([&] {
            page.input(0)->setFocus();
            QTest::keyClick(page.input(0), Qt::Key_End);
            QTest::keyClicks(page.input(0), keys);
            QVERIFY(page.pending());
            QTRY_VERIFY(!page.pending());
            QTest::qWait(50);
        });
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.isEmpty() ? QString() : boxes.front().text));
    };
    // Numbers it draws first, so a failure must replace a drawing.
    typeAndWait(u"12"_s);
    QVERIFY(page.resultsShown());
    QCOMPARE(Shown(page.inputFigure()->figure()), "drawn");
    QCOMPARE(Shown(page.resultFigure()->figure()), "drawn");

    ExpectWarning("input", why);
    // Once as the old results go, once with the new ones.
    ExpectWarning("result", why);
    ExpectWarning("result", why);
    typeAndWait(u"0"_s);
    QCOMPARE(model.inputs(), QStringList{u"120"_s});
    // The calculation went on: only the drawings failed.
    QVERIFY(page.resultsShown());
    QCOMPARE(page.result(0)->text(), u"120.00"_s);
    QCOMPARE(page.outcome().resultValues, std::vector<double>{120.0});
    QCOMPARE(QString::fromStdString(Shown(page.inputFigure()->figure())), neutral);
    QCOMPARE(QString::fromStdString(Shown(page.resultFigure()->figure())), neutral);
    // A row without templates says so instead of printing.
    QVERIFY(!page.templateDocument());
    QVERIFY(page.message()->property("error").toBool());
    QVERIFY(page.isVisible());
}

MOKUSAN_GUI_TEST_MAIN(TestWorkbenchPage)
#include "tst_workbenchpage.moc"
