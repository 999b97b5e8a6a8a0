/*
 * Compares, trims and looks up the text of submitted form fields. The lookups go through SameText,
 * so field names match without regard to case, and CommaText writes the pairs back out as one
 * line.
 */
#include "ui/form_fields.h"

#include <algorithm>
#include <cctype>

namespace playdex {

bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view text) {
    // The unsigned comparison matters: where char is signed, UTF-8 bytes above 127 would be
    // negative and be trimmed as blanks.
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The first pair of that name wins. A missing field and an empty one both give "", so Has is
// needed to tell them apart.
std::string TFormFields::Value(std::string_view name) const {
    for (const auto& [n, v] : pairs_)
        if (SameText(n, name)) return v;
    return {};
}

bool TFormFields::Has(std::string_view name) const {
    return std::any_of(pairs_.begin(), pairs_.end(),
                       [&](const auto& pair) { return SameText(pair.first, name); });
}

std::string TFormFields::CommaText() const {
    std::string out;
    for (const auto& [n, v] : pairs_) {
        std::string item = n + "=" + v;
        // The pair note=a "b" becomes "note=a ""b""", while id=5 stays bare.
        bool quote = item.find_first_of(" \",") != std::string::npos ||
                     std::any_of(item.begin(), item.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < ' '; });
        if (!out.empty()) out += ',';
        if (!quote) {
            out += item;
            continue;
        }
        out += '"';
        for (char c : item) out += c == '"' ? std::string("\"\"") : std::string(1, c);
        out += '"';
    }
    return out;
}

}  // namespace playdex
