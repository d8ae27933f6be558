// Broken and odd data folders, started through the real main window: the error dialog's
// message and place, a window that then refuses to start, and nothing written anywhere.

#include "modal_answers.h"

#include "quiz_view/quiz_test_view.h"
#include "ui/error_dialog.h"
#include "ui/orvana1.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString BaseFolder = QStringLiteral(ORVANA1_TEST_DATA "/five_rivers/data");
const QStringList DataFiles = {"rivers.txt",       "countries_AF.txt", "outflow_AF.txt", "countries_AS.txt",
                               "outflow_AS.txt",   "countries_AU.txt", "outflow_AU.txt", "countries_EU.txt",
                               "outflow_EU.txt",   "countries_NA.txt", "outflow_NA.txt", "countries_SA.txt",
                               "outflow_SA.txt"};

// As root every file may be read, so "may not be read" rows run again in a child process
// that has given up root first; this argument tells the child to do so.
const char *const DropRootArgument = "-as-nobody";
constexpr uid_t NobodyId = 65534;

/// How a row breaks the data folder; Rewrite replaces the file's bytes.
enum TBreakage { Rewrite, Remove, RemoveFolder, MakeFolder, ForbidReading, MakeFifo, LinkToZero, ManyRivers };

/// Holds this process's address space to what it uses now plus some room, while it lives.
class TAddressSpaceLimit {
public:
    explicit TAddressSpaceLimit(rlim_t room)
    {
        getrlimit(RLIMIT_AS, &Before);
        QFile status("/proc/self/status");
        rlim_t used = 0;
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmSize:"))
                    used = rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) << 10;
            }
        }
        rlimit limited = Before;
        limited.rlim_cur = used + room;
        Set = used > 0 && setrlimit(RLIMIT_AS, &limited) == 0;
    }
    ~TAddressSpaceLimit() { setrlimit(RLIMIT_AS, &Before); }
    TAddressSpaceLimit(const TAddressSpaceLimit &) = delete;
    TAddressSpaceLimit &operator=(const TAddressSpaceLimit &) = delete;
    bool IsSet() const { return Set; }

private:
    rlimit Before{};
    bool Set = false;
};

QByteArray BaseFile(const QString &name)
{
    QFile file(BaseFolder + "/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Blanks(int count)
{
    return QByteArray(count, ' ');
}

QByteArray Padded(const QByteArray &text, int width)
{
    return text + Blanks(width - int(text.size()));
}

// A river list (by default the base one: all ASCII, LF line ends) with line n (1-based)
// changed; columns are bytes, which in ASCII are characters.
QByteArray WithLine(int n, const std::function<QByteArray(QByteArray)> &change, const QByteArray &from)
{
    QList<QByteArray> lines = from.split('\n');
    lines[n - 1] = change(lines[n - 1]);
    return lines.join('\n');
}

QByteArray Overwrite(int n, int column, const QByteArray &text, const QByteArray &from = BaseFile("rivers.txt"))
{
    return WithLine(n, [&](QByteArray line) { return line.replace(column - 1, int(text.size()), text); }, from);
}

QByteArray InsertLine(int n, const QByteArray &text, const QByteArray &from = BaseFile("rivers.txt"))
{
    return WithLine(n, [&](const QByteArray &line) { return text + '\n' + line; }, from);
}

QByteArray ConversionMessage(const QByteArray &field)
{
    return "\"" + field + "\" is an invalid integer";
}

QString RiversPlace(int line, int column)
{
    return QStringLiteral("./data/rivers.txt, line %1, column %2").arg(line).arg(column);
}

/// Every file and folder below the root with its size, permissions and content digest.
QMap<QString, QString> Snapshot(const QString &root)
{
    QMap<QString, QString> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QString state = QStringLiteral("%1 %2 %3").arg(info.isDir() ? "folder" : "file").arg(info.size()).arg(
            int(info.permissions()));
        QFile file(info.filePath());
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            state += " " + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        entries.insert(QDir(root).relativeFilePath(info.filePath()), state);
    }
    return entries;
}

/// A copy of the base data folder in <root>/data, broken as the row says.
bool BuildFolder(const QTemporaryDir &root, const QString &broken, TBreakage breakage, const QByteArray &content)
{
    const QDir data(root.filePath("data"));
    if (!QDir(root.path()).mkdir("data"))
        return false;
    for (const QString &name : DataFiles) {
        if (!QFile::copy(BaseFolder + "/" + name, data.filePath(name)))
            return false;
    }
    const QString path = data.filePath(broken);
    switch (breakage) {
    case Rewrite: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    }
    case Remove:
        return QFile::remove(path);
    case RemoveFolder:
        return QDir(data).removeRecursively();
    case MakeFolder:
        return QFile::remove(path) && data.mkdir(broken);
    case ForbidReading:
        return QFile::setPermissions(path, QFileDevice::Permissions());
    case MakeFifo:
        // Opening a FIFO for reading waits for a writer, which never comes.
        return QFile::remove(path) && mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case LinkToZero:
        return QFile::remove(path) && QFile::link("/dev/zero", path);
    case ManyRivers: {
        // About 60 MB of good river lines: far more records than the limit below leaves room for.
        QFile file(path);
        const QByteArray rivers = BaseFile("rivers.txt");
        const QByteArray block = rivers.mid(rivers.indexOf('\n') + 1).repeated(10000);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        for (qint64 written = 0; written < 60000000; written += block.size()) {
            if (file.write(block) != block.size())
                return false;
        }
        return true;
    }
    }
    return false;
}

} // namespace

