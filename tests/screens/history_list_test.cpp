// The history of a member, of a toy and of a day: which loans each shows when a number was given
// out again, how the rows read and how lateness is coloured.
#include "screens/history_list.h"
#include "screens/history_list_ui.h"

#include <gtest/gtest.h>

#include "domain/html_rows.h"
#include "screens/history_test_support.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

// The rows of the list's table below its heading row, each as its cells.
std::vector<THtmlRow> BodyRows(const std::string& page) {
    std::vector<THtmlRow> rows;
    for (const THtmlRow& row : HtmlRows(page))
        if (row.size() == 5 && row[0] != "<b>Number</b>") rows.push_back(row);
    return rows;
}

// A new page of the list.
std::string PageOf(TListHistory& list) {
    THTMLDocument page;
    EXPECT_TRUE(list.GenerateHTML(page));
    return page.GetText();
}

TEST(HistoryList, LatenessIsPurpleUpToAWeekAndRedBeyondPlainWhenNotLate) {
    const std::vector<std::pair<int, std::string>> cases = {
        {-2, "-2"},
        {0, "0"},
        {1, "<font color=\"Purple\"><b>1</b></font>"},
        {3, "<font color=\"Purple\"><b>3</b></font>"},
        {7, "<font color=\"Purple\"><b>7</b></font>"},
        {8, "<font color=\"Red\"><b>8</b></font>"},
        {40, "<font color=\"Red\"><b>40</b></font>"}};
    for (const auto& [days, html] : cases) EXPECT_EQ(DaysOverdueHTML(days), html) << days;
}

class HistoryListTest : public HistoryScreensTest {
  protected:
    void SetUp() override {
        HistoryScreensTest::SetUp();
        // Member 5 is a family that joined on 1 June 2011; the number was someone else's before.
        Member(5, "New family", "2011-06-01");
        // Toy AB1/1 was bought on 1 March 2011 to replace an earlier AB1/1; AB2/1 is older.
        Toy("AB 0001/01", "AB1/1", "New ark", "2011-03-01");
        Toy("AB 0002/01", "AB2/1", "Ball", "2009-01-01");
        Returned("AB 0002/01", 5, "2011-05-31", "2011-06-07", 0);          // earlier family
        Returned("AB 0002/01", 5, "2011-06-01 10:30:00", "2011-06-10", 3);  // joining day
        Returned("AB 0001/01", 5, "2011-07-01", "2011-07-20", 8);
        Returned("AB 0001/01", 9, "2010-12-01", "2010-12-24", -2);  // the earlier ark
        Returned("AB 0001/01", 5, "2011-03-01 09:00:00", "2011-03-02", 0);
        Returned("ZZ 0001/01", 9, "2011-08-01", "2011-08-02", 0);   // a toy since deleted
    }
};

TEST_F(HistoryListTest, AMemberNumberGivenOutAgainShowsOnlyTheLoansSinceJoining) {
    TListHistory list;
    list.ForMember(5);
    EXPECT_EQ(list.Title, "History of Toys Borrowed");
    EXPECT_TRUE(Has(PageOf(list), "<b>5</b>")) << "the member's summary heads the page";
    const std::vector<THtmlRow> expected = {
        {"<a href=\"toy://AB1/1\">AB1/1</a>", "New ark", "01/07/2011", "20/07/2011",
         "<font color=\"Red\"><b>8</b></font>"},
        {"<a href=\"toy://AB2/1\">AB2/1</a>", "Ball", "01/06/2011", "10/06/2011",
         "<font color=\"Purple\"><b>3</b></font>"}};
    EXPECT_EQ(BodyRows(PageOf(list)), expected);
    EXPECT_EQ(list.Count, 2);
    EXPECT_EQ(list.Mode(), TListHistory::ToysMode);
}

TEST_F(HistoryListTest, ANumberNoMemberHoldsShowsEveryLoanUnderAPlainTitle) {
    TListHistory list;
    list.ForMember(9);
    EXPECT_EQ(list.Title, "History for Member 9");
    // Newest first; the ark of 2010 was an earlier toy, so it shows no name and no link, and the
    // deleted toy shows its number alone.
    const std::vector<THtmlRow> expected = {
        {"ZZ1/1", "", "01/08/2011", "02/08/2011", "0"},
        {"AB1/1", "", "01/12/2010", "24/12/2010", "-2"}};
    EXPECT_EQ(BodyRows(PageOf(list)), expected);
    list.ForMember(77);
    EXPECT_TRUE(Has(PageOf(list), "Member 77 has not borrowed any toys."));
    EXPECT_EQ(list.Count, 0);
}

