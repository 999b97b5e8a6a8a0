// The print style sheet: paper, header, footer, font and links, with every text from data kept
// inside its CSS string.
#include "html/print_style.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text_checks.h"

namespace playdex::testing {
namespace {

// Sets only texts and the font size. Orientation, header and footer date keep the defaults of
// TPrintLayout, which the first case below expects to be portrait with both switched on.
TPrintLayout Layout() {
    TPrintLayout layout;
    layout.title = "List of all Toys on loan";
    layout.organisation = "Riverside Toy Library";
    layout.fontName = "Tahoma";
    layout.fontSize = 14;
    layout.printedAt = "4 January 2027  11:36";
    return layout;
}

// Each case changes the layout and names what the sheet must and must not hold.
TEST(PrintStyleTest, TheSheetFollowsTheScreensFlags) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*change)(TPrintLayout&);
        std::vector<std::string> holds, lacks;
    };
    // The header font is two points smaller than the page font: 14 gives 12pt, and 8 gives 6pt in
    // the last case. The date's colon shows as "\3a " because it stands inside a CSS string.
    const Case cases[] = {
        {"portrait with everything",
         [](TPrintLayout&) {},
         {"@page{size:portrait;margin:2cm;",
          "@top-left{content:\"List of all Toys on loan\";font:italic 12pt \"Tahoma\",sans-serif;"
          "text-align:left;",
          "@top-right{content:\"Riverside Toy Library\";",
          "@bottom-left{content:\"4 January 2027  11\\3a 36\";",
          "@bottom-right{content:\"Page \" counter(page);", "@page :first{@top-left{content:none}}",
          "@media print{html body,html td,html th,html p{font-size:14pt}",
          "a,a:link,a:visited{color:inherit!important;text-decoration:none!important}",
          "input[type=submit]", "white-space:pre"},
         {"landscape"}},
        {"landscape",
         [](TPrintLayout& l) { l.portrait = false; },
         {"@page{size:landscape;"},
         {"portrait"}},
        {"no header",
         [](TPrintLayout& l) { l.header = false; },
         {"@bottom-right{content:\"Page \" counter(page);", "@bottom-left{"},
         {"@top-left", "@top-right", "Riverside", "List of all", "@page :first"}},
        {"no date in the footer",
         [](TPrintLayout& l) { l.footerDate = false; },
         {"@bottom-right{content:\"Page \" counter(page);", "@top-left{"},
         {"@bottom-left", "2027"}},
        {"the smallest printer font",
         [](TPrintLayout& l) { l.fontSize = 8; },
         {"font:italic 6pt ", "html p{font-size:8pt}"},
         {}},
    };
    for (const Case& c : cases) {
        // A new layout for each case, so that a flag switched off in one does not carry over to
        // the next.
        TPrintLayout layout = Layout();
        c.change(layout);
        const std::string sheet = PrintStyleSheet(layout);
        for (const std::string& part : c.holds)
            EXPECT_TRUE(Has(sheet, part)) << c.what << ": " << part << "\n" << sheet;
        // The lacking parts include the texts themselves, so a header or date that is switched off
        // must leave no trace of its data in the sheet.
        for (const std::string& part : c.lacks)
            EXPECT_FALSE(Has(sheet, part)) << c.what << ": " << part << "\n" << sheet;
    }
}

TEST(PrintStyleTest, TextsFromDataStayInsideTheirStrings) {
    // Each of the three texts tries to end its string with a quote and go on with a rule or tag of
    // its own. In the sheet these quotes, colons and braces may appear only as hex escapes.
    TPrintLayout layout = Layout();
    layout.title = "Loans\"}</style><script>alert(1)</script>";
    layout.organisation = "Tom & Jerry's \\ \"Toys\";}@page{size:A3}";
    layout.fontName = "Tahoma\",serif;}body{display:none";
    const std::string sheet = PrintStyleSheet(layout);
    EXPECT_FALSE(Has(sheet, "</style")) << sheet;
    EXPECT_FALSE(Has(sheet, "<script")) << sheet;
    EXPECT_FALSE(Has(sheet, "size:A3")) << sheet;
    EXPECT_FALSE(Has(sheet, "display:none;")) << sheet;
    EXPECT_TRUE(Has(sheet, "content:\"Loans\\22 \\7d \\3c \\2f style\\3e ")) << sheet;
    EXPECT_TRUE(
        Has(sheet, "content:\"Tom \\26  Jerry\\27 s \\5c  \\22 Toys\\22 \\3b \\7d \\40 page"))
        << sheet;
    EXPECT_TRUE(Has(sheet,
                    "font:italic 12pt \"Tahoma\\22 \\2c serif\\3b \\7d body\\7b display\\3a none\","
                    "sans-serif"))
        << sheet;
    // Outside the strings the sheet has only its own braces: they pair up.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        // Skips the backslash and the character after it. For an escape such as "\22 " that is
        // only the first digit, which is enough, since the remaining digits and the blank are
        // neither quotes nor braces.
        if (sheet[i] == '\\') {
            ++i;
            continue;
        }
        if (sheet[i] == '"') inString = !inString;
        // Braces inside a string are text and must not change the depth.
        if (inString) continue;
        if (sheet[i] == '{') ++depth;
        if (sheet[i] == '}') --depth;
        // Equal totals are not enough: in "}{" they match at the end, but the depth would fall to
        // -1 on the way.
        ASSERT_GE(depth, 0) << i;
    }
    EXPECT_EQ(depth, 0);
    // A string still open here would have hidden all the braces after it from the count.
    EXPECT_FALSE(inString);
}

TEST(PrintStyleTest, TheTitleIsThePagesTitleElementAsText) {
    // The tag is found in either case and with attributes, but "<titles>" is another element.
    // Entities are decoded, runs of white space shrink to one blank and the ends are trimmed. A
    // missing or unclosed title gives an empty text, unlike GetDocumentTitle, which gives a
    // substitute.
    const std::pair<const char*, const char*> cases[] = {
        {"<html><head><title>List of Members</title></head>", "List of Members"},
        {"<HTML><HEAD><TITLE>View log</TITLE>", "View log"},
        {"<title lang=\"en\">Tom &amp; Jerry &lt;3&gt;</title>", "Tom & Jerry <3>"},
        {"<title>\r\n  Loans:\t  01/02/2011  </title>", "Loans: 01/02/2011"},
        {"<titles>no</titles><title>yes</title>", "yes"},
        {"<html><body>no title</body></html>", ""},
        {"<title>never closed", ""},
        {"", ""},
    };
    for (const auto& [page, title] : cases) EXPECT_EQ(PrintTitleOf(page), title) << page;
}

}  // namespace
}  // namespace playdex::testing
