#include "html/print_style.h"

#include <algorithm>
#include <cctype>

#include "base/html_escape.h"
#include "html/html_text.h"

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
    media +=
        "html body,html td,html th,html p{font-size:" + std::to_string(layout.fontSize) + "pt}";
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
    const std::size_t start = AfterOpeningTag(documentText, "<title");
    if (start == std::string_view::npos) return {};
    const std::size_t end = FindIgnoringCase(documentText, "</title", start);
    if (end == std::string_view::npos) return {};
    const std::string decoded = HTMLUnescape(documentText.substr(start, end - start));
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
