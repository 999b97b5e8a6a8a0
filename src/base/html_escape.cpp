#include "base/html_escape.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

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

bool IsKeptForXML(char32_t c) {
    return c == ' ' || c == '!' || (c >= '#' && c <= '%') || (c >= '\'' && c <= ';') || c == '=' ||
           (c >= '?' && c <= '~');
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point of a numeric reference's digits ("38", "x26"), or nothing.
std::optional<char32_t> NumericReference(std::string_view digits) {
    const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
    if (hex) digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char d : digits) {
        int digit = d >= '0' && d <= '9'          ? d - '0'
                    : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                    : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                  : -1;
        if (digit < 0) return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    // No nulls, surrogates or values beyond Unicode.
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return std::nullopt;
    return static_cast<char32_t>(value);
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

std::string CSSString(std::string_view text) {
    static const char* const digits = "0123456789abcdef";
    std::string result = "\"";
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); at += length) {
        const std::optional<char32_t> c = DecodeUtf8(text, at, length);
        if (!c) continue;  // not UTF-8: dropped
        const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                           (*c >= '0' && *c <= '9') || *c == ' ';
        if (plain || *c > 127) {
            result.append(text.substr(at, length));
            continue;
        }
        // A hex escape ends at the blank after it, which is not part of the text.
        result += '\\';
        if (*c >= 16) result += digits[*c >> 4];
        result += digits[*c & 15];
        result += ' ';
    }
    result += '"';
    return result;
}

std::string HTMLUnescape(std::string_view text) {
    static const std::pair<std::string_view, char32_t> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t amp = text.find('&', at);
        if (amp == std::string_view::npos) break;
        result.append(text.substr(at, amp - at));
        const std::size_t semicolon = text.find(';', amp + 1);
        std::optional<char32_t> decoded;
        if (semicolon != std::string_view::npos && semicolon - amp <= 10) {
            const std::string_view name = text.substr(amp + 1, semicolon - amp - 1);
            if (!name.empty() && name[0] == '#') {
                decoded = NumericReference(name.substr(1));
            } else {
                for (const auto& [entity, c] : named)
                    if (name == entity) decoded = c;
            }
        }
        if (decoded) {
            AppendUtf8(result, *decoded);
            at = semicolon + 1;
        } else {
            result += '&';
            at = amp + 1;
        }
    }
    result.append(text.substr(std::min(at, text.size())));
    return result;
}

}  // namespace playdex
