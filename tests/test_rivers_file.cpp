#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/load_data.h"
#include "river_data/rivers_file.h"

#include "test_files.h"
#include "text_output.h"

#include <QtTest>

Q_DECLARE_METATYPE(TRiver)

namespace {

/// The text padded with spaces to width characters (the text is well-formed UTF-8).
QByteArray Left(const QByteArray &text, int width)
{
    return text + QByteArray(width - QString::fromUtf8(text).size(), ' ');
}

QByteArray Right(const QByteArray &text, int width)
{
    return QByteArray(width - text.size(), ' ') + text;
}

/// A data line with every field in its columns: texts left-aligned, numbers right-aligned.
QByteArray RiverLine(const QByteArray &name, const QByteArray &km, const QByteArray &mi, const QByteArray &area,
    const QByteArray &discharge, const QByteArray &outflow, const QByteArray &continent, const QByteArray &countries)
{
    return Left(name, 20) + Right(km, 4) + QByteArray(6, ' ') + Right(mi, 4) + QByteArray(6, ' ') + Right(area, 7)
        + QByteArray(3, ' ') + Right(discharge, 6) + QByteArray(4, ' ') + Left(outflow, 20) + Left(continent, 2)
        + QByteArray(8, ' ') + countries;
}

QByteArray NileLine()
{
    return RiverLine("Nile", "6650", "4130", "3254555", "2800", "Mediterranean Sea", "AF", "Ethiopia, Sudan, Egypt");
}

/// The record of NileLine().
TRiver NileRecord()
{
    return TRiver{"Nile", 6650, 4130, 3254555, 2800, "Mediterranean Sea", "AF", {"Ethiopia", "Sudan", "Egypt"}};
}

using TTexts = std::vector<std::string>;

/// The record with one field changed.
template <typename TField, typename TValue>
TRiver With(TRiver river, TField TRiver::*field, TValue value)
{
    river.*field = TField(value);
    return river;
}

/// A line with two-byte letters in the name, the outflow and the first country, so that its
/// columns are not its bytes.
QByteArray ParanaLine()
{
    return RiverLine("Paran\xC3\xA1", "4880", "3030", "2582672", "17290", "R\xC3\xADo de la Plata", "SA",
        "Per\xC3\xBA, Brazil, Paraguay");
}

/// The Nile line with the text at the given 1-based column (ASCII line).
QByteArray NileWith(int column, const QByteArray &text)
{
    return NileLine().replace(column - 1, text.size(), text);
}

QByteArrayList Names(const TRivers &rivers)
{
    QByteArrayList names;
    for (const TRiver &river : rivers)
        names << QByteArray::fromStdString(river.Name);
    return names;
}

} // namespace

class TestRiversFile : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void fields_data();
    void fields();
    void conversionErrors_data();
    void conversionErrors();
    void lineEnds_data();
    void lineEnds();
    void chunkEdges_data();
    void chunkEdges();
    void commentsOnly();
    void sizePromisesMoreThanItHolds();
    void roomFollowsTheRiversRead_data();
    void roomFollowsTheRiversRead();
    void readsWorkingDirectory();
    void openErrors_data();
    void openErrors();
    void splitCountries_data();
    void splitCountries();
    void joinCountries_data();
    void joinCountries();
    void hugeCountryList();
    void loadSequence();
    void loadStopsAtRiverError();

private:
    const QString StartFolder = QDir::currentPath();
};

void TestRiversFile::cleanup()
{
    QDir::setCurrent(StartFolder);
}

