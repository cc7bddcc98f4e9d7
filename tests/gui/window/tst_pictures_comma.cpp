#include "guitest.h"

#include "picturebox.h"

#include <QLocale>

// The pictures read the fields with the window's decimal separator; this
// program runs under a decimal-comma locale.
using namespace Qt::StringLiterals;

class TestPicturesComma : public QObject {
    Q_OBJECT

private slots:
    void readsWithTheComma()
    {
        QCOMPARE(QLocale::system().decimalPoint(), u","_s);
        Forms f;
        auto* in = f.find<PictureBox>("LegInputImage");
        auto* out = f.find<PictureBox>("LegOutputImage");

        f.type("LegFrontEdit", u"1.5"_s); // no number here
        const QImage neutral = in->grab().toImage();
        QVERIFY(in->accessibleDescription().startsWith(u"正面図: 脚は垂直から 未入力"_s));
        f.type("LegFrontEdit", u"1,5e1"_s);
        QVERIFY(in->grab().toImage() != neutral);
        QVERIFY(in->accessibleDescription().startsWith(u"正面図: 脚は垂直から 1,5e1 度外へ傾く"_s));

        f.type("LegSideEdit", u"0"_s);
        f.type("LegSeatEdit", u"0"_s);
        f.type("LegHeightEdit", u"400"_s);
        f.button("CalcButton")->click();
        QCOMPARE(f.edit("LegLengthEdit")->text(), u"414,11"_s);
        QVERIFY2(out->accessibleDescription().contains(u"実長は 414,11 mm"_s), qPrintable(out->accessibleDescription()));

        // The angles' 寸勾配 readings with the comma too (10 tan 15° = 2.68);
        // a plan direction of 90 has none.
        QCOMPARE(readingOf(in->figure(), u"1,5e1°"_s), u"2,68寸勾配"_s);
        QCOMPARE(readingOf(out->figure(), u"15,00°"_s), u"2,68寸勾配"_s);
        QCOMPARE(readingOf(out->figure(), u"90,00°"_s), QString());
    }

private:
    // The second line a label of the figure offers, or "?" when no label says the text.
    static QString readingOf(const mokusan::Figure& figure, const QString& text)
    {
        for (const mokusan::Primitive& item : figure.items) {
            if (const auto* label = std::get_if<mokusan::Label>(&item); label && label->text == text.toStdU16String())
                return QString::fromStdU16String(label->more);
        }
        return u"?"_s;
    }
};

int main(int argc, char* argv[])
{
    // Before Qt reads the system locale.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestPicturesComma test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pictures_comma.moc"
