#include "reference.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Reference {
namespace {

struct TByteRange {
    unsigned char Low;
    unsigned char High;
};

// The well-formed sequences as the Unicode standard tabulates them: lead byte range, then the
// allowed range of each following byte.
struct TSequenceForm {
    TByteRange Lead;
    std::array<TByteRange, 3> Next;
    int Length;
};

constexpr TByteRange Tail = {0x80, 0xBF};

constexpr std::array<TSequenceForm, 9> SequenceForms = {{
    {{0x00, 0x7F}, {}, 1},
    {{0xC2, 0xDF}, {Tail}, 2},
    {{0xE0, 0xE0}, {{{0xA0, 0xBF}, Tail}}, 3},
    {{0xE1, 0xEC}, {Tail, Tail}, 3},
    {{0xED, 0xED}, {{{0x80, 0x9F}, Tail}}, 3},
    {{0xEE, 0xEF}, {Tail, Tail}, 3},
    {{0xF0, 0xF0}, {{{0x90, 0xBF}, Tail, Tail}}, 4},
    {{0xF1, 0xF3}, {Tail, Tail, Tail}, 4},
    {{0xF4, 0xF4}, {{{0x80, 0x8F}, Tail, Tail}}, 4},
}};

bool InRange(unsigned char byte, TByteRange range)
{
    return byte >= range.Low && byte <= range.High;
}

std::size_t SequenceLength(const std::string &text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    for (const TSequenceForm &form : SequenceForms) {
        if (!InRange(lead, form.Lead))
            continue;
        if (pos + form.Length > text.size())
            return 1;
        for (int k = 1; k < form.Length; ++k) {
            if (!InRange(static_cast<unsigned char>(text[pos + k]), form.Next[k - 1]))
                return 1;
        }
        return form.Length;
    }
    return 1;
}

bool IsTrimmed(const std::string &character)
{
    static const std::array<std::string, 5> wide = {"\u2007", "\u200E", "\u200F", "\u2026", "\uFEFF"};
    if (character.size() == 1) {
        const auto byte = static_cast<unsigned char>(character[0]);
        return byte <= 32 || byte == 127;
    }
    if (character.size() == 2) // U+0080 to U+00A0
        return character[0] == '\xC2' && static_cast<unsigned char>(character[1]) <= 0xA0;
    for (const std::string &w : wide) {
        if (character == w)
            return true;
    }
    return false;
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

std::vector<std::string> SplitAtCommaSpace(std::string rest)
{
    std::vector<std::string> entries;
    do {
        const std::size_t at = rest.find(", ");
        if (at == std::string::npos) {
            entries.push_back(rest);
            rest.clear();
        } else {
            entries.push_back(rest.substr(0, at));
            rest.erase(0, at + 2);
        }
    } while (!rest.empty());
    return entries;
}

} // namespace

std::vector<std::string> SplitChars(const std::string &text)
{
    std::vector<std::string> chars;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = SequenceLength(text, pos);
        chars.push_back(text.substr(pos, length));
        pos += length;
    }
    return chars;
}

std::string Field(const std::vector<std::string> &chars, std::size_t first, std::size_t count)
{
    std::string field;
    for (std::size_t i = first; i < first + count && i <= chars.size(); ++i)
        field += chars[i - 1];
    return field;
}

std::string Trim(const std::string &text)
{
    const std::vector<std::string> chars = SplitChars(text);
    std::size_t begin = 0;
    std::size_t end = chars.size();
    while (begin < end && IsTrimmed(chars[begin]))
        ++begin;
    while (end > begin && IsTrimmed(chars[end - 1]))
        --end;
    return Field(chars, begin + 1, end - begin);
}

