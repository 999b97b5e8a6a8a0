/*
 * Refuses an overlong search text by cutting the trimmed text to the limit and checking whether
 * any bytes were lost.
 */
#include "domain/search_text.h"

#include "base/text.h"

namespace playdex {

std::string SearchTextRefusal(std::string_view text) {
    const std::string trimmed = Trim(text);
    if (Utf8Left(trimmed, MaxSearchCharacters).size() == trimmed.size()) return {};
    return "Please search for at most " + std::to_string(MaxSearchCharacters) + " characters.";
}

}  // namespace playdex
