#include "river_data/text.h"

#include "river_data/data_error.h"

#include <algorithm>

namespace {

bool IsContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return byte >= low && byte <= high;
}

/// The code point of a well-formed sequence of the given byte length at pos.
char32_t DecodeChar(std::string_view text, std::size_t pos, std::size_t length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    switch (length) {
    case 1:
        return byte(0);
    case 2:
        return (char32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
        return (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default:
        return (char32_t(byte(0) & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12)
            | (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    }
}

bool IsTrimmed(char32_t code)
{
    return code <= 32 || (code >= 127 && code <= 0xA0) || code == 0x2007 || code == 0x200E
        || code == 0x200F || code == 0x2026 || code == 0xFEFF;
}

/// Whether the character of the given length at pos is in the trimmed set; a malformed byte
/// never is.
bool IsTrimmedChar(std::string_view text, std::size_t pos, std::size_t length)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (length == 1)
        return lead <= 32 || lead == 127;
    return IsTrimmed(DecodeChar(text, pos, length));
}

bool IsDigitOfBase(char c, int base, int &value)
{
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    else
        return false;
    return value < base;
}

} // namespace

std::size_t CharByteLength(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
        return 1;
    return MultiByteLength(text, pos);
}

std::size_t MultiByteLength(std::string_view text, std::size_t pos)
{
    const std::size_t left = text.size() - pos;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = at(0);
    // The well-formed sequences of Unicode's table 3-7: the second byte's range depends on the
    // lead byte, which rules out overlong forms, surrogates and code points above U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 1;
    }
    if (left < length || !IsContinuation(at(1), low, high))
        return 1;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(at(i)))
            return 1;
    }
    return length;
}

std::size_t CharByteLength(const std::string &text, std::size_t pos)
{
    return CharByteLength(std::string_view(text), pos);
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (static_cast<unsigned char>(text[pos]) < 0x80)
            continue;
        const std::size_t length = MultiByteLength(text, pos);
        if (length == 1)
            return false;
        pos += length - 1;
    }
    return true;
}

std::size_t CharCount(const std::string &text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        pos += CharByteLength(text, pos);
    return count;
}

std::string CopyChars(const std::string &text, std::size_t start, std::size_t count)
{
    std::size_t pos = 0;
    for (std::size_t skipped = 1; skipped < start && pos < text.size(); ++skipped)
        pos += CharByteLength(text, pos);
    std::size_t end = pos;
    for (std::size_t copied = 0; copied < count && end < text.size(); ++copied)
        end += CharByteLength(text, end);
    return text.substr(pos, end - pos);
}

std::string_view TrimView(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto lead = static_cast<unsigned char>(text[begin]);
        if (lead < 0x80) {
            // ASCII, the common case, needs no decoding.
            if (lead > 32 && lead != 127)
                break;
            ++begin;
            continue;
        }
        const std::size_t length = MultiByteLength(text, begin);
        if (!IsTrimmedChar(text, begin, length))
            break;
        begin += length;
    }
    // Fixed columns end in runs of spaces, which go first.
    const std::size_t lastNonSpace = text.find_last_not_of(' ');
    std::size_t end = lastNonSpace == std::string_view::npos ? begin : std::max(begin, lastNonSpace + 1);
    // Walking back is safe: a byte that is no continuation byte always starts a character, so
    // the last character is the sequence from the last such byte if it reaches the end exactly,
    // and otherwise the last byte alone.
    while (end > begin) {
        const auto last = static_cast<unsigned char>(text[end - 1]);
        if (last < 0x80) {
            if (last > 32 && last != 127)
                break;
            --end;
            continue;
        }
        std::size_t lead = end - 1;
        while (lead > begin && end - lead < 4 && IsContinuation(static_cast<unsigned char>(text[lead])))
            --lead;
        std::size_t start = end - 1;
        if (!IsContinuation(static_cast<unsigned char>(text[lead])) && CharByteLength(text, lead) == end - lead)
            start = lead;
        if (!IsTrimmedChar(text, start, end - start))
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::string TrimText(const std::string &text)
{
    return std::string(TrimView(text));
}

std::int32_t TextToInt(const std::string &text)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    int base = 10;
    if (pos < text.size()) {
        const char prefix = text[pos];
        if (prefix == '$' || prefix == 'x' || prefix == 'X') {
            base = 16;
            ++pos;
        } else if (prefix == '0' && pos + 1 < text.size() && text[pos + 1] == 'x') {
            base = 16;
            pos += 2;
        } else if (prefix == '%') {
            base = 2;
            ++pos;
        } else if (prefix == '&') {
            base = 8;
            ++pos;
        }
    }
    if (pos == text.size())
        throw TConversionError(text);
    // The magnitude of the most negative value; anything above it cannot fit.
    constexpr std::int64_t limit = std::int64_t(1) << 31;
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        int digit = 0;
        if (!IsDigitOfBase(text[pos], base, digit))
            throw TConversionError(text);
        value = value * base + digit;
        if (value > limit)
            throw TConversionError(text);
    }
    if (negative)
        value = -value;
    if (value >= limit)
        throw TConversionError(text);
    return static_cast<std::int32_t>(value);
}

bool StartsWithByteOrderMark(std::string_view text)
{
    return text.substr(0, 3) == "\xEF\xBB\xBF";
}

bool IsControlChar(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x20 || lead == 0x7F)
        return true;
    // U+0080 to U+009F: C2 80 to C2 9F.
    return lead == 0xC2 && CharByteLength(text, pos) == 2 && static_cast<unsigned char>(text[pos + 1]) <= 0x9F;
}

std::string PrintableText(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = CharByteLength(text, pos);
        const bool malformed = length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80;
        if (malformed || IsControlChar(text, pos)) {
            for (std::size_t i = pos; i < pos + length; ++i) {
                const auto byte = static_cast<unsigned char>(text[i]);
                printable += "\\x";
                printable += Hex[byte >> 4];
                printable += Hex[byte & 0xF];
            }
        } else {
            printable.append(text, pos, length);
        }
        pos += length;
    }
    return printable;
}

std::vector<std::string> SplitText(const std::string &text, const std::string &separator)
{
    std::vector<std::string> parts;
    std::size_t begin = 0;
    std::size_t at = 0;
    while ((at = text.find(separator, begin)) != std::string::npos) {
        parts.push_back(text.substr(begin, at - begin));
        begin = at + separator.size();
    }
    parts.push_back(text.substr(begin));
    return parts;
}