class TestBadData : public QObject {
    Q_OBJECT

private slots:
    void brokenFolder_data();
    void brokenFolder();
    void oddButReadable_data();
    void oddButReadable();

private:
    QWidget *Question() const { return Window->findChild<QPushButton *>("btQuestion"); }
    QString QuestionCaption() const { return Window->findChild<QPushButton *>("btQuestion")->text(); }
    QString RiverShown() const { return Window->findChild<QLineEdit *>("edName")->text(); }
    std::vector<TSeenBox> ClickQuestion();
    std::vector<TSeenBox> StartWindow(const QTemporaryDir &root, TReply reply);

    std::unique_ptr<TfOrvana1> Window;
};

std::vector<TSeenBox> TestBadData::StartWindow(const QTemporaryDir &root, TReply reply)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(root.path());
    Window.reset();
    auto boxes = RunAnswering([this] { Window = std::make_unique<TfOrvana1>(7u); }, {reply});
    QDir::setCurrent(previous);
    return boxes;
}

std::vector<TSeenBox> TestBadData::ClickQuestion()
{
    return RunAnswering([this] { QTest::mouseClick(Question(), Qt::LeftButton); }, {{TReply::Ok, {}}},
                        Window.get());
}

void TestBadData::brokenFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("breakage");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("place");

    for (const QString &name : DataFiles) {
        QTest::addRow("%s missing", qPrintable(name))
            << name << int(Remove) << QByteArray() << "File not found" << "./data/" + name;
    }
    QTest::newRow("no data folder") << "" << int(RemoveFolder) << QByteArray() << "Invalid filename"
                                    << "./data/rivers.txt";
    const QString isFolder = QString::fromLocal8Bit(std::strerror(EISDIR));
    QTest::newRow("rivers.txt is a folder") << "rivers.txt" << int(MakeFolder) << QByteArray() << isFolder
                                            << "./data/rivers.txt";
    QTest::newRow("outflow_SA.txt is a folder") << "outflow_SA.txt" << int(MakeFolder) << QByteArray() << isFolder
                                                << "./data/outflow_SA.txt";
    QTest::newRow("rivers.txt may not be read") << "rivers.txt" << int(ForbidReading) << QByteArray()
                                                << "Access denied" << "./data/rivers.txt";
    QTest::newRow("countries_EU.txt may not be read") << "countries_EU.txt" << int(ForbidReading) << QByteArray()
                                                      << "Access denied" << "./data/countries_EU.txt";

    // Neither blocks nor reads for ever: only regular files are read.
    QTest::newRow("rivers.txt is a FIFO") << "rivers.txt" << int(MakeFifo) << QByteArray() << "not a regular file"
                                          << "./data/rivers.txt";
    QTest::newRow("countries_AS.txt is a FIFO") << "countries_AS.txt" << int(MakeFifo) << QByteArray()
                                                << "not a regular file" << "./data/countries_AS.txt";
    QTest::newRow("outflow_EU.txt links to /dev/zero") << "outflow_EU.txt" << int(LinkToZero) << QByteArray()
                                                       << "not a regular file" << "./data/outflow_EU.txt";
    // The line where memory ran out depends on the heap: the place is checked up to "line ".
    QTest::newRow("more rivers than memory holds") << "rivers.txt" << int(ManyRivers) << QByteArray()
                                                   << "not enough memory to load the file" << "./data/rivers.txt, line ";

    const auto badNumber = [](const char *row, const QByteArray &content, const QByteArray &field, int line,
                              int column) {
        QTest::newRow(row) << "rivers.txt" << int(Rewrite) << content << QString::fromUtf8(ConversionMessage(field))
                           << RiversPlace(line, column);
    };
    badNumber("letter in the kilometres", Overwrite(3, 21, "64O0"), "64O0", 3, 21);
    badNumber("blank inside the miles", Overwrite(4, 31, "39 5"), "39 5", 4, 31);
    badNumber("comma in the drainage area", Overwrite(5, 41, " 29,800"), " 29,800", 5, 41);
    badNumber("tab among the drainage blanks", Overwrite(2, 41, "\t      "), "\t      ", 2, 41);
    badNumber("blank after the discharge", Overwrite(6, 51, "19600 "), "19600 ", 6, 51);
    badNumber("line ends inside blank drainage columns",
              InsertLine(3, Padded("Tigris", 20) + "1850" + Blanks(6) + "1150" + Blanks(11)), "     ", 3, 41);
    badNumber("line ends before the miles", InsertLine(2, Padded("Tigris", 20) + "1850"), "", 2, 31);
    badNumber("a line of three blanks", InsertLine(2, Blanks(3)), "", 2, 21);
    badNumber("a line of forty blanks", InsertLine(2, Blanks(40)), "    ", 2, 21);
    badNumber("empty lines and comments count as lines", InsertLine(3, "\n#\n\r", Overwrite(3, 21, "12x4")), "12x4",
              6, 21);
    badNumber("CR-only line ends count lines", Overwrite(4, 21, "6 75").replace('\n', '\r'), "6 75", 4, 21);
    // The mark is read as a character, and the message says so.
    QTest::newRow("byte-order mark turns the comment into a river")
        << "rivers.txt" << int(Rewrite) << "\xEF\xBB\xBF" + BaseFile("rivers.txt")
        << QString::fromUtf8(ConversionMessage("reak") + "; the file starts with a UTF-8 byte-order mark, which is "
                                                         "read as the first character of its first line")
        << RiversPlace(1, 21);
}

