#include "base/html_escape.h"

#include <cstdint>
#include <optional>

namespace playdex {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        result.append(text, start, at - start);
        result.append(to);
        start = at + from.size();
    }
    result.append(text, start, std::string::npos);
    text = std::move(result);
}

// Decodes the code point starting at `at`; `length` gets its byte count, or 1 for a byte that
// does not start a well-formed sequence (overlong forms and surrogates included).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t at, std::size_t& length) {
    length = 1;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) return lead;
    std::size_t count;
    char32_t value;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        count = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + count > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < count; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    length = count;
    return value;
}

bool IsKeptForXML(char32_t c) {
    return c == ' ' || c == '!' || (c >= '#' && c <= '%') || (c >= '\'' && c <= ';') || c == '=' ||
           (c >= '?' && c <= '~');
}

}  // namespace

std::string HTMLEscape(std::string_view text) {
    std::string result(text);
    ReplaceAll(result, "&", "&amp;");
    ReplaceAll(result, "<", "&lt;");
    ReplaceAll(result, ">", "&gt;");
    ReplaceAll(result, "\"", "&quot;");
    return result;
}

std::string HTMLEscapeLines(std::string_view text) {
    std::string result = HTMLEscape(text);
    ReplaceAll(result, "\r\n", "<br/>");
    // Text kept on Linux breaks lines with a bare LF.
    ReplaceAll(result, "\n", "<br/>");
    return result;
}
std::string XMLEscape(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); at += length) {
        const std::optional<char32_t> c = DecodeUtf8(text, at, length);
        if (!c) continue;
        switch (*c) {
            case '"':
                result += "&quot;";
                break;
            case '&':
                result += "&amp;";
                break;
            case '<':
                result += "&lt;";
                break;
            case '>':
                result += "&gt;";
                break;
            default:
                if (*c > 127)
                    result += "&#" + std::to_string(static_cast<std::uint32_t>(*c)) + ";";
                else if (IsKeptForXML(*c))
                    result += static_cast<char>(*c);
        }
    }
    return result;
}

}  // namespace playdex
