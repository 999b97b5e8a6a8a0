#pragma once
// Text functions for generated pages: escaping, the not-for-print markers, comma text, page titles
// and the addresses under which the program serves its own files.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace playdex {

// Marks the start and end of a part of a page that must not be printed.
inline constexpr std::string_view kPrintOffMarker = "<!-- PRINTOFF -->";
inline constexpr std::string_view kPrintOnMarker = "<!-- PRINTON -->";

// "&", "<", ">" and the double quote as entities, so user data cannot become markup.
std::string HTMLEscape(std::string_view text);

// HTMLEscape, then each line break becomes "<br/>".
std::string HTMLEscapeLines(std::string_view text);

// Each item of the comma text escaped and followed by "<br/>".
std::string CommaTextToHTMLLines(std::string_view commaText);

// Text and attribute values for the XML stream: printable ASCII is kept or escaped, every code
// point above 127 becomes a numeric reference, and everything else is dropped.
std::string XMLEscape(std::string_view text);

// The page without the parts between a PRINTOFF marker and the PRINTON marker after it.
std::string RemoveNotForPrint(std::string_view text);

// The address under which the program serves the file ("/images/...", "/pictures/...",
// "/userguide/..."), or empty when the file lies outside the served folders.
std::string FileURL(const std::filesystem::path& path);

// The text of the page's <title> element, "untitled" or "no title".
std::string GetDocumentTitle(std::string_view documentText);

// The first `count` code points of UTF-8 text.
std::string_view Utf8Left(std::string_view text, std::size_t count);

}  // namespace playdex
