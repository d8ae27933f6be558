// Runs the orvana1 binary (its path passed in as ORVANA1_PROGRAM) with command lines that end
// before any window is made.

#include "program_run.h"

#include <QtTest>

namespace {

const QByteArray Version = QByteArrayLiteral("orvana1 " ORVANA1_VERSION "\n");
const QByteArray HelpStart = QByteArrayLiteral("Usage: orvana1 [options]\n");

QByteArray Refusal(const char *reason)
{
    return QByteArray("orvana1: ") + reason + "\nTry 'orvana1 --help' for more information.\n";
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output"); // the start of standard output
    QTest::addColumn<QByteArray>("errors");

    QTest::newRow("--version") << QStringList{"--version"} << 0 << Version << QByteArray();
    QTest::newRow("-v") << QStringList{"-v"} << 0 << Version << QByteArray();
    QTest::newRow("--help") << QStringList{"--help"} << 0 << HelpStart << QByteArray();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << HelpStart << QByteArray();
    QTest::newRow("an argument") << QStringList{"rivers.txt"} << 2 << QByteArray()
                                 << Refusal("Unexpected argument 'rivers.txt'.");
    QTest::newRow("unknown long option") << QStringList{"--bogus"} << 2 << QByteArray()
                                         << Refusal("Unknown option 'bogus'.");
    QTest::newRow("unknown short option") << QStringList{"-x"} << 2 << QByteArray() << Refusal("Unknown option 'x'.");
    QTest::newRow("unknown option before --version")
        << QStringList{"--bogus", "--version"} << 2 << QByteArray() << Refusal("Unknown option 'bogus'.");
    QTest::newRow("the toolkit's option and its value are left to it")
        << QStringList{"-platform", "offscreen", "--version"} << 0 << Version << QByteArray();
    QTest::newRow("the toolkit's option with two dashes")
        << QStringList{"--platform", "offscreen", "--help"} << 0 << HelpStart << QByteArray();
    QTest::newRow("the toolkit's option with its value after =")
        << QStringList{"-style=Fusion", "-v"} << 0 << Version << QByteArray();
    QTest::newRow("the toolkit's option without a value")
        << QStringList{"-reverse", "--bogus"} << 2 << QByteArray() << Refusal("Unknown option 'bogus'.");
    QTest::newRow("an argument after the toolkit's option")
        << QStringList{"-platform", "offscreen", "extra"} << 2 << QByteArray()
        << Refusal("Unexpected argument 'extra'.");
    QTest::newRow("the toolkit's option short of its value")
        << QStringList{"-platform"} << 2 << QByteArray() << Refusal("Unknown options: p, l, a, t, f, o, r, m.");
    QTest::newRow("a name that only starts like the toolkit's option")
        << QStringList{"-stylex=1"} << 2 << QByteArray() << Refusal("Unknown options: s, t, y, l, e, x, =, 1.");
    QTest::newRow("= where the toolkit takes the next argument only")
        << QStringList{"--platform=offscreen"} << 2 << QByteArray() << Refusal("Unknown option 'platform'.");
}

// No display and a platform that needs one, chosen by default or by name: a command line that
// started the toolkit would fail here instead of being answered.
void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);

    for (const char *platform : {"", "xcb"}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (*platform)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
        // A folder without material: none of these may get as far as reading it.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());

        const TRun run = RunProgram(QStringLiteral(ORVANA1_PROGRAM), arguments, folder.path(), environment);
        const QByteArray &written = run.Output;
        const QByteArray where = QByteArray("QT_QPA_PLATFORM=") + platform;
        QVERIFY2(run.Errors == errors, (where + ": " + run.Errors).constData());
        QVERIFY2(run.ExitCode == exitCode, (where + ": exit " + QByteArray::number(run.ExitCode)).constData());
        QVERIFY2(written.startsWith(output), written.constData());
        if (output.isEmpty())
            QCOMPARE(written, QByteArray());
        if (output == HelpStart) {
            QVERIFY(written.contains("-h, --help"));
            QVERIFY(written.contains("-v, --version"));
        }
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
