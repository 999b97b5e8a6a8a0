#pragma once
// Small text functions used all over the program. Names and keys compare without regard to the
// case of ASCII letters, as the settings files and forms always have.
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
// True when the text begins with the prefix, letter case included.
bool StartsWith(std::string_view text, std::string_view prefix);

}  // namespace playdex
