/*
 * Saves job inputs to a project file and reads them back, and checks that a refused or killed save
 * leaves the earlier bytes on disk and that a failed read gives a reason. Inputs go from a
 * JobModels through ProjectOfModels and SaveProjectFile to disk, then back through ReadProjectFile
 * and ApplyProject into a second JobModels. Tests that touch the disk each make their own
 * temporary folder, so no test depends on another having run first.
 */
#include "jobmodel.h"
#include "projectfile.h"
#include "table.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace mokusan;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers compare the
// result with contents known beforehand.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check returns from this helper only: the failure is recorded, but the calling test goes
// on.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Inputs that are no job's example, with a choice and an empty field among them.
void FillModels(const JobModels& models)
{
    models.find("leg")->setInput(0, u"12.5"_s);
    models.find("leg")->setInput(3, u"420"_s);
    models.find("cove")->setInput(0, u"255"_s);
    models.find("box")->setInput(1, QString()); // not filled in yet
    JobModel& hopper = *models.find("hopper");
    // Indexes 7 to 9 hold the named choices butt-long, outside-top and yes, which the round-trip
    // test picks out with mid(7). Keep them last if fields are added.
    const QStringList planter{u"8"_s, u"20"_s, u"90"_s, u"380"_s, u"240"_s, u"180"_s, u"15"_s, u"butt-long"_s, u"outside-top"_s, u"yes"_s};
    for (qsizetype i = 0; i < planter.size(); ++i)
        hopper.setInput(i, planter[i]);
    models.find("stool")->setInput(4, u"460"_s);
}

// One list per job, in model order, so two results are equal only when the jobs, their order and
// every field agree.
QList<QStringList> InputsOf(const JobModels& models)
{
    QList<QStringList> all;
    for (qsizetype i = 0; i < models.size(); ++i)
        all << models.at(i).inputs();
    return all;
}

} // namespace

class TestProjectFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void savedProjectOpensWithEveryInput();
    void jobsTheFileLacksStartAfresh();
    void killedHalfWayLeavesTheOldFile();
    void refusedTargetsLeaveTheOldFile_data();
    void refusedTargetsLeaveTheOldFile();
    void unreadableFileSaysWhy();
};

void TestProjectFile::savedProjectOpensWithEveryInput()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"stool.mokusan"_s);
    JobModels saved;
    // An empty project lacks every job, so this gives the models their fresh state before some of
    // the fields are changed.
    ApplyProject(saved, {});
    FillModels(saved);
    Project base;
    base.name = u"スツールと鉢カバー"_s.toStdU16String();
    QString error;
    QVERIFY2(SaveProjectFile(path, ProjectOfModels(saved, base), error), qPrintable(error));

    const std::optional<Project> read = ReadProjectFile(path, error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(QString::fromStdU16String(read->name), u"スツールと鉢カバー"_s);
    JobModels opened;
    ApplyProject(opened, *read);
    // Covers the jobs FillModels left alone too, which must come back with their starting inputs.
    QCOMPARE(InputsOf(opened), InputsOf(saved));
    // The reference and the bottom board (a named option) come back too.
    QCOMPARE(opened.find("hopper")->inputs().mid(7), (QStringList{u"butt-long"_s, u"outside-top"_s, u"yes"_s}));
}

void TestProjectFile::jobsTheFileLacksStartAfresh()
{
    JobModels models;
    // Filled first so that leftovers would show: leg holds 12.5 and 420 here, and both must be
    // gone after the project is applied.
    FillModels(models);
    ApplyProject(models, ReadProject(R"({"format": "mokusan-project", "version": 1,
                                        "jobs": {"box": {"inputs": ["6", "3"]}}})"));
    QCOMPARE(models.find("box")->inputs(), (QStringList{u"6"_s, u"3"_s}));
    // A fresh start differs by job: leg gets four empty fields, hopper its example.
    QCOMPARE(models.find("leg")->inputs(), QStringList(4, QString()));
    QCOMPARE(models.find("hopper")->inputs(), models.find("hopper")->example());
}

void TestProjectFile::killedHalfWayLeavesTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"planter.mokusan"_s);
    JobModels models;
    Project old = ProjectOfModels(models, {});
    old.name = u"old";
    QString error;
    QVERIFY(SaveProjectFile(path, old, error));
    const QByteArray before = Contents(path);

    FillModels(models);
    Project changed = ProjectOfModels(models, {});
    changed.notes = std::u16string(20000, u'x');
    // The save is killed in a child process, so the test itself survives to inspect the file.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    // SIGKILL cannot be handled, so no destructor or other cleanup runs in the child. If the save
    // does return, _exit ends the child without running the exit handlers it inherited from the
    // test program.
    if (child == 0) {
        QString childError;
        (void)SaveProjectFile(path, changed, childError, [] { ::raise(SIGKILL); });
        _exit(0); // not reached when the save stops half-way
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // Proves the callback was reached. A save that never called it would let the child exit with
    // 0, and the comparison below would say nothing about an interrupted save.
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the save was not stopped half-way");
    QCOMPARE(Contents(path), before);
    QVERIFY2(ReadProjectFile(path, error), qPrintable(error));

    // Not stopped, the same save replaces it whole.
    QVERIFY(SaveProjectFile(path, changed, error));
    QCOMPARE(QString::fromStdU16String(ReadProjectFile(path, error)->notes).size(), 20000);
}

void TestProjectFile::refusedTargetsLeaveTheOldFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only file") << u"read-only"_s;
    QTest::newRow("a folder in its place") << u"folder"_s;
    QTest::newRow("its folder gone") << u"gone"_s;
}

void TestProjectFile::refusedTargetsLeaveTheOldFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath(u"p.mokusan"_s);
    const QByteArray old = "old contents";
    if (kind == u"read-only"_s) {
        if (geteuid() == 0)
            QSKIP("the superuser writes read-only files");
        Write(path, old);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    } else if (kind == u"folder"_s) {
        QVERIFY(QDir(dir.path()).mkdir(u"p.mokusan"_s));
        // The file inside would vanish if the save removed or replaced the folder to make room for
        // its own file.
        Write(dir.filePath(u"p.mokusan/inside"_s), old);
        path = dir.filePath(u"p.mokusan"_s);
    } else {
        path = dir.filePath(u"gone/p.mokusan"_s);
    }
    JobModels models;
    QString error;
    QVERIFY(!SaveProjectFile(path, ProjectOfModels(models, {}), error));
    QVERIFY(!error.isEmpty());
    // The "gone" case has no old contents to compare. The count below expects one file for the
    // read-only case and none for the others, since "inside" lies a level down and folders are not
    // listed.
    if (kind == u"read-only"_s)
        QCOMPARE(Contents(path), old);
    if (kind == u"folder"_s)
        QCOMPARE(Contents(dir.filePath(u"p.mokusan/inside"_s)), old);
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), kind == u"read-only"_s ? 1 : 0);
}

void TestProjectFile::unreadableFileSaysWhy()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!ReadProjectFile(dir.filePath(u"none.mokusan"_s), error));
    QVERIFY2(!error.isEmpty(), "no reason given");
    const QString newer = dir.filePath(u"newer.mokusan"_s);
    Write(newer, R"({"format": "mokusan-project", "version": 7})");
    // The error still holds the missing file's message at this point, so finding "newer version"
    // in it shows that this read set its own reason.
    QVERIFY(!ReadProjectFile(newer, error));
    QVERIFY2(error.contains(u"newer version"_s), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
