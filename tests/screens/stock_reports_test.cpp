// The written-off audit (screen 7) and the stock check (screen 42).
#include "screens/stock_check_ui.h"
#include "screens/written_off_audit_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/html_escape.h"
#include "domain/html_rows.h"
#include "screens/stock_reports_support.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

// ---- the written-off audit

class WrittenOffAuditTest : public StockReportsTest {
  protected:
    // A written-off toy with its price, discount price, acquisition and day of writing off.
    void AddWrittenOff(const std::string& typed, const std::string& acquired,
                       const std::string& writtenOff, std::int64_t price, std::int64_t discount,
                       const std::string& how = "P", const std::string& currency = "GBP") {
        // The update finds the row by typed + "/1", so typed has to be a number without a copy
        // part: "PZ20" is stored and then looked up as "PZ20/1". One currency is bound to both the
        // price and the discount price, so a toy here cannot mix the two. Dates are given as
        // yyyy-mm-dd text.
        AddToy(typed, "Toy " + typed);
        ExecSQL(
            "UPDATE Toys SET WrittenOff = 1, DateWrittenOff = ?, DateAcquired = ?, HowAcquired = "
            "?, "
            "Price = ?, PriceCur = ?, DiscountPrice = ?, DiscountPriceCur = ? WHERE UserToyNum = ?",
            {writtenOff, acquired, how, price, currency, discount, currency, typed + "/1"});
    }
    void SetUp() override {
        // The base class sets up first, because the toys below are written straight into its
        // database.
        StockReportsTest::SetUp();
        // Written off in 2012; acquired around the financial year 2010 (1/4/2010 to 31/3/2011).
        AddWrittenOff("PZ20", "2010-03-31", "2012-06-01", Amount(1000), Amount(900));
        // PZ21 and PZ22 were acquired on the first and last day of financial year 2010, while PZ20
        // and PZ23 fall one day outside at either end. An off-by-one in the year's limits
        // therefore changes the list.
        AddWrittenOff("PZ21", "2010-04-01", "2012-06-01", Amount(2000), Amount(1500));
        AddWrittenOff("PZ22", "2011-03-31", "2012-12-31", Amount(400), Amount(400));
        // PZ23 was written off on 1 January 2012 and PZ22 on 31 December 2012, so a period
        // covering that year must include both of its end days to list them.
        AddWrittenOff("PZ23", "2011-04-01", "2012-01-01", Amount(800), Amount(800));
        // PZ24 fits the year and the period but is the only toy acquired as "D", so it shows
        // whether the kind is applied.
        AddWrittenOff("PZ24", "2010-05-05", "2012-06-01", Amount(700), Amount(700), "D");
        // PZ25 is written off one day after the end of 2012 and must stay out of each list for
        // that year.
        AddWrittenOff("PZ25", "2010-05-05", "2013-01-01", Amount(300), Amount(300));
    }
    // Fills in and sends the form as typed text, so the dates and the year go through the screen's
    // own reading. The page returned is the report, or the form again with its message when a
    // field is refused; callers tell the two apart by the text.
    std::string Ask(const std::string& kind, const std::string& year, const std::string& start,
                    const std::string& end) {
        Open(ScreenCode::WrittenOffAudit);
        Press("Ok", TFormFields({{"How toys were acquired", kind},
                                 {"Financial year of purchase", year},
                                 {"Start of written off period", start},
                                 {"End of written off period", end},
                                 {"button", "Ok"}}));
        return Page();
    }
};

TEST_F(WrittenOffAuditTest, TheFormAsksForKindYearAndPeriod) {
    // The form is opened without being sent, so these are its starting values: Purchased chosen,
    // no year, and a period that ends today.
    const std::string page = Open(ScreenCode::WrittenOffAudit);
    EXPECT_EQ(Screen().ClassName(), "TUIWToyAudit");
    EXPECT_TRUE(Has(page, "<title>Choose your Written Off Toys Audit Report</title>"));
    EXPECT_TRUE(Has(page, "name=\"How toys were acquired\" VALUE = \"Purchased\" checked"));
    EXPECT_TRUE(Has(page, "Financial year of purchase<br/>(optional)"));
    EXPECT_TRUE(Has(page, "name=\"Financial year of purchase\" value=\"\""));
    // The expected date is worked out from Today() when the test runs, so no fixed day is built
    // into it.
    EXPECT_TRUE(
        Has(page, "name=\"End of written off period\" value=\"" + ShortDate(Today()) + "\""));
}

