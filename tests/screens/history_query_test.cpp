// The history of a period with its form, and the removal of old history.
#include "screens/history_delete_ui.h"
#include "screens/history_query.h"
#include "screens/history_query_ui.h"

#include <gtest/gtest.h>

#include "domain/history.h"
#include "domain/html_rows.h"
#include "screens/history_test_support.h"
#include "support/text_checks.h"
#include "ui/summary_html.h"

namespace playdex::testing {
namespace {

// Keeps the loan rows of a page by their shape: nine cells, and not the heading that starts with
// "Date borrowed". If the list gains or loses a column this returns nothing, and the row counts
// fail.
std::vector<THtmlRow> PeriodRows(const std::string& page) {
    std::vector<THtmlRow> rows;
    for (const THtmlRow& row : HtmlRows(page))
        if (row.size() == 9 && row[0] != "<b>Date borrowed</b>") rows.push_back(row);
    return rows;
}

// Seeds four loans that differ in category, branch, time of day and whether the toy or member of
// that day still holds the number. The row counts in the tests below come from these four.
class HistoryQueryTest : public HistoryScreensTest {
  protected:
    void SetUp() override {
        HistoryScreensTest::SetUp();
        Member(5, "New family", "2011-06-01");
        Member(6, "Old family", "2001-01-01", "NTH");
        Toy("AB 0001/01", "AB1/1", "New ark", "2011-03-01");
        Toy("CD 0002/01", "CD2/1", "Drum", "2009-01-01");
        Returned("AB 0001/01", 6, "2011-02-01", "2011-02-20", 0, 0, "NTH");  // the earlier ark
        // The fine is held in ten-thousandths of the currency unit: 12500 is shown as 1.25. The
        // time of day matters to the test that asks for 5 June alone.
        Returned("AB 0001/01", 5, "2011-06-05 16:45:00", "2011-06-09", 3, 12500, "Base");
        Returned("CD 0002/01", 5, "2011-05-20", "2011-06-01", 0, 0, "");  // an earlier family
        Returned("CD 0002/01", 6, "2011-06-30", "2011-07-30", 9, 0, "NTH");
    }
    // Writes into a new document on each call, so one page's rows never mix with another's.
    std::string PageOf(THistoryQuery& query) {
        THTMLDocument page;
        EXPECT_TRUE(query.GenerateHTML(page));
        return page.GetText();
    }
};

TEST_F(HistoryQueryTest, ANumberHeldByAnotherRecordOnTheDayOfTheLoanShowsWithoutALink) {
    THistoryQuery query;
    // The criteria are set before Build, and the title and page are read after it. "ALL*" in the
    // category or branch means no restriction.
    query.Lower = EncodeDate(2011, 1, 1);
    query.Upper = EncodeDate(2011, 12, 31);
    query.Category = "ALL*";
    query.Branch = "ALL*";
    query.Build();
    EXPECT_EQ(query.Title, "List of history for the period 01/01/2011 to 31/12/2011");
    // Rows come oldest loan first. The first loan was made on 1 February, before the present AB1/1
    // was acquired on 1 March, so the toy has no name or link while member 6 has both. The second
    // was made on 20 May, before member 5 joined on 1 June, so there it is the member who goes
    // without.
    const std::vector<THtmlRow> expected = {
        {"01/02/2011", "20/02/2011", "AB1/1", "", "<a href=\"member://6\">6</a>", "Old family", "0",
         "", ""},
        {"20/05/2011", "01/06/2011", "<a href=\"toy://CD2/1\">CD2/1</a>", "Drum", "5", "", "0", "",
         ""},
        {"05/06/2011", "09/06/2011", "<a href=\"toy://AB1/1\">AB1/1</a>", "New ark",
         "<a href=\"member://5\">5</a>", "New family", "3", "&pound;1.25", ""},
        {"30/06/2011", "30/07/2011", "<a href=\"toy://CD2/1\">CD2/1</a>", "Drum",
         "<a href=\"member://6\">6</a>", "Old family", "9", "", ""}};
    const std::vector<THtmlRow> rows = PeriodRows(PageOf(query));
    // An assertion, because the loop indexes both lists by the same number and must not run past
    // the shorter one.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The fine's currency sign is the system's; the rest is exact.
        THtmlRow row = rows[i], want = expected[i];
        // The fine cell is checked for being filled or empty, then for its amount, and finally
        // blanked on both sides so that the whole-row comparison covers only the other cells.
        EXPECT_EQ(row[7].empty(), want[7].empty()) << i;
        EXPECT_TRUE(want[7].empty() || Has(row[7], "1.25")) << row[7];
        row[7] = want[7] = "";
        EXPECT_EQ(row, want) << i;
    }
}

TEST_F(HistoryQueryTest, FiltersByCategoryAndBranchCountTheDayOfAStoredTimeAndNameTheDay) {
    struct Case {
        TDateTime lower, upper;
        std::string category, branch, title;
        std::size_t rows;
    };
    const TDateTime june5 = EncodeDate(2011, 6, 5);
    // The loan of 5 June was made at 16:45 and must still count when both bounds are that day. On
    // 1 June the only fitting loan was borrowed on 20 May and returned that day, so a loan need
    // not be borrowed within the period. For the whole year, CD has two loans, NTH two, Base two
    // counting the one with an empty branch, and AB at Base only the June one.
    const std::vector<Case> cases = {
        {june5, june5, "ALL*", "ALL*", "List of history for " + LongDate(june5), 1},
        {EncodeDate(2011, 6, 1), EncodeDate(2011, 6, 1), "ALL*", "ALL*",
         "List of history for Wednesday 1st June, 2011", 1},
        {EncodeDate(2011, 1, 1), EncodeDate(2011, 12, 31), "CD", "ALL*",
         "List of history for the period 01/01/2011 to 31/12/2011 for Category CD", 2},
        {EncodeDate(2011, 1, 1), EncodeDate(2011, 12, 31), "ALL*", "NTH",
         "List of history for the period 01/01/2011 to 31/12/2011 at Branch NTH", 2},
        // Base takes the loan recorded without a branch too.
        {EncodeDate(2011, 1, 1), EncodeDate(2011, 12, 31), "ALL*", "Base",
         "List of history for the period 01/01/2011 to 31/12/2011 at Branch Base", 2},
        {EncodeDate(2011, 1, 1), EncodeDate(2011, 12, 31), "AB", "Base",
         "List of history for the period 01/01/2011 to 31/12/2011 for Category AB at Branch "
         "Base",
         1},
    };
    for (const Case& c : cases) {
        // A new query for each case, so that no filter or result carries over from the one before.
        THistoryQuery query;
        query.Lower = c.lower;
        query.Upper = c.upper;
        query.Category = c.category;
        query.Branch = c.branch;
        query.Build();
        EXPECT_EQ(query.Title, c.title);
        EXPECT_EQ(PeriodRows(PageOf(query)).size(), c.rows) << c.title;
    }
}

TEST_F(HistoryQueryTest, TheFormRefusesBadAndReversedDatesInItsFields) {
    // Opened without data, the screen shows its form, with the lower date set to 28 days before
    // today.
    Open(ScreenCode::HistoryList);
    EXPECT_EQ(Screen().ClassName(), "THistoryQueryUI");
    EXPECT_TRUE(Has(Page(), "<title>Choose your history list</title>"));
    EXPECT_TRUE(Has(Page(), "name=\"Lower date\" value=\"" + ShortDate(IncDay(Today(), -28))));
    EXPECT_FALSE(Has(Page(), "name=\"Branch\"")) << "no branches in use";

    // 31 February is refused although it is written correctly. The form stays open with its
    // message, so the next Press goes to the same screen.
    Press("Ok", {{"Lower date", "31/02/2011"}, {"Upper date", "01/03/2011"}, {"Toy Category", "ALL*"}});
    EXPECT_TRUE(Has(Page(), "Please type a date dd/mm/yyyy")) << Page();
    EXPECT_TRUE(Has(Page(), "value=\"01/03/2011\"")) << "the other field keeps its value";
    EXPECT_FALSE(Has(Page(), "Error"));

    // Both dates are valid on their own; only their order is wrong, by one day.
    Press("Ok", {{"Lower date", "02/03/2011"}, {"Upper date", "01/03/2011"}, {"Toy Category", "ALL*"}});
    EXPECT_TRUE(Has(Page(), "The upper date must be greater than the lower date")) << Page();

    // Valid input replaces the form with the list. Two of the four seeded loans are of category
    // CD, hence "2 items."
    Press("Ok", {{"Lower date", "01/01/2011"}, {"Upper date", "31/12/2011"}, {"Toy Category", "CD"}});
    EXPECT_TRUE(Has(Page(), "<title>List of history for the period 01/01/2011 to 31/12/2011 for "
                            "Category CD</title>"))
        << Page();
    EXPECT_EQ(Screen().StatusText, "2 items.");
    // An assertion, since calling back() on an empty vector is undefined.
    ASSERT_FALSE(host.shown.empty());
    EXPECT_TRUE(Has(host.shown.back(), "Please wait..."));
}

TEST_F(HistoryQueryTest, AYearOrADayOpensItsListAtOnce) {
    // Comes before the screens are opened, so that the list gets its Branch column and the form
    // its Branch field.
    UseBranches();
    // A bare year becomes the period from 1 January to 31 December and skips the form; all four
    // seeded loans fall within it.
    Open(ScreenCode::HistoryList, "2011");
    EXPECT_TRUE(Has(Page(), "<title>List of history for the period 01/01/2011 to 31/12/2011</title>"));
    EXPECT_EQ(Screen().StatusText, "4 items.");
    EXPECT_TRUE(Has(Page(), "<b>Branch</b>"));
    Open(ScreenCode::HistoryQuery, "30/06/2011");
    EXPECT_TRUE(Has(Page(), "<title>List of history for Thursday 30th June, 2011</title>"));
    Open(ScreenCode::HistoryQuery, "not a day");
    EXPECT_TRUE(Has(Page(), "<title>Choose your history list</title>"));
    EXPECT_TRUE(Has(Page(), "name=\"Branch\""));
    // Four digits alone are not enough: 3000 is not taken as a year, and the form opens as it does
    // for unreadable text.
    Open(ScreenCode::HistoryList, "3000");
    EXPECT_TRUE(Has(Page(), "<title>Choose your history list</title>"));
}

TEST(OldHistory, TheCutOffIsTheFirstOfJanuaryTheChosenYearsBeforeThisYear) {
    // Each case gives the years to keep, the current day and the expected cut-off. Only the year
    // of the current day matters: 15 January and 31 December 2012 both give 1 January 2007 for
    // five years, since 2012 - 5 = 2007.
    const std::vector<std::tuple<int, TDateTime, TDateTime>> cases = {
        {5, EncodeDate(2012, 1, 15), EncodeDate(2007, 1, 1)},
        {5, EncodeDate(2012, 12, 31), EncodeDate(2007, 1, 1)},
        {2, EncodeDate(2012, 1, 1), EncodeDate(2010, 1, 1)},
        {10, EncodeDate(2026, 6, 30), EncodeDate(2016, 1, 1)}};
    for (const auto& [years, today, cutOff] : cases)
        EXPECT_EQ(OldHistoryCutOff(years, today), cutOff) << years << " " << ShortDate(today);
}

class HistoryDeleteTest : public HistoryScreensTest {
  protected:
    // The loans sit on both sides of the cut-off of 1 January 2007: one ends the old year at
    // 23:59:59, and one falls on the first day without a time. Two are older and three must stay.
    void SetUp() override {
        HistoryScreensTest::SetUp();
        Returned("AB 0001/01", 5, "2006-12-31", "2007-01-10");
        Returned("AB 0001/01", 5, "2006-12-31 23:59:59", "2007-01-10");
        Returned("AB 0001/01", 5, "2007-01-01", "2007-01-10");
        Returned("AB 0001/01", 5, "2007-01-01 08:00:00", "2007-01-10");
        Returned("AB 0001/01", 5, "2011-05-05", "2011-05-10");
        Open(ScreenCode::DeleteOldHistory);
        // Fixes the day the screen counts from, so the result does not depend on when the test
        // runs. It has to follow Open, because the cast is only valid once the delete screen is
        // the current one.
        static_cast<THistoryDeleteUI&>(Screen()).AsOf = EncodeDate(2012, 1, 15);
    }
};

TEST_F(HistoryDeleteTest, FiveYearsInJanuary2012RemovesTheLoansBorrowedBefore2007AfterAYes) {
    EXPECT_TRUE(Has(Page(), "<title>Delete history records</title>"));
    EXPECT_TRUE(Has(Page(), "Delete history records older than<br>years"));
    EXPECT_TRUE(Has(Page(), "The history is deleted from the start of the chosen year."));
    // Records the questions and messages and gives the preset answer. The first press is answered
    // No, and the form stays, so the same button can be pressed again.
    TRecordingApp app;
    app.answer = false;
    Press("Ok", {{"Years", "5"}});
    ASSERT_EQ(app.questions, std::vector<std::string>{"Are you sure that you want to delete 2 history records?"});
    EXPECT_EQ(Count("select count(*) from History"), 5) << "No keeps everything";
    EXPECT_TRUE(Has(Page(), "<title>Delete history records</title>"));

    app.answer = true;
    Press("Ok", {{"Years", "5"}});
    EXPECT_EQ(Count("select count(*) from History"), 3);
    EXPECT_EQ(Count("select count(*) from History where Borrowed < '2007-01-01'"), 0);
    // The yearly totals must agree with the loans that are left: two for 2007 and no row at all
    // for 2006.
    EXPECT_EQ(Count("select NumLoans from LoansPerYear where Year = '2007'"), 2);
    EXPECT_EQ(Count("select count(*) from LoansPerYear where Year = '2006'"), 0);
    EXPECT_TRUE(Has(Page(), "Deleted old history records.")) << Page();

    // Nothing left that old: said so, and nothing asked.
    Press("Ok", {{"Years", "5"}});
    // Still the two questions from the earlier presses, so the third press asked nothing.
    EXPECT_EQ(app.questions.size(), 2u);
    ASSERT_FALSE(app.messages.empty());
    EXPECT_EQ(app.messages.back().second, "There are no history records that are over 5 years old.");
    EXPECT_EQ(Count("select count(*) from History"), 3);
}

TEST_F(HistoryDeleteTest, AChoiceOutsideTwoToTenIsRefusedInItsField) {
    TRecordingApp app;
    // 1 and 11 lie just outside the range; the others are no number at all. Each is refused before
    // any question is asked, and the form stays open for the next one.
    for (const char* choice : {"1", "11", "x", ""}) {
        Press("Ok", {{"Years", choice}});
        EXPECT_TRUE(Has(Page(), "Please choose an option")) << choice;
    }
    EXPECT_TRUE(app.questions.empty());
    EXPECT_EQ(Count("select count(*) from History"), 5);
}

}  // namespace
}  // namespace playdex::testing