void TestRiversFile::fields_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<TRiver>("expected");

    const TRiver nile = NileRecord();
    QTest::newRow("every field") << NileLine() << nile;
    QTest::newRow("blank and three digits")
        << RiverLine("Tisza", "966", "600", "157186", "766", "Danube", "EU", "Hungary")
        << TRiver{"Tisza", 966, 600, 157186, 766, "Danube", "EU", {"Hungary"}};
    QTest::newRow("seven spaces give drainage area -1") << NileWith(41, "       ")
                                                        << With(nile, &TRiver::DrainageArea, -1);
    QTest::newRow("two blanks and five digits") << NileWith(41, "  12345") << With(nile, &TRiver::DrainageArea, 12345);
    QTest::newRow("six spaces give discharge -1") << NileWith(51, "      ") << With(nile, &TRiver::Discharge, -1);
    QTest::newRow("-1 right-aligned gives -1") << NileWith(41, "     -1").replace(50, 6, "    -1")
                                               << With(With(nile, &TRiver::DrainageArea, -1), &TRiver::Discharge, -1);
    QTest::newRow("zero is a value") << NileWith(41, "      0") << With(nile, &TRiver::DrainageArea, 0);
    QTest::newRow("ignored columns are ignored")
        << NileWith(25, "xxxxxx").replace(34, 6, "yyyyyy").replace(47, 3, "www").replace(56, 4, "vvvv").replace(82, 8, "zzzzzzzz")
        << nile;
    // Six characters, seven bytes: the length still starts at the 21st character.
    QTest::newRow("two-byte letter in the name") << NileLine().replace(0, 6, "Paran\xC3\xA1")
                                                 << With(nile, &TRiver::Name, "Paran\xC3\xA1");
    QTest::newRow("four-byte character in the outflow")
        << NileLine().replace(60, 20, "Sea \xF0\x9F\x8C\x8A" + QByteArray(15, ' '))
        << With(nile, &TRiver::Outflow, "Sea \xF0\x9F\x8C\x8A");
    QTest::newRow("malformed byte is one column") << NileLine().replace(0, 4, "R\xE9o\xC0")
                                                  << With(nile, &TRiver::Name, "R\xE9o\xC0");
    QTest::newRow("tab is one column") << NileLine().replace(0, 5, "Rio\tN") << With(nile, &TRiver::Name, "Rio\tN");
    QTest::newRow("NUL byte is an ordinary character") << NileLine().replace(1, 1, QByteArray("\0", 1))
                                                       << With(nile, &TRiver::Name, std::string("N\0le", 4));
    QTest::newRow("name and outflow trimmed") << NileWith(1, "  Nile").replace(60, 20, Left("  \tBlack Sea", 20))
                                              << With(nile, &TRiver::Outflow, "Black Sea");
    QTest::newRow("blank name is empty") << NileWith(1, "    ") << With(nile, &TRiver::Name, "");
    QTest::newRow("unknown continent kept") << NileWith(81, "af") << With(nile, &TRiver::Continent, "af");
    QTest::newRow("continent not trimmed") << NileWith(81, "A ") << With(nile, &TRiver::Continent, "A ");
    const TRiver noCountries = With(nile, &TRiver::Countries, TTexts{""});
    QTest::newRow("line of 90 characters: one empty country") << NileLine().left(90) << noCountries;
    QTest::newRow("line of 78 characters: empty continent") << NileLine().left(78)
                                                            << With(noCountries, &TRiver::Continent, "");
    QTest::newRow("line of 81 characters: continent of one") << NileLine().left(81)
                                                             << With(noCountries, &TRiver::Continent, "A");
    QTest::newRow("line ends after the discharge: empty outflow")
        << NileLine().left(56) << With(With(noCountries, &TRiver::Continent, ""), &TRiver::Outflow, "");
    QTest::newRow("comma alone does not split") << NileLine().left(90) + "Sudan,Egypt"
                                                << With(nile, &TRiver::Countries, TTexts{"Sudan,Egypt"});
    QTest::newRow("two separators give an empty country") << NileLine().left(90) + "Sudan, , Egypt"
                                                          << With(nile, &TRiver::Countries, TTexts{"Sudan", "", "Egypt"});
    QTest::newRow("comma and two spaces keep one space") << NileLine().left(90) + "Sudan,  Egypt"
                                                         << With(nile, &TRiver::Countries, TTexts{"Sudan", " Egypt"});
    QTest::newRow("blanks around the list trimmed") << NileLine().left(90) + "  Sudan, Egypt \t \xC2\xA0"
                                                    << With(nile, &TRiver::Countries, TTexts{"Sudan", "Egypt"});
    QTest::newRow("separator before trailing blanks") << NileLine().left(90) + "Sudan, Egypt,  "
                                                      << With(nile, &TRiver::Countries, TTexts{"Sudan", "Egypt,"});
    QTest::newRow("blank country list: one empty country") << NileLine().left(90) + "   " << noCountries;
}

