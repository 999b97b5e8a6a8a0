// The search page: by member number, by toy number, by words, and nothing typed.
#include <gtest/gtest.h>

#include "base/log_record.h"
#include "base/text.h"
#include "framework/url.h"
#include "pages/pages_test_support.h"
#include "support/log_capture.h"

namespace playdex::testing {
namespace {

// Checks the search page as HTML text, over a small stock of toys and members that is built again
// for each test. SetUp lets the base fixture prepare first and then adds the rows; Search turns
// typed words into a page address and hands back the page that Show renders. The tests look for
// fragments of that page: the title that tells how the words were understood, the rows found and
// the item count. Since totals are compared exactly, they depend on the rows of SetUp together
// with those a test adds itself.
class SearchPageTest : public PagesTest {
  protected:
    void SetUp() override {
        PagesTest::SetUp();
        // The rows are near misses of one another: AB12 beside AB120, member 17 beside 170 and 7,
        // "50%" beside "500", and Lego in the names of both toys and a member. Another row with
        // "lego" or "train" in its name would change the totals expected below.
        AddToy("AB 0012/01", "AB12/1", "Lego bricks", "2010-01-05");
        AddToy("AB 0012/02", "AB12/2", "Lego bricks", "2010-01-06");
        AddToy("AB 0120/01", "AB120/1", "Duplo farm", "2010-01-07");
        AddToy("PY 0001/01", "PY1/1", "LEGO train", "2010-01-08");
        AddToy("PY 0002/01", "PY2/1", "50% off puzzle", "2010-01-09");
        AddToy("PY 0003/01", "PY3/1", "500 piece puzzle", "2010-01-10");
        AddToy("PY 0004/01", "PY4/1", "Tom & Jerry <3", "2010-01-11");
        AddMember(17, "Mrs Legolas", "2010-02-01");
        AddMember(170, "Mr Brown", "2010-02-02");
        AddMember(7, "Dr <b>Who</b>", "2010-02-03");
    }

