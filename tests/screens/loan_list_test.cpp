// The loan lists: on loan, overdue, due back this week, a member's loan sheet, a toy's loan, the
// loans for dates; their rows, links, fines and totals, filters and titles.
#include "app/screen_table.h"
#include "screens/loan_list_ui.h"
#include "screens/loan_query_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/branch.h"
#include "domain/branches.h"
#include "domain/domain_test_support.h"
#include "domain/fines.h"
#include "domain/html_rows.h"
#include "html/html_text.h"
#include "support/text_checks.h"
#include "ui/test_host.h"

namespace playdex::testing {
namespace {

// The days run through one week and into the next: the 14th, 16th, 19th and 20th share the Monday
// and Sunday of 14 to 20, while the 21st already begins 21 to 27. The 20th is the telling case,
// since a week counted from Sunday would put it with the days after it.
TEST(LoanWeek, RunsFromMondayToSundayAroundAnyDay) {
    struct Case {
        int day, monday, sunday;
    };
    // December 2026: Monday the 14th to Sunday the 20th.
    const Case cases[] = {{14, 14, 20}, {16, 14, 20}, {19, 14, 20}, {20, 14, 20}, {21, 21, 27}};
    for (const Case& c : cases) {
        TDateTime monday, sunday;
        WeekAround(EncodeDate(2026, 12, c.day), monday, sunday);
        EXPECT_EQ(monday, EncodeDate(2026, 12, c.monday)) << c.day;
        EXPECT_EQ(sunday, EncodeDate(2026, 12, c.sunday)) << c.day;
    }
    // A late loan carries a plus sign, while zero and negative numbers are written as they are, so
    // -2 means two days still to go.
    EXPECT_EQ(DaysOverdueText(1), "+1");
    EXPECT_EQ(DaysOverdueText(15), "+15");
    EXPECT_EQ(DaysOverdueText(0), "0");
    EXPECT_EQ(DaysOverdueText(-2), "-2");
}

// Tests fill the tables with the helpers below, open a screen through host and read the page back
// as rows of cells. The rows must be in the tables before Open, because the list is read when its
// screen opens.
class LoanListTest : public DomainDatabaseTest {
  protected:
    // The fine rule sits in the library state and not in the fixture, so it would outlive the test
    // that set it. WithoutFinesThereIsNoFineColumnNorTotal relies on starting with no rule.
    void TearDown() override {
        LibraryState().fineRule.reset();
        DomainDatabaseTest::TearDown();
    }
    // A toy number is given in both spellings, padded as stored ("AB 0012/01") and short as shown
    // ("AB12/1"), and the two must agree because loans refer to the stored one. The hire charge
    // counts ten-thousandths of the currency: 15000 shows as 1.50.
    void AddToy(const std::string& stored, const std::string& user, const std::string& name,
                const std::string& branch, std::int64_t hire = 0,
                const std::string& hireCurrency = "GBP") {
        ExecSQL(
            "insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, HireCharge, HireChargeCur, "
            "DateAcquired) values (?, ?, ?, ?, ?, ?, ?, '2020-01-01')",
            {++oid_, stored, user, name, branch, hire, hireCurrency});
    }
    // A loan of the stored toy number; dates are ISO texts, so a time of day can be given.
    void Lend(const std::string& stored, int member, const std::string& borrowed,
              const std::string& dueBack) {
        // The insert does not look for the toy or the member first, so a test can lend a number
        // that has no row in either table.
        ExecSQL("insert into ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack) values (?,?,?,?,?)",
                {++oid_, stored, member, borrowed, dueBack});
    }
    // Dates relative to today keep the expected days late the same whenever the tests run. The
    // text has no time of day, so a caller can append one, such as " 16:00:00".
    static std::string DaysFromToday(int days) { return IsoDate(IncDay(Today(), days)); }
    // LoadBranches follows the insert so that the branches held in memory include the new one. A
    // failed ASSERT_TRUE leaves this helper but not the test that called it.
    void AddBranch(const std::string& code) {
        TBranch branch;
        branch.Code = code;
        branch.Name = code + " branch";
        ASSERT_TRUE(branch.New());
        LoadBranches();
    }
    // The settings are kept in the fixture so that they last beyond this call, and they must exist
    // before ApplyFineSettings runs. The amount is in ten-thousandths, like a hire charge: 5000 is
    // 0.50.
    void UseFines(int fineType, std::int64_t amount) {
        settings_ = std::make_unique<TUserSettings>("GBP", fineType, amount);
        ApplyFineSettings();
    }
    std::string Open(std::uint8_t code, const std::string& data = "") {
        host.navigation.GoToScreen(code, data, true);
        return Page();
    }
    // This reads the document the screen holds. A test that alters the list behind an open screen
    // calls GenerateDocument before reading it again.
    std::string Page() { return host.navigation.Current()->DocumentText(); }
    // The cells of the rows after the row of captions: loans and totals.
    std::vector<THtmlRow> Rows() {
        std::vector<THtmlRow> rows;
        bool captions = true;
        for (const THtmlRow& row : HtmlRows(Page())) {
            // Shorter rows belong to other parts of the page, such as a member's summary. The
            // first row of nine cells or more is the captions and is dropped; a totals row is long
            // enough to stay, so the expected counts include it. A page without a loan table gives
            // an empty result.
            if (row.size() < 9) continue;
            if (!captions) rows.push_back(row);
            captions = false;
        }
        return rows;
    }

