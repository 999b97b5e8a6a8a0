/*
 * Handles text either as plain bytes or as UTF-8 code points. DecodeUtf8 and AppendUtf8 are
 * inverses, and FoldCase runs each character through the one, a lower-case mapping and the other.
 * CharacterCount and Utf8Left only tell lead bytes from continuation bytes, so they do not
 * validate the text. The one shared state is the locale from Utf8Locale, made on first use and
 * read by FoldCase and IsUnicodeLetterOrDigit.
 */
#include "base/text.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cctype>

namespace playdex {

bool SameText(std::string_view a, std::string_view b) {
    // ASCII letters only, as the C locale's tolower folds them, without its call per letter.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    // Both ends are given, so texts of different length compare unequal instead of reading past
    // the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return x == y || lower(x) == lower(y); });
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    // The cast matters: std::toupper is undefined for a negative char other than EOF.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The point is not checked, so surrogates would be encoded too. U+00E9 gives 0xC0 | 3 and 0x80 |
// 0x29, the bytes C3 A9.
void AppendUtf8(char32_t point, std::string& out) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xc0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3f));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xe0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (point & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (point & 0x3f));
    }
}

namespace {

locale_t Utf8Locale() {
    // Never freed; null when the host lacks this locale, which callers must test for.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

}  // namespace

// `at` must lie inside the text. E2 82 AC starts with value 2, then becomes 0x82 and finally
// 0x20AC.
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
    // C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, so it is refused as overlong.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    length = count;
    return value;
}

std::string FoldCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const locale_t locale = Utf8Locale();
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        const std::optional<char32_t> decoded = DecodeUtf8(text, at, length);
        if (!decoded) {
            out += text[at++];
            continue;
        }
        const char32_t point = *decoded;
        char32_t lower = point;
        // Without the locale, letters outside ASCII keep their case.
        if (point < 0x80)
            lower = static_cast<char32_t>(std::tolower(static_cast<int>(point)));
        else if (locale != nullptr)
            lower = static_cast<char32_t>(towlower_l(static_cast<wint_t>(point), locale));
        AppendUtf8(lower, out);
        at += length;
    }
    return out;
}

std::string Trim(std::string_view text) {
    // As a signed char, bytes from 0x80 up would be negative and be trimmed as blanks.
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string_view Utf8Left(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        // Stops at the lead byte after the last wanted character, so that character keeps its
        // continuation bytes: "aéb" with count 2 gives 3 bytes. The result points into the
        // caller's text.
        if (seen++ == count) break;
    }
    return text.substr(0, at);
}

bool IsUnicodeLetterOrDigit(char32_t code) {
    if (code < 0x80)
        return (code >= '0' && code <= '9') || ((code | 0x20) >= 'a' && (code | 0x20) <= 'z');
    const locale_t locale = Utf8Locale();
    return locale != nullptr && iswalnum_l(static_cast<wint_t>(code), locale) != 0;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

std::uint64_t StableHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    // XOR comes before the multiplication, which wraps modulo 2^64; swapping them would change
    // every hash.
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace playdex
