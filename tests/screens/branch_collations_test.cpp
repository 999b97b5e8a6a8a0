// The tables by period and branch: visits, toys borrowed and fines collected, and their forms.
#include "app/screen_table.h"
#include "screens/branch_collations_ui.h"
#include "screens/count_by_name.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "base/screen_memory.h"
#include "domain/branch.h"
#include "domain/branches.h"
#include "domain/domain_test_support.h"
#include "support/text_checks.h"
#include "ui/test_host.h"

namespace playdex::testing {
namespace {

using TRow = std::vector<std::string>;

// The rows of the page's tables, heading cells and data cells alike.
std::vector<TRow> TableRows(const std::string& html) {
    // [\s\S] is used because a dot does not match a line end in this regex grammar. The *? stops
    // at the nearest closing tag; a greedy match would run on to the last row of the page. A table
    // nested inside a cell would be cut at its first closing tag.
    static const std::regex row("<tr[^>]*>([\\s\\S]*?)</tr>", std::regex::icase);
    static const std::regex cell("<t[dh][^>]*>([\\s\\S]*?)</t[dh]>", std::regex::icase);
    std::vector<TRow> rows;
    // A default-constructed iterator marks the end of any search, so the one named end serves the
    // inner loop as well.
    for (std::sregex_iterator r(html.begin(), html.end(), row), end; r != end; ++r) {
        // The row's text is copied into a named string because the inner iterator keeps pointing
        // into it. A temporary would be gone before the first cell is read.
        const std::string inside = (*r)[1];
        TRow cells;
        for (std::sregex_iterator c(inside.begin(), inside.end(), cell); c != end; ++c)
            cells.push_back((*c)[1]);
        rows.push_back(cells);
    }
    return rows;
}

TFormFields Form(std::vector<std::pair<std::string, std::string>> pairs) {
    return TFormFields(std::move(pairs));
}

TEST(CountByName, NamesAreTrimmedAndCaseDoesNotMatter) {
    TCountByName counts;
    EXPECT_EQ(counts.Count("NTH"), 0);
    // Spaces around the name are dropped and case is ignored, so this 3 and the 2 added for "nth"
    // meet in one counter of 5. With the 4 for Base the total is 9.
    counts.SetCount(" NTH ", 3);
    counts.Add("nth", 2);
    counts.Add("Base", 4);
    EXPECT_EQ(counts.Count("Nth"), 5);
    EXPECT_EQ(counts.Count("base"), 4);
    EXPECT_EQ(counts.Total(), 9);
    // An empty name and one of spaces only are the same after trimming. Both raise the error, and
    // the total checked afterwards shows that nothing was added first.
    for (const std::string name : {"", "   "})
        EXPECT_EQ(RaisedMessage([&] { counts.Add(name, 1); }),
                  "ECountByNameException: No name given to counter");
    EXPECT_EQ(counts.Total(), 9);
    counts.Clear();
    EXPECT_EQ(counts.Count("NTH"), 0);
    EXPECT_EQ(counts.Total(), 0);
}

TEST(PeriodStart, WeeksBeginOnMondayAndYearsOnTheFirstOfJanuary) {
    using T = TVisitByBranch;
    const TDateTime sunday = EncodeDate(2026, 1, 4), monday = EncodeDate(2026, 1, 5);
    // The Sunday belongs to the week that began six days earlier, so a week's start can lie in the
    // year before.
    EXPECT_EQ(T::PeriodStart(sunday, T::WeekKind), EncodeDate(2025, 12, 29));
    EXPECT_EQ(T::PeriodStart(monday, T::WeekKind), monday);
    EXPECT_EQ(T::PeriodStart(EncodeDate(2026, 1, 11), T::WeekKind), monday);
    EXPECT_EQ(T::PeriodStart(EncodeDate(2025, 12, 31), T::YearKind), EncodeDate(2025, 1, 1));
    EXPECT_EQ(T::PeriodStart(EncodeDate(2026, 1, 1), T::YearKind), EncodeDate(2026, 1, 1));
    // The fraction of a date is its time of day: 0.75 is 18:00. The start of the day drops it.
    EXPECT_EQ(T::PeriodStart(TDateTime(monday.value + 0.75), T::DayKind), monday);
}

class BranchCollationsTest : public DomainDatabaseTest {
  protected:
    void SetUp() override {
        DomainDatabaseTest::SetUp();
        // STH is stored before NTH, while the expected header has NTH first, so the columns do not
        // follow the order of storing. Base is not stored here and still has a column.
        for (const std::string code : {"STH", "NTH"}) {
            TBranch branch;
            branch.Code = code;
            branch.Name = code + " branch";
            ASSERT_TRUE(branch.New());
        }
        // The list of branches is loaded after both are stored, so that it contains them.
        LoadBranches();
    }
    void Visit(const std::string& day, const TSqlValue& branch) {
        // The same new number serves as the visit's Oid and as its member, so no two visits share
        // a member.
        ++oid_;
        ExecSQL("insert into Visit (Oid, MemNum, VisitDate, Branch) values (?, ?, ?, ?)",
                {oid_, oid_, day, branch});
    }
    // Dates are ISO texts, so a time of day can be given.
    void Loan(const std::string& borrowed, const std::string& returned, const TSqlValue& branch,
              std::int64_t fine = 0, const std::string& currency = "GBP") {
        // Fines are kept in ten-thousandths of a currency unit: 15000 is shown as 1.50. The toy
        // and the member are the same in every row, as the tables here count by date and branch
        // only.
        ExecSQL(
            "insert into History (Oid, ToyNum, MemNum, Borrowed, Returned, FinePaid, "
            "FinePaidCur, Branch) values (?, 'A  0001/01', 1, ?, ?, ?, ?, ?)",
            {++oid_, borrowed, returned, fine, currency, branch});
    }
    // The visits of January 2026: Sunday the 4th, Monday the 5th (one at "Bas", an old way of
    // writing Base), Wednesday the 7th at a branch since deleted, Tuesday the 20th; and one
    // each side of the month.
    void AddJanuaryVisits() {
        // Seven of these nine visits fall in January: three at NTH, two that count for Base (the
        // empty branch and "Bas"), one at OLD and one at STH.
        Visit("2026-01-04", "NTH");
        Visit("2026-01-04", "NTH");
        Visit("2026-01-04", "");
        Visit("2026-01-05", "NTH");
        Visit("2026-01-05", "Bas");
        Visit("2026-01-07", "OLD");
        Visit("2026-01-20", "STH");
        Visit("2025-12-31", "NTH");
        Visit("2026-02-01", TSqlValue::Null());
    }
    std::string Open(std::uint8_t code) {
        host.navigation.GoToScreen(code, "", false);
        return Page();
    }
    std::string Ok(const std::string& start, const std::string& end, const std::string& kind) {
        // The form goes to whatever screen is current, so the wanted screen has to be opened
        // first, as Table does. The field names must match those of the form.
        host.navigation.Current()->ProcessForm(
            "Ok", Form({{"Start date", start}, {"End date", end}, {"Collation", kind}}));
        return Page();
    }
    std::string Table(std::uint8_t code, const std::string& start, const std::string& end,
                      const std::string& kind) {
        Open(code);
        return Ok(start, end, kind);
    }
    std::string Page() { return host.navigation.Current()->DocumentText(); }

