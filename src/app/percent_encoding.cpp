/*
 * Turns %XX escapes back into bytes in a single pass, so "%2541" gives "%41" and not "A".
 */
#include "app/percent_encoding.h"

#include <cctype>

namespace playdex {

std::string PercentDecode(const std::string& text) {
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a closing "%4" is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) && hex(text[i + 2])) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace playdex