TEST_F(WrittenOffAuditTest, AFinancialYearRunsFromAprilToMarch) {
    // An empty year drops both the kind and the year from the title, leaving two spaces after
    // "Toys", yet the kind still filters: PZ24 is missing from that list. " 2010 " shows that
    // spaces around the year are ignored, and 9999 is accepted as a year but finds nothing.
    struct Case {
        std::string kind, year, title;
        std::vector<std::string> numbers;
    } cases[] = {
        {"Purchased",
         "2010",
         "Toys Purchased in financial year 2010 and  written off between 01/01/2012 and "
         "31/12/2012",
         {"PZ21/1", "PZ22/1"}},
        {"Purchased",
         "",
         "Toys  written off between 01/01/2012 and 31/12/2012",
         {"PZ20/1", "PZ21/1", "PZ22/1", "PZ23/1"}},
        {"Donated",
         " 2010 ",
         "Toys Donated in financial year 2010 and  written off between "
         "01/01/2012 and 31/12/2012",
         {"PZ24/1"}},
        {"Purchased",
         "9999",
         "Toys Purchased in financial year 9999 and  written off between "
         "01/01/2012 and 31/12/2012",
         {}},
    };
    for (const Case& c : cases) {
        // The days are typed as 1/1/2012 without leading zeros, while the title prints them back
        // as 01/01/2012.
        const std::string page = Ask(c.kind, c.year, "1/1/2012", "31/12/2012");
        EXPECT_TRUE(Has(page, "<title>" + c.title + "</title>")) << c.year << page;
        // The vectors are compared in order, so this checks the sorting of the toys as well as
        // which ones are listed.
        EXPECT_EQ(LinkedNumbers(page), c.numbers) << c.kind << c.year;
    }
    // Page() still holds the answer to the last case, year 9999, whose list is empty. A case added
    // after it that finds toys would break this line.
    EXPECT_TRUE(Has(Page(), "<p>There were no Toys written off in this period.</p>"));
}

TEST_F(WrittenOffAuditTest, RowsShowDatesAndPlainAmountsAndTheTotals) {
    const auto rows = HtmlRows(Ask("Purchased", "2010", "01/01/2012", "31/12/2012"));
    // Amounts in the toy rows have no currency sign, only the totals do. Amount(2000) prints as
    // 20.00, so the totals are 20.00 + 4.00 = 24.00 for cost and 15.00 + 4.00 = 19.00 for
    // discount.
    const std::vector<THtmlRow> expected = {
        {"<b>Number</b>", "<b>Toy name</b>", "<b>Date Acquired</b>", "<b>Date Written Off</b>",
         "<b>Cost</b>", "<b>Discount</b>"},
        {"<a href=\"toy://PZ21/1\">PZ21/1</a>", "Toy PZ21", "01/04/2010", "01/06/2012", "20.00",
         "15.00"},
        {"<a href=\"toy://PZ22/1\">PZ22/1</a>", "Toy PZ22", "31/03/2011", "31/12/2012", "4.00",
         "4.00"},
        {"<b></b>", "<b></b>", "<b></b>", "<b>Total :</b>", "<b>\u00A324.00</b>",
         "<b>\u00A319.00</b>"},
    };
    EXPECT_EQ(rows, expected);
    // The status counts toys only: four rows are on the page, but the heading and the total are
    // not items.
    EXPECT_EQ(Screen().StatusText, "2 items.");
}

TEST_F(WrittenOffAuditTest, EachCurrencyHasItsOwnTotal) {
    // These toys are written off in February 2014, outside the dates used in SetUp, so a report
    // for that month holds just these three.
    AddWrittenOff("PZ30", "2005-01-01", "2014-02-02", Amount(500), Amount(450), "P", "EUR");
    AddWrittenOff("PZ31", "2005-01-01", "2014-02-03", Amount(100), Amount(100), "P", "GBP");
    AddWrittenOff("PZ32", "2005-01-01", "2014-02-03", Amount(200), Amount(150), "P", "EUR");
    const auto rows = HtmlRows(Ask("Purchased", "", "01/02/2014", "28/02/2014"));
    // One heading, three toys and two totals make six rows. ASSERT stops the test here if there
    // are fewer, since rows[4] and rows[5] would otherwise read past the end.
    ASSERT_EQ(rows.size(), 6u);
    // The two euro toys add up to 5.00 + 2.00 = 7.00 in cost and 4.50 + 1.50 = 6.00 in discount.
    // The pound toy was added between them and must not be counted in.
    EXPECT_EQ(rows[4], (THtmlRow{"<b></b>", "<b></b>", "<b></b>", "<b>Total :</b>",
                                 "<b>\u20AC7.00</b>", "<b>\u20AC6.00</b>"}));
    EXPECT_EQ(rows[5], (THtmlRow{"<b></b>", "<b></b>", "<b></b>", "<b>Total :</b>",
                                 "<b>\u00A31.00</b>", "<b>\u00A31.00</b>"}));
}