    // The factory has to be declared before the host: members are built in the order they are
    // declared, and the host is built from it.
    TScreenFactory factory = ProgramScreens();
    TTestHost host{factory};

  private:
    // One counter serves both toys and loans, so no two rows inserted by these helpers share an
    // Oid.
    int oid_ = 0;
    // It is destroyed with the fixture, after TearDown has already cleared the fine rule.
    std::unique_ptr<TUserSettings> settings_;
};

TEST_F(LoanListTest, EachRowLinksToBookInRebookTheToyAndTheMember) {
    AddMember(5, "", "Jones");
    AddToy("AB 0012/01", "AB12/1", "Tea <set>", "", 15000);
    Lend("AB 0012/01", 5, DaysFromToday(-10), DaysFromToday(3));
    // A toy row that is gone and a member row that is gone.
    Lend("ZZ 0001/01", 99, DaysFromToday(-3), DaysFromToday(-1));

    Open(ScreenCode::ToysOnLoan);
    EXPECT_EQ(host.navigation.Current()->ClassName(), "TUILoanList");
    EXPECT_TRUE(Has(Page(), "<title>List of all Toys on loan</title>"));
    EXPECT_EQ(host.navigation.Current()->StatusText, "2 items.");
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // The soonest due first.
    const THtmlRow& gone = rows[0];
    // With no toy row to supply the short number, ZZ1/1 has to come from the stored "ZZ 0001/01".
    // Booking in is still offered, but the number cell below is plain text because there is no toy
    // to open.
    EXPECT_TRUE(Has(gone[0], "href=\"bookin://ZZ1/1\""));
    EXPECT_EQ(gone[1], "ZZ1/1");
    EXPECT_EQ(gone[2], "");
    // Due yesterday, so one day late; the other loan, due in three days, shows -3.
    EXPECT_EQ(gone[6], "+1");
    EXPECT_EQ(gone[9], "99");
    EXPECT_EQ(gone[10], "");

    const THtmlRow& lent = rows[1];
    EXPECT_TRUE(Has(lent[0], "href=\"bookin://AB12/1\""));
    EXPECT_EQ(lent[1], "<a href=\"toy://AB12/1\">AB12/1</a>");
    EXPECT_EQ(lent[2], "Tea &lt;set&gt;");
    EXPECT_EQ(lent[4], ShortDate(IncDay(Today(), -10)));
    EXPECT_EQ(lent[5], "<a href=\"rebook://AB12/1\">" + ShortDate(IncDay(Today(), 3)) + "</a>");
    EXPECT_EQ(lent[6], "-3");
    EXPECT_EQ(lent[7], "1.50");
    EXPECT_EQ(lent[9], "<a href=\"member://5\">5</a>");
    EXPECT_EQ(lent[10], "Jones");
    // The book in link is left out of print.
    EXPECT_FALSE(Has(RemoveNotForPrint(Page()), "bookin://"));
}

TEST_F(LoanListTest, OverdueLoansShowTheirFinesAndTheListItsTotal) {
    UseFines(2, 5000);  // 0.50 a day
    AddMember(5, "", "Jones");
    AddToy("AB 0001/01", "AB1/1", "Ball", "");
    AddToy("AB 0002/01", "AB2/1", "Kite", "");
    AddToy("AB 0003/01", "AB3/1", "Drum", "");
    Lend("AB 0001/01", 5, DaysFromToday(-20), DaysFromToday(-1));
    // Due three days ago at four in the afternoon: three days late all the same.
    Lend("AB 0002/01", 5, DaysFromToday(-20), DaysFromToday(-3) + " 16:00:00");
    // Due today is not yet overdue, so this loan is missing from the overdue list and appears in
    // the list of all loans at the end of the test.
    Lend("AB 0003/01", 5, DaysFromToday(-20), DaysFromToday(0));

    // The second pass builds the page again on the same screen and list object, which would give
    // 4.00 if the total were carried over from the first pass.
    for (int shown = 0; shown < 2; ++shown) {
        if (shown == 0)
            Open(ScreenCode::OverdueToys);
        else
            host.navigation.Current()->GenerateDocument();
        EXPECT_TRUE(Has(Page(), "<title>List of all overdue Toys</title>"));
        const auto rows = Rows();
        ASSERT_EQ(rows.size(), 3u) << "two loans and the totals";
        // Both loans belong to member 5, and AB1/1 stands first although AB2/1 was due earlier, so
        // this list is not in order of due date.
        EXPECT_EQ(rows[0][6], "+1");
        EXPECT_EQ(rows[0][8], "0.50");
        EXPECT_EQ(rows[1][6], "+3");
        EXPECT_EQ(rows[1][8], "1.50");
        // Shown again, the total is the same and not doubled.
        EXPECT_EQ(rows[2][7], "<b>Total</b>");
        // One day at 0.50 and three days at 0.50 make 0.50 + 1.50 = 2.00.
        EXPECT_EQ(rows[2][8], "<b>\u00A32.00</b>");
    }
    EXPECT_TRUE(Has(Page(), ">Fine<"));

    // Due today: on the list of all loans, 0 days and no fine.
    Open(ScreenCode::ToysOnLoan);
    const auto rows = Rows();
    // Three loans and the totals. This list goes by due date, so the loan due today is the third
    // row, and its fine cell is empty rather than 0.00.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2][6], "0");
    EXPECT_EQ(rows[2][8], "");
}

// UseFines is not called here. The toy has a hire charge and is four days late, which shows that
// neither brings in a fine without a rule.
TEST_F(LoanListTest, WithoutFinesThereIsNoFineColumnNorTotal) {
    AddMember(5, "");
    AddToy("AB 0001/01", "AB1/1", "Ball", "", 20000);
    Lend("AB 0001/01", 5, DaysFromToday(-20), DaysFromToday(-4));
    Open(ScreenCode::OverdueToys);
    const auto rows = Rows();
    // A single row means that no totals row follows the loan.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][8], "");
    EXPECT_FALSE(Has(Page(), ">Fine<"));
    EXPECT_FALSE(Has(Page(), "Total"));
}

TEST_F(LoanListTest, FinesCountedInHireChargesAreTotalledPerCurrency) {
    UseFines(4, 0);  // the hire charge for every day late
    AddMember(5, "");
    AddToy("AB 0001/01", "AB1/1", "Ball", "", 10000, "GBP");
    AddToy("AB 0002/01", "AB2/1", "Kite", "", 20000, "EUR");
    Lend("AB 0001/01", 5, DaysFromToday(-20), DaysFromToday(-2));
    Lend("AB 0002/01", 5, DaysFromToday(-20), DaysFromToday(-1));
    Open(ScreenCode::OverdueToys);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // A charge of 10000 is 1.00, times two days late; the next row is 2.00 for one day.
    EXPECT_EQ(rows[0][8], "2.00");
    EXPECT_EQ(rows[1][8], "2.00");
    // The equal amounts are not added up to 4.00 across currencies. EUR comes first although the
    // GBP loan is the upper row.
    EXPECT_EQ(rows[2][8], "<b>EUR 2.00, GBP 2.00</b>");
}

TEST_F(LoanListTest, TheBranchChosenFiltersOnLoanAndDueButNotOverdue) {
    AddBranch("NTH");
    AddMember(5, "");
    AddToy("AB 0001/01", "AB1/1", "North ball", "NTH");
    AddToy("AB 0002/01", "AB2/1", "Base kite", "Base");
    AddToy("AB 0003/01", "AB3/1", "Branchless drum", "");
    for (const char* toy : {"AB 0001/01", "AB 0002/01", "AB 0003/01"})
        Lend(toy, 5, DaysFromToday(-20), DaysFromToday(-1));

    struct Case {
        std::string branch;
        std::uint8_t code;
        std::vector<std::string> names;
        std::string titleEnd;
    };
    // A toy with a blank branch counts as Base. Both "" and "ALL*" let every branch through, and
    // the overdue list ignores the choice and leaves it out of its title.
    const std::vector<Case> cases = {
        {"NTH", ScreenCode::ToysOnLoan, {"North ball"}, " at branch NTH</title>"},
        {"Base", ScreenCode::ToysOnLoan, {"Base kite", "Branchless drum"}, " at branch Base</title>"},
        {"", ScreenCode::ToysOnLoan, {"North ball", "Base kite", "Branchless drum"}, "on loan</title>"},
        {"ALL*", ScreenCode::ToysDueBack, {"North ball", "Base kite", "Branchless drum"}, ")</title>"},
        {"NTH", ScreenCode::ToysDueBack, {"North ball"}, ") at branch NTH</title>"},
        {"NTH", ScreenCode::OverdueToys, {"North ball", "Base kite", "Branchless drum"}, "overdue Toys</title>"},
    };
    for (const Case& c : cases) {
        // The branch has to be set before the screen opens, as the list takes its filter then.
        host.branch = c.branch;
        Open(c.code);
        std::vector<std::string> names;
        for (const THtmlRow& row : Rows()) names.push_back(row[2]);
        // The lists come in different orders, so both sides are sorted and only the set of names
        // is compared.
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << c.branch << " " << int(c.code);
        EXPECT_TRUE(Has(Page(), c.titleEnd)) << c.branch << " " << int(c.code) << Page();
    }
    // With branches in use the toy's branch shows, linked unless it is Base.
    host.branch = "";
    Open(ScreenCode::ToysOnLoan);
    EXPECT_TRUE(Has(Page(), "<a href=\"branch://NTH\">NTH</a>"));
    EXPECT_FALSE(Has(Page(), "branch://Base"));
}

// The lists of every loan, the overdue ones and those due this week show their first rows, say
// how many there are and link to all of them; the branch filter counts what it lets through.
TEST_F(LoanListTest, LongListsShowTheirFirstRowsAndLinkToAll) {
    AddBranch("NTH");
    UseFines(2, 5000);  // 0.50 a day
    // The toys at NTH alone exceed FirstRows, so the list is cut short even with the branch filter
    // on. The two extra toys at Base make the filtered and unfiltered counts differ.
    const int loans = TListLoan::FirstRows + 3;
    for (int i = 1; i <= loans + 2; ++i) {
        char stored[16], user[16];
        std::snprintf(stored, sizeof stored, "AB %04d/01", i);
        std::snprintf(user, sizeof user, "AB%d/1", i);
        AddToy(stored, user, "Toy " + std::to_string(i), i <= loans ? "NTH" : "Base");
        // Member numbers the other way round: the overdue list comes by member.
        AddMember(1000 - i, "");
        Lend(stored, 1000 - i, DaysFromToday(-20), DaysFromToday(-1));
    }
    struct Case {
        std::uint8_t code;
        std::string branch, word;
        int found;
    };
    // The overdue case expects loans + 2 despite the branch NTH, because that list is not
    // filtered. The word is the scheme of the link that shows the whole list.
    const Case cases[] = {{ScreenCode::ToysOnLoan, "", "onloan", loans + 2},
                          {ScreenCode::ToysOnLoan, "NTH", "onloan", loans},
                          {ScreenCode::OverdueToys, "NTH", "overdue", loans + 2},
                          {ScreenCode::ToysDueBack, "NTH", "due", loans}};
    // Each loan shown is a day overdue: 0.50 each.
    const std::string shown = std::to_string(TListLoan::FirstRows);
    char total[32];
    // Half the row count gives the whole pounds, and an odd row adds fifty pence: 25 rows would
    // give 25 / 2 = 12 and 25 % 2 * 50 = 50, so 12.50.
    std::snprintf(total, sizeof total, "<b>\u00A3%d.%02d</b>", TListLoan::FirstRows / 2,
                  TListLoan::FirstRows % 2 * 50);
    for (const Case& c : cases) {
        const std::string all = std::to_string(c.found);
        host.branch = c.branch;
        Open(c.code);
        std::vector<THtmlRow> rows = Rows();
        ASSERT_EQ(rows.size(), TListLoan::FirstRows + 1u) << c.word << ": the rows and the total";
        EXPECT_EQ(rows.back()[7], "<b>Total of these " + shown + "</b>") << c.word;
        EXPECT_EQ(rows.back()[8], total) << c.word;
        EXPECT_TRUE(Has(Page(), "Only the first " + shown + " of " + all + " items are shown."))
            << c.word;
        EXPECT_TRUE(Has(Page(), "<a href=\"" + c.word + "://all\">Show all " + all + " Toys</a>"))
            << c.word << Page();
        if (c.code == ScreenCode::OverdueToys) {
            // The last loan added has the lowest member number, so it heads the list only if the
            // rows are ordered by member before they are cut.
            const std::string lowest = std::to_string(1000 - (loans + 2));
            EXPECT_EQ(rows[0][9], "<a href=\"member://" + lowest + "\">" + lowest + "</a>");
        }

        // The click only queues the move to the full list; until the queued message is processed,
        // Rows would still read the shortened page.
        host.navigation.Current()->Click(c.word + "://all");
        host.navigation.ProcessQueuedMessage();
        rows = Rows();
        EXPECT_EQ(rows.size(), c.found + 1u) << c.word;
        EXPECT_EQ(rows.back()[7], "<b>Total</b>") << c.word;
        EXPECT_FALSE(Has(Page(), "Only the first")) << c.word;
        EXPECT_FALSE(Has(Page(), "://all")) << c.word;
        // Coming back to the whole list keeps it whole.
        host.navigation.Current()->Refresh();
        EXPECT_EQ(Rows().size(), c.found + 1u) << c.word;
    }
}

TEST_F(LoanListTest, DueBackThisWeekEndsOnSundayWithOverdueLoansIncluded) {
    AddMember(5, "");
    const std::vector<std::tuple<std::string, std::string, std::string>> loans = {
        {"AB 0001/01", "AB1/1", "2026-12-01"},           // overdue: included
        {"AB 0002/01", "AB2/1", "2026-12-20 15:00:00"},  // Sunday afternoon: included
        {"AB 0003/01", "AB3/1", "2026-12-21"},           // next Monday: not
    };
    for (const auto& [toy, user, due] : loans) {
        AddToy(toy, user, "Toy " + due, "");
        Lend(toy, 5, "2026-11-20", due);
    }
    // The comma expression opens the screen first and takes the current one afterwards. That first
    // list is made for the real date, so it is made again below for a fixed one.
    auto& screen = *dynamic_cast<TUILoanList*>(&(Open(ScreenCode::ToysDueBack), *host.navigation.Current()));
    screen.Loans().AsOf = EncodeDate(2026, 12, 16);
    // AsOf has to be set before this call, which works out the week from it: Wednesday the 16th
    // gives the 14th to the 20th.
    screen.Loans().ShowDueThisWeek(TListLoan::AllBranches);
    screen.GenerateDocument();
    EXPECT_TRUE(Has(Page(), "<title>List of Toys due back this week (14/12/2026 - 20/12/2026)</title>"));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "<a href=\"toy://AB1/1\">AB1/1</a>");
    EXPECT_EQ(rows[1][1], "<a href=\"toy://AB2/1\">AB2/1</a>");
}

TEST_F(LoanListTest, AMembersLoanSheetOffersBookInRebookAndBookInAll) {
    AddMember(7, "", "Patel");
    AddToy("AB 0001/01", "AB1/1", "Ball", "");
    AddToy("AB 0002/01", "AB2/1", "Kite", "");
    Lend("AB 0002/01", 7, DaysFromToday(-5), DaysFromToday(9));
    Lend("AB 0001/01", 7, DaysFromToday(-2), DaysFromToday(12));
    // Another member's loan must stay off the sheet of member 7, yet it counts among the 3 items
    // of the full list at the end.
    Lend("AB 0003/01", 8, DaysFromToday(-2), DaysFromToday(12));

    Open(ScreenCode::MemberLoans, "7");
    EXPECT_TRUE(Has(Page(), "<title>List of Toys borrowed</title>"));
    EXPECT_TRUE(Has(Page(), "Patel"));  // the member's summary
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "<a href=\"toy://AB2/1\">AB2/1</a>");  // the first borrowed first
    EXPECT_TRUE(Has(rows[1][5], "rebook://AB1/1"));
    EXPECT_TRUE(Has(Page(), "bgcolor=\"ccccff\""));
    EXPECT_TRUE(Has(Page(), "to book in a Toy, or the due date to re-book, or <a "
                            "href=\"bookinall://7\">click here to book in all Toys</a>, or <a "
                            "href=\"bookout://7\">book out a Toy</a> to this Member"));
    EXPECT_FALSE(Has(RemoveNotForPrint(Page()), "bookinall://"));

