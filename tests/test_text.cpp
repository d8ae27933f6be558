#include "river_data/data_error.h"
#include "river_data/text.h"

#include <QtTest>

namespace {

std::string Bytes(const QByteArray &bytes)
{
    return bytes.toStdString();
}

} // namespace

class TestText : public QObject {
    Q_OBJECT

private slots:
    void charByteLength_data();
    void charByteLength();
    void isValidUtf8_data();
    void isValidUtf8();
    void charCount_data();
    void charCount();
    void copyChars_data();
    void copyChars();
    void trimText_data();
    void trimText();
    void textToInt_data();
    void textToInt();
    void textToIntRejects_data();
    void textToIntRejects();
    void printableText_data();
    void printableText();
    void splitText_data();
    void splitText();
};

void TestText::charByteLength_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("length");

    QTest::newRow("ASCII letter") << QByteArray("a") << 1;
    QTest::newRow("NUL byte") << QByteArray("\0", 1) << 1;
    QTest::newRow("U+00E9 two bytes") << QByteArray("\xC3\xA9") << 2;
    QTest::newRow("U+0080 smallest two-byte") << QByteArray("\xC2\x80") << 2;
    QTest::newRow("U+0800 smallest three-byte") << QByteArray("\xE0\xA0\x80") << 3;
    QTest::newRow("U+20AC euro sign") << QByteArray("\xE2\x82\xAC") << 3;
    QTest::newRow("U+D7FF below the surrogates") << QByteArray("\xED\x9F\xBF") << 3;
    QTest::newRow("U+E000 above the surrogates") << QByteArray("\xEE\x80\x80") << 3;
    QTest::newRow("U+10000 smallest four-byte") << QByteArray("\xF0\x90\x80\x80") << 4;
    QTest::newRow("U+10FFFF largest") << QByteArray("\xF4\x8F\xBF\xBF") << 4;
    QTest::newRow("overlong C0 80") << QByteArray("\xC0\x80") << 1;
    QTest::newRow("overlong C1 BF") << QByteArray("\xC1\xBF") << 1;
    QTest::newRow("overlong E0 9F BF") << QByteArray("\xE0\x9F\xBF") << 1;
    QTest::newRow("overlong F0 8F BF BF") << QByteArray("\xF0\x8F\xBF\xBF") << 1;
    QTest::newRow("surrogate ED A0 80") << QByteArray("\xED\xA0\x80") << 1;
    QTest::newRow("above U+10FFFF F4 90 80 80") << QByteArray("\xF4\x90\x80\x80") << 1;
    QTest::newRow("F5 lead byte") << QByteArray("\xF5\x80\x80\x80") << 1;
    QTest::newRow("FF byte") << QByteArray("\xFF") << 1;
    QTest::newRow("lone continuation byte") << QByteArray("\x80\x80") << 1;
    QTest::newRow("cut at the end of the text") << QByteArray("\xE2\x82") << 1;
    QTest::newRow("second byte no continuation") << QByteArray("\xC3" "A") << 1;
    QTest::newRow("third byte no continuation") << QByteArray("\xE2\x82" "A") << 1;
    QTest::newRow("fourth byte no continuation") << QByteArray("\xF0\x90\x80" "A") << 1;
}

void TestText::charByteLength()
{
    QFETCH(QByteArray, text);
    QFETCH(int, length);
    QCOMPARE(CharByteLength(Bytes(text), 0), std::size_t(length));
}

void TestText::isValidUtf8_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("one of each length") << QByteArray("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x8A") << true;
    QTest::newRow("NUL bytes") << QByteArray("a\0b", 3) << true;
    QTest::newRow("Latin-1 e acute at the end") << QByteArray("Nil\xE9") << false;
    QTest::newRow("a sequence cut at the end after a valid one") << QByteArray("\xC3\xA9\xE2\x82") << false;
    QTest::newRow("a surrogate in the middle") << QByteArray("a\xED\xA0\x80" "b") << false;
    QTest::newRow("a continuation byte after a valid sequence") << QByteArray("\xC3\xA9\x80") << false;
}

void TestText::isValidUtf8()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidUtf8(Bytes(text)), valid);
}

