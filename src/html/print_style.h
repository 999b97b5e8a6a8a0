#pragma once
// How a page is printed: the browser prints it with a print style sheet that gives the paper's
// orientation, the page header and footer, the printer's font size and plain links.
#include <string>
#include <string_view>

namespace playdex {

struct TPrintLayout {
    bool portrait = true;
    // The header: the document's title from page 2 on, the organisation's name on every page.
    bool header = true;
    // The date and time of printing at the left of every footer.
    bool footerDate = true;
    std::string title;
    std::string organisation;
    // The page font and its size while printing, in points.
    std::string fontName;
    int fontSize = 12;
    // "d mmmm yyyy  hh:nn"
    std::string printedAt;
};

// The style sheet, to be written into the page after the viewer's default look.
std::string PrintStyleSheet(const TPrintLayout& layout);

// The text of the page's <title> element (in any letter case), its character references decoded
// and its blanks run together; empty when it has none.
std::string PrintTitleOf(std::string_view documentText);

}  // namespace playdex