    TScreenFactory factory = ProgramScreens();
    TTestHost host{factory};
    const TRow header = {"Date", "&nbsp;&nbsp;Base&nbsp;&nbsp;", "&nbsp;&nbsp;NTH&nbsp;&nbsp;",
                         "&nbsp;&nbsp;STH&nbsp;&nbsp;", "Total"};

  private:
    // Raised before each use, so the first Oid is 1. Visits and loans draw on the same counter.
    int oid_ = 0;
};

TEST_F(BranchCollationsTest, TheFormsAskForTwoDaysAndTheCollation) {
    const struct {
        std::uint8_t code;
        std::string className, title, explanation;
    } forms[] = {
        {ScreenCode::VisitsByBranch, "TVisitByBranchUI", "Choose your list of Visits",
         "Counts visits made to your branches. If you have deleted a branch then the branch "
         "breakdown may not add up to the row totals."},
        {ScreenCode::HistoryByBranch, "THistoryByBranchUI", "Choose your list of History",
         "This counts the number of Toys borrowed, broken down by branch. If you have deleted a "
         "branch then the branch breakdown may not add up to the row totals."},
        {ScreenCode::FinesByBranch, "TFinesByBranchUI", "Choose your list of fines",
         "List fines collected when toys were returned, broken down by branch. If you have "
         "deleted a branch then the branch breakdown may not add up to the row totals."}};
    for (const auto& form : forms) {
        const std::string page = Open(form.code);
        EXPECT_EQ(host.navigation.Current()->ClassName(), form.className);
        EXPECT_TRUE(Has(page, "<title>" + form.title + "</title>")) << form.title;
        EXPECT_TRUE(Has(page, form.explanation)) << form.title;
        // The form proposes the past 365 days up to today, with Week chosen.
        EXPECT_TRUE(
            Has(page, "name=\"Start date\" value=\"" + ShortDate(IncDay(Today(), -365)) + "\""));
        EXPECT_TRUE(Has(page, "name=\"End date\" value=\"" + ShortDate(Today()) + "\""));
        EXPECT_TRUE(Has(page,
                        "<select name=\"Collation\" size=\"1\"><option>Day</option>"
                        "<option selected>Week</option><option>Year</option></select>"));
    }
}

TEST_F(BranchCollationsTest, BadDatesAreRefusedAtTheEndDate) {
    const struct {
        std::string start, end, message;
    } cases[] = {{"31/02/2026", "01/03/2026", "Date must be dd/mm/yyyy"},
                 {"01/01/2026", "soon", "Date must be dd/mm/yyyy"},
                 {"02/01/2026", "01/01/2026", "The start date must be before the end date"}};
    for (const auto& c : cases) {
        const std::string page = Table(ScreenCode::VisitsByBranch, c.start, c.end, "Day");
        bool shownAtEnd = false;
        for (const TRow& row : TableRows(page))
            if (row.size() == 3 && row[0] == "End date")
                shownAtEnd = row[2] == "<div class=\"error\">" + c.message + "</div>";
        EXPECT_TRUE(shownAtEnd) << c.start << " - " << c.end << page;
        EXPECT_FALSE(Has(page, "Visits between")) << c.start << " - " << c.end;
    }
    // Equal days pass.
    EXPECT_TRUE(Has(Table(ScreenCode::VisitsByBranch, "01/01/2026", "01/01/2026", "Day"),
                    "<title>Visits between 01/01/2026 - 01/01/2026</title>"));
}

TEST_F(BranchCollationsTest, VisitsByWeekSplitSundayFromMonday) {
    AddJanuaryVisits();
    const std::string page = Table(ScreenCode::VisitsByBranch, "01/01/2026", "31/01/2026", "Week");
    EXPECT_TRUE(Has(page, "<title>Visits between 01/01/2026 - 31/01/2026</title>"));
    // The visit at the deleted branch counts in its week's total and the grand total only.
    const std::vector<TRow> expected = {
        header,
        {"Week beginning Monday 29th December, 2025", "1", "2", "", "<b>3</b>"},
        {"Week beginning Monday 5th January, 2026", "1", "1", "", "<b>3</b>"},
        {"Week beginning Monday 19th January, 2026", "", "", "1", "<b>1</b>"},
        {"Total", "<b>2</b>", "<b>3</b>", "<b>1</b>", "<b>7</b>"}};
    EXPECT_EQ(TableRows(page), expected);
}

TEST_F(BranchCollationsTest, VisitsByDayAndByYear) {
    AddJanuaryVisits();
    // The 7th has a row with no branch filled in, since its only visit was at the deleted branch.
    // A day without any visit has no row.
    const std::vector<TRow> byDay = {header,
                                     {"Sunday 4th January, 2026", "1", "2", "", "<b>3</b>"},
                                     {"Monday 5th January, 2026", "1", "1", "", "<b>2</b>"},
                                     {"Wednesday 7th January, 2026", "", "", "", "<b>1</b>"},
                                     {"Tuesday 20th January, 2026", "", "", "1", "<b>1</b>"},
                                     {"Total", "<b>2</b>", "<b>3</b>", "<b>1</b>", "<b>7</b>"}};
    EXPECT_EQ(TableRows(Table(ScreenCode::VisitsByBranch, "01/01/2026", "31/01/2026", "Day")),
              byDay);
    // The wider range takes in all nine visits. The one of 1 February has no branch and counts for
    // Base, which makes 3 there in 2026. The year's 8 are 3 + 3 + 1 and the visit at OLD.
    const std::vector<TRow> byYear = {header,
                                      {"2025", "", "1", "", "<b>1</b>"},
                                      {"2026", "3", "3", "1", "<b>8</b>"},
                                      {"Total", "<b>3</b>", "<b>4</b>", "<b>1</b>", "<b>9</b>"}};
    EXPECT_EQ(TableRows(Table(ScreenCode::VisitsByBranch, "01/12/2025", "28/02/2026", "Year")),
              byYear);
}

TEST_F(BranchCollationsTest, OneDayGivesOneRowAtMost) {
    AddJanuaryVisits();
    // The heading names the whole week, but only the days asked for are counted: the visit of
    // Wednesday the 7th is left out, so the total is 2 and not 3.
    const std::vector<TRow> monday = {
        header,
        {"Week beginning Monday 5th January, 2026", "1", "1", "", "<b>2</b>"},
        {"Total", "<b>1</b>", "<b>1</b>", "<b>0</b>", "<b>2</b>"}};
    EXPECT_EQ(TableRows(Table(ScreenCode::VisitsByBranch, "05/01/2026", "05/01/2026", "Week")),
              monday);
    // The Total row remains even when nothing was found. It writes zeros, where the rows above it
    // leave such cells empty.
    const std::vector<TRow> quietDay = {header,
                                        {"Total", "<b>0</b>", "<b>0</b>", "<b>0</b>", "<b>0</b>"}};
    EXPECT_EQ(TableRows(Table(ScreenCode::VisitsByBranch, "06/01/2026", "06/01/2026", "Day")),
              quietDay);
}

TEST_F(BranchCollationsTest, ToysBorrowedByYearSplitNewYearsEve) {
    // This toy came back in 2026 but counts for 2025, as the year is that of the borrowing. The
    // next one, borrowed at the stroke of midnight, already belongs to 2026.
    Loan("2025-12-31 16:45:00", "2026-01-02", "NTH");
    Loan("2026-01-01 00:00:00", "2026-01-02", "NTH");
    Loan("2026-01-01 10:30:00", "2026-01-02", "STH");
    // Borrowed on the last day, late: still in.
    Loan("2026-03-31 23:59:59", "2026-04-02", "");
    // Midnight after the last day is the first moment outside the range, so this loan is not
    // counted. Together with the loan before it, this fixes the end of the range to the second.
    Loan("2026-04-01 00:00:00", "2026-04-02", "NTH");
    const std::string page = Table(ScreenCode::HistoryByBranch, "01/12/2025", "31/03/2026", "Year");
    EXPECT_TRUE(Has(page, "<title>Toys borrowed between 01/12/2025 - 31/03/2026</title>"));
    const std::vector<TRow> expected = {header,
                                        {"2025", "", "1", "", "<b>1</b>"},
                                        {"2026", "1", "1", "1", "<b>3</b>"},
                                        {"Total", "<b>1</b>", "<b>2</b>", "<b>1</b>", "<b>4</b>"}};
    EXPECT_EQ(TableRows(page), expected);
}

TEST_F(BranchCollationsTest, FinesAreTotalledPerCurrencyAndEmptyWeeksLeftOut) {
    // The user's currency is set because a fine stored without a currency is counted in it, as the
    // last loan below shows.
    TUserSettings settings("GBP");
    // All the loans were borrowed on 1 January and are told apart by their return, so the weeks
    // here are those in which the toys came back.
    Loan("2026-01-01", "2026-01-05 11:00:00", "NTH", 15000);
    Loan("2026-01-01", "2026-01-06", TSqlValue::Null(), 22500);
    Loan("2026-01-01", "2026-01-06", "NTH", 30000, "EUR");
    // The week of the 12th: a loan back without a fine, and a fine and its refund.
    Loan("2026-01-01", "2026-01-12", "NTH");
    Loan("2026-01-01", "2026-01-13", "STH", 5000);
    Loan("2026-01-01", "2026-01-14", "STH", -5000);
    // Two fines in a week, one kept without its currency (the user's currency).
    Loan("2026-01-01", "2026-01-19", "STH", 1000);
    Loan("2026-01-01", "2026-01-20", "STH", 2000, "");
    const std::string page = Table(ScreenCode::FinesByBranch, "01/01/2026", "31/01/2026", "Week");
    EXPECT_TRUE(Has(page, "<title>Fines collected between 01/01/2026 - 31/01/2026</title>"));
    // Amounts in different currencies are never added together but stand in one cell, EUR before
    // GBP. For the week of the 5th, 22500 at Base and 15000 at NTH give 3.75 GBP, with 3.00 EUR
    // apart. The 1000 and 2000 at STH give 0.30, so the final GBP sum is 2.25 + 1.50 + 0.30 =
    // 4.05. The week of the 12th sums to zero and has no row.
    const std::vector<TRow> expected = {
        header,
        {"Week beginning Monday 5th January, 2026", "2.25 GBP", "3.00 EUR<br>1.50 GBP", "",
         "<b>3.00 EUR<br>3.75 GBP</b>"},
        {"Week beginning Monday 19th January, 2026", "", "", "0.30 GBP", "<b>0.30 GBP</b>"},
        {"Total", "<b>2.25 GBP</b>", "<b>3.00 EUR<br>1.50 GBP</b>", "<b>0.30 GBP</b>",
         "<b>3.00 EUR<br>4.05 GBP</b>"}};
    EXPECT_EQ(TableRows(page), expected);
}

TEST_F(BranchCollationsTest, TheFormComesBackWithTheValuesLastUsed) {
    TTempFolder folder;
    TUserSettings settings;
    // The program's own screen memory is set aside and one kept in a temporary folder takes its
    // place, so the values used here do not mix with it. It is put back while that folder still
    // exists.
    auto saved = std::move(Program().screenMemory);
    Program().screenMemory = std::make_unique<TScreenMemory>(folder.Path() / "user.ini");
    // The start date is given in ISO form and accepted; the form later shows it again as
    // 02/01/2026.
    Table(ScreenCode::HistoryByBranch, "2026-01-02", "03/02/2026", "Year");
    const std::string page = Open(ScreenCode::HistoryByBranch);
    Program().screenMemory = std::move(saved);
    EXPECT_TRUE(Has(page, "name=\"Start date\" value=\"02/01/2026\"")) << page;
    EXPECT_TRUE(Has(page, "name=\"End date\" value=\"03/02/2026\""));
    EXPECT_TRUE(Has(page, "<option selected>Year</option>"));
}

}  // namespace
}  // namespace playdex::testing