void TestText::charCount_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("ASCII") << QByteArray("Nile") << 4;
    QTest::newRow("accented letter counts once") << QByteArray("Ucayali R\xC3\xADo") << 11;
    QTest::newRow("one of each length") << QByteArray("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x8A") << 4;
    QTest::newRow("each malformed byte counts alone") << QByteArray("\xE9t\xE9") << 3;
    QTest::newRow("cut sequence is two characters") << QByteArray("\xE2\x82") << 2;
    QTest::newRow("surrogate is three characters") << QByteArray("\xED\xA0\x80") << 3;
    QTest::newRow("NUL bytes are characters") << QByteArray("a\0b", 3) << 3;
}

void TestText::charCount()
{
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    QCOMPARE(CharCount(Bytes(text)), std::size_t(count));
}

void TestText::copyChars_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("copy");

    QTest::newRow("middle") << QByteArray("abcdef") << 2 << 3 << QByteArray("bcd");
    QTest::newRow("cut at the end") << QByteArray("abcdef") << 5 << 10 << QByteArray("ef");
    QTest::newRow("start at the last character") << QByteArray("abc") << 3 << 1 << QByteArray("c");
    QTest::newRow("start just past the end") << QByteArray("abc") << 4 << 1 << QByteArray();
    QTest::newRow("start far past the end") << QByteArray("abc") << 100 << 5 << QByteArray();
    QTest::newRow("count zero") << QByteArray("abc") << 1 << 0 << QByteArray();
    QTest::newRow("start zero counts as one") << QByteArray("abc") << 0 << 2 << QByteArray("ab");
    QTest::newRow("multi-byte characters count once")
        << QByteArray("\xC3\xA9\xE2\x82\xAC" "ab") << 2 << 2 << QByteArray("\xE2\x82\xAC" "a");
    QTest::newRow("malformed bytes count once each") << QByteArray("\xE9\xE9" "ab") << 2 << 2 << QByteArray("\xE9" "a");
    QTest::newRow("cut sequence stays bytes") << QByteArray("\xE2\x82" "x") << 2 << 1 << QByteArray("\x82");
}

void TestText::copyChars()
{
    QFETCH(QByteArray, text);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QByteArray, copy);
    QCOMPARE(QByteArray::fromStdString(CopyChars(Bytes(text), start, count)), copy);
}

void TestText::trimText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("trimmed");

    QTest::newRow("nothing to trim") << QByteArray("Nile") << QByteArray("Nile");
    QTest::newRow("spaces both ends") << QByteArray("  Nile  ") << QByteArray("Nile");
    QTest::newRow("inner blanks kept") << QByteArray(" Rio Negro ") << QByteArray("Rio Negro");
    QTest::newRow("controls, tab, CR, LF, DEL")
        << QByteArray("\x01\t\r\n" "a b" "\x7F\x1F") << QByteArray("a b");
    QTest::newRow("NUL bytes") << QByteArray("\0a\0", 3) << QByteArray("a");
    QTest::newRow("C1 controls U+0080 and U+009F") << QByteArray("\xC2\x80" "a" "\xC2\x9F") << QByteArray("a");
    QTest::newRow("no-break space U+00A0") << QByteArray("\xC2\xA0" "a" "\xC2\xA0") << QByteArray("a");
    QTest::newRow("figure space U+2007") << QByteArray("\xE2\x80\x87" "a") << QByteArray("a");
    QTest::newRow("direction marks U+200E U+200F") << QByteArray("\xE2\x80\x8E" "a" "\xE2\x80\x8F") << QByteArray("a");
    QTest::newRow("ellipsis U+2026") << QByteArray("a" "\xE2\x80\xA6") << QByteArray("a");
    QTest::newRow("byte-order mark U+FEFF") << QByteArray("\xEF\xBB\xBF" "Egypt") << QByteArray("Egypt");
    QTest::newRow("U+00A1 is kept") << QByteArray("\xC2\xA1" "a") << QByteArray("\xC2\xA1" "a");
    QTest::newRow("U+2008 is kept") << QByteArray("\xE2\x80\x88" "a") << QByteArray("\xE2\x80\x88" "a");
    QTest::newRow("long run of trailing spaces") << QByteArray("Nile" + QByteArray(17, ' ')) << QByteArray("Nile");
    QTest::newRow("run of spaces after a two-byte letter")
        << QByteArray("Paran\xC3\xA1" + QByteArray(12, ' ')) << QByteArray("Paran\xC3\xA1");
    QTest::newRow("no-break space before a run of spaces")
        << QByteArray("a\xC2\xA0" + QByteArray(9, ' ')) << QByteArray("a");
    QTest::newRow("only spaces, more than eight") << QByteArray(11, ' ') << QByteArray();
    QTest::newRow("eight spaces inside kept") << QByteArray("a" + QByteArray(8, ' ') + "b ") << QByteArray("a        b");
    QTest::newRow("only blanks become empty") << QByteArray(" \t\xC2\xA0\xEF\xBB\xBF ") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("malformed byte stops at the front") << QByteArray(" \xA0 a") << QByteArray("\xA0 a");
    QTest::newRow("malformed byte stops at the back") << QByteArray("a \xA0 ") << QByteArray("a \xA0");
    QTest::newRow("cut no-break space stops at the back") << QByteArray("a \xC2") << QByteArray("a \xC2");
    QTest::newRow("stray continuation after a well-formed character")
        << QByteArray("a\xC3\xA9\xA0 ") << QByteArray("a\xC3\xA9\xA0");
    QTest::newRow("no-break space after a malformed lead byte")
        << QByteArray("a\xE0\xC2\xA0") << QByteArray("a\xE0");
    QTest::newRow("overlong space is no blank") << QByteArray("\xC0\xA0" "a") << QByteArray("\xC0\xA0" "a");
    QTest::newRow("four-byte letter kept at the back")
        << QByteArray(" \xF0\x9F\x8C\x8A ") << QByteArray("\xF0\x9F\x8C\x8A");
    QTest::newRow("only a malformed byte") << QByteArray("\xFF") << QByteArray("\xFF");
}

