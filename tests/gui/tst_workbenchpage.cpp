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

// The drawing of nothing given, which every figure must manage.
Figure Sketch()
{
    Figure figure;
    figure.items.push_back(Polyline{{{0, 0}, {100, 0}, {100, 50}}, false, Style(Role::Outline, true, "sketch")});
    return figure;
}

bool AnyGiven(std::span<const Quantity> quantities)
{
    return std::any_of(quantities.begin(), quantities.end(), [](const Quantity& q) { return q.given(); });
}

bool IsSketch(const Figure& figure)
{
    if (figure.items.size() != 1)
        return false;
    const auto* line = std::get_if<Polyline>(&figure.items.front());
    return line && line->style.name == "sketch" && line->style.neutral;
}

// Figure code with a fault on every number: the neutral drawing still works.
Figure InputFigureFailingOnNumbers(std::span<const Quantity> in)
{
    if (AnyGiven(in))
        throw std::runtime_error("planted");
    return Sketch();
}

Figure ResultFigureFailingOnNumbers(std::span<const Quantity> in, std::span<const Quantity> out)
{
    if (AnyGiven(in) || AnyGiven(out))
        throw std::runtime_error("planted");
    return Sketch();
}

// Figure code that throws something that is no exception, even for the neutral drawing.
Figure InputFigureAlwaysFailing(std::span<const Quantity>) { throw 42; }
Figure ResultFigureAlwaysFailing(std::span<const Quantity>, std::span<const Quantity>) { throw 42; }

double HoldIt(Ext value) { return Store(value); }
constexpr std::array PlantedInputs{InputField{u"長さ", Unit::Millimetre, "length (mm)", &HoldIt}};
constexpr std::array PlantedOutputs{OutputField{u"長さ", Unit::Millimetre, "length (mm)"}};
constexpr std::array<std::u16string_view, 1> PlantedExample{u"5"};

void WriteWhatWasGiven(std::span<const double> held, const ResultWriter& write, MathLib&) { write(held[0]); }

// Hand-made rows that are in no table: the page takes whatever row its model holds.
const Calculator FailingOnNumbers{"planted", u"仕掛け", WindowTab, 1, 1, PlantedInputs, PlantedOutputs,
                                  &WriteWhatWasGiven, &InputFigureFailingOnNumbers, &ResultFigureFailingOnNumbers,
                                  nullptr, nullptr, PlantedExample};
const Calculator AlwaysFailing{"planted", u"仕掛け", WindowTab, 1, 1, PlantedInputs, PlantedOutputs,
                               &WriteWhatWasGiven, &InputFigureAlwaysFailing, &ResultFigureAlwaysFailing,
                               nullptr, nullptr, PlantedExample};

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
    QTest::addColumn<bool>("sketched"); // the neutral drawing could be made
    QTest::newRow("throws on numbers") << &FailingOnNumbers << u"planted"_s << true;
    QTest::newRow("throws anything, always") << &AlwaysFailing << u"unknown exception"_s << false;
}

void TestWorkbenchPage::faultyFiguresDrawNeutralAndWarn()
{
    QFETCH(const Calculator*, row);
    QFETCH(QString, why);
    QFETCH(bool, sketched);
    if (!sketched) {
        // Made empty, before anything was typed.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^input figure of planted could not be drawn: "_s + why));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^result figure of planted could not be drawn: "_s + why));
    }
    JobModel model(*row);
    WorkbenchPage page(model, [] { return u'.'; });
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(!page.resultsShown());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^input figure of planted could not be drawn: "_s + why));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^result figure of planted could not be drawn: "_s + why));
    // Both timers fire from the event loop: nothing may reach it, and no error box shows.
    const QList<BoxSeen> boxes = answerModals([&] {
        page.input(0)->setFocus();
        QTest::keyClicks(page.input(0), u"12"_s);
        QVERIFY(page.pending());
        QTRY_VERIFY(!page.pending());
        QTest::qWait(50);
    });
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.isEmpty() ? QString() : boxes.front().text));
    QCOMPARE(model.inputs(), QStringList{u"12"_s});
    // The calculation went on: only the drawings failed.
    QVERIFY(page.resultsShown());
    QCOMPARE(page.result(0)->text(), u"12.00"_s);
    QCOMPARE(page.outcome().resultValues, std::vector<double>{12.0});
    for (const FigureCanvas* canvas : {page.inputFigure(), page.resultFigure()}) {
        if (sketched)
            QVERIFY2(IsSketch(canvas->figure()), qPrintable(canvas->objectName()));
        else
            QVERIFY2(canvas->figure().items.empty(), qPrintable(canvas->objectName()));
    }
    // A row without templates says so instead of printing.
    QVERIFY(!page.templateDocument());
    QVERIFY(page.message()->property("error").toBool());
    QVERIFY(page.isVisible());
}

MOKUSAN_GUI_TEST_MAIN(TestWorkbenchPage)
#include "tst_workbenchpage.moc"
