// Runs the orvana1 launcher, written by the build with fixture paths (ORVANA1_LAUNCHER_FIXTURE)
// that hold a blank, a quote and a "$", in front of a program that reports where it runs and
// what it was given; directly, and as the menu entry written beside it starts it.

#include "program_run.h"

#include <QtTest>

namespace {

const QString Fixture = QStringLiteral(ORVANA1_LAUNCHER_FIXTURE);
// As tests/CMakeLists.txt names them.
const QString Launcher = Fixture + QStringLiteral("/orvana1");
const QString Material = Fixture + QStringLiteral("/it's the $HOME material");
const QString MenuEntry = Fixture + QStringLiteral("/org.orvana1.quiz.desktop");

enum TWorkingFolder { Empty, RiversFile, DataOnly, RiversFolder, RiversBrokenLink };

// A working folder of that kind in folder.
void MakeWorkingFolder(const QDir &folder, TWorkingFolder kind)
{
    if (kind != Empty)
        QVERIFY(folder.mkdir(QStringLiteral("data")));
    const QString rivers = folder.filePath(QStringLiteral("data/rivers.txt"));
    if (kind == RiversFile) {
        QFile file(rivers);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Not the quiz's material: a file of the same name someone keeps for something else.
        file.write("Amazon;6400\nNile;6650\n");
    }
    if (kind == RiversFolder)
        QVERIFY(folder.mkdir(QStringLiteral("data/rivers.txt")));
    if (kind == RiversBrokenLink)
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("data/gone.txt")), rivers));
}

// The value of a key of the entry's [Desktop Entry] group, unescaped; empty when it has none.
QString EntryValue(const QString &entry, const QString &key)
{
    QFile file(entry);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(entry));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    const QString start = key + u'=';
    for (const QString &line : lines) {
        if (line.startsWith(u'[') && line != QStringLiteral("[Desktop Entry]"))
            break;
        if (line.startsWith(start)) {
            QString value = line.mid(start.size());
            // The escapes of a string value; a path needs only the backslash's.
            value.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            return value;
        }
    }
    return QString();
}

} // namespace

class TestLauncher : public QObject {
    Q_OBJECT

private slots:
    void runs_data();
    void runs();
    void menuEntry_data();
    void menuEntry();
};

void TestLauncher::runs_data()
{
    QTest::addColumn<int>("workingFolder");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // NAME=value, added to the test's own
    QTest::addColumn<bool>("here");               // runs in the working folder, not the material's

    QTest::newRow("empty folder: the installed material") << int(Empty) << QStringList() << QStringList() << false;
    QTest::newRow("data/rivers.txt: the working folder") << int(RiversFile) << QStringList() << QStringList() << true;
    QTest::newRow("data without rivers.txt: the installed material")
        << int(DataOnly) << QStringList() << QStringList() << false;
    // The quiz then reports the file: no silent switch to the installed material.
    QTest::newRow("data/rivers.txt a folder: the working folder")
        << int(RiversFolder) << QStringList() << QStringList() << true;
    QTest::newRow("data/rivers.txt a broken link: the working folder")
        << int(RiversBrokenLink) << QStringList() << QStringList() << true;
    QTest::newRow("arguments with blanks, quotes, patterns, an empty one")
        << int(Empty) << QStringList{"two words", "*", "it's", "\"$HOME\"", "", "--help", "a\nb"} << QStringList()
        << false;
    QTest::newRow("IFS, CDPATH and ENV from outside")
        << int(RiversFile) << QStringList{"two words", "/"}
        << QStringList{"IFS=/ e", "CDPATH=" + Fixture, "ENV=" + Fixture + "/does-not-exist"} << true;
}

void TestLauncher::runs()
{
    QFETCH(int, workingFolder);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, here);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    MakeWorkingFolder(QDir(folder.path()), static_cast<TWorkingFolder>(workingFolder));
    if (QTest::currentTestFailed())
        return;

    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : environment)
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    const TRun run = RunProgram(Launcher, arguments, folder.path(), variables);
    QCOMPARE(run.Errors, QByteArray());
    QCOMPARE(run.ExitCode, 0);

    QString expected = QFileInfo(here ? folder.path() : Material).canonicalFilePath() + u'\n';
    QVERIFY(expected.size() > 1);
    for (const QString &argument : arguments)
        expected += u'[' + argument + QStringLiteral("]\n");
    QCOMPARE(QString::fromLocal8Bit(run.Output), expected);
}

void TestLauncher::menuEntry_data()
{
    QTest::addColumn<int>("desktopFolder"); // the folder the desktop starts programs in
    QTest::newRow("a home with someone else's data/rivers.txt") << int(RiversFile);
    QTest::newRow("a home with a folder data/rivers.txt") << int(RiversFolder);
    QTest::newRow("an empty home") << int(Empty);
}

// Started as a desktop starts the entry (its Exec in its Path, or in the desktop's own folder
// when it gives none), the launcher always runs on the installed material.
void TestLauncher::menuEntry()
{
    QFETCH(int, desktopFolder);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    MakeWorkingFolder(QDir(folder.path()), static_cast<TWorkingFolder>(desktopFolder));
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(EntryValue(MenuEntry, QStringLiteral("Exec")), QStringLiteral("orvana1"));
    const QString path = EntryValue(MenuEntry, QStringLiteral("Path"));
    const TRun run = RunProgram(Launcher, {}, path.isEmpty() ? folder.path() : path);
    QCOMPARE(run.Errors, QByteArray());
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(QString::fromLocal8Bit(run.Output), QFileInfo(Material).canonicalFilePath() + u'\n');
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "test_launcher.moc"
