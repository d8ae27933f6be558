// The laws of the text routines on any bytes, and their agreement with the reference.

#include "fuzz_check.h"
#include "reference.h"

#include "quiz/outflows.h"
#include "river_data/data_error.h"
#include "river_data/text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void CheckCharacters(const std::string &text, const std::vector<std::string> &chars)
{
    const std::size_t count = CharCount(text);
    Require(count == chars.size(), "CharCount counts the characters");
    Require(CopyChars(text, 1, count) == text, "CopyChars(t, 1, CharCount(t)) == t");
    Require(CopyChars(text, count + 1, 5).empty(), "CopyChars past the end is empty");
    Require(CopyChars(text, 1, 0).empty(), "CopyChars of no characters is empty");

    // A few cuts whose place the input itself chooses; all of them would be quadratic.
    for (std::size_t k = 0; k < 4 && k < text.size(); ++k) {
        const std::size_t start = 1 + static_cast<unsigned char>(text[k]) % (count + 2);
        const std::size_t length = static_cast<unsigned char>(text[text.size() - 1 - k]) % 40;
        Require(CopyChars(text, start, length) == Reference::Field(chars, start, length), "CopyChars cuts characters",
                std::to_string(start) + "," + std::to_string(length));
    }
    for (std::size_t i = 0, pos = 0; i < chars.size() && i < 64; pos += chars[i].size(), ++i)
        Require(CharByteLength(text, pos) == chars[i].size(), "CharByteLength is the character's length");
}

void CheckTrim(const std::string &text)
{
    const std::string trimmed = TrimText(text);
    Require(trimmed.size() <= text.size(), "TrimText never grows");
    Require(TrimText(trimmed) == trimmed, "TrimText is idempotent");
    Require(trimmed == Reference::Trim(text), "TrimText removes exactly the trimmed characters");
}

void CheckInteger(const std::string &text)
{
    const std::optional<std::int32_t> expected = Reference::ParseInt(text);
    try {
        const std::int32_t value = TextToInt(text);
        Require(expected.has_value(), "TextToInt accepts only integers", std::to_string(value));
        Require(value == *expected, "TextToInt gives the written value", std::to_string(value));
    } catch (const TConversionError &error) {
        Require(!expected.has_value(), "TextToInt accepts every integer", std::to_string(expected.value_or(0)));
        Require(error.Message() == "\"" + text + "\" is an invalid integer", "the conversion message", error.Message());
    }
}

} // namespace

// What a terminal may show: well-formed UTF-8 without control characters; each character that
// is not that becomes \xNN per byte, and every other character stays as it is.
void CheckPrintable(const std::string &text, const std::vector<std::string> &chars)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string expected;
    for (const std::string &c : chars) {
        const auto lead = static_cast<unsigned char>(c[0]);
        const bool control = (c.size() == 1 && (lead < 0x20 || lead == 0x7F || lead >= 0x80)) ||
                             (c.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(c[1]) < 0xA0);
        if (!control) {
            expected += c;
            continue;
        }
        for (const char byte : c)
            expected += std::string("\\x") + Hex[static_cast<unsigned char>(byte) >> 4] + Hex[byte & 0xF];
    }
    const std::string printable = PrintableText(text);
    Require(printable == expected, "PrintableText escapes exactly the control characters and malformed bytes");
    Require(IsValidUtf8(printable), "PrintableText gives valid UTF-8");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::vector<std::string> chars = Reference::SplitChars(text);
    CheckCharacters(text, chars);
    CheckPrintable(text, chars);
    CheckTrim(text);
    CheckInteger(text);
    // Numbers stand in short fields, where the fuzzer's mutations matter most.
    CheckInteger(text.substr(0, 7));
    Require(FoldAccents(text) == Reference::Fold(text), "FoldAccents changes only the 21 letters");
    return 0;
}
