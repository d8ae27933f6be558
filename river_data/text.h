#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Texts are UTF-8 in std::string. A character is one well-formed UTF-8 sequence of one to
// four bytes; a byte that starts no well-formed sequence counts as a character by itself.

/// Byte length (1 to 4) of the character that starts at text[pos]; pos must be inside the text.
std::size_t CharByteLength(const std::string &text, std::size_t pos);
std::size_t CharByteLength(std::string_view text, std::size_t pos);
/// CharByteLength for a text[pos] of 0x80 or above, for loops that step over ASCII themselves.
std::size_t MultiByteLength(std::string_view text, std::size_t pos);

/// Whether the text starts with the UTF-8 byte-order mark (U+FEFF).
bool StartsWithByteOrderMark(std::string_view text);

/// Whether the character that starts at text[pos] is a control character: C0 (below U+0020),
/// DEL or C1 (U+0080 to U+009F), which a terminal may act on instead of showing.
bool IsControlChar(std::string_view text, std::size_t pos);

/// The text as it may be shown on a terminal: every control character and every byte that
/// starts no well-formed UTF-8 sequence written as \xNN, byte by byte; the rest as it stands.
std::string PrintableText(std::string_view text);

/// Whether every character of the text is a well-formed UTF-8 sequence.
bool IsValidUtf8(std::string_view text);

/// Number of characters of the text.
std::size_t CharCount(const std::string &text);

/// At most count characters from the 1-based character position start on (0 counts as 1);
/// empty past the end.
std::string CopyChars(const std::string &text, std::size_t start, std::size_t count);

/// The text without the blank and invisible characters at both ends (controls, spaces,
/// U+0080..U+00A0, U+2007, U+200E, U+200F, U+2026, U+FEFF); a malformed byte stops trimming.
std::string TrimText(const std::string &text);
/// TrimText without the copy: the trimmed part of text.
std::string_view TrimView(std::string_view text);

/// The signed 32-bit value of a written integer (decimal; "$", "x", "X", "0x" hexadecimal,
/// "%" binary, "&" octal). Throws TConversionError "\"text\" is an invalid integer" otherwise,
/// also when the value does not fit in 32 bits.
std::int32_t TextToInt(const std::string &text);

/// The parts of the text between the separators (not trimmed); a text without the separator
/// is one part, an empty text one empty part.
std::vector<std::string> SplitText(const std::string &text, const std::string &separator);
