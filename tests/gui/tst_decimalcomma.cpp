/*
 * Checks a calculation under a German locale: a number with a comma is read and the results come
 * back with commas, while a number with a point is refused.
 */
#include "guitest.h"

#include <QLocale>

// The window reads and writes numbers with the system locale's decimal
// separator; this program runs under a decimal-comma locale.
using namespace Qt::StringLiterals;

class TestDecimalComma : public QObject {
    Q_OBJECT

private slots:
    void readsAndWritesWithTheComma()
    {
        // Fails here first if the locale set in main did not take effect.
        QCOMPARE(QLocale::system().decimalPoint(), u","_s);
        Forms f;
        QCOMPARE(f.main()->decimalSeparator(), u',');

        f.type("LegFrontEdit", u"1,5e1"_s);
        f.type("LegSideEdit", u"0"_s);
        f.type("LegSeatEdit", u"0"_s);
        f.type("LegHeightEdit", u"400"_s);
        const auto boxes = answerModals([&] { f.button("CalcButton")->click(); });
        QCOMPARE(boxes.size(), 0);
        // 1,5e1 is 15, hence the bevel of 15,00 and a length of 400 / cos 15° = 414,11.
        QCOMPARE(f.texts({"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"}),
                 QStringList({u"90,00"_s, u"15,00"_s, u"414,11"_s}));

        f.type("LegFrontEdit", u"1.5"_s);
        const auto refused = answerModals([&] { f.button("CalcButton")->click(); });
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused[0].text, u"無効な値があります"_s);
        // The refusal leaves the earlier bevel standing.
        QCOMPARE(f.edit("LegBevelEdit")->text(), u"15,00"_s);
    }
};

int main(int argc, char* argv[])
{
    // Before Qt reads the system locale.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestDecimalComma test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_decimalcomma.moc"