    // A number no member has: the plain title; nothing on loan says so.
    Open(ScreenCode::MemberLoans, "77");
    EXPECT_TRUE(Has(Page(), "<title>List of Toys on loan to Member 77</title>"));
    EXPECT_TRUE(Has(Page(), "There are no Toys on loan to this Member."));
    EXPECT_EQ(host.navigation.Current()->StatusText, "0 items.");
    // Not a member number: the find dialog, which the test window cancels, then every loan.
    Open(ScreenCode::MemberLoans, "Smith");
    EXPECT_TRUE(Has(Page(), "<title>List of all Toys on loan</title>"));
    EXPECT_EQ(host.navigation.Current()->StatusText, "3 items.");
}

TEST_F(LoanListTest, AToysLoanRecord) {
    AddMember(7, "", "Patel");
    AddToy("AB 0001/01", "AB1/1", "Ball", "");
    AddToy("AB 0002/01", "AB2/1", "Kite", "");
    Lend("AB 0001/01", 7, DaysFromToday(-2), DaysFromToday(12));

    // The number is typed in small letters and without its copy part, and still finds AB1/1.
    Open(ScreenCode::ToyLoans, "ab1");
    EXPECT_TRUE(Has(Page(), "<title>Loan record</title>"));
    ASSERT_EQ(Rows().size(), 1u);
    Open(ScreenCode::ToyLoans, "AB2/1");
    EXPECT_TRUE(Has(Page(), "This Toy is not on loan."));
    // No toy has this number, so the title falls back to the number itself, completed to AB9/1.
    Open(ScreenCode::ToyLoans, "AB9");
    EXPECT_TRUE(Has(Page(), "<title>Loan details for Toy AB9/1</title>"));
}