std::optional<std::int32_t> ParseInt(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (text.compare(i, 2, "0x") == 0) {
        base = 16;
        i += 2;
    } else if (i < text.size()) {
        switch (text[i]) {
        case '$':
        case 'x':
        case 'X':
            base = 16;
            ++i;
            break;
        case '%':
            base = 2;
            ++i;
            break;
        case '&':
            base = 8;
            ++i;
            break;
        default:
            break;
        }
    }
    if (i == text.size())
        return std::nullopt;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        if (digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string Fold(const std::string &text)
{
    // Code points of the letters and what they become; all lie in U+00C0..U+00FF, whose UTF-8
    // form is C3 followed by one byte. C3 never continues a sequence, so a byte search finds
    // exactly the letters a walk over the characters would.
    struct TFold {
        unsigned CodePoint;
        const char *Plain;
    };
    static const std::array<TFold, 21> folds = {{
        {0xE1, "a"}, {0xE0, "a"}, {0xE2, "a"}, {0xE4, "ae"}, {0xE3, "a"}, {0xE9, "e"}, {0xE8, "e"},
        {0xEA, "e"}, {0xEB, "e"}, {0xED, "i"}, {0xEE, "i"}, {0xEF, "i"}, {0xF3, "o"}, {0xF4, "o"},
        {0xF6, "oe"}, {0xFA, "u"}, {0xF9, "u"}, {0xFB, "u"}, {0xFC, "ue"}, {0xE7, "c"}, {0xF1, "n"},
    }};
    std::string folded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char *plain = nullptr;
        if (text[i] == '\xC3' && i + 1 < text.size()) {
            const unsigned codePoint = 0xC0 | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            const bool continuation = (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
            for (const TFold &fold : folds) {
                if (continuation && fold.CodePoint == codePoint)
                    plain = fold.Plain;
            }
        }
        if (plain != nullptr) {
            folded += plain;
            ++i;
        } else {
            folded += text[i];
        }
    }
    return folded;
}

std::vector<std::string> SplitLines(const std::string &bytes)
{
    const std::string content = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < content.size()) {
        const std::size_t end = std::min(content.find('\r', begin), content.find('\n', begin));
        if (end == std::string::npos) {
            lines.push_back(content.substr(begin));
            break;
        }
        lines.push_back(content.substr(begin, end - begin));
        begin = end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::vector<std::string> ReadList(const std::string &bytes)
{
    std::vector<std::string> entries;
    for (const std::string &line : SplitLines(bytes)) {
        if (!line.empty())
            entries.push_back(Trim(line));
    }
    return entries;
}

TRiverResult ReadRivers(const std::string &bytes)
{
    struct TNumberColumn {
        std::size_t First;
        std::size_t Width;
        bool MayBeBlank;
        std::int32_t TRiver::*Field;
    };
    static const std::array<TNumberColumn, 4> numbers = {{
        {21, 4, false, &TRiver::LengthKm},
        {31, 4, false, &TRiver::LengthMi},
        {41, 7, true, &TRiver::DrainageArea},
        {51, 6, true, &TRiver::Discharge},
    }};

    TRiverResult result;
    const std::vector<std::string> lines = SplitLines(bytes);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string &line = lines[n];
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> chars = SplitChars(line);
        result.Rivers.emplace_back();
        TRiver &river = result.Rivers.back();
        river.Name = Trim(Field(chars, 1, 20));
        for (const TNumberColumn &column : numbers) {
            const std::string text = Field(chars, column.First, column.Width);
            if (column.MayBeBlank && text == std::string(column.Width, ' ')) {
                river.*column.Field = -1;
                continue;
            }
            const std::optional<std::int32_t> value = ParseInt(text);
            if (!value) {
                result.Error = "\"" + text + "\" is an invalid integer";
                result.ErrorLine = static_cast<int>(n + 1);
                result.ErrorColumn = static_cast<int>(column.First);
                return result;
            }
            river.*column.Field = *value;
        }
        river.Outflow = Trim(Field(chars, 61, 20));
        river.Continent = Field(chars, 81, 2);
        river.Countries = SplitAtCommaSpace(Trim(Field(chars, 91, chars.size())));
    }
    return result;
}

} // namespace Reference
