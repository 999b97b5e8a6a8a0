#pragma once
// Checks on the texts that pages, logs and exceptions give, shared by every kind of test.
#include <exception>
#include <string>
#include <string_view>

namespace playdex::testing {

inline bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// How many times the part occurs in the text (overlapping occurrences counted).
inline int Count(std::string_view text, std::string_view part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The message of what the call raised; empty when it raised nothing.
template <class Call>
std::string RaisedMessage(Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace playdex::testing
