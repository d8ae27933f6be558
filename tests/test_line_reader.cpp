#include "river_data/data_error.h"
#include "river_data/line_reader.h"

#include "test_files.h"

#include <QtTest>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// Every line as NextLine hands it out.
QByteArrayList ReadAllLines(const std::string &path, QList<int> *numbers = nullptr)
{
    TLineReader reader(path);
    QByteArrayList lines;
    std::string_view line;
    while (reader.NextLine(line)) {
        lines << QByteArray(line.data(), qsizetype(line.size()));
        if (numbers)
            *numbers << reader.LineNumber();
    }
    return lines;
}

/// Every line as ReadLine copies it.
QByteArrayList CopyAllLines(const std::string &path)
{
    TLineReader reader(path);
    QByteArrayList lines;
    std::string line;
    while (reader.ReadLine(line))
        lines << QByteArray::fromStdString(line);
    return lines;
}

/// Opens and reads path in a child process that is not root, since file modes deny nothing to
/// root; returns the child's report: the error message, "read" when it could read the file, or
/// "cannot test: ..." when it could not set the test up.
QByteArray ReadAsNonRoot(const std::string &path, const std::string &readablePath)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "cannot test: no pipe";
    const pid_t child = fork();
    if (child < 0)
        return "cannot test: no fork";
    if (child == 0) {
        close(pipeEnds[0]);
        std::string report;
        // 65534 is the conventional "nobody"; supplementary groups go first, while still root.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            report = std::string("cannot test: cannot leave root: ") + std::strerror(errno);
        } else {
            try {
                TLineReader control(readablePath);
                try {
                    TLineReader reader(path);
                    std::string line;
                    while (reader.ReadLine(line)) {
                    }
                    report = "read";
                } catch (const TDataError &error) {
                    report = error.what();
                }
            } catch (const TDataError &error) {
                report = std::string("cannot test: the readable file next to it fails: ") + error.what();
            }
        }
        [[maybe_unused]] const ssize_t written = write(pipeEnds[1], report.data(), report.size());
        _exit(0);
    }
    close(pipeEnds[1]);
    QByteArray report;
    char chunk[256];
    ssize_t count;
    while ((count = read(pipeEnds[0], chunk, sizeof chunk)) > 0)
        report.append(chunk, count);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return report;
}

} // namespace

class TestLineReader : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void lineEndAtChunkEnd_data();
    void lineEndAtChunkEnd();
    void lineLongerThanChunks();
    void lineNumbers();
    void longestLine_data();
    void longestLine();
    void specialFiles_data();
    void specialFiles();
    void openErrors_data();
    void openErrors();
    void accessDenied();
    void normalisePath_data();
    void normalisePath();
};

void TestLineReader::lines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArrayList>("lines");

    QTest::newRow("empty file") << QByteArray() << QByteArrayList();
    QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArrayList{"a", "b"};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArrayList{"a", "b"};
    QTest::newRow("CR alone") << QByteArray("a\rb\r") << QByteArrayList{"a", "b"};
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\rc\nd") << QByteArrayList{"a", "b", "c", "d"};
    QTest::newRow("last line without line end") << QByteArray("a\nb") << QByteArrayList{"a", "b"};
    QTest::newRow("empty lines are lines") << QByteArray("a\n\n\nb\n") << QByteArrayList{"a", "", "", "b"};
    QTest::newRow("line end alone") << QByteArray("\n") << QByteArrayList{""};
    QTest::newRow("CR CR is two line ends") << QByteArray("a\r\rb") << QByteArrayList{"a", "", "b"};
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QByteArrayList{"a", "", "b"};
    QTest::newRow("CR LF LF") << QByteArray("a\r\n\nb") << QByteArrayList{"a", "", "b"};
    // A line end found far ahead is found again only once the lines before it are read.
    QTest::newRow("CR lines before one LF") << QByteArray("a\rb\rc\rd\ne\r") << QByteArrayList{"a", "b", "c", "d", "e"};
    QTest::newRow("LF lines before one CR LF") << QByteArray("a\nb\nc\r\nd\n\re") << QByteArrayList{"a", "b", "c", "d", "", "e"};
    QTest::newRow("byte 26 ends the file") << QByteArray("a\nb\x1a" "c\nd\n") << QByteArrayList{"a", "b"};
    QTest::newRow("byte 26 at a line start") << QByteArray("a\n\x1a" "b\n") << QByteArrayList{"a"};
    QTest::newRow("byte 26 first") << QByteArray("\x1a" "a\n") << QByteArrayList();
    QTest::newRow("byte 26 after CR") << QByteArray("a\r\x1a\nb") << QByteArrayList{"a"};
    QTest::newRow("NUL bytes are ordinary") << QByteArray("a\0b\n\0\n", 6) << QByteArrayList{QByteArray("a\0b", 3), QByteArray("\0", 1)};
    QTest::newRow("byte-order mark is kept") << QByteArray("\xEF\xBB\xBF" "a\n") << QByteArrayList{"\xEF\xBB\xBF" "a"};
    QTest::newRow("invalid UTF-8 is kept") << QByteArray("\xFF\xC0\x80\n") << QByteArrayList{"\xFF\xC0\x80"};
}

