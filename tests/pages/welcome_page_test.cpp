// The welcome page, the fragments pages include, the member drop-down and the year calendar.
#include <gtest/gtest.h>

#include "domain/domain_test_support.h"
#include "framework/page_framework.h"
#include "framework/url.h"
#include "pages/page_dates.h"
#include "pages/pages_test_support.h"
#include "pages/welcome_action.h"

namespace playdex::testing {
namespace {

using WelcomePageTest = PagesTest;

TEST_F(WelcomePageTest, TheOrganisationAndTheFourClouds) {
    TUserSettings settings;
    settings->TitleBar = "Toys & <Games> Library";
    const TDateTime today = Today();
    AddToy("AB 0001/01", "AB1/1", "Ark");
    AddToy("AB 0002/01", "AB2/1", "Ball");
    AddToy("PY 0001/01", "PY1/1", "Puzzle");
    AddMember(5, "Ann", "2001-01-01", "NTH");
    AddMember(6, "Bob", "2001-01-01", "Base");
    AddMember(8, "Cat", "2001-01-01", "Base");
    // Only member 5 has a loan now. Member 6 has just a past loan in the history, so the page must
    // hold no loansheet link for 6.
    AddLoan("AB 0001/01", 5, IsoDate(IncDay(today, -20)), IsoDate(IncDay(today, -6)));
    AddHistory("PY 0001/01", 6, "2009-03-01", "2009-03-08");

    const std::string page = Show("welcome");
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // page begins.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_TRUE(Has(page, "<title>Welcome to Playdex!</title>"));
    EXPECT_TRUE(Has(page, "<h1>Toys &amp; &lt;Games&gt; Library</h1>")) << page;
    // The sizes fit 100% plus 100% times an entry's count over the largest count in its cloud. AB
    // has two toys and gets 200%; PY has one and gets 100 + 100 * 1/2 = 150%. An entry alone in
    // its cloud is the largest there and gets 200%.
    EXPECT_TRUE(
        Has(page, "<a class=\"cat\" href=\"toys://AB\" style=\"font-size: 200.000%\">AB</a>"))
        << page;
    EXPECT_TRUE(Has(page, "href=\"toys://PY\" style=\"font-size: 150.000%\">PY</a>"));
    EXPECT_TRUE(Has(page, "href=\"loansheet://5\" style=\"font-size: 200.000%\">5</a>"));
    EXPECT_FALSE(Has(page, "loansheet://6"));
    EXPECT_TRUE(Has(page, "href=\"lhistory://2009\" style=\"font-size: 200.000%\">2009</a>"));
    EXPECT_TRUE(Has(page, "href=\"branch://Base\" style=\"font-size: 200.000%\">Base</a>"));
    EXPECT_TRUE(Has(page, "href=\"branch://NTH\" style=\"font-size: 150.000%\">NTH</a>"));
    for (const char* link : {"onloan", "overdue", "bookin", "bookout", "reservation", "stattoy",
                             "members", "letters", "statmem", "lhistory", "visits", "lbranch"})
        EXPECT_TRUE(Has(page, std::string("<a href=\"") + link + "\">")) << link;
    EXPECT_TRUE(Has(page, "<form method=\"get\" action=\"search\">"));
    EXPECT_TRUE(Has(page, "name=\"SearchText\" size=\"50\""));
    EXPECT_TRUE(Has(page, "<img class=\"playdexLogo\" src=\"/images/logo.png\""));
    // The shared style sheet is part of the page; no directive is left in it.
    EXPECT_TRUE(Has(page, ".hintbox {"));
    EXPECT_FALSE(Has(page, "#include"));
    EXPECT_FALSE(Has(page, "Unknown directive"));
    // Neither the database notice nor the memory graph is shown.
    EXPECT_FALSE(Has(page, "create a database"));
    EXPECT_FALSE(Has(page, "graph.MemoryHistory"));
}

TEST_F(WelcomePageTest, TheCloudsAreCountedEachTimeThePageIsShown) {
    AddToy("AB 0001/01", "AB1/1", "Ark");
    EXPECT_FALSE(Has(Show("welcome"), "toys://ZZ"));
    AddToy("ZZ 0001/01", "ZZ1/1", "Zither");
    AddToy("ZZ 0002/01", "ZZ2/1", "Zebra");
    const std::string page = Show("welcome");
    // The two new ZZ toys make ZZ the largest entry, so AB, the only entry when the page was first
    // shown, now gets 150%. A cloud kept from the first page would still lack ZZ.
    EXPECT_TRUE(Has(page, "href=\"toys://ZZ\" style=\"font-size: 200.000%\""));
    EXPECT_TRUE(Has(page, "href=\"toys://AB\" style=\"font-size: 150.000%\""));
}

TEST_F(WelcomePageTest, TheSidebarCountsWarningsAndErrorsOnlyWhenThereAreNewOnes) {
    // The counter belongs to the whole program, so what earlier tests logged is cleared first.
    // Otherwise the first page could already say that the log has changed.
    ErrorCounter().reset();
    std::string page = Show("welcome");
    EXPECT_FALSE(Has(page, "Log has changed"));
    Logger().warn("A warning for the welcome page");
    Logger().error("An error for the welcome page");
    Logger().error("Another error for the welcome page");
    page = Show("welcome");
    EXPECT_TRUE(Has(page, "Log has changed"));
    // The expected numbers are read from the counter and not written as 1 and 2, so other messages
    // logged while the page is made do no harm. The counter has to be read after the page is shown
    // and before anything else is logged, or the two would differ.
    EXPECT_TRUE(Has(page, "<span class=\"warnings\">" +
                              std::to_string(ErrorCounter().totalWarnings()) +
                              "</span> warning(s) and <span class=\"errors\">" +
                              std::to_string(ErrorCounter().totalErrors()) + "</span> error(s)"))
        << page;
    EXPECT_GE(ErrorCounter().totalErrors(), 2);
    EXPECT_TRUE(Has(page, "<a href=\"viewlog\">View the log</a>"));
}

TEST_F(WelcomePageTest, AFailingCloudLeavesTheRestOfThePage) {
    AddMember(5, "Ann", "2001-01-01", "NTH");
    // Without its table the toy cloud cannot be counted. The branch cloud comes from the members
    // and must still appear, which shows that one failure does not stop the others.
    ExecSQL("drop table Toys");
    const std::string page = Show("welcome");
    EXPECT_TRUE(Has(page, "<title>Welcome to Playdex!</title>"));
    EXPECT_FALSE(Has(page, "toys://"));
    EXPECT_TRUE(Has(page, "branch://NTH"));
}

TEST(FileAgeTest, TheAgeOfAFileInDays) {
    // -1 stands for a file that cannot be found, which keeps it apart from the 0 of a file written
    // today.
    EXPECT_EQ(FileAgeInDays("/no/such/file"), -1);
    TTempFolder folder;
    const auto file = folder / "program";
    std::ofstream(file) << "x";
    EXPECT_EQ(FileAgeInDays(file.string()), 0);
    // The file is put back 30 days and one hour. Counted in full days that is 30, but counted by
    // the midnights passed it can be 31 when the test runs in the first hour of a day, so both
    // answers pass.
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 30 + 1));
    EXPECT_TRUE(FileAgeInDays(file.string()) == 30 || FileAgeInDays(file.string()) == 31);
}

