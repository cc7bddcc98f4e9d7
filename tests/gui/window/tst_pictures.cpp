/*
 * Drives the calculator's real window through typed text and button clicks, and checks the input
 * and result pictures beside the fields by comparing rendered images and accessible descriptions.
 * Nearly every picture check has the same shape: take an image of the neutral state first, act,
 * then compare, so the order of the captures matters. The window tests share one set of forms that
 * is built afresh around each run. The fault test instead wires a model, two picture boxes and the
 * picture binder by hand, so that it can swap in figure functions that throw.
 */
#include "guitest.h"

#include "table.h"
#include "arcfigures.h"
#include "arcjob.h"
#include "arcoffsets.h"
#include "boxfigures.h"
#include "boxjob.h"
#include "covefigures.h"
#include "covejob.h"
#include "hopperjob.h"
#include "legfigures.h"
#include "legjob.h"
#include "stooljob.h"
#include "mathlib.h"
#include "picturebox.h"
#include "pictures.h"
#include "jobmodel.h"

#include <QAccessible>
#include <QLabel>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Renders the widget as it would be painted now, so comparing two results with == or != compares
// what a user would see, not internal state.
QImage look(PictureBox* picture)
{
    return picture->grab().toImage();
}

using mokusan::Figure;
using mokusan::Quantity;
using Quantities = std::span<const Quantity>;

// The arc's figures with a fault planted: they fail once a width, or a radius, is given.
Figure failingInputFigure(Quantities in)
{
    // Index 0 is the width, so a rise given alone still gets a real figure, and the test can first
    // see a drawn picture and then lose it.
    if (in[0].given())
        throw std::runtime_error("planted");
    return mokusan::ArcInputFigure({in[0], in[1]});
}

// Throws an int where the input variant throws a std::exception. An int has no what(), so the code
// that catches it has to manage without a message, and the test expects the text "unknown
// exception".
Figure failingResultFigure(Quantities in, Quantities out)
{
    if (out[0].given())
        throw 1;
    return mokusan::ArcResultFigure({in[0], in[1]}, out[0]);
}

} // namespace

// The Q_OBJECT class is defined in a .cpp file, which is why its generated .moc is included at the
// very end.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again for each data row, so no typed text
    // or result carries over from one row to the next.
    void init() { forms = std::make_unique<Forms>(); }
    void cleanup() { forms.reset(); }

    void eachTab_data();
    void eachTab();
    void badTextDrawsQuietly();
    void resultPictureFollowsTheShownTab();
    void aFaultInTheFigureCodeDrawsTheNeutralPicture();
    void editsAreNamedByTheirCaptions_data();
    void editsAreNamedByTheirCaptions();

private:
    std::unique_ptr<Forms> forms;
};

void TestPictures::eachTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("inputPicture");
    QTest::addColumn<QString>("resultPicture");
    QTest::addColumn<QString>("inputSays");  // part of the input picture's description
    QTest::addColumn<QString>("resultSays"); // part of the result picture's description

    // The length follows from 400 * sqrt(1 + tan²30° + tan²20°) = 400 * 1.2107 = 484.28. The seat
    // value of 0 matters too: typing it must change the picture, so a given zero has to look
    // different from an empty field.
    QTest::newRow("legs") << 0 << QStringList{u"LegFrontEdit"_s, u"LegSideEdit"_s, u"LegSeatEdit"_s, u"LegHeightEdit"_s}
                          << QStringList{u"30"_s, u"20"_s, u"0"_s, u"400"_s} << u"LegInputImage"_s
                          << u"LegOutputImage"_s << u"垂直から 30 度外へ傾く"_s << u"実長は 484.28 mm"_s;
    // With four faces, 1 / cos 10° = 1.0154, and the arctangent of that is the expected 45.44
    // degrees.
    QTest::newRow("box") << 1 << QStringList{u"BoxSideEdit"_s, u"BoxMenEdit"_s} << QStringList{u"10"_s, u"4"_s}
                         << u"BoxInputImage"_s << u"BoxOutputImage"_s << u"面数 4 面"_s << u"幅側への傾斜 45.44 度"_s;
    // Half the width is 300, so the radius is (300² + 50²) / (2 * 50) = 92500 / 100 = 925.
    QTest::newRow("arc") << 2 << QStringList{u"ArcWidthEdit"_s, u"ArcHeightEdit"_s} << QStringList{u"600"_s, u"50"_s}
                         << u"ArcInputImage"_s << u"ArcOutputImage"_s << u"幅 600 mm"_s << u"半径 925.00 mm"_s;
    QTest::newRow("cove") << 3
                          << QStringList{u"CoveBladeDiaEdit"_s, u"CoveDepthEdit"_s, u"CoveLengthEdit"_s,
                                         u"CoveApexOffsetEdit"_s}
                          << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s} << u"Image1"_s << u"Image2"_s
                          << u"深さ 12.7 mm"_s << u"64.53 度"_s;
}