void TestRiversFile::fields()
{
    QFETCH(QByteArray, line);
    QFETCH(TRiver, expected);
    QTemporaryDir folder;
    const QString path = folder.filePath("rivers.txt");
    WriteFile(path, line + "\n");
    TRivers rivers;
    ReadRivers(rivers, path.toStdString());
    QCOMPARE(rivers.size(), std::size_t(1));
    const TRiver &river = rivers[0];
    QCOMPARE(river.Name, expected.Name);
    QCOMPARE(river.LengthKm, expected.LengthKm);
    QCOMPARE(river.LengthMi, expected.LengthMi);
    QCOMPARE(river.DrainageArea, expected.DrainageArea);
    QCOMPARE(river.Discharge, expected.Discharge);
    QCOMPARE(river.Outflow, expected.Outflow);
    QCOMPARE(river.Continent, expected.Continent);
    QCOMPARE(ToList(river.Countries), ToList(expected.Countries));
}

void TestRiversFile::conversionErrors_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArrayList>("names");
    // The failing record: the fields before the failing one filled, the others as new.
    QTest::addColumn<QList<int>>("numbers");

    const QByteArray nile = NileLine() + "\n";
    QTest::newRow("short blank line") << QByteArray("   \n") << QByteArray("\"\" is an invalid integer") << 1 << 21
                                      << QByteArrayList{""} << QList<int>{0, 0, 0, 0};
    QTest::newRow("blank line of 30 spaces") << QByteArray(30, ' ') + "\n"
                                             << QByteArray("\"    \" is an invalid integer") << 1 << 21
                                             << QByteArrayList{""} << QList<int>{0, 0, 0, 0};
    QTest::newRow("blank then # is no comment") << QByteArray(" # note\n") << QByteArray("\"\" is an invalid integer")
                                                << 1 << 21 << QByteArrayList{"# note"} << QList<int>{0, 0, 0, 0};
    QTest::newRow("three digits and a blank") << NileWith(21, "665 ") << QByteArray("\"665 \" is an invalid integer")
                                              << 1 << 21 << QByteArrayList{"Nile"} << QList<int>{0, 0, 0, 0};
    QTest::newRow("line ends after the kilometres") << NileLine().left(24)
                                                    << QByteArray("\"\" is an invalid integer") << 1 << 31
                                                    << QByteArrayList{"Nile"} << QList<int>{6650, 0, 0, 0};
    QTest::newRow("letter in the miles") << NileWith(31, "41O0") << QByteArray("\"41O0\" is an invalid integer")
                                         << 1 << 31 << QByteArrayList{"Nile"} << QList<int>{6650, 0, 0, 0};
    QTest::newRow("line ends at column 45 in blanks")
        << NileWith(41, "       ").left(45) << QByteArray("\"     \" is an invalid integer") << 1 << 41
        << QByteArrayList{"Nile"} << QList<int>{6650, 4130, 0, 0};
    QTest::newRow("tab in a blank drainage area") << NileWith(41, "   \t   ")
                                                  << QByteArray("\"   \t   \" is an invalid integer") << 1 << 41
                                                  << QByteArrayList{"Nile"} << QList<int>{6650, 4130, 0, 0};
    QTest::newRow("no-break space in a blank discharge")
        << NileLine().replace(50, 6, "    \xC2\xA0 ") << QByteArray("\"    \xC2\xA0 \" is an invalid integer") << 1
        << 51 << QByteArrayList{"Nile"} << QList<int>{6650, 4130, 3254555, 0};
    QTest::newRow("blank inside the discharge") << NileWith(51, "  28 0")
                                                << QByteArray("\"  28 0\" is an invalid integer") << 1 << 51
                                                << QByteArrayList{"Nile"} << QList<int>{6650, 4130, 3254555, 0};
    QTest::newRow("line ends in the discharge") << NileLine().left(52) << QByteArray("\"  \" is an invalid integer")
                                                << 1 << 51 << QByteArrayList{"Nile"}
                                                << QList<int>{6650, 4130, 3254555, 0};
    QTest::newRow("NUL byte in the kilometres") << NileLine().replace(22, 1, QByteArray("\0", 1))
                                                << QByteArray("\"66\0" "0\" is an invalid integer", 28) << 1 << 21
                                                << QByteArrayList{"Nile"} << QList<int>{0, 0, 0, 0};
    QTest::newRow("earlier rivers kept, comments and empty lines counted")
        << "# rivers\n" + nile + "\n" + nile + "#\n" + NileWith(1, "Bad ").replace(20, 4, "66x0")
        << QByteArray("\"66x0\" is an invalid integer") << 6 << 21 << QByteArrayList{"Nile", "Nile", "Bad"}
        << QList<int>{0, 0, 0, 0};
    QTest::newRow("lines counted with CR and CR LF ends")
        << "#\r\r\n" + NileLine() + "\r" + NileWith(31, "  - ") << QByteArray("\"  - \" is an invalid integer") << 4
        << 31 << QByteArrayList{"Nile", "Nile"} << QList<int>{6650, 0, 0, 0};
}