class PageFragmentTest : public PagesTest {
  protected:
    // The text the address gives a page that includes it.
    std::string Fragment(const std::string& url) {
        // Each call makes its own dispatcher over the framework's registry, so nothing held in a
        // dispatcher passes from one fragment to the next.
        TIncludeActionDispatcher include(PageFramework()->registry());
        return include.include(url);
    }
};

TEST_F(PageFragmentTest, AFragmentIsFilledWithTheValuesItIsGivenAsText) {
    // The words are encoded because a bare & would end the parameter after "a". They are decoded
    // on the way in and then escaped for HTML, so the quote cannot close the value attribute.
    const std::string header =
        Fragment("page?name=header&searchWords=" + PercentEncode("a&b<c>\""));
    EXPECT_TRUE(Has(header, "value=\"a&amp;b&lt;c&gt;&quot;\"")) << header;
    EXPECT_TRUE(Has(header, "<img src=\"/images/logo.png\""));
    EXPECT_TRUE(Has(header, "<a href=\"home\">"));
    const std::string style =
        Fragment("page?name=style&calendarCSS=" + PercentEncode("td.x { color: red; }"));
    EXPECT_TRUE(Has(style, "td.x { color: red; }"));
    EXPECT_FALSE(Has(style, "$calendarCSS"));
    // The name is put in capitals behind HTML_ to find the resource, and a name with no resource
    // raises an error instead of giving an empty fragment.
    const std::string message = RaisedMessage([&] { Fragment("page?name=nothing"); });
    EXPECT_TRUE(Has(message, "Name of resource: HTML_NOTHING")) << message;
}

