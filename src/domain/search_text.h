#pragma once
// What a person may search for, wherever it is typed: the search box at the top of every screen
// and the search page take their text through here.
#include <cstddef>
#include <string>
#include <string_view>

namespace playdex {

inline constexpr std::size_t MaxSearchCharacters = 200;

// Why the text cannot be searched for ("Please search for at most 200 characters."), or "" when
// it can. Characters are counted, not bytes, without the blanks at either end.
std::string SearchTextRefusal(std::string_view text);

}  // namespace playdex