    // The words are percent-encoded, so that characters such as & or % stay part of the one value
    // instead of being read as address syntax.
    std::string Search(const std::string& words) {
        return Show("search?searchWords=" + PercentEncode(words));
    }
};

// A number has to match whole: 17 must not bring up member 170, nor AB12 the toy AB120/1. The item
// count of 1 also rules out rows that are not named here.
TEST_F(SearchPageTest, ANumberFindsItsMemberOrItsToy) {
    const std::string member = Search("17");
    EXPECT_TRUE(Has(member, ">Search for Member 17</th>")) << member;
    EXPECT_TRUE(Has(member, "<a href=\"member://17\">17</a>"));
    EXPECT_TRUE(Has(member, "Mrs Legolas"));
    EXPECT_FALSE(Has(member, "Mr Brown"));
    EXPECT_TRUE(Has(member, "1 item(s)"));

    // Three spellings of one toy number: letter case, outer blanks and a leading zero after the
    // slash do not matter, and a number without a slash means part 1, so "ab12" becomes AB12/1.
    for (const char* typed : {"ab12", " AB12/1 ", "Ab12/01"}) {
        const std::string toy = Search(typed);
        EXPECT_TRUE(Has(toy, ">Search for Toy AB12/1</th>")) << typed << "\n" << toy;
        EXPECT_TRUE(Has(toy, "<a href=\"viewStock?stockNumber=AB12%2F1\">AB12/1</a>")) << typed;
        EXPECT_FALSE(Has(toy, "AB12/2")) << typed;
        EXPECT_FALSE(Has(toy, "Duplo")) << typed;
        EXPECT_TRUE(Has(toy, "1 item(s)")) << typed;
    }
    const std::string second = Search("AB12/2");
    EXPECT_TRUE(Has(second, "AB12/2</a>"));
    EXPECT_FALSE(Has(second, "AB12/1</a>"));
    // A number nobody has finds nothing, and says so.
    EXPECT_TRUE(Has(Search("999"), "0 item(s)"));
}

TEST_F(SearchPageTest, WordsFindNamesWhateverTheirCase) {
    // Four rows match: two toys called Lego bricks, LEGO train, and Mrs Legolas, where the word is
    // only the start of a longer one. Toys and members are counted together.
    const std::string page = Search("lego");
    EXPECT_TRUE(Has(page, ">Search for &quot;lego&quot;</th>")) << page;
    EXPECT_EQ(Count(page, ">Lego bricks<"), 2);
    EXPECT_TRUE(Has(page, ">LEGO train<"));
    EXPECT_TRUE(Has(page, ">Mrs Legolas<"));
    EXPECT_FALSE(Has(page, "Duplo"));
    EXPECT_TRUE(Has(page, "4 item(s)"));
    EXPECT_TRUE(Has(Search("lego bricks"), "2 item(s)"));
    // Letters beyond ASCII too.
    AddToy("PY 0005/01", "PY5/1", "ÉCOLE bus", "2010-01-12");
    const std::string school = Search("école");
    EXPECT_TRUE(Has(school, ">ÉCOLE bus<")) << school;
    EXPECT_TRUE(Has(school, "1 item(s)"));
    // What is typed is matched as it stands: % and _ are no wild cards.
    const std::string percent = Search("50%");
    // As a wild card, "50%" would match every name with 50 in it, including "500 piece puzzle";
    // likewise "l_go" would find the Lego rows.
    EXPECT_TRUE(Has(percent, "50% off puzzle"));
    EXPECT_FALSE(Has(percent, "500 piece puzzle"));
    EXPECT_TRUE(Has(Search("l_go"), "0 item(s)"));
}

TEST_F(SearchPageTest, WordsAndNamesAreShownAsText) {
    // The typed words appear twice, in the title and in the box's value attribute, and the stored
    // name once more in its row. Each place needs its own escaping check.
    const std::string page = Search("<3");
    EXPECT_TRUE(Has(page, ">Search for &quot;&lt;3&quot;</th>")) << page;
    EXPECT_TRUE(Has(page, ">Tom &amp; Jerry &lt;3<"));
    EXPECT_FALSE(Has(page, "Jerry <3"));
    EXPECT_TRUE(Has(page, "name=\"searchWords\" size=\"25\" value=\"&lt;3\""));
    const std::string who = Search("who");
    EXPECT_TRUE(Has(who, "Dr &lt;b&gt;Who&lt;/b&gt;")) << who;
    EXPECT_FALSE(Has(who, "<b>Who"));
}

TEST_F(SearchPageTest, AnAddressValueArrivesAsItWasGiven) {
    // The value mixes characters special to addresses with ones special to HTML. A bare & would
    // end the parameter after "a", so the full title shows that encoding and decoding agree.
    const std::string typed = "a&b=c<d \"e\" 100%";
    const std::string page = Search(typed);
    EXPECT_TRUE(Has(page, ">Search for &quot;a&amp;b=c&lt;d &quot;e&quot; 100%&quot;</th>"))
        << page;
    EXPECT_TRUE(Has(page, "value=\"a&amp;b=c&lt;d &quot;e&quot; 100%\""));
    EXPECT_TRUE(Has(page, "0 item(s)"));
}

TEST_F(SearchPageTest, AStoredDateThatIsNoDateShowsEmptyAndTheOtherRowsStay) {
    // With LEGO train from SetUp these make four matches: two with real dates, one with a day
    // February never has and one that is plain words.
    AddToy("TR 0001/01", "TR1/1", "Train set", "2010-01-13");
    AddToy("TR 0002/01", "TR2/1", "Train tunnel", "2010-02-30");
    AddToy("TR 0003/01", "TR3/1", "Train bridge", "when it came");
    TLogCapture log;
    // The page is shown three times so that the check below can tell one warning per bad value
    // from one per reading.
    for (int shown = 0; shown < 3; ++shown) {
        const std::string page = Search("train");
        EXPECT_TRUE(Has(page, "4 item(s)")) << page;
        EXPECT_TRUE(Has(page, "<td>LEGO train</td>\n<td>08 Jan 2010</td>"));
        EXPECT_TRUE(Has(page, "<td>Train set</td>\n<td>13 Jan 2010</td>"));
        EXPECT_TRUE(Has(page, "<td>Train tunnel</td>\n<td></td>"));
        EXPECT_TRUE(Has(page, "<td>Train bridge</td>\n<td></td>"));
    }
    // Each line is compared whole, so the count is 1 only if the wording matches exactly and the
    // warning was not repeated on the second and third page.
    for (const char* value : {"'2010-02-30'", "'when it came'"}) {
        int warnings = 0;
        for (const std::string& line : log.LevelLines())
            if (line == LevelName(LevelWarn) + " " + value +
                            " in column itemDate is not a valid date value; it is read as no date")
                ++warnings;
        EXPECT_EQ(warnings, 1) << value;
    }
}

TEST_F(SearchPageTest, ATextTooLongToSearchForIsRefusedAndStaysInTheBox) {
    const std::string letters(200, 'a');
    std::string accents;
    // Each é takes two bytes in UTF-8, so this text is 200 characters but 400 bytes and must still
    // be accepted.
    for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";
    struct TCase {
        std::string typed;
        bool refused;
    };
    // Characters are counted, not bytes, and blanks at either end not at all.
    const std::vector<TCase> cases = {
        {letters, false},      {" " + letters + "  ", false}, {accents, false},
        {letters + "a", true}, {accents + "\xC3\xA9", true},  {std::string(60000, 'a'), true},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::to_string(test.typed.size()) + " bytes");
        const std::string page = Search(test.typed);
        EXPECT_EQ(Has(page, ">Please search for at most 200 characters.</th>"), test.refused);
        EXPECT_EQ(Has(page, ">Search for &quot;"), !test.refused);
        // The box gets the trimmed text back whether or not the search was refused. The count is 0
        // in both cases, because no stored name contains such a long run of letters.
        EXPECT_TRUE(Has(page, "value=\"" + Trim(test.typed) + "\""));
        EXPECT_TRUE(Has(page, "0 item(s)"));
        EXPECT_FALSE(Has(page, "Error while dispatching"));
        EXPECT_FALSE(Has(page, "exceptionName"));
    }
}

TEST_F(SearchPageTest, NothingTypedShowsTheSearchForm) {
    // A missing parameter, an empty one and one of two encoded blanks must all lead to the form,
    // not to a search that matches everything.
    for (const char* url : {"search", "search?searchWords=", "search?searchWords=%20%20"}) {
        const std::string page = Show(url);
        EXPECT_FALSE(Has(page, "Error while dispatching")) << url << "\n" << page;
        EXPECT_TRUE(Has(page, "<form method=\"post\" action=\"search\">")) << url;
        EXPECT_TRUE(Has(page, ">Type the number or name of a member or toy and press Return</th>"))
            << url;
        EXPECT_TRUE(Has(page, "0 item(s)")) << url;
    }
}

}  // namespace
}  // namespace playdex::testing