TEST_F(PageFragmentTest, TheMemberListChoosesTheSelectedNumber) {
    // The numbers are added out of order and must come back as 3, 17, 170. Member 170 shows that
    // the selected 17 is compared as a whole and not as the start of a number. Member 9 has a
    // leaving date and is not listed.
    AddMember(17, "Ann");
    AddMember(170, "Bob");
    AddMember(3, "Cat");
    AddMember(9, "Dan", "2001-01-01", "Base", "2010-05-05");
    const std::string list = Fragment("activeMembers?name=MemNum&selected=17&control=x");
    EXPECT_EQ(list,
              "<SELECT NAME=\"MemNum\"><OPTION>3</OPTION><OPTION SELECTED=\"\">17</OPTION>"
              "<OPTION>170</OPTION></SELECT>");
    // With no selected number no option is marked. The quote in the name is escaped, as it would
    // otherwise end the NAME attribute.
    EXPECT_EQ(Fragment("activeMembers?name=" + PercentEncode("a\"b")),
              "<SELECT NAME=\"a&quot;b\"><OPTION>3</OPTION><OPTION>17</OPTION>"
              "<OPTION>170</OPTION></SELECT>");
}

using CalendarYearPageTest = PagesTest;

TEST_F(CalendarYearPageTest, TheYearLinksEachActiveDayToItsSummary) {
    // Four days of 2011 become active: 7 March from the toy, 31 December from the member's last
    // date, 2 January from a return that has a time of day, and 30 December from the later loan.
    AddToy("AB 0001/01", "AB1/1", "Ark", "2011-03-07");
    AddMember(5, "Ann", "2009-06-01", "Base", "2011-12-31");
    AddHistory("AB 0001/01", 5, "2010-07-04", "2011-01-02 11:00:00");
    // A year whose only activity is a return is active too, as its calendar shows it.
    AddHistory("AB 0001/01", 5, "2011-12-30", "2012-01-03");
    const std::string page = Show("calendarYear?year=2011");
    EXPECT_TRUE(Has(page, "<title>Playdex activities in the year 2011</title>")) << page;
    EXPECT_TRUE(Has(page, "<h1>2011</h1>"));
    EXPECT_EQ(Count(page, "<TABLE CLASS=\"calendar\">"), 13);
    for (const char* day :
         {"month=3&amp;day=7\">7</A>", "month=12&amp;day=31\">31</A>", "month=1&amp;day=2\">2</A>",
          "month=12&amp;day=30\">30</A>"})
        EXPECT_TRUE(Has(page, std::string("<A HREF=\"calendar?year=2011&amp;") + day)) << day;
    // The four days above were each found, so a count of four shows that no other day is linked.
    EXPECT_EQ(Count(page, "&amp;day="), 4);
    // 2009 is there through the member's first date, 2010 through a borrowing, and 2012 only
    // through a return.
    for (const char* year : {"2009", "2010", "2011", "2012"})
        EXPECT_TRUE(
            Has(page, std::string("<a href=\"calendarYear?year=") + year + "\">" + year + "</a>"))
            << year;
    // Day zero of a Delphi-style date falls in December 1899, so a link to that year would mean
    // that an empty date had been counted as activity.
    EXPECT_FALSE(Has(page, "calendarYear?year=1899"));
    EXPECT_TRUE(Has(page, "td.calendarDay"));
    EXPECT_FALSE(Has(page, "$calendarCSS"));
    // Without a year, this year.
    int year = 0, month = 0, day = 0;
    DecodeDate(Today(), year, month, day);
    EXPECT_TRUE(Has(Show("calendarYear"), "<h1>" + std::to_string(year) + "</h1>"));
}

}  // namespace
}  // namespace playdex::testing
