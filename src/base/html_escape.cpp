#include "base/html_escape.h"

#include <cstdint>
#include <optional>

#include "base/text.h"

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

// The entity of a character that HTML and XML text cannot hold as itself; null for the others.
const char* EntityOf(char32_t c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        default:
            return nullptr;
    }
}

bool IsKeptForXML(char32_t c) {
    return c == ' ' || c == '!' || (c >= '#' && c <= '%') || (c >= '\'' && c <= ';') || c == '=' ||
           (c >= '?' && c <= '~');
}

}  // namespace

std::string HTMLEscape(std::string_view text) {
    // One pass: every list cell goes through here.
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (const char* entity = EntityOf(static_cast<unsigned char>(c)))
            result += entity;
        else
            result += c;
    }
    return result;
}

std::string HTMLEscapeLines(std::string_view text) {
    std::string result = HTMLEscape(text);
    ReplaceAll(result, "\r\n", "<br/>");
    // Text kept on Linux breaks lines with a bare LF.
    ReplaceAll(result, "\n", "<br/>");
    return result;
}
std::vector<std::string> HTMLEscapeAll(const std::vector<std::string>& texts) {
    std::vector<std::string> escaped;
    escaped.reserve(texts.size());
    for (const std::string& text : texts) escaped.push_back(HTMLEscape(text));
    return escaped;
}

std::string XMLEscape(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); at += length) {
        const std::optional<char32_t> c = DecodeUtf8(text, at, length);
        if (!c) continue;
        if (const char* entity = EntityOf(*c))
            result += entity;
        else if (*c > 127)
            result += "&#" + std::to_string(static_cast<std::uint32_t>(*c)) + ";";
        else if (IsKeptForXML(*c))
            result += static_cast<char>(*c);
    }
    return result;
}

}  // namespace playdex
