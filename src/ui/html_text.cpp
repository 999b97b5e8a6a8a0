/*
 * Turns plain text, comma text and file paths into forms that generated pages can hold, and takes
 * titles and printable parts out of finished pages. The HTML helpers build on HTMLEscape, which
 * replaces whole strings, while XMLEscape decodes the text one code point at a time. FileURL gives
 * an address only for a file inside one of three program folders. The functions keep no state of
 * their own.
 */
#include "ui/html_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <system_error>

#include "app/comma_text.h"
#include "app/percent_encoding.h"
#include "app/program.h"

namespace playdex {

namespace fs = std::filesystem;

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search string matches everywhere without moving forward, so the loop below would
    // never end.
    if (from.empty()) return;
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        result.append(text, start, at - start);
        result.append(to);
        // Continues after the match in the source text, so inserted text is never searched again
        // and "&" becomes "&amp;" just once.
        start = at + from.size();
    }
    result.append(text, start, std::string::npos);
    text = std::move(result);
}

// Decodes the code point starting at `at`; `length` gets its byte count, or 1 for a byte that
// does not start a well-formed sequence (overlong forms and surrogates included).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t at, std::size_t& length) {
    // Set before any test, so a failed decode moves the caller on by one byte and its loop cannot
    // stall.
    length = 1;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) return lead;
    std::size_t count;
    char32_t value;
    char32_t minimum;
    // The lead byte gives the length and the top bits. For C3 A9 the value starts as 3, and 3 * 64
    // + 41 gives 233, which XMLEscape writes as "&#233;".
    if ((lead & 0xE0) == 0xC0) {
        count = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + count > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < count; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Each length has a smallest value it may carry: C0 AF decodes to 0x2F, below 0x80, and is
    // refused as overlong.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    length = count;
    return value;
}

// Printable ASCII without the four characters that XMLEscape turns into entities. Tabs, line
// breaks and other control characters fail the test and are dropped.
bool IsKeptForXML(char32_t c) {
    return c == ' ' || c == '!' || (c >= '#' && c <= '%') || (c >= '\'' && c <= ';') || c == '=' ||
           (c >= '?' && c <= '~');
}

// Each segment percent-encoded; RFC 3986 unreserved characters stay as they are.
std::string EncodeSegments(const fs::path& relative) {
    std::string result;
    // Encoding the segments one by one keeps the "/" between them as a separator.
    for (const auto& segment : relative) {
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
    // Compares whole path components, so "/data/pics2/a.png" is not inside "/data/pics": the
    // relative path starts with "..". The target must already be canonical, as FileURL makes it.
    const fs::path relative = target.lexically_relative(base);
    if (relative.empty() || relative == "." || *relative.begin() == "..") return std::nullopt;
    return relative;
}

}  // namespace

std::string HTMLEscape(std::string_view text) {
    std::string result(text);
    // The ampersand has to go first, or the "&" of the entities added below would be escaped again
    // and "<" would end up as "&amp;lt;".
    ReplaceAll(result, "&", "&amp;");
    ReplaceAll(result, "<", "&lt;");
    ReplaceAll(result, ">", "&gt;");
    ReplaceAll(result, "\"", "&quot;");
    return result;
}

std::string HTMLEscapeLines(std::string_view text) {
    std::string result = HTMLEscape(text);
    // Pairs are replaced before bare line feeds, otherwise a carriage return would be left in
    // front of the break. Escaping comes earlier still, so the "<br/>" tags survive.
    ReplaceAll(result, "\r\n", "<br/>");
    // Text kept on Linux breaks lines with a bare LF.
    ReplaceAll(result, "\n", "<br/>");
    return result;
}

std::string CommaTextToHTMLLines(std::string_view commaText) {
    std::string result;
    for (const auto& item : SplitCommaText(commaText)) result += HTMLEscape(item) + "<br/>";
    return result;
}

std::string XMLEscape(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); at += length) {
        const std::optional<char32_t> c = DecodeUtf8(text, at, length);
        // Bytes that don't decode are dropped without a substitute.
        if (!c) continue;
        switch (*c) {
            case '"':
                result += "&quot;";
                break;
            case '&':
                result += "&amp;";
                break;
            case '<':
                result += "&lt;";
                break;
            case '>':
                result += "&gt;";
                break;
            default:
                if (*c > 127)
                    result += "&#" + std::to_string(static_cast<std::uint32_t>(*c)) + ";";
                else if (IsKeptForXML(*c))
                    result += static_cast<char>(*c);
        }
    }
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
        // With no end marker the rest of the page is kept and only the start marker goes, so an
        // unclosed part is still printed.
        if (on != std::string_view::npos) text.remove_prefix(on + kPrintOnMarker.size());
    }
    result.append(text);
    return result;
}

std::string FileURL(const fs::path& path) {
    if (path.empty()) return {};
    std::error_code ec;
    // Resolves ".." and symbolic links before the folder test, so a link that leads out of a
    // served folder gets no address.
    const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return {};
    const TFolders& folders = Program().folders;
    const std::pair<const fs::path*, std::string_view> served[] = {
        {&folders.programImages, "/images/"},
        {&folders.dataImages, "/pictures/"},
        {&folders.userGuide, "/userguide/"},
    };
    // The first folder that contains the file decides the prefix, so the order counts if one
    // folder lies within another.
    for (const auto& [folder, prefix] : served)
        if (auto relative = RelativeInside(target, *folder))
            return std::string(prefix) + EncodeSegments(*relative);
    return {};
}

std::string GetDocumentTitle(std::string_view documentText) {
    static constexpr std::string_view kOpen = "<title>";
    const std::size_t open = documentText.find(kOpen);
    if (open == std::string_view::npos) return "untitled";
    // Only the first 1024 code points after the opening tag are searched, so a closing tag further
    // on gives "no title".
    const std::string_view window = Utf8Left(documentText.substr(open + kOpen.size()), 1024);
    const std::size_t close = window.find("</title>");
    if (close == std::string_view::npos) return "no title";
    return std::string(Utf8Left(window.substr(0, close), 250));
}

std::string_view Utf8Left(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        // Continuation bytes aren't counted, so a cut falls in front of a character, not within
        // it. For the bytes C3 A9 61 and a count of 1 the loop stops at index 2 and both bytes of
        // the first character are returned.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        if (seen++ == count) break;
    }
    // A view into the caller's text, valid only as long as that text lives.
    return text.substr(0, at);
}

}  // namespace playdex
