#include "base/file_names.h"

#include <cstddef>
#include <limits>

#include "base/text.h"

namespace playdex {

namespace {

enum class TDots { Kept, AsCommas };

// The look-alike of a mark a file name cannot hold (or should not: "." starts hidden files and
// ends extensions), the mark itself when it is safe, 0 when it is dropped.
char FileNameMark(char32_t code, TDots dots) {
    switch (code) {
        case U' ':
        case U'!':
        case U'+':
        case U'-':
            return static_cast<char>(code);
        case U',':
            return ',';
        case U'.':
            return dots == TDots::Kept ? '.' : ',';
        case U'"':
            return '\'';
        case U'*':
            return 'x';
        case U'/':
            return '-';
        case U':':
        case U';':
        case U'\\':
        case U'|':
            return ';';
        case U'<':
            return '(';
        case U'>':
            return ')';
        case U'?':
            return '!';
        default:
            return 0;
    }
}

// The safe characters of at most the first `characters` characters of the text. Bytes that are
// not UTF-8 are dropped like any other character that is not kept.
std::string SafeCharacters(std::string_view text, std::size_t characters, TDots dots) {
    std::string result;
    std::size_t at = 0;
    for (std::size_t seen = 0; seen < characters && at < text.size(); ++seen) {
        std::size_t length = 1;
        const std::optional<char32_t> code = DecodeUtf8(text, at, length);
        const std::size_t start = at;
        at += length;
        if (!code) continue;
        if (IsUnicodeLetterOrDigit(*code)) {
            result.append(text.substr(start, length));
        } else if (char mark = FileNameMark(*code, dots)) {
            result += mark;
        }
    }
    return result;
}

}  // namespace

std::string FileNameSafeText(std::string_view text) {
    return SafeCharacters(text, 255, TDots::Kept);
}

std::string SanitizeFileName(std::string_view text) {
    const std::string safe =
        Trim(SafeCharacters(text, std::numeric_limits<std::size_t>::max(), TDots::AsCommas));
    // Cutting may leave a blank at the end, which would stand before the extension.
    std::string name = Trim(Utf8Left(safe, 250));
    if (name.empty()) return std::string(UnnamedFileName);
    return name;
}

}  // namespace playdex
