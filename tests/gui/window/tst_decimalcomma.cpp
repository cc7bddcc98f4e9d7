/*
 * Checks that the calculator window and the workbench read and write numbers with a comma when the
 * system locale does. The program has its own main because the locale must be in the environment
 * before the application object exists. Both tests go the full way from entered text to displayed
 * result, then enter a number with a point and expect it to be refused.
 */
#include "guitest.h"

#include "workbench.h"

#include <QLabel>
#include <QLocale>
#include <QSettings>

// The window reads and writes numbers with the system locale's decimal
// separator; this program runs under a decimal-comma locale.
using namespace Qt::StringLiterals;

class TestDecimalComma : public QObject {
    Q_OBJECT

private slots:
    void readsAndWritesWithTheComma()
    {
        // Comes first so that a machine without the German locale fails here, with a clear cause,
        // and not later on some number.
        QCOMPARE(QLocale::system().decimalPoint(), u","_s);
        Forms f;
        QCOMPARE(f.main()->decimalSeparator(), u',');

        // Comma and exponent together: 1,5e1 is 15. The results agree with that, as the second
        // angle is 15,00 and the length is 400 / cos 15 = 414,11.
        f.type("LegFrontEdit", u"1,5e1"_s);
        f.type("LegSideEdit", u"0"_s);
        f.type("LegSeatEdit", u"0"_s);
        f.type("LegHeightEdit", u"400"_s);
        const auto boxes = answerModals([&] { f.button("CalcButton")->click(); });
        QCOMPARE(boxes.size(), 0);
        QCOMPARE(f.texts({"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"}),
                 QStringList({u"90,00"_s, u"15,00"_s, u"414,11"_s}));

        // The point is not taken as a second kind of separator. The text is refused with one
        // message, and the last line checks that the earlier result is still shown.
        f.type("LegFrontEdit", u"1.5"_s);
        const auto refused = answerModals([&] { f.button("CalcButton")->click(); });
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused[0].text, u"無効な値があります"_s);
        QCOMPARE(f.edit("LegBevelEdit")->text(), u"15,00"_s);
    }

    // A whole piece on the workbench: typed with the comma, written with it.
    void piecesReadAndWriteWithTheComma_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("results"); // the first ones
        // 4 sun slopes both ways, level seat: 45, atan(0.4 sqrt 2), 450 sqrt(1.32).
        QTest::newRow("stool") << u"stool"_s
                               << QStringList{u"21,8014"_s, u"21,8014"_s, u"21,8014"_s, u"0"_s, u"450"_s, u"300"_s,
                                              u"300"_s, u"150"_s}
                               << QStringList{u"45,00"_s, u"29,50"_s, u"517,01"_s};
        // The third result can be checked by hand: 200 / cos 10 = 203,09.
        QTest::newRow("hopper") << u"hopper"_s
                                << QStringList{u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18,0"_s}
                                << QStringList{u"24,67"_s, u"42,90"_s, u"203,09"_s};
    }

    void piecesReadAndWriteWithTheComma()
    {
        QFETCH(QString, job);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, results);
        // Removed before the window is built, so that inputs stored under this group by another
        // run or row cannot mix with those typed below.
        QSettings().remove(QLatin1StringView(JobModel::InputsGroup));
        Forms f;
        f.action("WorkbenchMenu")->trigger();
        Workbench* bench = f.main()->workbench();
        QVERIFY(bench);
        bench->showJob(job);
        WorkbenchPage* page = bench->currentPage();
        QCOMPARE(page->objectName(), job + u"Page"_s);
        // Real key presses, so the texts pass through whatever the fields do with typing.
        // Selecting all first makes the new text replace any value that the page already shows.
        for (int i = 0; i < inputs.size(); ++i) {
            page->input(i)->setFocus();
            page->input(i)->selectAll();
            QTest::keyClicks(page->input(i), inputs[i]);
        }
        // The page calculates some time after the last key and not on a click, so the results may
        // be read only when nothing is pending.
        QTRY_VERIFY(!page->pending());
        QVERIFY2(page->resultsShown(), qPrintable(page->message()->text()));
        for (int i = 0; i < results.size(); ++i)
            QCOMPARE(page->result(i)->text(), results[i]);
        // A decimal point is no number here: refused, naming the field.
        page->input(0)->selectAll();
        QTest::keyClicks(page->input(0), u"1.5"_s);
        QTRY_VERIFY(!page->pending());
        QVERIFY(!page->resultsShown());
        QVERIFY(page->message()->text().contains(u"数値ではありません"_s));
        QCOMPARE(page->markedInput(), 0);
    }
};

// Used in place of the shared test main, because the environment variable has to be set ahead of
// QApplication.
int main(int argc, char* argv[])
{
    // Before Qt reads the system locale.
    qputenv("LC_ALL", "de_DE.UTF-8");
    // Points the writable standard locations at test folders, away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestDecimalComma test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_decimalcomma.moc"
