/*
 * Adds children and members to a test database, has the list code turn them into HTML, and
 * compares the result with the exact markup expected. HtmlRows splits a generated page back into
 * rows of cells, so most checks look at a single cell. A TListChildren shows the children without
 * a member unless UserFind is called first, which turns it into a search by name. Names, notes and
 * search texts holding markup run through these checks, because they must come out escaped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/child_test_support.h"
#include "domain/domain_test_support.h"
#include "domain/html_rows.h"
#include "screens/child_lists.h"

namespace playdex {
namespace {

using testing::AddChild;
using testing::DomainDatabaseTest;
using testing::HtmlRows;
using testing::THtmlRow;

TEST(ChildLists, HighlightEscapesAndMarksEveryMatch) {
    struct Case {
        std::string text, found, html;
    };
    // Matching is done on the plain text and escaping afterwards, so the search "<b>" is found and
    // marked as "&lt;b&gt;". An empty search marks nothing instead of matching between all the
    // letters.
    for (const Case& c : {
             // The match ignores case but the output keeps the text's own, so "an" marks "An".
             // Matches do not overlap: "Banana" splits into B, an, an, a, giving two spans side by
             // side.
             Case{"Anna Banana", "an",
                  "<span class=\"highlight\">An</span>na B<span class=\"highlight\">an</span><span "
                  "class=\"highlight\">an</span>a"},
             Case{"Tom & <b>Jerry</b>", "<b>",
                  "Tom &amp; <span class=\"highlight\">&lt;b&gt;</span>Jerry&lt;/b&gt;"},
             Case{"Zoë", "", "Zoë"},
             Case{"Sam", "x", "Sam"},
         })
        EXPECT_EQ(HighlightHTML(c.text, c.found), c.html) << c.text;
}

class ChildListsTest : public DomainDatabaseTest {
  protected:
    std::string Page(TListChildren& list) {
        THTMLGenerator page;
        // A failed generation is reported but does not stop the test, so the later checks still
        // show what text there was.
        EXPECT_TRUE(list.GenerateHTML(page));
        return page.GetText();
    }
    // The children's names as the list links them, in order.
    std::vector<std::string> Names(const std::string& html) {
        std::vector<std::string> names;
        const auto rows = HtmlRows(html);
        // Row 0 holds the headings, so the names start at row 1. at() throws if a row has no
        // second cell.
        for (std::size_t i = 1; i < rows.size(); ++i) names.push_back(rows[i].at(1));
        return names;
    }
};

TEST_F(ChildListsTest, ChildrenOfAMember) {
    AddMember(7, "Base");
    // The line break "\r\n" in the notes must become a single <br/>, not two.
    const TChild amy = AddChild(7, "Amy", EncodeDate(2018, 2, 3), "Female", "Line one\r\nLine <2>");
    // A sex of "Unknown" is left out, and the line then starts with a capital: "Born 05/04/2019"
    // instead of "Female, born 03/02/2018".
    const TChild sam = AddChild(7, "<Sam>", EncodeDate(2019, 4, 5), "Unknown");
    AddChild(8, "Someone else's", EncodeDate(2019, 4, 5), "Male");
    const auto rows = HtmlRows(ChildrenOfMemberHTML(7));
    // Both children share one row, one cell each. The child of member 8 would show up here as a
    // third cell.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (THtmlRow{"<a href=\"child://" + amy.Oid +
                                     "\">Amy</a><br/>Female, born 03/02/2018<br/>Line one<br/>Line "
                                     "&lt;2&gt;<br/>",
                                 "<a href=\"child://" + sam.Oid +
                                     "\">&lt;Sam&gt;</a><br/>Born 05/04/2019<br/>"}));
    // With no children to show, the result is empty text and not an empty table. This holds for an
    // unused number, for zero and for a large number.
    EXPECT_EQ(ChildrenOfMemberHTML(9), "");
    EXPECT_EQ(ChildrenOfMemberHTML(0), "");
    EXPECT_EQ(ChildrenOfMemberHTML(40000), "");
}

TEST_F(ChildListsTest, AChildWithoutADateOfBirthShowsNoBirthDay) {
    // A default TDateTime means that no date was entered. Formatted as a date it would read as a
    // day in 1899, which the last check rules out.
    AddChild(7, "Kim", TDateTime(), "Male");
    AddChild(7, "Lee", TDateTime(), "Unknown");
    const auto rows = HtmlRows(ChildrenOfMemberHTML(7));
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 2u);
    EXPECT_NE(rows[0][0].find("</a><br/>Male<br/>"), std::string::npos) << rows[0][0];
    // Searching for "orn" catches both "Born" and "born", whichever form the sex would have led
    // to.
    EXPECT_EQ(rows[0][1].find("orn"), std::string::npos) << rows[0][1];
    EXPECT_EQ(rows[0][0].find("1899"), std::string::npos);
}

TEST_F(ChildListsTest, OrphansAreTheChildrenOfNoMember) {
    AddMember(1, "Base", "Parent");
    AddChild(1, "Has a parent", EncodeDate(2018, 1, 1), "Male");
    // Only member 1 has a record, so the children of 2 and 3 are orphans although they do carry a
    // member number.
    const TChild lost = AddChild(2, "Lost", EncodeDate(2018, 1, 1), "Male");
    const TChild alone = AddChild(3, "Alone", EncodeDate(2018, 1, 1), "Female");
    TListChildren list;
    EXPECT_EQ(list.Title, "List of children with not attached to a Member");
    EXPECT_EQ(list.ZeroItemsText, "There are no children.");
    const std::string html = Page(list);
    const auto rows = HtmlRows(html);
    // One heading row and two children. "Alone" was added after "Lost" but is listed first, so the
    // order is not that of insertion.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][1], "<a href=\"child://" + alone.Oid + "\">Alone</a>");
    EXPECT_EQ(rows[1][2], "<br/>Child of Member <a href=\"member://3\">3 (unknown)</a>");
    EXPECT_EQ(rows[2][1], "<a href=\"child://" + lost.Oid + "\">Lost</a>");
    // Count covers the children only, not the heading row.
    EXPECT_EQ(list.Count, 2);
    EXPECT_EQ(HtmlRows(html)[0], (THtmlRow{"<b></b>", "<b></b>", "<b>Parent name</b>"}));
}

TEST_F(ChildListsTest, FindingByNameHighlightsTheMatch) {
    AddMember(1, "Base", "O'Neil");
    AddChild(1, "Jo Anne", EncodeDate(2018, 1, 1), "Female");
    AddChild(5, "Annie", EncodeDate(2018, 1, 1), "Female");
    AddChild(1, "Bob", EncodeDate(2018, 1, 1), "Male");
    TListChildren list;
    ASSERT_TRUE(list.UserFind("anN"));
    // The title repeats the text as typed, while the message for an empty result shows it in
    // capitals.
    EXPECT_EQ(list.Title, "List of children with name like \"anN\"");
    EXPECT_EQ(list.ZeroItemsText, "There are no children with a name like \"ANN\"");
    const auto rows = HtmlRows(Page(list));
    // A search covers children with and without a member record; "Bob" is the one left out.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[1][1].find("<span class=\"highlight\">Ann</span>ie</a>"), std::string::npos);
    // In a search, a missing member gives "No parent!", where the orphans list shows the number
    // followed by "(unknown)".
    EXPECT_EQ(rows[1][2], "<br/><b>No parent!</b>");
    EXPECT_NE(rows[2][1].find("Jo <span class=\"highlight\">Ann</span>e</a>"), std::string::npos)
        << rows[2][1];
    EXPECT_EQ(rows[2][2], "<br/>Child of Member <a href=\"member://1\">1 O'Neil</a>");
}

TEST_F(ChildListsTest, AHostileNameIsTakenLiterallyAndEscaped) {
    AddMember(1, "Base", "<img src=x onerror=alert(1)>");
    const std::vector<std::string> names = {
        "100% Sure", "Under_score", "O'Hara",     "Say \"Hi\"", "<script>alert(1)</script>",
        "Name",      "Plain",       "Back\\slash"};
    for (const auto& name : names) AddChild(1, name, EncodeDate(2018, 1, 1), "Male");

    struct Case {
        std::string search;
        std::vector<std::string> found;
    };
    // Each search must find just the names that contain its characters. As a LIKE wildcard, "%" or
    // "_" would bring back every child, and a quote that ended the SQL string would break the
    // query or widen it.
    const Case cases[] = {
        {"%", {"100<span class=\"highlight\">%</span> Sure"}},
        {"_", {"Under<span class=\"highlight\">_</span>score"}},
        {"'", {"O<span class=\"highlight\">'</span>Hara"}},
        {"\"",
         {"Say <span class=\"highlight\">&quot;</span>Hi<span "
          "class=\"highlight\">&quot;</span>"}},
        {"<script>", {"<span class=\"highlight\">&lt;script&gt;</span>alert(1)&lt;/script&gt;"}},
        {"name", {"<span class=\"highlight\">Name</span>"}},
        {"\\", {"Back<span class=\"highlight\">\\</span>slash"}},
        {"' or '1'='1", {}},
        {"Children.Name", {}},
    };
    for (const auto& c : cases) {
        // A new list for each case, so that no search carries over into the next.
        TListChildren list;
        list.UserFind(c.search);
        const std::string html = Page(list);
        std::vector<std::string> found;
        for (const auto& link : Names(html)) {
            const auto start = link.find("\">") + 2;
            found.push_back(link.substr(start, link.size() - start - 4));
        }
        EXPECT_EQ(found, c.found) << c.search;
        EXPECT_EQ(html.find("<script>"), std::string::npos) << c.search;
        EXPECT_EQ(html.find("<img src=x"), std::string::npos) << c.search;
    }
    // The title shows the typed text escaped.
    TListChildren list;
    list.UserFind("<script>");
    EXPECT_NE(Page(list).find("<title>List of children with name like &quot;&lt;script&gt;&quot;"),
              std::string::npos);
    // The guardian's name is escaped too.
    list.UserFind("Plain");
    // The second UserFind on the same list replaces the first search, so the page has the heading
    // and "Plain" only.
    const auto rows = HtmlRows(Page(list));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][2],
              "<br/>Child of Member <a href=\"member://1\">1 &lt;img src=x "
              "onerror=alert(1)&gt;</a>");
}

}  // namespace
}  // namespace playdex
