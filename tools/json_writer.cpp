#include "json_writer.h"

#include "river_data/text.h"

namespace {

void AppendEscape(std::string &out, unsigned code)
{
    constexpr char hex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hex[(code >> shift) & 0xF];
}

} // namespace

void AppendJsonString(std::string &out, std::string_view text)
{
    out += '"';
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte >= 0x80) {
            const std::size_t length = CharByteLength(text, pos);
            if (length == 1)
                AppendEscape(out, 0xDC00 + byte);
            else if (IsControlChar(text, pos))
                AppendEscape(out, static_cast<unsigned char>(text[pos + 1])); // U+0080 to U+009F
            else
                out.append(text, pos, length);
            pos += length;
            continue;
        }
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (IsControlChar(text, pos))
                AppendEscape(out, byte);
            else
                out += char(byte);
        }
        ++pos;
    }
    out += '"';
}

void TJsonLine::AddKey(std::string_view key)
{
    Text += Text.empty() ? '{' : ',';
    AppendJsonString(Text, key);
    Text += ':';
}

void TJsonLine::Add(std::string_view key, std::string_view text)
{
    AddKey(key);
    AppendJsonString(Text, text);
}

void TJsonLine::Add(std::string_view key, std::int32_t number)
{
    AddKey(key);
    Text += std::to_string(number);
}

void TJsonLine::Add(std::string_view key, const std::vector<std::string> &texts)
{
    AddKey(key);
    Text += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            Text += ',';
        AppendJsonString(Text, texts[i]);
    }
    Text += ']';
}

const std::string &TJsonLine::Finish()
{
    Text += Text.empty() ? "{}\n" : "}\n";
    return Text;
}