void TestPictures::eachTab()
{
    QFETCH(int, tab);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, texts);
    QFETCH(QString, inputPicture);
    QFETCH(QString, resultPicture);
    QFETCH(QString, inputSays);
    QFETCH(QString, resultSays);

    const Forms& f = *forms;
    // Must come before the visibility checks, because a QTabWidget hides the pages that are not
    // current.
    f.find<QTabWidget>("MainPageControl")->setCurrentIndex(tab);
    auto* in = f.find<PictureBox>(inputPicture.toLatin1().constData());
    auto* out = f.find<PictureBox>(resultPicture.toLatin1().constData());

    // In the window's picture place, with a name and a description for screen readers.
    for (PictureBox* p : {in, out}) {
        // The geometry is relative to the parent panel, so one rectangle fits both pictures on all
        // four tabs.
        QCOMPARE(p->geometry(), QRect(312, 16, 137, 137));
        QVERIFY(p->isVisible());
        QVERIFY(!p->accessibleName().isEmpty());
        QVERIFY(!p->accessibleDescription().isEmpty());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), p->accessibleName());
    }
    QVERIFY(in->parentWidget()->objectName().endsWith(u"InputPanel"_s));
    QVERIFY(out->parentWidget()->objectName().endsWith(u"OutputPanel"_s));

    // Both references must be taken before anything is typed; the later checks for "drawn" and
    // "back to neutral" rest on them.
    const QImage neutralIn = look(in);
    const QImage neutralOut = look(out);

    // Every input typed changes the input picture, and only it.
    for (int i = 0; i < inputs.size(); ++i) {
        // Taken anew on each pass, so every field has to cause a change of its own; comparing with
        // the neutral image would let one working field hide a dead one.
        const QImage before = look(in);
        f.type(inputs[i].toLatin1().constData(), texts[i]);
        QVERIFY2(look(in) != before, qPrintable(inputs[i]));
    }
    QVERIFY(in->accessibleDescription().contains(inputSays));
    QCOMPARE(look(out), neutralOut);

    // The click runs inside answerModals so that an unexpected message box shows up as an entry in
    // the list, which has to be empty.
    const QList<BoxSeen> boxes = answerModals([&] { QTest::mouseClick(f.button("CalcButton"), Qt::LeftButton); });
    QVERIFY(boxes.isEmpty());
    QVERIFY(look(out) != neutralOut);
    QVERIFY2(out->accessibleDescription().contains(resultSays), qPrintable(out->accessibleDescription()));
    const QImage calculated = look(out);

    // Results of earlier inputs are not drawn, even when the text comes back
    // the same; the next Calculate draws them again.
    f.type(inputs.last().toLatin1().constData(), texts.last());
    QCOMPARE(look(out), neutralOut);
    QVERIFY(answerModals([&] { QTest::mouseClick(f.button("CalcButton"), Qt::LeftButton); }).isEmpty());
    QCOMPARE(look(out), calculated);

    QTest::mouseClick(f.button("AllClearButton"), Qt::LeftButton);
    QCOMPARE(look(out), neutralOut);
    QCOMPARE(look(in), neutralIn);
}

void TestPictures::badTextDrawsQuietly()
{
    const Forms& f = *forms;
    auto* in = f.find<PictureBox>("LegInputImage");
    const QImage neutral = look(in);
    f.type("LegFrontEdit", u"30"_s);
    const QImage drawn = look(in);
    // Without this check, the later return to the neutral image would prove nothing.
    QVERIFY(drawn != neutral);

    // A text that is no number draws the default again: no box, no field touched.
    const QList<BoxSeen> boxes = answerModals([&] { f.type("LegFrontEdit", u"3x"_s); });
    QVERIFY(boxes.isEmpty());
    QCOMPARE(look(in), neutral);
    QCOMPARE(f.edit("LegFrontEdit")->text(), u"3x"_s);
    QVERIFY(in->accessibleDescription().contains(u"未入力"_s));

    // Far beyond what can be drawn: drawn at the limit, labelled with the true value.
    f.type("LegFrontEdit", u"1e300"_s);
    QVERIFY(look(in) != neutral);
    QVERIFY(in->accessibleDescription().contains(u"1e300 度"_s));

    // A number spelled out at length is labelled by its value, shortly.
    f.edit("LegFrontEdit")->setText(QString(5000, u'0') + u"12.5"_s);
    QVERIFY(in->accessibleDescription().contains(u"垂直から 12.5 度"_s));
}

