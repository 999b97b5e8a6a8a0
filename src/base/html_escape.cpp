/*
 * Turns plain text into forms that HTML, XML and CSS strings can hold, and turns HTML character
 * references back into text. The HTML escaping works byte by byte, while the XML and CSS functions
 * decode UTF-8 first and drop bytes that do not decode. HTML and XML share one entity table, so
 * both treat the same four characters as markup. HTMLUnescape finds where a reference ends and
 * leaves its meaning to CharacterReferenceText.
 */
#include "base/html_escape.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "base/text.h"

namespace playdex {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at the same place for ever.
    if (from.empty()) return;
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    // The search goes on in the original text, so what was put in is never searched again.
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

// The ranges leave out the four characters EntityOf handles, and the control characters, tab and
// line breaks among them.
bool IsKeptForXML(char32_t c) {
    return c == ' ' || c == '!' || (c >= '#' && c <= '%') || (c >= '\'' && c <= ';') || c == '=' ||
           (c >= '?' && c <= '~');
}

}  // namespace

std::string HTMLEscape(std::string_view text) {
    // One pass: every list cell goes through here.
    std::string result;
    result.reserve(text.size());
    // Bytes are enough here: every byte of a longer UTF-8 character is 128 or above and cannot be
    // mistaken for one of the four.
    for (char c : text) {
        if (const char* entity = EntityOf(static_cast<unsigned char>(c)))
            result += entity;
        else
            result += c;
    }
    return result;
}

std::string HTMLEscapeLines(std::string_view text) {
    // Escaping comes first, or the "<br/>" tags added below would be escaped too.
    std::string result = HTMLEscape(text);
    // CR LF goes before the bare LF, which would otherwise match inside the pair and leave the CR
    // behind.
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

// `name` is what stands between "&" and ";": "amp" gives "&", and "#65" and "#x41" both give "A".
// Names are matched with their case, and an unknown one gives nullopt.
std::optional<std::string> CharacterReferenceText(std::string_view name) {
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t code = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        // Every character must be a digit: "#", "#x" and "#12z" are refused. A number too large
        // for 32 bits still has all its digits consumed, so it passes here and becomes U+FFFD
        // below, as do zero, surrogates and codes above 0x10FFFF.
        if (digits.empty() || end != digits.data() + digits.size()) return std::nullopt;
        if (error == std::errc::result_out_of_range || code == 0 || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        std::string text;
        AppendUtf8(static_cast<char32_t>(code), text);
        return text;
    }
    static const std::pair<std::string_view, std::string_view> named[] = {
        {"amp", "&"},         {"lt", "<"},          {"gt", ">"},           {"quot", "\""},
        {"apos", "'"},        {"nbsp", "\xC2\xA0"}, {"pound", "\xC2\xA3"}, {"euro", "\xE2\x82\xAC"},
        {"copy", "\xC2\xA9"},
    };
    for (const auto& [entity, text] : named)
        if (name == entity) return std::string(text);
    return std::nullopt;
}

std::string HTMLUnescape(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // A reference is at most 32 characters between "&" and ";": look no further for its end.
        const std::size_t end =
            text[at] == '&' ? text.substr(0, at + 34).find(';', at + 1) : std::string_view::npos;
        if (end != std::string_view::npos) {
            if (auto decoded = CharacterReferenceText(text.substr(at + 1, end - at - 1))) {
                result += *decoded;
                // Goes on behind the reference without reading the result again, so "&amp;lt;"
                // becomes "&lt;" and not "<". An "&" that starts no known reference is copied as
                // it is.
                at = end + 1;
                continue;
            }
        }
        result += text[at++];
    }
    return result;
}

// The result is pure ASCII: "é" becomes "&#233;". A line break is neither an entity nor a kept
// character, so "a\nb" becomes "ab".
std::string XMLEscape(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t length = 0;
    // DecodeUtf8 sets the step through `length`, for bytes it rejects as well; the loop relies on
    // that never being 0.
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

// Returns the text with its surrounding double quotes. Only ASCII letters, digits, blanks and
// characters above 127 stay as they are; the rest become hex escapes.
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
        // At most two digits are needed, as the code is 127 or less here: a double quote (34)
        // gives "\22 " and a line feed (10) gives "\a ".
        if (*c >= 16) result += digits[*c >> 4];
        result += digits[*c & 15];
        result += ' ';
    }
    result += '"';
    return result;
}

}  // namespace playdex
