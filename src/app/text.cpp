/*
 * Compares and recases text byte by byte with the C library's tolower and toupper, and trims its
 * ends.
 */
#include "app/text.h"

#include <algorithm>
#include <cctype>

namespace playdex {

bool SameText(std::string_view a, std::string_view b) {
    // Passing both ends makes texts of different length unequal, as with "Toy" and "Toys".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // A negative char passed to tolower would be undefined behaviour, hence the cast.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view text) {
    // Tabs, line ends and other control characters count as blank.
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace playdex
