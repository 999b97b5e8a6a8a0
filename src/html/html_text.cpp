/*
 * Turns stored text, file paths and finished page source into pieces that generated pages can
 * carry, and finds or cuts parts of a page by plain text search, without parsing the HTML. The
 * functions keep no state between calls and need no order. What cannot be found or served comes
 * back as a value, such as an empty address or npos, which the caller has to test for. FileURL is
 * the one that depends on the program's folders and the disk: it resolves the path, tries the
 * served folders in turn and encodes what remains below the first that holds it.
 */
#include "html/html_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <system_error>

#include "base/comma_text.h"
#include "base/html_escape.h"
#include "base/percent_encoding.h"
#include "base/program.h"
#include "base/text.h"

namespace playdex {

namespace fs = std::filesystem;

namespace {

// Each segment percent-encoded; RFC 3986 unreserved characters stay as they are.
std::string EncodeSegments(const fs::path& relative) {
    std::string result;
    for (const auto& segment : relative) {
        // The slashes are added here and not encoded with the segments, so they still divide the
        // address.
        if (!result.empty()) result += '/';
        result += PercentEncode(segment.string());
    }
    return result;
}

// The path of `target` below `folder`, or nothing when it is not strictly inside it.
std::optional<fs::path> RelativeInside(const fs::path& target, const fs::path& folder) {
    if (folder.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return std::nullopt;
    // This compares names only, so `target` must come already resolved, as FileURL passes it. With
    // the folder /a/img, /a/img/x/y.png gives x/y.png, the folder itself gives "." and /a/b.png
    // gives ../b.png; the last two are refused below.
    const fs::path relative = target.lexically_relative(base);
    if (relative.empty() || relative == "." || *relative.begin() == "..") return std::nullopt;
    return relative;
}

}  // namespace

std::string CommaTextToHTMLLines(std::string_view commaText) {
    std::string result;
    for (const auto& item : SplitCommaText(commaText)) result += HTMLEscape(item) + "<br/>";
    return result;
}

std::string RemoveNotForPrint(std::string_view text) {
    if (text.find(kPrintOffMarker) == std::string_view::npos) return std::string(text);
    std::string result;
    result.reserve(text.size());
    for (std::size_t off = text.find(kPrintOffMarker); off != std::string_view::npos;
         off = text.find(kPrintOffMarker)) {
        result.append(text.substr(0, off));
        text.remove_prefix(off + kPrintOffMarker.size());
        const std::size_t on = text.find(kPrintOnMarker);
        // The search starts behind the PRINTOFF marker, so a second PRINTOFF before the PRINTON
        // goes out with the part. With no PRINTON left, only the marker is dropped and the text
        // after it stays.
        if (on != std::string_view::npos) text.remove_prefix(on + kPrintOnMarker.size());
    }
    result.append(text);
    return result;
}

std::string FileURL(const fs::path& path) {
    if (path.empty()) return {};
    std::error_code ec;
    // Links and dots are resolved in the part of the path that exists, so a file that is not there
    // yet can still get an address.
    const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return {};
    const TFolders& folders = Program().folders;
    const std::pair<const fs::path*, std::string_view> served[] = {
        {&folders.programImages, "/images/"},
        {&folders.dataImages, PicturesAddress},
        {&folders.userGuide, "/userguide/"},
    };
    for (const auto& [folder, prefix] : served)
        if (auto relative = RelativeInside(target, *folder))
            return std::string(prefix) + EncodeSegments(*relative);
    return {};
}

std::string ForwardingPage(std::string_view address) {
    const std::string escaped = HTMLEscape(address);
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
           "<meta http-equiv=\"refresh\" content=\"0;url=" +
           escaped + "\"><title>Playdex</title></head><body><p><a href=\"" + escaped +
           "\">Open Playdex</a></p></body></html>\n";
}

std::string SourceTagsOnLines(std::string_view source) {
    std::string text;
    text.reserve(source.size() + source.size() / 16);
    for (std::size_t at = 0; at < source.size(); ++at) {
        text += source[at];
        if (source[at] == '>' && at + 1 < source.size() && source[at + 1] == '<') text += '\n';
    }
    return text;
}

std::string GetDocumentTitle(std::string_view documentText) {
    static constexpr std::string_view kOpen = "<title>";
    const std::size_t open = documentText.find(kOpen);
    if (open == std::string_view::npos) return "untitled";
    // The end tag is looked for in this window only: a title that runs past it gives "no title",
    // and a long page is not searched to its end.
    const std::string_view window = Utf8Left(documentText.substr(open + kOpen.size()), 1024);
    const std::size_t close = window.find("</title>");
    if (close == std::string_view::npos) return "no title";
    return std::string(Utf8Left(window.substr(0, close), 250));
}

std::string OnlyTheFirstText(std::int64_t shown, std::int64_t found) {
    if (found <= shown) return {};
    return "Only the first " + std::to_string(shown) + " of " + std::to_string(found) +
           " items are shown.";
}

std::size_t FindIgnoringCase(std::string_view html, std::string_view lowerText, std::size_t from) {
    // A start beyond the end would put the iterator below outside the text. Only the letters of
    // `html` are lowered in the comparison, so a capital in `lowerText` never matches.
    if (from > html.size()) return std::string_view::npos;
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    auto it =
        std::search(html.begin() + static_cast<std::ptrdiff_t>(from), html.end(), lowerText.begin(),
                    lowerText.end(), [&](char a, char b) { return lower(a) == b; });
    return it == html.end() ? std::string_view::npos : static_cast<std::size_t>(it - html.begin());
}

std::size_t AfterOpeningTag(std::string_view html, std::string_view name) {
    for (std::size_t open = FindIgnoringCase(html, name); open != std::string_view::npos;
         open = FindIgnoringCase(html, name, open + 1)) {
        const std::size_t at = open + name.size();
        // For "<head", a "<header" is passed over because an "e" follows the name, and the search
        // goes on from the next character.
        if (at < html.size() &&
            (html[at] == '>' || std::isspace(static_cast<unsigned char>(html[at])))) {
            const std::size_t close = html.find('>', at);
            return close == std::string_view::npos ? close : close + 1;
        }
    }
    return std::string_view::npos;
}

}  // namespace playdex