void TestLineReader::lines()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArrayList, lines);
    QTemporaryDir folder;
    const QString path = folder.filePath("lines.txt");
    WriteFile(path, content);
    QCOMPARE(ReadAllLines(path.toStdString()), lines);
    QCOMPARE(CopyAllLines(path.toStdString()), lines);
}

void TestLineReader::lineEndAtChunkEnd_data()
{
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<QByteArray>("lineEnd");

    const int chunk = int(TLineReader::ChunkSize);
    for (const QByteArray &end : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n")}) {
        for (int length = chunk - 2; length <= chunk + 1; ++length) {
            const QByteArray name = (end == "\r\n" ? "CR LF" : end == "\r" ? "CR" : "LF")
                + QByteArray(" after ") + QByteArray::number(length) + " bytes";
            QTest::newRow(name.constData()) << length << end;
        }
    }
}

void TestLineReader::lineEndAtChunkEnd()
{
    QFETCH(int, lineLength);
    QFETCH(QByteArray, lineEnd);
    QTemporaryDir folder;
    const QString path = folder.filePath("lines.txt");
    const QByteArray first(lineLength, 'a');
    WriteFile(path, first + lineEnd + "b" + lineEnd + lineEnd + "c");
    QCOMPARE(ReadAllLines(path.toStdString()), (QByteArrayList{first, "b", "", "c"}));
}

void TestLineReader::lineLongerThanChunks()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("lines.txt");
    QByteArray longLine(int(TLineReader::ChunkSize) * 5 + 123, 'x');
    for (int i = 0; i < longLine.size(); i += 1000)
        longLine[i] = char('0' + i % 10);
    WriteFile(path, "a\n" + longLine + "\r\nb");
    QCOMPARE(ReadAllLines(path.toStdString()), (QByteArrayList{"a", longLine, "b"}));
    QCOMPARE(CopyAllLines(path.toStdString()), (QByteArrayList{"a", longLine, "b"}));
}

void TestLineReader::lineNumbers()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("lines.txt");
    WriteFile(path, "a\r\n\r\rb\n\nc");
    QList<int> numbers;
    ReadAllLines(path.toStdString(), &numbers);
    QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5, 6}));
}

void TestLineReader::longestLine_data()
{
    QTest::addColumn<qint64>("lineBytes");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<bool>("held");

    const qint64 longest = qint64(TLineReader::MaxLineBytes);
    QTest::newRow("the longest line held") << longest << QByteArray("\n") << true;
    QTest::newRow("the longest line held, last in the file") << longest << QByteArray() << true;
    QTest::newRow("one byte more") << longest + 1 << QByteArray("\n") << false;
    QTest::newRow("one byte more, last in the file") << longest + 1 << QByteArray() << false;
    // A sparse file: gigabytes of NUL bytes without a line end, reported without being held.
    QTest::newRow("4 GiB without a line end") << (qint64(4) << 30) << QByteArray() << false;
}