void TestRiversFile::conversionErrors()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, message);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QByteArrayList, names);
    QFETCH(QList<int>, numbers);
    QTemporaryDir folder;
    const QString path = folder.filePath("rivers.txt");
    WriteFile(path, content);
    TRivers rivers(3);
    try {
        ReadRivers(rivers, path.toStdString());
        QFAIL("no conversion error");
    } catch (const TConversionError &error) {
        QCOMPARE(QByteArray::fromStdString(error.Message()), message);
        QCOMPARE(QString::fromStdString(error.Place().Path), path);
        QCOMPARE(error.Place().Line, line);
        QCOMPARE(error.Place().Column, column);
    }
    QCOMPARE(Names(rivers), names);
    const TRiver &failing = rivers.back();
    QCOMPARE((QList<int>{failing.LengthKm, failing.LengthMi, failing.DrainageArea, failing.Discharge}), numbers);
    QVERIFY(failing.Outflow.empty());
    QVERIFY(failing.Continent.empty());
    QVERIFY(failing.Countries.empty());
}

void TestRiversFile::lineEnds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<QByteArrayList>("lastCountries");

    const QByteArray amazon = RiverLine("Amazon", "6400", "3976", "7050000", "209000", "Atlantic Ocean", "SA", "Brazil, Peru");
    const QByteArray nile = NileLine();
    const QByteArrayList both{"Nile", "Amazon"};
    const QByteArrayList amazonCountries{"Brazil", "Peru"};
    QTest::newRow("LF") << nile + "\n" + amazon + "\n" << both << amazonCountries;
    QTest::newRow("CR LF") << nile + "\r\n" + amazon + "\r\n" << both << amazonCountries;
    QTest::newRow("CR") << nile + "\r" + amazon + "\r" << both << amazonCountries;
    QTest::newRow("no line end at the end") << nile + "\n" + amazon << both << amazonCountries;
    QTest::newRow("empty lines and comments skipped")
        << "\n#" + amazon + "\r\n\r\n" + nile + "\n\n#\n" + amazon + "\n\n" << both << amazonCountries;
    QTest::newRow("byte 26 ends the reading") << nile + "\n" + amazon + "\n\x1a" + amazon + "\n" << both
                                              << amazonCountries;
    QTest::newRow("byte 26 ends the line it stands in")
        << nile + "\n" + amazon.left(95) + "\x1a" + ", Bolivia\n" + amazon << both << QByteArrayList{"Brazi"};
    QTest::newRow("byte-order mark is part of the first name")
        << "\xEF\xBB\xBF" + nile.left(19) + nile.mid(20) + "\n" + amazon << QByteArrayList{"Nile", "Amazon"}
        << amazonCountries;
}

void TestRiversFile::lineEnds()
{
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    const QString path = folder.filePath("rivers.txt");
    WriteFile(path, content);
    TRivers rivers;
    ReadRivers(rivers, path.toStdString());
    QTEST(Names(rivers), "names");
    QTEST(ToList(rivers.back().Countries), "lastCountries");
    QCOMPARE(rivers.front().LengthKm, 6650);
}

