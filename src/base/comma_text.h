#pragma once
// Comma text: a list of items in one line, as list values of extra fields are stored.
#include <string>
#include <string_view>
#include <vector>

namespace playdex {

// The items joined by ","; an item holding a blank, a control character, a double quote or a
// comma is written in double quotes with inner quotes doubled. A list of one empty item is "\"\"".
std::string CommaText(const std::vector<std::string>& items);

// Blanks between items are skipped; a quoted item runs to its closing quote (a doubled quote is
// one quote); an unquoted item runs to the next blank or comma. After an item, blanks and one
// comma with the blanks after it are skipped, so "a,,b" keeps its empty middle item but a
// trailing comma adds nothing.
std::vector<std::string> SplitCommaText(std::string_view text);

// Text split into lines: CR LF, a lone CR or a lone LF ends a line; a line break at the very end
// starts no further line.
std::vector<std::string> SplitLines(std::string_view text);
// Each line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace playdex
