/*
 * Checks the markup built by the XML and XHTML stream writers, comparing the whole text exactly,
 * line ends included. A stream holds the text so far and the names of the tags still open; opening
 * calls add to both, and closing takes the innermost name back off. Several tests therefore look
 * at the open tags as well as the text. The XHTML helpers are checked through a table of small
 * writers.
 */
#include "html/xml_stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace playdex {
namespace {

TEST(XmlStream, StartsWithTheInitialText) {
    TXMLStream s("<!-- start -->");
    s.Header();
    s.Stylesheet("report.xsl");
    EXPECT_EQ(s.GetText(),
              "<!-- start --><?xml version=\"1.0\" ?>\r\n"
              "<?xml-stylesheet type=\"text/xsl\" href=\"report.xsl\" ?>\r\n");
}

// Closing TITLE leaves two tags open and closing XHTML leaves none, so neither adds a break;
// closing HEAD or BODY leaves just XHTML, so both do.
TEST(XmlStream, LineBreakFollowsOnlyWhenOneTagStaysOpen) {
    TXMLStream s;
    s.OpenXHTML();
    s.OpenHEAD();
    s.TagDataClose("TITLE", "View log");
    s.CloseTag();
    s.OpenBODY();
    s.CloseTag();
    s.CloseTag();
    EXPECT_EQ(s.GetText(),
              "<XHTML><HEAD><TITLE>View log</TITLE></HEAD>\r\n<BODY></BODY>\r\n</XHTML>");
    EXPECT_TRUE(s.OpenTags().empty());
}

// The list alternates names and values. A blank name drops its value with it, which is why
// "skipped" never appears.
TEST(XmlStream, AttributesAreTrimmedAndEscaped) {
    TXMLStream s;
    s.OpenTag(" A ", {"HREF", "  a?x=1&y=\"2\"  ", " ", "skipped", "title", "\xC2\xA3\t5"});
    EXPECT_EQ(s.GetText(), "<A HREF=\"a?x=1&amp;y=&quot;2&quot;\" title=\"&#163;5\">");
    EXPECT_EQ(s.OpenTags(), std::vector<std::string>{"A"});
}

TEST(XmlStream, BlankTagNamesWriteNoTag) {
    TXMLStream s;
    s.BeginTag("  ");
    s.Attribute("", "x");
    EXPECT_EQ(s.GetText(), "");
    EXPECT_TRUE(s.OpenTags().empty());
}

// Unlike CloseTag, EmptyTag adds no line break here, although one tag is still open after it.
TEST(XmlStream, EmptyTagLeavesTheOpenTagsAsTheyWere) {
    TXMLStream s;
    s.Tag("P");
    s.EmptyTag("IMG", {"src", "a.png"});
    s.Data("a<b");
    s.CloseTag();
    EXPECT_EQ(s.GetText(), "<P><IMG src=\"a.png\"/>a&lt;b</P>");
    EXPECT_TRUE(s.OpenTags().empty());
}

// A blank name opens nothing, so EmptyTag then has nothing to close and fails the same way. The
// text must stay empty after the failure.
TEST(XmlStream, ClosingWithNothingOpenFails) {
    const std::vector<std::function<void(TXMLStream&)>> calls = {
        [](TXMLStream& s) { s.CloseTag(); },
        [](TXMLStream& s) { s.EmptyTag(" "); },
    };
    for (const auto& call : calls) {
        TXMLStream s;
        try {
            call(s);
            ADD_FAILURE() << "no exception";
        } catch (const EXMLException& e) {
            EXPECT_STREQ(e.what(), "XML Error - tried to close a tag when none were open");
        }
        EXPECT_EQ(s.GetText(), "");
    }
}

// The initial text goes too; it is not written again.
TEST(XmlStream, ClearForgetsTextAndOpenTags) {
    TXMLStream s("x");
    s.Tag("A");
    s.Clear();
    EXPECT_EQ(s.GetText(), "");
    EXPECT_TRUE(s.OpenTags().empty());
    EXPECT_THROW(s.CloseTag(), EXMLException);
}

// The Z is written as it stands, with no conversion to UTC. Months count from 0, so 2 is March.
TEST(XmlStream, DateTimeIsTheLocalTimeAsGiven) {
    std::tm value{};
    value.tm_year = 2024 - 1900;
    value.tm_mon = 2;
    value.tm_mday = 5;
    value.tm_hour = 7;
    value.tm_min = 8;
    value.tm_sec = 9;
    EXPECT_EQ(TXMLStream::DateTime(value), "2024-03-05T07:08:09Z");

    // Lets mktime work out whether summer time applies on that day; a fixed 0 could shift the hour
    // in zones where it does.
    value.tm_isdst = -1;
    const auto point = std::chrono::system_clock::from_time_t(std::mktime(&value));
    EXPECT_EQ(TXMLStream::DateTime(point), "2024-03-05T07:08:09Z");
}

struct StreamCase {
    std::string name;
    std::function<void(TXHTMLStream&)> write;
    std::string expected;
};

// Blank or out-of-range options leave their attribute out: a table width of 0 or 101 writes none.
// Left alignment and spans of 1 are left out as well, while TOP and MIDDLE are written. Mind the
// argument order: img takes height before width, and tdAlign takes the column span before the row
// span.
TEST(XhtmlStream, Markup) {
    const std::vector<StreamCase> cases = {
        {"img full", [](auto& s) { s.img("a.png", true, " Teddy ", 20, 30); },
         "<IMG src=\"a.png\" width=\"30\" height=\"20\" BORDER=\"0\" alt=\"Teddy\" />"},
        {"img plain", [](auto& s) { s.img("a.png", false, "  "); }, "<IMG src=\"a.png\" />"},
        {"br", [](auto& s) { s.br(); }, "<BR/>"},
        {"b", [](auto& s) { s.b(); }, "<B>"},
        {"nbsp", [](auto& s) { s.nbsp(); }, "&nbsp;"},
        {"lines", [](auto& s) { s.lines("one\r\ntwo & three\r\n"); }, "one<BR/>two &amp; three"},
        {"h", [](auto& s) { s.h(2, "Toys"); }, "<H2>Toys</H2>"},
        {"ul li",
         [](auto& s) {
             // The list stays open, so closing the item leaves one open tag and brings the line
             // break.
             s.ul();
             s.li("a");
         },
         "<UL><LI>a</LI>\r\n"},
        {"tr td",
         [](auto& s) {
             s.tr();
             s.td();
         },
         "<TR><TD>"},
        {"tdWidth", [](auto& s) { s.tdWidth("field", 50); },
         "<TD CLASS=\"field\" WIDTH=\"50%\" VALIGN=\"TOP\">"},
        {"tdClass", [](auto& s) { s.tdClass("fieldname"); }, "<TD CLASS=\"fieldname\">"},
        {"tdClass blank", [](auto& s) { s.tdClass(" "); }, "<TD>"},
        {"tdAlign full",
         [](auto& s) { s.tdAlign(THAlign::Right, TVAlign::Bottom, "calendarDay", "10%", 3, 2); },
         "<TD ROWSPAN=\"2\" COLSPAN=\"3\" ALIGN=\"RIGHT\" VALIGN=\"BOTTOM\" CLASS=\"calendarDay\" "
         "WIDTH=\"10%\">"},
        {"tdAlign short", [](auto& s) { s.tdAlign(THAlign::Left, TVAlign::Top); },
         "<TD VALIGN=\"TOP\">"},
        {"tdAlign centre",
         [](auto& s) { s.tdAlign(THAlign::Center, TVAlign::Middle, "", "", 1, 1); },
         "<TD ALIGN=\"CENTER\" VALIGN=\"MIDDLE\">"},
        {"table", [](auto& s) { s.table(100, "box"); }, "<TABLE CLASS=\"box\" WIDTH=\"100%\">"},
        {"table plain", [](auto& s) { s.table(0, " "); }, "<TABLE>"},
        {"table too wide", [](auto& s) { s.table(101); }, "<TABLE>"},
        {"a", [](auto& s) { s.a("toy?id=1&x=2"); }, "<A HREF=\"toy?id=1&amp;x=2\">"},
        {"div", [](auto& s) { s.Div("error", "msg"); }, "<div CLASS=\"error\" Id=\"msg\">"},
        {"div plain", [](auto& s) { s.Div(""); }, "<div>"},
        {"span", [](auto& s) { s.Span("colP"); }, "<span CLASS=\"colP\">"},
    };
    for (const auto& c : cases) {
        // A fresh stream for each case, because many leave tags open, which would alter the next
        // one's text and line breaks.
        TXHTMLStream s;
        c.write(s);
        EXPECT_EQ(s.GetText(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace playdex