void TestRiversFile::chunkEdges_data()
{
    QTest::addColumn<int>("firstChunkBytes");
    QTest::addColumn<QByteArray>("lineEnd");

    // Lines are read where they stand in the reader's buffer; one that the end of a chunk cuts
    // is put together first. Bytes of the Paraná line: the name's \xC3\xA1 6-7, the kilometres
    // 22-25, the first country's \xC3\xBA 96-97 and the separator after it 98-99.
    const int length = ParanaLine().size();
    QTest::newRow("chunk ends at the line start") << 0 << QByteArray("\n");
    QTest::newRow("chunk ends inside a two-byte letter of the name") << 6 << QByteArray("\n");
    QTest::newRow("chunk ends inside the kilometres") << 23 << QByteArray("\n");
    QTest::newRow("chunk ends inside a two-byte letter of a country") << 96 << QByteArray("\n");
    QTest::newRow("chunk ends inside a separator") << 98 << QByteArray("\n");
    QTest::newRow("chunk ends before the line end") << length << QByteArray("\n");
    QTest::newRow("chunk ends after the line end") << length + 1 << QByteArray("\n");
    QTest::newRow("chunk ends between CR and LF") << length + 1 << QByteArray("\r\n");
    QTest::newRow("chunk ends after a CR alone") << length + 1 << QByteArray("\r");
}

void TestRiversFile::chunkEdges()
{
    QFETCH(int, firstChunkBytes);
    QFETCH(QByteArray, lineEnd);
    // A comment fills the first chunk up to the Paraná line; the Nile follows it.
    const int chunk = int(TLineReader::ChunkSize);
    const QByteArray comment = "#" + QByteArray(chunk - firstChunkBytes - 1 - lineEnd.size(), '-') + lineEnd;
    QTemporaryDir folder;
    const QString path = folder.filePath("rivers.txt");
    WriteFile(path, comment + ParanaLine() + lineEnd + NileLine() + lineEnd);
    TRivers rivers;
    ReadRivers(rivers, path.toStdString());
    QCOMPARE(Names(rivers), (QByteArrayList{"Paran\xC3\xA1", "Nile"}));
    const TRiver &parana = rivers[0];
    QCOMPARE((QList<int>{parana.LengthKm, parana.LengthMi, parana.DrainageArea, parana.Discharge}),
        (QList<int>{4880, 3030, 2582672, 17290}));
    QCOMPARE(QByteArray::fromStdString(parana.Outflow), QByteArray("R\xC3\xADo de la Plata"));
    QCOMPARE(QByteArray::fromStdString(parana.Continent), QByteArray("SA"));
    QCOMPARE(ToList(parana.Countries), (QByteArrayList{"Per\xC3\xBA", "Brazil", "Paraguay"}));
    QCOMPARE(ToList(rivers[1].Countries), (QByteArrayList{"Ethiopia", "Sudan", "Egypt"}));
}

void TestRiversFile::commentsOnly()
{
    TRivers rivers(2);
    ReadRivers(rivers, Fixture("comments_only/data/rivers.txt").toStdString());
    QVERIFY(rivers.empty());
}

void TestRiversFile::sizePromisesMoreThanItHolds()
{
    // Two rivers, then the end-of-file byte and a sparse 64 GiB tail: the size alone would
    // promise hundreds of millions of records.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("rivers.txt");
    WriteFile(path, "# header\n" + NileLine() + "\n" + ParanaLine() + "\n\x1A");
    const qint64 promised = qint64(64) << 30;
    QVERIFY(QFile::resize(path, promised));

    TRivers rivers;
    ReadRivers(rivers, path.toStdString());
    QCOMPARE(Names(rivers), (QByteArrayList{"Nile", "Paran\xC3\xA1"}));
    QVERIFY2(rivers.capacity() * sizeof(TRiver) < (std::size_t(64) << 20),
             qPrintable(QString("room for %1 records").arg(rivers.capacity())));
}

void TestRiversFile::roomFollowsTheRiversRead_data()
{
    // Lines shorter than a river line with countries, so that the file's size would promise
    // more rivers than it holds.
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("lines without countries")
        << RiverLine("Nile", "6650", "4130", "3254555", "2800", "Mediterranean Sea", "AF", "");
    QTest::newRow("lines ending after the discharge") << NileLine().left(56);
    QTest::newRow("lines with countries") << NileLine();
}