void TestLineReader::longestLine()
{
    QFETCH(qint64, lineBytes);
    QFETCH(QByteArray, lineEnd);
    QFETCH(bool, held);
    QTemporaryDir folder;
    const QString path = folder.filePath("lines.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("first\n");
    if (lineBytes < (qint64(1) << 30)) {
        file.write(QByteArray(qsizetype(lineBytes), 'x') + (lineEnd.isEmpty() ? QByteArray() : lineEnd + "last\n"));
    } else {
        QVERIFY(file.resize(file.pos() + lineBytes));
    }
    file.close();
    TLineReader reader(path.toStdString());
    std::string_view line;
    QVERIFY(reader.NextLine(line));
    try {
        QVERIFY(reader.NextLine(line));
        QVERIFY(held);
        QCOMPARE(qint64(line.size()), lineBytes);
    } catch (const TCapacityError &error) {
        QVERIFY2(!held, error.what());
        QCOMPARE(error.Place().Path, path.toStdString());
        QCOMPARE(error.Place().Line, 2);
        QVERIFY(std::string(error.what()).find(std::to_string(TLineReader::MaxLineBytes) + " bytes") !=
                std::string::npos);
    }
}

void TestLineReader::specialFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("link to a FIFO") << "fifo link";
}

void TestLineReader::specialFiles()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString fifo = folder.filePath("fifo");
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString path = folder.filePath("lines.txt");
    if (kind == "fifo")
        QVERIFY(QFile::rename(fifo, path));
    else
        QVERIFY(QFile::link(kind == "zero" ? QStringLiteral("/dev/zero") : fifo, path));
    // A reader that waited for a writer would hang here; one that read /dev/zero would not stop.
    try {
        TLineReader reader(path.toStdString());
        QFAIL("a special file was opened for reading");
    } catch (const TInputOutputError &error) {
        QCOMPARE(error.Message(), std::string("not a regular file"));
        QCOMPARE(error.Place().Path, path.toStdString());
    }
}

void TestLineReader::openErrors_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << "data/rivers.txt" << "File not found";
    QTest::newRow("missing folder") << "nothing/rivers.txt" << "Invalid filename";
    QTest::newRow("missing folder two levels up") << "nothing/data/rivers.txt" << "Invalid filename";
    QTest::newRow("folder is a file") << "file/rivers.txt" << "Invalid filename";
    QTest::newRow("path is a folder") << "data" << QString::fromLocal8Bit(std::strerror(EISDIR));
}

void TestLineReader::openErrors()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("data"));
    WriteFile(folder.filePath("file"), "not a folder\n");
    const std::string path = folder.filePath(relativePath).toStdString();
    try {
        ReadAllLines(path);
        QFAIL("no input/output error");
    } catch (const TInputOutputError &error) {
        QCOMPARE(QString::fromLocal8Bit(error.what()), message);
        QCOMPARE(error.Place().Path, path);
        QCOMPARE(error.Place().Line, 0);
    }
}

void TestLineReader::accessDenied()
{
    QTemporaryDir folder;
    // The child that drops root must be able to reach the files.
    QVERIFY(chmod(folder.path().toLocal8Bit().constData(), 0755) == 0);
    const QString locked = folder.filePath("locked.txt");
    const QString readable = folder.filePath("readable.txt");
    WriteFile(locked, "secret\n");
    WriteFile(readable, "open\n");
    QVERIFY(chmod(locked.toLocal8Bit().constData(), 0) == 0);
    QVERIFY(chmod(readable.toLocal8Bit().constData(), 0644) == 0);
    const QByteArray report = ReadAsNonRoot(locked.toStdString(), readable.toStdString());
    if (report.startsWith("cannot test"))
        QSKIP(report.constData());
    QCOMPARE(report, QByteArray("Access denied"));
}

void TestLineReader::normalisePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("normalised");

    QTest::newRow("slashes") << "./data/rivers.txt" << "./data/rivers.txt";
    QTest::newRow("backslashes") << ".\\data\\rivers.txt" << "./data/rivers.txt";
    QTest::newRow("mixed") << ".\\data/countries_AF.txt" << "./data/countries_AF.txt";
    QTest::newRow("no separator") << "rivers.txt" << "rivers.txt";
}

void TestLineReader::normalisePath()
{
    QFETCH(QString, path);
    QFETCH(QString, normalised);
    QCOMPARE(QString::fromStdString(NormalisePath(path.toStdString())), normalised);
}

QTEST_GUILESS_MAIN(TestLineReader)
#include "test_line_reader.moc"