void TestText::trimText()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, trimmed);
    QCOMPARE(QByteArray::fromStdString(TrimText(Bytes(text))), trimmed);
}

void TestText::textToInt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << QByteArray("6650") << 6650;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("leading zeros") << QByteArray("0007") << 7;
    QTest::newRow("leading spaces") << QByteArray("   665") << 665;
    QTest::newRow("leading tabs and spaces") << QByteArray("\t \t42") << 42;
    QTest::newRow("plus sign") << QByteArray("+12") << 12;
    QTest::newRow("minus one") << QByteArray("    -1") << -1;
    QTest::newRow("blanks before the sign") << QByteArray("  -5") << -5;
    QTest::newRow("dollar hexadecimal") << QByteArray("$1F") << 31;
    QTest::newRow("x hexadecimal") << QByteArray("x1f") << 31;
    QTest::newRow("X hexadecimal") << QByteArray("XfF") << 255;
    QTest::newRow("0x hexadecimal") << QByteArray("0x10") << 16;
    QTest::newRow("negative hexadecimal") << QByteArray("-$10") << -16;
    QTest::newRow("percent binary") << QByteArray("%101") << 5;
    QTest::newRow("ampersand octal") << QByteArray("&17") << 15;
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483647 - 1);
    QTest::newRow("largest hexadecimal") << QByteArray("$7FFFFFFF") << 2147483647;
    QTest::newRow("smallest hexadecimal") << QByteArray("-$80000000") << int(-2147483647 - 1);
    QTest::newRow("many leading zeros") << QByteArray("000000000000000000001") << 1;
}

void TestText::textToInt()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QCOMPARE(TextToInt(Bytes(text)), value);
}

void TestText::textToIntRejects_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blanks only") << QByteArray("    ");
    QTest::newRow("tab only") << QByteArray("\t");
    QTest::newRow("blank after the digits") << QByteArray("665 ");
    QTest::newRow("blank inside") << QByteArray("6 65");
    QTest::newRow("blank after the sign") << QByteArray("- 5");
    QTest::newRow("sign alone") << QByteArray("-");
    QTest::newRow("two signs") << QByteArray("+-5");
    QTest::newRow("prefix alone") << QByteArray("$");
    QTest::newRow("0x alone") << QByteArray("0x");
    QTest::newRow("upper-case 0X") << QByteArray("0X10");
    QTest::newRow("hexadecimal digit in decimal") << QByteArray("1F");
    QTest::newRow("digit 2 in binary") << QByteArray("%102");
    QTest::newRow("digit 8 in octal") << QByteArray("&18");
    QTest::newRow("letter") << QByteArray("abc");
    QTest::newRow("decimal point") << QByteArray("1.5");
    QTest::newRow("thousands separator") << QByteArray("6,650");
    QTest::newRow("no-break space before the digits") << QByteArray("\xC2\xA0" "5");
    QTest::newRow("line feed before the digits") << QByteArray("\n5");
    QTest::newRow("NUL after the digits") << QByteArray("5\0", 2);
    QTest::newRow("one above the largest") << QByteArray("2147483648");
    QTest::newRow("one below the smallest") << QByteArray("-2147483649");
    QTest::newRow("far too large") << QByteArray("99999999999999999999999");
    QTest::newRow("hexadecimal above the largest") << QByteArray("$80000000");
    QTest::newRow("hexadecimal all ones") << QByteArray("$FFFFFFFF");
}