void TestRiversFile::roomFollowsTheRiversRead()
{
    QFETCH(QByteArray, line);
    constexpr int count = 20000;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("rivers.txt");
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += (i == count - 1 ? ParanaLine() : line) + "\n";
    WriteFile(path, text);

    TRivers rivers;
    ReadRivers(rivers, path.toStdString());
    // Every record survives the moves.
    QCOMPARE(int(rivers.size()), count);
    QCOMPARE(rivers.front().LengthKm, 6650);
    QCOMPARE(QByteArray::fromStdString(rivers.back().Name), QByteArray("Paran\xC3\xA1"));
    // The memory held is bounded by the rivers read: at most twice their records.
    QVERIFY2(rivers.capacity() <= 2 * rivers.size(),
             qPrintable(QString("room for %1 records").arg(rivers.capacity())));
}

void TestRiversFile::readsWorkingDirectory()
{
    QVERIFY(QDir::setCurrent(Fixture("complete")));
    TRivers rivers;
    ReadRivers(rivers);
    QCOMPARE(Names(rivers), (QByteArrayList{"Nile", "Amazon", "Yangtze", "Ob-Irtysh", "Murray-Darling", "Danube",
                                "R\xE9o \"Caf\\\"", "Tab\there"}));
    QCOMPARE(rivers[3].DrainageArea, -1);
    QCOMPARE(rivers[4].Discharge, -1);
    QCOMPARE(QByteArray::fromStdString(rivers[6].Outflow), QByteArray("Lake \xC3\xA9"));
    QCOMPARE(QByteArray::fromStdString(rivers[6].Continent), QByteArray("XX"));
}

void TestRiversFile::openErrors_data()
{
    QTest::addColumn<QString>("workingFolder");
    QTest::addColumn<QString>("message");

    QTest::newRow("no river list") << Fixture("no_rivers_file") << "File not found";
    QTest::newRow("data is a file") << Fixture("data_is_a_file") << "Invalid filename";
    QTest::newRow("no data folder") << QString() << "Invalid filename";
}

void TestRiversFile::openErrors()
{
    QFETCH(QString, workingFolder);
    QFETCH(QString, message);
    QTemporaryDir emptyFolder;
    QVERIFY(QDir::setCurrent(workingFolder.isEmpty() ? emptyFolder.path() : workingFolder));
    TRivers rivers(2);
    try {
        ReadRivers(rivers);
        QFAIL("no input/output error");
    } catch (const TInputOutputError &error) {
        QCOMPARE(QString::fromLocal8Bit(error.what()), message);
        QCOMPARE(error.Place().Path, std::string("./data/rivers.txt"));
    }
    QVERIFY(rivers.empty());
}

void TestRiversFile::splitCountries_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArrayList>("countries");

    QTest::newRow("empty text gives one empty entry") << QByteArray() << QByteArrayList{""};
    QTest::newRow("one name") << QByteArray("Egypt") << QByteArrayList{"Egypt"};
    QTest::newRow("three names") << QByteArray("Ethiopia, Sudan, Egypt") << QByteArrayList{"Ethiopia", "Sudan", "Egypt"};
    QTest::newRow("separator alone") << QByteArray(", ") << QByteArrayList{""};
    QTest::newRow("separator at the end ends the list") << QByteArray("Sudan, ") << QByteArrayList{"Sudan"};
    QTest::newRow("separator at the start") << QByteArray(", Sudan") << QByteArrayList{"", "Sudan"};
    QTest::newRow("comma and space split, space and comma do not")
        << QByteArray("a ,b, c") << QByteArrayList{"a ,b", "c"};
    QTest::newRow("entries not trimmed") << QByteArray(" a,   b ") << QByteArrayList{" a", "  b "};
    QTest::newRow("comma then separator") << QByteArray("a,, b") << QByteArrayList{"a,", "b"};

    // Long lists.
    QByteArray many;
    QByteArrayList manyEntries;
    for (int i = 0; i < 34; ++i) {
        many += (i ? ", " : "") + QByteArray::number(i);
        manyEntries << QByteArray::number(i);
    }
    QTest::newRow("35 entries") << many + ", 34" << manyEntries + QByteArrayList{"34"};
    QTest::newRow("empty entry past the 32nd separator") << many + ", , x" << manyEntries + QByteArrayList{"", "x"};
    QTest::newRow("separator at the end past the 32nd") << many + ", " << manyEntries;
    QTest::newRow("comma alone past the 32nd separator") << many + ",x" << manyEntries.mid(0, 33) + QByteArrayList{"33,x"};

    // Separators where the 16-byte steps of the search meet: at a step's last byte, across two
    // steps, and in the last bytes, which the search takes as one step back from the end.
    for (const int size : {16, 17, 18, 33}) {
        QList<int> starts;
        for (const int at : {0, 14, 15, 16, size - 3, size - 2}) {
            if (at + 2 > size || starts.contains(at))
                continue;
            starts << at;
            QByteArray list(size, 'a');
            list.replace(at, 2, ", ");
            QByteArrayList entries{QByteArray(at, 'a')};
            if (at + 2 < size)
                entries << QByteArray(size - at - 2, 'a');
            const QByteArray name = "separator at " + QByteArray::number(at) + " of " + QByteArray::number(size);
            QTest::newRow(name.constData()) << list << entries;
        }
    }
}

