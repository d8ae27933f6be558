#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Builds one JSON object on a line, key by key, in the order of the calls.
class TJsonLine {
public:
    void Add(std::string_view key, std::string_view text);
    void Add(std::string_view key, std::int32_t number);
    void Add(std::string_view key, const std::vector<std::string> &texts);
    /// The object closed and followed by a line feed.
    const std::string &Finish();

private:
    void AddKey(std::string_view key);
    std::string Text;
};

/// Appends text as a JSON string. Well-formed UTF-8 is copied as it stands; each byte b that
/// starts no well-formed sequence becomes the escape \udcXX of the code point U+DC00 + b, as
/// Python's "surrogateescape" does, so the original bytes can be recovered. Control characters
/// (C0, DEL, C1) are escaped, so that no terminal acts on them.
void AppendJsonString(std::string &out, std::string_view text);
