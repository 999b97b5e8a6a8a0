/*
 * Looks up submitted form fields by name and writes them out as comma text. Lookups scan from the
 * front, so among repeated names the first one counts.
 */
#include "html/form_fields.h"

#include <algorithm>
#include <cctype>

namespace playdex {

std::string TFormFields::Value(std::string_view name) const {
    for (const auto& [n, v] : pairs_)
        if (SameText(n, name)) return v;
    return {};
}

// Tells a field that was sent empty from one that was not sent, which Value cannot do.
bool TFormFields::Has(std::string_view name) const {
    return std::any_of(pairs_.begin(), pairs_.end(),
                       [&](const auto& pair) { return SameText(pair.first, name); });
}

std::string TFormFields::CommaText() const {
    std::string out;
    for (const auto& [n, v] : pairs_) {
        std::string item = n + "=" + v;
        // The cast keeps bytes above 127 from counting as control characters where char is signed.
        bool quote = item.find_first_of(" \",") != std::string::npos ||
                     std::any_of(item.begin(), item.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < ' '; });
        if (!out.empty()) out += ',';
        if (!quote) {
            out += item;
            continue;
        }
        out += '"';
        // Inner quotes are doubled: name n with value a "b" becomes "n=a ""b""".
        for (char c : item) out += c == '"' ? std::string("\"\"") : std::string(1, c);
        out += '"';
    }
    return out;
}

}  // namespace playdex
