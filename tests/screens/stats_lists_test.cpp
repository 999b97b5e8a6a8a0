// The statistics lists: the most and least active members, the most and least popular toys.
#include "screens/stats_lists.h"
#include "app/screen_table.h"
#include "screens/stats_list_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "domain/domain_test_support.h"
#include "domain/html_rows.h"
#include "support/text_checks.h"
#include "ui/test_host.h"

namespace playdex::testing {
namespace {

TEST(StatsLists, TheMonthlyRateCountsThirtyDayMonthsWithOneDecimal) {
    const TDateTime today = EncodeDate(2026, 6, 15);
    const std::vector<std::tuple<std::int64_t, int, std::string>> cases = {
        {5, 0, "0.0"},     // joined today
        {10, -5, "0.0"},   // joining day still to come
        {3, 90, "1.0"},    // three months
        {1, 45, "0.7"},    // 0.666...
        {1, 600, "0.1"},   // 0.05, half away from zero
        {1, 601, "0.0"},   // 0.0499...
        {1, 1, "30.0"},    // one loan in a day
        {0, 300, "0.0"}};  // no loans
    for (const auto& [loans, daysAgo, text] : cases)
        EXPECT_EQ(MonthlyRateText(loans, IncDay(today, -daysAgo), today), text)
            << loans << " loans, joined " << daysAgo << " days ago";
}

class StatsListsTest : public DomainDatabaseTest {
  protected:
    void SetUp() override {
        DomainDatabaseTest::SetUp();
        // Members by number: joined how many days ago, loans since then, loans before then (by
        // an earlier holder of the number).
        const std::vector<std::tuple<int, int, int, int>> members = {
            {1, 300, 3, 2}, {2, 150, 3, 0}, {3, 300, 5, 0}, {4, 0, 1, 0}, {5, 10, 0, 0}};
        for (const auto& [number, joinedAgo, since, before] : members) {
            ExecSQL("insert into Members (Oid, MemNum, Name, Joined) values (?, ?, ?, ?)",
                    {++oid_, number, "Member <" + std::to_string(number) + ">",
                     TSqlValue::Date(Ago(joinedAgo))});
            for (int i = 0; i < since; ++i) Loan("Z  0001/01", number, Ago(joinedAgo - i));
            for (int i = 0; i < before; ++i) Loan("Z  0001/01", number, Ago(joinedAgo + 1 + i));
        }
        // Toys: stored and shown number, name, acquired how many days ago, written off, loans
        // since then, loans before then.
        const std::vector<std::tuple<std::string, std::string, std::string, int, bool, int, int>>
            toys = {{"A  0001/01", "A1", "Ark", 500, false, 4, 0},
                    {"A  0002/01", "A2", "Bus <b>", 100, false, 2, 3},
                    {"A  0003/01", "A3", "Car", 50, false, 2, 0},
                    {"W  0001/01", "W1", "Gone", 400, true, 10, 0},
                    {"N  0001/01", "N1", "New", 20, false, 0, 0},
                    {"N  0002/01", "N2", "Newer", 30, false, 0, 0}};
        for (const auto& [stored, shown, name, acquiredAgo, writtenOff, since, before] : toys) {
            ExecSQL(
                "insert into Toys (Oid, ToyNum, UserToyNum, Name, DateAcquired, WrittenOff) "
                "values (?, ?, ?, ?, ?, ?)",
                {++oid_, stored, shown, name, TSqlValue::Date(Ago(acquiredAgo)),
                 TSqlValue::Boolean(writtenOff)});
            for (int i = 0; i < since; ++i) Loan(stored, 99, Ago(acquiredAgo - i));
            for (int i = 0; i < before; ++i) Loan(stored, 99, Ago(acquiredAgo + 1 + i));
        }
    }
    static TDateTime Ago(int days) { return IncDay(Today(), -days); }
    void Loan(const std::string& toy, int member, TDateTime borrowed) {
        ExecSQL(
            "insert into History (Oid, ToyNum, MemNum, Borrowed, Returned) values (?, ?, ?, ?, ?)",
            {++oid_, toy, member, TSqlValue::DateTime(borrowed), TSqlValue::DateTime(borrowed)});
    }
    std::string Open(std::uint8_t code) {
        host.navigation.GoToScreen(code, "", false);
        return host.navigation.Current()->DocumentText();
    }
    // The first cells of the rows after the captions, with the count and the rate.
    static std::vector<THtmlRow> Listed(const std::string& page) {
        std::vector<THtmlRow> rows = HtmlRows(page);
        if (!rows.empty()) rows.erase(rows.begin());
        return rows;
    }

    TScreenFactory factory = ProgramScreens();
    TTestHost host{factory};