void TestText::textToIntRejects()
{
    QFETCH(QByteArray, text);
    try {
        TextToInt(Bytes(text));
        QFAIL("no conversion error");
    } catch (const TConversionError &error) {
        QCOMPARE(QByteArray::fromStdString(error.Message()), "\"" + text + "\" is an invalid integer");
        QVERIFY(QByteArray::fromStdString(error.Message()).startsWith(error.what()));
        QCOMPARE(error.Place().Line, 0);
    }
}

void TestText::printableText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("printable");

    QTest::newRow("plain text stays") << QByteArray("Rio Paran\xC3\xA1, km\xC2\xB2") << QByteArray("Rio Paran\xC3\xA1, km\xC2\xB2");
    QTest::newRow("ESC") << QByteArray("a\x1b[2Jb") << QByteArray("a\\x1B[2Jb");
    QTest::newRow("OSC sequence with BEL") << QByteArray("\x1b]0;owned\x07") << QByteArray("\\x1B]0;owned\\x07");
    QTest::newRow("tab, CR, LF and NUL") << QByteArray("\t\r\n\0", 4) << QByteArray("\\x09\\x0D\\x0A\\x00");
    QTest::newRow("DEL") << QByteArray("\x7f") << QByteArray("\\x7F");
    QTest::newRow("C1 CSI U+009B, both bytes") << QByteArray("\xC2\x9B" "2J") << QByteArray("\\xC2\\x9B" "2J");
    QTest::newRow("U+00A0 is no control") << QByteArray("\xC2\xA0") << QByteArray("\xC2\xA0");
    QTest::newRow("Latin-1 byte") << QByteArray("Caf\xE9") << QByteArray("Caf\\xE9");
    QTest::newRow("cut sequence") << QByteArray("\xE2\x82") << QByteArray("\\xE2\\x82");
    QTest::newRow("byte-order mark stays") << QByteArray("\xEF\xBB\xBF" "a") << QByteArray("\xEF\xBB\xBF" "a");
}

void TestText::printableText()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, printable);
    QCOMPARE(QByteArray::fromStdString(PrintableText(text.toStdString())), printable);
}

void TestText::splitText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QList<QByteArray>>("parts");

    QTest::newRow("two parts") << QByteArray("a | b") << QByteArray(" | ") << QList<QByteArray>{"a", "b"};
    QTest::newRow("no separator: one part") << QByteArray("a b") << QByteArray(" | ") << QList<QByteArray>{"a b"};
    QTest::newRow("empty text: one empty part") << QByteArray() << QByteArray(",") << QList<QByteArray>{""};
    QTest::newRow("separators at both ends and twice")
        << QByteArray(",a,,b,") << QByteArray(",") << QList<QByteArray>{"", "a", "", "b", ""};
    QTest::newRow("parts not trimmed") << QByteArray(" a ; b ") << QByteArray(";")
                                       << QList<QByteArray>{" a ", " b "};
    QTest::newRow("overlapping separator taken from the left")
        << QByteArray("a~~~b") << QByteArray("~~") << QList<QByteArray>{"a", "~b"};
}

void TestText::splitText()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    QFETCH(QList<QByteArray>, parts);
    QList<QByteArray> split;
    for (const std::string &part : SplitText(text.toStdString(), separator.toStdString()))
        split << QByteArray::fromStdString(part);
    QCOMPARE(split, parts);
}

QTEST_APPLESS_MAIN(TestText)
#include "test_text.moc"