TEST_F(HistoryListTest, AToyNumberGivenOutAgainShowsOnlyTheLoansSinceTheToyWasAcquired) {
    TListHistory list;
    list.ForToy("AB 0001/01");
    EXPECT_EQ(list.Title, "History list");
    EXPECT_TRUE(Has(PageOf(list), "New ark")) << "the toy's summary heads the page";
    const std::vector<THtmlRow> expected = {
        {"<a href=\"member://5\">5</a>", "New family", "01/07/2011", "20/07/2011",
         "<font color=\"Red\"><b>8</b></font>"},
        // Borrowed on the day the toy was bought, at a time of day: still that toy's loan. The
        // member had not joined yet, so the number was another family's.
        {"5", "", "01/03/2011", "02/03/2011", "0"}};
    EXPECT_EQ(BodyRows(PageOf(list)), expected);
    EXPECT_EQ(list.Mode(), TListHistory::MembersMode);

    list.ForToy("ZZ 0001/01");
    EXPECT_EQ(list.Title, " List of history for Toy ZZ1/1");
    EXPECT_EQ(BodyRows(PageOf(list)),
              (std::vector<THtmlRow>{{"9", "", "01/08/2011", "02/08/2011", "0"}}));
}

TEST_F(HistoryListTest, TheDayListTakesLoansBorrowedOrReturnedThatDayAtAnyTimeOfDay) {
    TListHistory list;
    list.ForDate(EncodeDate(2011, 6, 1));
    EXPECT_EQ(list.Title, " List of Toys borrowed or returned  on 01/06/2011");
    EXPECT_EQ(BodyRows(PageOf(list)),
              (std::vector<THtmlRow>{{"<a href=\"toy://AB2/1\">AB2/1</a>", "Ball", "01/06/2011",
                                      "10/06/2011", "<font color=\"Purple\"><b>3</b></font>"}}));
    list.ForDate(EncodeDate(2011, 3, 2));
    EXPECT_EQ(BodyRows(PageOf(list)).size(), 1u) << "returned that day";
    list.ForDate(Today());
    EXPECT_EQ(list.Title, " List of Toys borrowed or returned today");
    EXPECT_TRUE(Has(PageOf(list), "No Toys have been borrowed or returned today."));
}

TEST_F(HistoryListTest, TheScreenOpensWithANumberOrFallsBackToToday) {
    struct Case {
        std::uint8_t code;
        std::string data;
        std::string title;
        int rows;
    };
    const std::vector<Case> cases = {
        {ScreenCode::MemberHistory, "5", "History of Toys Borrowed", 2},
        {ScreenCode::ToyHistory, "ab1/1", "History list", 2},
        {ScreenCode::ToyHistory, "zz1", " List of history for Toy ZZ1/1", 1},
        {ScreenCode::MemberHistory, "nonsense", " List of Toys borrowed or returned today", 0},
        // The find dialog cancelled.
        {ScreenCode::MemberHistory, "", " List of Toys borrowed or returned today", 0}};
    for (const Case& c : cases) {
        Open(c.code, c.data);
        EXPECT_EQ(Screen().ClassName(), "TUIHistoryList");
        EXPECT_TRUE(Has(Page(), "<title>" + c.title + "</title>")) << c.data << "\n" << Page();
        auto& screen = static_cast<TUIHistoryList&>(Screen());
        EXPECT_EQ(screen.History().Count, c.rows) << c.data;
        EXPECT_EQ(Screen().StatusText, c.rows == 1 ? "1 item." : std::to_string(c.rows) + " items.");
    }
}

TEST_F(HistoryListTest, FindingByTextTakesAMemberNumberThenAToyNumber) {
    TRecordingApp app;
    TListHistory list;
    EXPECT_TRUE(list.UserFind("5"));
    EXPECT_EQ(list.Mode(), TListHistory::ToysMode);
    EXPECT_TRUE(list.UserFind("AB1/1"));
    EXPECT_EQ(list.Mode(), TListHistory::MembersMode);
    EXPECT_FALSE(list.UserFind("hello"));
    ASSERT_EQ(app.messages.size(), 1u);
    EXPECT_EQ(app.messages[0].second, "To view history for a toy please type a valid toy number.");
}

}  // namespace
}  // namespace playdex::testing