TEST_F(WrittenOffAuditTest, AYearOrDayThatDoesNotReadIsAFieldMessage) {
    // The arrow is written as -&gt; because the message is compared as it stands in the page's
    // HTML, after escaping.
    const std::string yearMessage =
        "<div class=\"error\">Please type a financial year (eg 1999 for 1/4/1999 -&gt; "
        "31/3/2000)</div>";
    // The years cover letters, both sides of the accepted range (0 and 10000), a sign, a fraction,
    // and a number too large for a 32-bit integer.
    for (const std::string year : {"abc", "0", "10000", "-5", "1999.5", "99999999999"}) {
        const std::string page = Ask("Purchased", year, "01/01/2012", "31/12/2012");
        EXPECT_TRUE(Has(page, yearMessage)) << year << page;
        // These words come from the report's title, so their absence shows that no report was made
        // from the bad year.
        EXPECT_FALSE(Has(page, "written off between")) << year;
        // The cast is unchecked and relies on the audit form still being the open screen, which is
        // the case when a field is refused.
        EXPECT_FALSE(static_cast<TUIWToyAudit&>(Screen()).Valid) << year;
    }
    // Day 31 and month 2 are each possible alone but not together, so the date has to be checked
    // as a whole.
    const std::string page = Ask("Purchased", "2010", "31/02/2012", "31/12/2012");
    EXPECT_TRUE(Has(page, "<div class=\"error\">Please type a date</div>")) << page;
    EXPECT_FALSE(Has(page, "written off between"));
}

TEST_F(WrittenOffAuditTest, ThePeriodIsFoundThroughTheIndexOfTheDayWrittenOff) {
    // The report object is used without its screen: SetPeriod fills Query and Parameters, and the
    // plan is asked for that exact pair.
    TWToyAudit audit;
    audit.SetPeriod(TWToyAudit::Purchased, 2010, EncodeDate(2012, 1, 1), EncodeDate(2012, 12, 31));
    const std::string plan = QueryPlan(audit.Query, audit.Parameters);
    EXPECT_TRUE(Has(plan, "USING INDEX Toys_Date")) << plan;
    // In SQLite's plans SCAN means reading the whole table and SEARCH means going through an
    // index, so this fails if the query is changed in a way the index cannot serve.
    EXPECT_FALSE(Has(plan, "SCAN Toys")) << plan;
}

// ---- the stock check

class StockCheckTest : public StockReportsTest {
  protected:
    // Sends the category and branch as typed text, so a test can also send a value that the form
    // does not offer.
    std::string Ask(const std::string& category, const std::string& branch) {
        Open(ScreenCode::StockCheck);
        Press("Ok",
              TFormFields({{"Toy Category", category}, {"Branch", branch}, {"button", "Ok"}}));
        return Page();
    }
};

TEST_F(StockCheckTest, TheFormAsksForACategoryWithoutAll) {
    // The branch has to be set before Open, because the form picks its selected option from it
    // while the page is built.
    host.branch = "NTH";
    const std::string page = Open(ScreenCode::StockCheck);
    EXPECT_EQ(Screen().ClassName(), "TStockCheckUI");
    EXPECT_TRUE(Has(page, "<title>Choose the Stock Check Report</title>"));
    EXPECT_TRUE(Has(page, "Note - written off Toys will not appear in this list"));
    EXPECT_TRUE(Has(page, "<option selected>NTH</option>")) << page;
    const TUserInput& input = static_cast<TStockCheckUI&>(Screen()).Input;
    // Choices gives the options as one comma-separated text. ALL* is offered for the branch but
    // not for the category, so a check always covers a single category.
    EXPECT_EQ(input.Choices(input.IndexOf("Toy Category")), "AB,ABC,PZ");
    EXPECT_EQ(input.Choices(input.IndexOf("Branch")), "ALL*,Base,NTH");
}