TEST_F(LoanListTest, ComingBackToAListShowsItAfresh) {
    AddMember(7, "");
    AddToy("AB 0001/01", "AB1/1", "Ball", "");
    AddToy("AB 0002/01", "AB2/1", "Kite", "");
    Lend("AB 0001/01", 7, DaysFromToday(-2), DaysFromToday(12));
    Lend("AB 0002/01", 7, DaysFromToday(-2), DaysFromToday(12));
    Open(ScreenCode::MemberLoans, "7");
    ASSERT_EQ(Rows().size(), 2u);
    // Another screen now covers the list while a loan is deleted, so the page made earlier is out
    // of date by the time PopScreen returns to it.
    Open(ScreenCode::Cancelled);
    ExecSQL("delete from ToyLoan where ToyNum = 'AB 0001/01'");
    ASSERT_TRUE(host.navigation.PopScreen());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], "Kite");
    EXPECT_EQ(host.navigation.Current()->StatusText, "1 item.");
}

TEST_F(LoanListTest, LoansForDatesAsksForARangeAndListsLoansStillOut) {
    AddMember(7, "");
    AddToy("AB 0001/01", "AB1/1", "Ball", "");
    AddToy("AB 0002/01", "AB2/1", "Kite", "");
    AddToy("AB 0003/01", "AB3/1", "Drum", "");
    Lend("AB 0001/01", 7, "2026-12-01 10:30:00", "2026-12-15");
    Lend("AB 0002/01", 7, "2026-12-02", "2026-12-16");
    Lend("AB 0003/01", 7, "2026-12-03", "2026-12-17");
    Open(ScreenCode::LoansForDates);
    TUI& screen = *host.navigation.Current();
    EXPECT_TRUE(Has(Page(), "<title>Choose your Loan list</title>"));
    EXPECT_TRUE(Has(Page(), "List Toys borrowed and returned on given day(s)"));

    // The form is sent to the same screen each time, and the names are read from the page that
    // follows. A refused range or an empty list gives no names, so the message on the page tells
    // the two apart.
    auto ask = [&](const std::string& lower, const std::string& upper) {
        screen.ProcessForm("Ok", TFormFields({{"Lower date", lower}, {"Upper date", upper}}));
        std::vector<std::string> names;
        for (const THtmlRow& row : Rows()) names.push_back(row[2]);
        return names;
    };
    // Equal dates stand for one whole day, so the loan made at 10:30 is found.
    EXPECT_EQ(ask("01/12/2026", "01/12/2026"), std::vector<std::string>{"Ball"});
    EXPECT_TRUE(Has(Page(), "<title>Toys borrowed on Tuesday 1st December, 2026 and still on "
                            "loan</title>"));
    // Both ends are included, a day may be typed with one digit, and the loan of the 3rd stays
    // out.
    EXPECT_EQ(ask("1/12/2026", "2/12/2026"), (std::vector<std::string>{"Ball", "Kite"}));
    EXPECT_TRUE(Has(Page(), "Toys borrowed between Tuesday 1st December, 2026 and Wednesday 2nd "
                            "December, 2026 and still on loan"));

    EXPECT_TRUE(ask("03/12/2026", "02/12/2026").empty());
    EXPECT_TRUE(Has(Page(), "The upper date must be greater than the lower date"));
    // This has the right form but is no day of the calendar, so it is refused as a date before the
    // order of the two matters.
    EXPECT_TRUE(ask("31/02/2026", "02/12/2026").empty());
    EXPECT_TRUE(Has(Page(), "Please type a date dd/mm/yyyy"));
    EXPECT_TRUE(ask("04/12/2026", "05/12/2026").empty());
    EXPECT_TRUE(Has(Page(), "No Toys were borrowed."));
}

}  // namespace
}  // namespace playdex::testing