void TestRiversFile::splitCountries()
{
    QFETCH(QByteArray, list);
    QTEST(ToList(SplitCountries(list.toStdString())), "countries");
}

void TestRiversFile::joinCountries_data()
{
    QTest::addColumn<QByteArrayList>("countries");
    QTest::addColumn<QByteArray>("list");

    QTest::newRow("none") << QByteArrayList{} << QByteArray();
    QTest::newRow("one, no separator") << QByteArrayList{"Egypt"} << QByteArray("Egypt");
    QTest::newRow("three") << QByteArrayList{"Ethiopia", "Sudan", "Egypt"} << QByteArray("Ethiopia, Sudan, Egypt");
    QTest::newRow("an empty entry keeps its separator") << QByteArrayList{"", "Sudan"} << QByteArray(", Sudan");
}

void TestRiversFile::joinCountries()
{
    QFETCH(QByteArrayList, countries);
    std::vector<std::string> names;
    for (const QByteArray &country : countries)
        names.push_back(country.toStdString());
    QTEST(QByteArray::fromStdString(JoinCountries(names)), "list");
}

void TestRiversFile::hugeCountryList()
{
    // Splitting must stay linear: erasing from the front per entry would take minutes here,
    // on the longest line the reader holds.
    QByteArray list;
    int count = 0;
    for (; 90 + list.size() + 10 < qsizetype(TLineReader::MaxLineBytes); ++count)
        list += (count ? ", C" : "C") + QByteArray::number(count);
    QTemporaryDir folder;
    const QString path = folder.filePath("rivers.txt");
    WriteFile(path, NileLine().left(90) + list + "\n");
    TRivers rivers;
    ReadRivers(rivers, path.toStdString());
    const std::vector<std::string> &countries = rivers.at(0).Countries;
    QCOMPARE(countries.size(), std::size_t(count));
    QCOMPARE(countries.front(), std::string("C0"));
    QCOMPARE(countries[12345], std::string("C12345"));
    QCOMPARE(countries.back(), "C" + std::to_string(count - 1));
}

void TestRiversFile::loadSequence()
{
    QVERIFY(QDir::setCurrent(Fixture("complete")));
    TRivers rivers(20);
    TAllContinentData continents;
    continents[0].Countries = {"stale"};
    LoadRiverData(rivers, continents);
    QCOMPARE(rivers.size(), std::size_t(8));
    for (int i = 0; i < ContinentCount; ++i) {
        QCOMPARE(continents[i].Code, std::string(ContinentCodes[i]));
        QCOMPARE(continents[i].Name, std::string(ContinentNames[i]));
    }
    QCOMPARE(ToList(continents[0].Countries), (QByteArrayList{"Ethiopia", "Sudan", "Egypt", "Kenya"}));
}

void TestRiversFile::loadStopsAtRiverError()
{
    QVERIFY(QDir::setCurrent(Fixture("bad_number")));
    TRivers rivers;
    TAllContinentData continents;
    continents[2].Code = "old";
    QVERIFY_THROWS_EXCEPTION(TConversionError, LoadRiverData(rivers, continents));
    QCOMPARE(Names(rivers), (QByteArrayList{"Nile", "Amazon", "Yangtze"}));
    // The continent lists have not been read.
    QCOMPARE(continents[2].Code, std::string("old"));
}

QTEST_GUILESS_MAIN(TestRiversFile)
#include "test_rivers_file.moc"