void TestPictures::resultPictureFollowsTheShownTab()
{
    const Forms& f = *forms;
    auto* pages = f.find<QTabWidget>("MainPageControl");
    pages->setCurrentIndex(2);
    auto* out = f.find<PictureBox>("ArcOutputImage");
    const QImage neutral = look(out);
    f.type("ArcWidthEdit", u"600"_s);
    f.type("ArcHeightEdit", u"50"_s);
    QTest::mouseClick(f.button("CalcButton"), Qt::LeftButton);
    const QImage calculated = look(out);
    QVERIFY(calculated != neutral);

    // Away and back: the same results, the same picture.
    pages->setCurrentIndex(0);
    pages->setCurrentIndex(2);
    QCOMPARE(look(out), calculated);

    // A second calculation with another rise redraws it.
    f.type("ArcHeightEdit", u"150"_s);
    QTest::mouseClick(f.button("CalcButton"), Qt::LeftButton);
    // Shows that the second calculation really ran: (300² + 150²) / (2 * 150) = 112500 / 300 =
    // 375.
    QCOMPARE(f.edit("ArcRadiusEdit")->text(), u"375.00"_s);
    QVERIFY(look(out) != calculated);
    QVERIFY(out->accessibleDescription().contains(u"375.00 mm"_s));
}

void TestPictures::aFaultInTheFigureCodeDrawsTheNeutralPicture()
{
    // A copy, so the planted functions stay in this test and the calculator that FindCalculator
    // returns keeps its own.
    mokusan::Calculator job = *mokusan::FindCalculator("arc");
    job.inputFigure = &failingInputFigure;
    job.resultFigure = &failingResultFigure;
    JobModel model(job);
    PictureBox in;
    PictureBox out;
    for (PictureBox* p : {&in, &out})
        p->resize(137, 137);
    // Declared after the model and both boxes, and therefore destroyed before them.
    TabPictures pictures(nullptr, [] { return u'.'; });
    pictures.bind(model, &in, &out);
    const QImage neutralIn = look(&in);
    const QImage neutralOut = look(&out);

    // The rise goes in first because the planted input figure throws as soon as the width is
    // there. This leaves a drawn picture on screen that the fault must replace.
    model.setInput(1, u"50"_s);
    QVERIFY(look(&in) != neutralIn);

    // Not the picture of the rise alone, which no longer holds: the neutral one, and a warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^input picture of arc not drawn: planted$"_s));
    model.setInput(0, u"600"_s);
    QCOMPARE(look(&in), neutralIn);

    // Has to be registered before the calculation that triggers the warning. Qt Test also fails
    // the test if an announced message never arrives, so this checks that the fault is reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^result picture of arc not drawn: unknown exception$"_s));
    mokusan::MathLib math;
    // A width of 600 and a rise of 50 give a radius, which sets off the planted throw. The
    // calculation must still return Ok and keep its results current: a failed drawing costs only
    // the picture.
    QCOMPARE(model.calculate(u'.', math).status, mokusan::Status::Ok);
    QVERIFY(model.resultsCurrent());
    QCOMPARE(look(&out), neutralOut);
}

void TestPictures::editsAreNamedByTheirCaptions_data()
{
    QTest::addColumn<QString>("edit");
    const char* names[] = {"LegFrontEdit", "LegSideEdit", "LegSeatEdit", "LegHeightEdit", "LegAngleEdit",
                           "LegBevelEdit", "LegLengthEdit", "BoxSideEdit", "BoxMenEdit", "BoxWidthEdit",
                           "BoxHeightEdit", "ArcWidthEdit", "ArcHeightEdit", "ArcRadiusEdit", "CoveBladeDiaEdit",
                           "CoveDepthEdit", "CoveLengthEdit", "CoveApexOffsetEdit", "CoveFenceAngleEdit",
                           "CoveBladeAngleEdit"};
    // Each row is named after its edit, so a failure points straight at the field.
    for (const char* name : names)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPictures::editsAreNamedByTheirCaptions()
{
    QFETCH(QString, edit);
    QLineEdit* e = forms->edit(edit.toLatin1().constData());
    QString labelName = edit;
    // Relies on the naming rule that pairs each edit with its label, for example LegFrontEdit with
    // LegFrontLabel. A new edit added to the list needs a label named the same way.
    labelName.replace(u"Edit"_s, u"Label"_s);
    auto* label = forms->find<QLabel>(labelName.toLatin1().constData());
    QCOMPARE(label->buddy(), e);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(e);
    QVERIFY(a);
    // The buddy link alone is not enough; this asks the accessibility interface, which is what a
    // screen reader queries, for the name it really reports.
    QCOMPARE(a->text(QAccessible::Name), label->text());
}

MOKUSAN_GUI_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