void TestBadData::brokenFolder()
{
    QFETCH(QString, file);
    QFETCH(int, breakage);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QString, place);

    if (breakage == ForbidReading && geteuid() == 0) {
        // Root reads anything: the row runs in a child that gives up root first.
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {DropRootArgument, QStringLiteral("brokenFolder:") + QTest::currentDataTag()});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        return;
    }

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(BuildFolder(root, file, TBreakage(breakage), content));
    const QMap<QString, QString> before = Snapshot(root.path());

    std::optional<TAddressSpaceLimit> limit;
    if (breakage == ManyRivers) {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more address space than the limit allows");
#endif
        limit.emplace(rlim_t(64) << 20);
        QVERIFY(limit->IsSet());
    }
    const auto boxes = StartWindow(root, {TReply::CarryOn, {}});
    limit.reset();
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].ObjectName, ErrorDialogName);
    QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].Text, message);
    if (breakage == ManyRivers)
        QVERIFY2(boxes[0].Informative.startsWith(place), qPrintable(boxes[0].Informative));
    else
        QCOMPARE(boxes[0].Informative, place);
    QVERIFY(!Window->EndRequested());
    QVERIFY(!Window->Quiz().DataLoaded());

    // Carrying on leaves a window that refuses every quiz, whichever kind is chosen.
    Window->show();
    for (const char *kind : {"", "mQuizOutflow", "mQuizCountries"}) {
        if (*kind != '\0')
            Window->findChild<QAction *>(kind)->trigger();
        const auto refused = ClickQuestion();
        QCOMPARE(refused.size(), 1u);
        QCOMPARE(refused[0].Title, QStringLiteral("Orvana quiz"));
        QCOMPARE(refused[0].Icon, QMessageBox::Critical);
        QVERIFY2(refused[0].Text.contains(QStringLiteral("could not be loaded")), qPrintable(refused[0].Text));
        QCOMPARE(QuestionCaption(), QStringLiteral("Start"));
        QVERIFY(RiverShown().isEmpty());
    }
    Window.reset();
    QCOMPARE(Snapshot(root.path()), before);
}