  private:
    int oid_ = 0;
};

TEST_F(StatsListsTest, MostActiveMembersCountOnlyLoansSinceJoining) {
    const std::string page = Open(ScreenCode::MostActiveMembers);
    EXPECT_EQ(host.navigation.Current()->ClassName(), "TStatsListUI");
    EXPECT_TRUE(
        Has(page, "<title>List of the 100 members who have borrowed the most Toys</title>"));
    EXPECT_TRUE(Has(page, "<b>Number</b>"));
    EXPECT_TRUE(Has(page, "<b>Member Name</b>"));
    EXPECT_TRUE(Has(page, "<b>Toys borrowed</b>"));
    EXPECT_TRUE(Has(page, "<b>Date joined</b>"));
    EXPECT_TRUE(Has(page, "<b>Toys per month</b>"));
    const std::string joined150 = ShortDate(Ago(150)), joined300 = ShortDate(Ago(300));
    // Ties: the member who joined last comes first. Member 5 borrowed nothing; the two loans
    // made under member 1's number before joining do not count. Member 4 joined today.
    const std::vector<THtmlRow> expected = {
        {"<a href=\"member://3\">3</a>", "Member &lt;3&gt;", "<a href=\"historymember://3\">5</a>",
         joined300, "0.5"},
        {"<a href=\"member://2\">2</a>", "Member &lt;2&gt;", "<a href=\"historymember://2\">3</a>",
         joined150, "0.6"},
        {"<a href=\"member://1\">1</a>", "Member &lt;1&gt;", "<a href=\"historymember://1\">3</a>",
         joined300, "0.3"},
        {"<a href=\"member://4\">4</a>", "Member &lt;4&gt;", "<a href=\"historymember://4\">1</a>",
         ShortDate(Today()), "0.0"}};
    EXPECT_EQ(Listed(page), expected);
    EXPECT_EQ(host.navigation.Current()->StatusText, "4 items.");
    // The wait page was shown before the list.
    ASSERT_FALSE(host.shown.empty());
    EXPECT_TRUE(Has(host.shown.back(), "Please wait..."));
}

TEST_F(StatsListsTest, LeastActiveMembersCountEveryLoanAndNoneAsZero) {
    const std::string page = Open(ScreenCode::LeastActiveMembers);
    EXPECT_TRUE(
        Has(page, "<title>List of the 100 members who have borrowed the least Toys</title>"));
    std::vector<std::string> order;
    for (const THtmlRow& row : Listed(page)) order.push_back(row.at(2));
    // Fewest first, then the earliest to join; 1 and 3 tie on both and go by number.
    EXPECT_EQ(order,
              (std::vector<std::string>{
                  "<a href=\"historymember://5\">0</a>", "<a href=\"historymember://4\">1</a>",
                  "<a href=\"historymember://2\">3</a>", "<a href=\"historymember://1\">5</a>",
                  "<a href=\"historymember://3\">5</a>"}));
}

TEST_F(StatsListsTest, PopularToysAreThoseInStockLentSinceAcquired) {
    const std::string page = Open(ScreenCode::MostPopularToys);
    EXPECT_TRUE(
        Has(page, "<title>List of the 500 most popular Toys in your current stock.</title>"));
    EXPECT_TRUE(Has(page, "<b>Toy Name</b>"));
    EXPECT_TRUE(Has(page, "<b>Times borrowed</b>"));
    EXPECT_TRUE(Has(page, "<b>Date acquired</b>"));
    const std::vector<THtmlRow> expected = {
        {"<a href=\"toy://A1\">A1</a>", "Ark", "<a href=\"historytoy://A1\">4</a>",
         ShortDate(Ago(500)), ""},
        // A tie: the toy acquired last first. A2's three loans before it was acquired do not
        // count; the written-off toy and the toys never lent are not listed.
        {"<a href=\"toy://A3\">A3</a>", "Car", "<a href=\"historytoy://A3\">2</a>",
         ShortDate(Ago(50)), ""},
        {"<a href=\"toy://A2\">A2</a>", "Bus &lt;b&gt;", "<a href=\"historytoy://A2\">2</a>",
         ShortDate(Ago(100)), ""}};
    EXPECT_EQ(Listed(page), expected);
}

TEST_F(StatsListsTest, LeastPopularToysCountEveryLoanOfTheNumber) {
    const std::string page = Open(ScreenCode::LeastPopularToys);
    EXPECT_TRUE(
        Has(page, "<title>List of the 100 least popular Toys in your current stock.</title>"));
    std::vector<std::string> order;
    for (const THtmlRow& row : Listed(page)) order.push_back(row.at(2));
    EXPECT_EQ(order, (std::vector<std::string>{
                         "<a href=\"historytoy://N2\">0</a>", "<a href=\"historytoy://N1\">0</a>",
                         "<a href=\"historytoy://A3\">2</a>", "<a href=\"historytoy://A1\">4</a>",
                         "<a href=\"historytoy://A2\">5</a>"}));
}

TEST_F(StatsListsTest, TheCountsOpenTheHistoryOfTheMemberOrToy) {
    const struct {
        std::uint8_t list;
        std::string link, title;
    } cases[] = {{ScreenCode::MostActiveMembers, "historymember://3", "History of Toys Borrowed"},
                 {ScreenCode::MostPopularToys, "historytoy://A1", "History list"}};
    for (const auto& c : cases) {
        Open(c.list);
        ASSERT_TRUE(host.navigation.Current()->Click(c.link)) << c.link;
        host.navigation.ProcessQueuedMessage();
        EXPECT_EQ(host.navigation.Current()->ClassName(), "TUIHistoryList") << c.link;
        EXPECT_TRUE(Has(host.navigation.Current()->DocumentText(), "<title>" + c.title)) << c.link;
    }
}

TEST_F(StatsListsTest, TheListsStopAtTheirCaps) {
    // 120 more members, each with one loan.
    for (int number = 100; number < 220; ++number) {
        ExecSQL("insert into Members (Oid, MemNum, Name, Joined) values (?, ?, 'X', ?)",
                {10000 + number, number, TSqlValue::Date(Ago(5))});
        Loan("Z  0001/01", number, Ago(1));
    }
    for (const std::uint8_t code :
         {ScreenCode::MostActiveMembers, ScreenCode::LeastActiveMembers}) {
        Open(code);
        EXPECT_EQ(host.navigation.Current()->StatusText, "100 items.") << int(code);
    }
}

}  // namespace
}  // namespace playdex::testing
