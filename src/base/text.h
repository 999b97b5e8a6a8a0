#pragma once
// Small text functions used all over the program. Names and keys compare without regard to the
// case of ASCII letters, as the settings files and forms always have.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace playdex {

bool SameText(std::string_view a, std::string_view b);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// Every letter in lower case, whatever its script (Unicode simple case mapping), so that names
// can be compared without regard to case; bytes that are not UTF-8 are kept as they are.
std::string FoldCase(std::string_view text);
// Without blanks and control characters at either end.
std::string Trim(std::string_view text);
// The code point of the UTF-8 sequence starting at `at`; `length` gets its byte count, or 1 and
// nothing for a byte that does not start a well-formed sequence (overlong forms and surrogates
// included).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t at, std::size_t& length);
// The first `count` code points of UTF-8 text.
std::string_view Utf8Left(std::string_view text, std::size_t count);
// Code points of UTF-8 text: continuation bytes are not counted.
std::size_t CharacterCount(std::string_view text);
// Appends the UTF-8 form of the code point.
void AppendUtf8(char32_t point, std::string& out);
// Letters and digits of every script count, whatever the host's locale, so that names written
// in any language keep their words.
bool IsUnicodeLetterOrDigit(char32_t code);
// True when the text begins with the prefix, letter case included.
bool StartsWith(std::string_view text, std::string_view prefix);

// A 64-bit hash of the text that stays the same in every build and version (FNV-1a), for names
// that must be found again by another run of the program.
std::uint64_t StableHash(std::string_view text);

}  // namespace playdex
