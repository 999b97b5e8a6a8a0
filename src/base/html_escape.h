#pragma once
// Escaping of text written into pages, their style sheets, the log's HTML and XML: user data never
// becomes markup or style.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace playdex {

// "&", "<", ">" and the double quote as entities, so user data cannot become markup.
std::string HTMLEscape(std::string_view text);

// HTMLEscape, then each line break becomes "<br/>".
std::string HTMLEscapeLines(std::string_view text);
// Each text escaped, in the same order (the items of a drop-down list or a bullet list).
std::vector<std::string> HTMLEscapeAll(const std::vector<std::string>& texts);

// The text of a character reference given without its "&" and ";" ("amp", "#233", "#xE9"): the
// named ones the program's pages use and every numeric one (none or a surrogate is U+FFFD, as a
// browser shows it); nothing for a name it does not know.
std::optional<std::string> CharacterReferenceText(std::string_view name);
// The page text with the character references CharacterReferenceText knows decoded; any other
// "&" stays as written.
std::string HTMLUnescape(std::string_view text);

// Text and attribute values for the XML stream: printable ASCII is kept or escaped, every code
// point above 127 becomes a numeric reference, and everything else is dropped.
std::string XMLEscape(std::string_view text);

// The text as a double-quoted CSS string: letters, digits, blanks and code points above 127 stay as
// they are, every other character is a numeric escape, so the text cannot end the string, the
// rule or the style element it is written in.
std::string CSSString(std::string_view text);

}  // namespace playdex