TEST_F(StockCheckTest, ToysOnLoanAndWrittenOffAreLeftOut) {
    AddMember(1, "Smith");
    // AB1 goes out on loan for a week, which leaves AB2/1 as the only toy to list in category AB.
    Lend("AB1", 1, IncDay(Today(), 7));
    // With ALL* the title leaves the branch out; with a named branch it is added after the
    // category. The last case finds nothing and still gets its title.
    struct Case {
        std::string category, branch, title;
        std::vector<std::string> numbers;
    } cases[] = {
        {"AB", "ALL*", "List of Toys not on loan in Category \"AB\"", {"AB2/1"}},
        {"PZ",
         "Base",
         "List of Toys not on loan in Category \"PZ\" and Branch \"Base\"",
         {"PZ2/1"}},
        {"ABC", "NTH", "List of Toys not on loan in Category \"ABC\" and Branch \"NTH\"", {}},
    };
    for (const Case& c : cases) {
        const std::string page = Ask(c.category, c.branch);
        // The titles contain double quotes, which the page holds escaped, so the expected text
        // goes through HTMLEscape first.
        EXPECT_TRUE(Has(page, "<title>" + HTMLEscape(c.title) + "</title>")) << c.title << page;
        EXPECT_EQ(LinkedNumbers(page), c.numbers) << c.title;
        // One toy reads "1 item." and other counts take the plural, including "0 items." for the
        // empty list.
        EXPECT_EQ(Screen().StatusText, std::to_string(c.numbers.size()) +
                                           (c.numbers.size() == 1 ? " item." : " items."));
    }
    // The report is asked for again because the loop ended on the empty ABC list.
    const auto rows = HtmlRows(Ask("AB", "ALL*"));
    EXPECT_EQ(rows, (std::vector<THtmlRow>{{"<b>Number</b>", "<b>Name</b>"},
                                           {"<a href=\"toy://AB2/1\">AB2/1</a>", "Bead frame"}}));
}

TEST_F(StockCheckTest, WhenEveryToyIsOutTheListIsEmpty) {
    AddMember(1, "Smith");
    Lend("AB1", 1, IncDay(Today(), 7));
    // With AB1 and AB2 both lent, nothing in the category is left in stock.
    Lend("AB2", 1, IncDay(Today(), 7));
    const std::string page = Ask("AB", "ALL*");
    EXPECT_TRUE(LinkedNumbers(page).empty());
    // A single message covers both reasons for an empty list, toys on loan and a category without
    // toys.
    EXPECT_TRUE(
        Has(page, "<p>Either all Toys are on loan, or there are none in this category.</p>"));
    EXPECT_EQ(Screen().StatusText, "0 items.");
}

TEST_F(StockCheckTest, WithoutACategoryTheFormSaysSo) {
    // With no categories left there is nothing to offer, so whatever is sent, even text with a
    // quote in it, must end in the same message.
    LibraryState().categories.clear();
    for (const std::string typed : {"", "AB' --", "ZZ"}) {
        const std::string page = Ask(typed, "ALL*");
        EXPECT_TRUE(Has(page, "<div class=\"error\">Please choose a category</div>")) << page;
        // Report titles contain "not on loan", so this shows that the form came back instead of a
        // list.
        EXPECT_FALSE(Has(page, "not on loan"));
    }
}

TEST_F(StockCheckTest, OnlyTheCategorysToysAreReadAndEachLoanThroughItsIndex) {
    TStockCheckReport report;
    report.SetCategory("AB", "NTH");
    const std::string plan = QueryPlan(report.Query, report.Parameters);
    // The category is turned into a lower and an upper limit on ToyNum, so the index reads one
    // stretch of numbers rather than testing each toy.
    EXPECT_TRUE(Has(plan, "USING INDEX Toys_ToyNumIndex (ToyNum>? AND ToyNum<?)")) << plan;
    EXPECT_TRUE(Has(plan, "ToyLoan_ToyNumIndex")) << plan;
    EXPECT_FALSE(Has(plan, "SCAN Toys")) << plan;
    EXPECT_FALSE(Has(plan, "SCAN ToyLoan")) << plan;
    // A temporary B-tree would mean that SQLite sorts the rows itself; without one they already
    // come out of the index in the order wanted.
    EXPECT_FALSE(Has(plan, "TEMP B-TREE")) << plan;
}

TEST_F(StockCheckTest, HistoryLeadsToTheToysHistory) {
    Open(ScreenCode::StockCheck);
    EXPECT_EQ(Screen().ClickAction("history"), ScreenCode::ToyHistory);
    EXPECT_EQ(Screen().ClickAction("toy"), ScreenCode::ViewToy);
}

}  // namespace
}  // namespace playdex::testing
