#include "translations.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

// Qt's own texts follow the system's language; this program runs under a
// Japanese locale.
using namespace Qt::StringLiterals;

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void qtTextsAreJapanese()
    {
        QCOMPARE(QLocale::system().language(), QLocale::Japanese);
        QVERIFY(mokusan::InstallQtTranslations(*qApp));

        // A field's context menu, as a user opens it with the right button.
        QLineEdit field(u"50"_s);
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text().section(u'\t', 0, 0); // without the shortcut
        QVERIFY2(texts.contains(u"コピー(&C)"_s), qPrintable(texts.join(u" | "_s)));
        QVERIFY2(!texts.contains(u"&Copy"_s), qPrintable(texts.join(u" | "_s)));
    }
};

int main(int argc, char* argv[])
{
    // Before Qt reads the system locale.
    qputenv("LC_ALL", "ja_JP.UTF-8");
    qunsetenv("LANGUAGE");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestTranslations test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
