#include "html/print_style.h"

#include <algorithm>
#include <cctype>

#include "base/html_escape.h"

namespace playdex {

namespace {

// The page margins hold the header and the footer.
constexpr const char* PageMargins = "2cm";

std::string MarginBox(const std::string& box, const std::string& content, const std::string& font,
                      const char* align) {
    return "@" + box + "{content:" + content + ";font:" + font + ";text-align:" + align +
           ";white-space:pre;color:#000}";
}

}  // namespace

std::string PrintStyleSheet(const TPrintLayout& layout) {
    // The header and footer are written 2 points smaller than the page, in italics.
    const int boxPoints = std::max(6, layout.fontSize - 2);
    const std::string family = CSSString(layout.fontName) + ",sans-serif";
    const std::string boxFont = "italic " + std::to_string(boxPoints) + "pt " + family;

    std::string page = std::string("@page{size:") + (layout.portrait ? "portrait" : "landscape") +
                       ";margin:" + PageMargins + ";";
    if (layout.header) {
        page += MarginBox("top-left", CSSString(layout.title), boxFont, "left");
        page += MarginBox("top-right", CSSString(layout.organisation), boxFont, "right");
    }
    if (layout.footerDate)
        page += MarginBox("bottom-left", CSSString(layout.printedAt), boxFont, "left");
    page += MarginBox("bottom-right", "\"Page \" counter(page)", boxFont, "right");
    page += "}";
    // The title is left out of the first page's header.
    if (layout.header) page += "@page :first{@top-left{content:none}}";

    std::string media = "@media print{";
    // The printer's size takes the place of the screen's, which the viewer gives the page's text
    // with these selectors.
    media += "html body,html td,html th,html p{font-size:" + std::to_string(layout.fontSize) +
             "pt}";
    // Links print as the text around them.
    media += "a,a:link,a:visited{color:inherit!important;text-decoration:none!important}";
    // Buttons and the banner's search box are of no use on paper.
    media +=
        "input[type=submit],input[type=button],input[type=reset],input[type=image],button,"
        ".appheader td:not(:first-child){display:none!important}";
    media += "}";
    return page + media;
}

std::string PrintTitleOf(std::string_view documentText) {
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    auto find = [&](std::string_view what, std::size_t from) {
        auto it = std::search(documentText.begin() + static_cast<std::ptrdiff_t>(from),
                              documentText.end(), what.begin(), what.end(),
                              [&](char a, char b) { return lower(a) == b; });
        return it == documentText.end() ? std::string_view::npos
                                        : static_cast<std::size_t>(it - documentText.begin());
    };
    std::size_t open = find("<title", 0);
    // "<title" must be the whole tag name.
    while (open != std::string_view::npos && open + 6 < documentText.size() &&
           documentText[open + 6] != '>' &&
           !std::isspace(static_cast<unsigned char>(documentText[open + 6])))
        open = find("<title", open + 6);
    if (open == std::string_view::npos) return {};
    const std::size_t start = documentText.find('>', open);
    if (start == std::string_view::npos) return {};
    const std::size_t end = find("</title", start + 1);
    if (end == std::string_view::npos) return {};
    const std::string decoded = HTMLUnescape(documentText.substr(start + 1, end - start - 1));
    std::string title;
    for (char c : decoded) {
        const bool blank = std::isspace(static_cast<unsigned char>(c));
        if (blank && (title.empty() || title.back() == ' ')) continue;
        title += blank ? ' ' : c;
    }
    while (!title.empty() && title.back() == ' ') title.pop_back();
    return title;
}

}  // namespace playdex
