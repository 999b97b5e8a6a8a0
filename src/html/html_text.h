#pragma once
// Text functions for generated pages (the escaping itself is in base): the not-for-print markers,
// comma text, page titles and the addresses under which the program serves its own files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/html_escape.h"

namespace playdex {

// Marks the start and end of a part of a page that must not be printed.
inline constexpr std::string_view kPrintOffMarker = "<!-- PRINTOFF -->";
inline constexpr std::string_view kPrintOnMarker = "<!-- PRINTON -->";

// Each item of the comma text escaped and followed by "<br/>".
std::string CommaTextToHTMLLines(std::string_view commaText);

// The page without the parts between a PRINTOFF marker and the PRINTON marker after it.
std::string RemoveNotForPrint(std::string_view text);

// Where the program serves the toy pictures and thumbnails of the data images folder.
inline constexpr std::string_view PicturesAddress = "/pictures/";

// The address under which the program serves the file ("/images/...", "/pictures/...",
// "/userguide/..."), or empty when the file lies outside the served folders.
std::string FileURL(const std::filesystem::path& path);

// A page that sends the browser on to `address` at once, with a link to it for a browser that
// does not follow.
std::string ForwardingPage(std::string_view address);

// "Only the first 250 of 3014 items are shown." when a list of `found` items shows only `shown`,
// else "".
std::string OnlyTheFirstText(std::int64_t shown, std::int64_t found);

// The page source with every "><" broken into ">", a line break and "<": one tag a line, as the
// source is shown to read.
std::string SourceTagsOnLines(std::string_view source);

// The text of the page's <title> element, "untitled" or "no title".
std::string GetDocumentTitle(std::string_view documentText);

// Where `lowerText` (in small letters) first stands in `html` from `from` on, whatever the case
// of the letters there; npos when it does not.
std::size_t FindIgnoringCase(std::string_view html, std::string_view lowerText,
                             std::size_t from = 0);
// The position just after the opening tag `name` ("<head", in small letters), the name standing
// whole (followed by ">" or a blank), whatever its case; npos when there is none.
std::size_t AfterOpeningTag(std::string_view html, std::string_view name);

}  // namespace playdex