void TestBadData::oddButReadable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<int>("nileKm");              // LengthKm of the first river
    QTest::addColumn<QByteArray>("nileContinent"); // its Continent
    QTest::addColumn<QByteArray>("firstCountry");  // first entry of Africa's countries

    const QByteArrayList all = {"Nile", "Amazon", "Yangtze", "Mississippi", "Yenisei"};
    const QByteArray rivers = BaseFile("rivers.txt");
    const QByteArray withoutComment = rivers.mid(rivers.indexOf('\n') + 1);

    QTest::newRow("CR-only line ends") << "rivers.txt" << QByteArray(rivers).replace('\n', '\r') << all << 6650
                                       << QByteArray("AF") << QByteArray("Ethiopia");
    QTest::newRow("CR LF line ends") << "rivers.txt" << QByteArray(rivers).replace("\n", "\r\n") << all << 6650
                                     << QByteArray("AF") << QByteArray("Ethiopia");
    // The mark is the first character: every column of the first river moves by one.
    QTest::newRow("byte-order mark before the first river")
        << "rivers.txt" << "\xEF\xBB\xBF" + withoutComment << all << 665 << QByteArray(" A") << QByteArray("Ethiopia");
    QTest::newRow("byte 26 inside the third river's countries")
        << "rivers.txt" << Overwrite(4, 94, "\x1A" "garbage") << all.mid(0, 3) << 6650 << QByteArray("AF")
        << QByteArray("Ethiopia");
    QTest::newRow("invalid UTF-8 in a name")
        << "rivers.txt" << Overwrite(2, 1, "\xFF") << QByteArrayList{"\xFFile", "Amazon", "Yangtze", "Mississippi",
                                                                     "Yenisei"}
        << 6650 << QByteArray("AF") << QByteArray("Ethiopia");
    QTest::newRow("only comments and empty lines") << "rivers.txt" << QByteArray("# nothing\n\n#\n") << QByteArrayList()
                                                   << 0 << QByteArray() << QByteArray("Ethiopia");
    QTest::newRow("empty river list file") << "rivers.txt" << QByteArray() << QByteArrayList() << 0 << QByteArray()
                                           << QByteArray("Ethiopia");
    QTest::newRow("byte-order mark in a country list")
        << "countries_AF.txt" << "\xEF\xBB\xBF" + BaseFile("countries_AF.txt") << all << 6650 << QByteArray("AF")
        << QByteArray("Ethiopia");
    QTest::newRow("NUL and invalid bytes in a country list")
        << "countries_AF.txt" << QByteArray("\0Ethi\xC3opia\n", 11) << all << 6650 << QByteArray("AF")
        << QByteArray("Ethi\xC3opia");
}

void TestBadData::oddButReadable()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QByteArrayList, names);
    QFETCH(int, nileKm);
    QFETCH(QByteArray, nileContinent);
    QFETCH(QByteArray, firstCountry);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(BuildFolder(root, file, Rewrite, content));
    const QMap<QString, QString> before = Snapshot(root.path());

    const auto boxes = StartWindow(root, {TReply::EndProgram, {}});
    QVERIFY2(boxes.empty(), boxes.empty() ? "" : qPrintable(boxes[0].Text + " / " + boxes[0].Informative));
    const TQuizTestView quiz(Window->Quiz());
    QVERIFY(Window->Quiz().DataLoaded());
    QByteArrayList read;
    for (const TRiver &river : quiz.Rivers())
        read << QByteArray::fromStdString(river.Name);
    QCOMPARE(read, names);
    QCOMPARE(quiz.RiverDone().size(), quiz.Rivers().size());
    if (!names.isEmpty()) {
        QCOMPARE(quiz.Rivers()[0].LengthKm, nileKm);
        QCOMPARE(QByteArray::fromStdString(quiz.Rivers()[0].Continent), nileContinent);
    }
    QCOMPARE(QByteArray::fromStdString(quiz.Continents()[0].Countries.at(0)), firstCountry);

    // Start asks a question exactly when there is a river to ask; with none it stays quiet.
    Window->show();
    QCOMPARE(ClickQuestion().size(), 0u);
    QCOMPARE(QuestionCaption(), names.isEmpty() ? QStringLiteral("Start") : QStringLiteral("Answer"));
    QCOMPARE(RiverShown().isEmpty(), names.isEmpty());
    Window.reset();
    QCOMPARE(Snapshot(root.path()), before);
}

int main(int argc, char *argv[])
{
    std::vector<char *> arguments(argv, argv + argc);
    if (argc > 1 && std::strcmp(argv[1], DropRootArgument) == 0) {
        if (setgid(NobodyId) != 0 || setuid(NobodyId) != 0) {
            std::perror("giving up root");
            return 2;
        }
        arguments.erase(arguments.begin() + 1);
    }
    int count = int(arguments.size());
    QApplication application(count, arguments.data());
    TestBadData test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "test_bad_data.moc"
