// The invoice report: the form of screen 6 and the toys bought on one day, supplier by supplier.
#include "app/screen_table.h"
#include "screens/toy_invoice_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/program.h"
#include "domain/domain_test_support.h"
#include "domain/html_rows.h"
#include "support/text_checks.h"
#include "ui/test_host.h"

namespace playdex::testing {
namespace {

// Takes the pairs by value and moves them on, so Ask can write its fields as a braced list.
TFormFields Form(std::vector<std::pair<std::string, std::string>> pairs) {
    return TFormFields(std::move(pairs));
}

// Amounts are whole ten-thousandths of a currency unit (100000 is shown as 10.00 further on) and
// the rate is in hundredths of a percent, so 1750 is 17.5 %. An amount of 3 gives 0.525 and
// becomes 1, while 2 gives 0.35 and becomes 0.
TEST(ToyInvoice, VatAndPercentagesAreRoundedHalfAwayFromZero) {
    const std::vector<std::pair<std::int64_t, std::int64_t>> vat = {
        {100000, 17500}, {50000, 8750}, {1, 0}, {3, 1}, {2, 0}, {-3, -1}, {0, 0}};
    for (const auto& [amount, expected] : vat) EXPECT_EQ(VatOf(amount, 1750), expected) << amount;
    EXPECT_EQ(VatOf(100000, 2000), 20000);
    EXPECT_EQ(VatOf(5, 1000), 1);  // 0.5 rounds away from zero
    // One decimal is kept: 1 of 16 is 6.25 % and rounds up to 6.3. A whole of zero has to give 0.0
    // instead of a division by zero.
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> percents = {
        {30000, 150000, "20.0"}, {1, 3, "33.3"},  {2, 3, "66.7"},   {1, 8, "12.5"},
        {1, 16, "6.3"},          {5, 5, "100.0"}, {-1, 8, "-12.5"}, {1, 0, "0.0"}};
    for (const auto& [part, whole, text] : percents)
        EXPECT_EQ(PercentText(part, whole), text) << part << "/" << whole;
}

class ToyInvoiceTest : public SchemaDatabaseTest {
  protected:
    // Googletest calls just this override, so the base set-up has to be run by hand, before the
    // screen opens.
    void SetUp() override {
        SchemaDatabaseTest::SetUp();
        host.navigation.GoToScreen(ScreenCode::ToyInvoice, "", false);
    }
    // The number goes unchanged into both ToyNum and UserToyNum. The defaults make a toy bought in
    // pounds; a how of D keeps it off the report.
    void AddToy(const std::string& number, const std::string& name, const std::string& maker,
                const std::string& supplier, std::int64_t price, std::int64_t discount,
                TDateTime bought, const std::string& how = "P",
                const std::string& currency = "GBP") {
        // Values are bound by position, so they must keep the order of the columns: the currency
        // stands between the price and the discount price.
        ExecSQL(
            "insert into Toys (Oid, ToyNum, UserToyNum, Name, Manufacturer, AcquiredFrom, Price, "
            "PriceCur, DiscountPrice, DateAcquired, HowAcquired) values (?,?,?,?,?,?,?,?,?,?,?)",
            {++oid_, number, number, name, maker, supplier, price, currency, discount,
             TSqlValue::Date(bought), how});
    }
    // A1, A2 and B1 belong on the report of 4 March 2011. C1 has the same day and supplier but how
    // D, and C2 was bought a day earlier, so a lost filter on either column shows up as an extra
    // row.
    void AddShop() {
        const TDateTime day = EncodeDate(2011, 3, 4);
        AddToy("A1", "Ball", "Acme", "Bits & Bobs", 100000, 80000, day);
        AddToy("A2", "Kite", "Sky", "Bits & Bobs", 50000, 40000, day);
        AddToy("B1", "Doll <b>", "Dolly", "Zed Toys", 30000, 30000, day);
        AddToy("C1", "Gift", "Acme", "Bits & Bobs", 70000, 70000, day, "D");
        AddToy("C2", "Old", "Acme", "Bits & Bobs", 70000, 70000, EncodeDate(2011, 3, 3));
    }
    // Asks the navigation afresh on each call, so it follows a GoToScreen made in the middle of a
    // test.
    TUI& Screen() { return *host.navigation.Current(); }
    std::string Ask(const std::string& date, const std::string& vat) {
        Screen().ProcessForm("Ok", Form({{"Date of purchase", date}, {"VAT column", vat}}));
        return Screen().DocumentText();
    }

    // Must stand before host, which is built from it: members are initialised in the order of
    // their declaration and destroyed in reverse.
    TScreenFactory factory = ProgramScreens();
    TTestHost host{factory};

  private:
    int oid_ = 0;
};

TEST_F(ToyInvoiceTest, TheFormAsksForTheDayAndTheVatColumn) {
    const std::string page = Screen().DocumentText();
    EXPECT_EQ(Screen().ClassName(), "TUIToyInvoice");
    EXPECT_TRUE(Has(page, "<title>Choose your Toy Invoice Report</title>"));
    EXPECT_TRUE(Has(page, "name=\"Date of purchase\" value=\"" + ShortDate(Today()) + "\""));
    // Three choices are still radio buttons here.
    EXPECT_TRUE(Has(page, "name=\"VAT column\" VALUE = \"None\" checked"));
    EXPECT_TRUE(Has(page, "name=\"VAT column\" VALUE = \"VAT of Discount\""));
    EXPECT_FALSE(Has(page, "<select"));
    EXPECT_EQ(Screen().StatusText,
              "Fill in the form, use [Tab] to move between fields and [Return] for ok.");
}

TEST_F(ToyInvoiceTest, ADayThatDoesNotExistIsRefused) {
    // A well-formed date the calendar lacks, a word and an empty text all get the same message,
    // and the form keeps the VAT choice made with them.
    for (const std::string typed : {"31/02/2011", "yesterday", ""}) {
        const std::string page = Ask(typed, "VAT of Price");
        EXPECT_TRUE(Has(page, "<div class=\"error\">Please type a date (d/m/yyyy)</div>")) << typed;
        EXPECT_TRUE(Has(page, "VALUE = \"VAT of Price\" checked")) << typed;
    }
    // Here the date is good and the choice is not one of the three offered, so it is the choice
    // that stops the report.
    const std::string page = Ask("04/03/2011", "VAT of Anything");
    EXPECT_TRUE(Has(page, "Please choose one of the choices"));
    EXPECT_FALSE(Has(page, "Invoice for"));
}

TEST_F(ToyInvoiceTest, EachSupplierIsClosedByItsTotals) {
    AddShop();
    const std::string page = Ask("04/03/2011", "None");
    EXPECT_TRUE(Has(page, "<title>Invoice for Toys purchased on 04/03/2011</title>"));
    // A2 precedes A1, so the order is not that of the numbers or names. The first supplier adds up
    // to 5.00 + 10.00 = 15.00 and 4.00 + 8.00 = 12.00; the difference of 3.00 is 20.0 % of 15.00.
    const std::vector<THtmlRow> expected = {
        {"<b>Number</b>", "<b>Toy name</b>", "<b>Manufacturer</b>", "<b>Acquired From</b>",
         "<b>Cost</b>", "<b>With discount</b>"},
        {"<a href=\"toy://A2\">A2</a>", "Kite", "Sky", "Bits &amp; Bobs", "\u00A35.00 GBP",
         "\u00A34.00 GBP"},
        {"<a href=\"toy://A1\">A1</a>", "Ball", "Acme", "Bits &amp; Bobs", "\u00A310.00 GBP",
         "\u00A38.00 GBP"},
        {"<b></b>", "<b></b>", "<b>Total :</b>", "<b>Bits &amp; Bobs</b>", "<b>\u00A315.00</b>",
         "<b>\u00A312.00</b>"},
        {"<b></b>", "<b></b>", "<b>Discount :</b>", "<b></b>", "<b></b>",
         "<b>\u00A33.00</b><br/>(20.0%)"},
        {"<hr>&nbsp;"},
        {"<a href=\"toy://B1\">B1</a>", "Doll &lt;b&gt;", "Dolly", "Zed Toys", "\u00A33.00 GBP",
         "\u00A33.00 GBP"},
        // Prices equal to the discount prices: no discount row.
        {"<b></b>", "<b></b>", "<b>Total :</b>", "<b>Zed Toys</b>", "<b>\u00A33.00</b>",
         "<b>\u00A33.00</b>"},
        {"<hr>&nbsp;"},
    };
    EXPECT_EQ(HtmlRows(page), expected);
    EXPECT_TRUE(Has(page, "<td COLSPAN = 7><hr>&nbsp;</td>"));
    // Counts the toys alone, not the total, discount and rule rows between them.
    EXPECT_EQ(Screen().StatusText, "3 items.");
}

TEST_F(ToyInvoiceTest, TheVatColumnShowsTheChosenVat) {
    AddShop();
    // At 17.5 % the price of A2, 5.00, gives 0.875 and shows as 0.88; the total of 15.00 gives
    // 2.625 and shows as 2.63. On the discount prices 4.00, 8.00 and 12.00 the VAT comes out even.
    struct Case {
        std::string choice;
        std::vector<std::string> vat;  // A2, A1, the first total
    };
    for (const Case& c :
         {Case{"VAT of Price", {"\u00A30.88", "\u00A31.75", "<b>\u00A32.63</b>"}},
          Case{"VAT of Discount", {"\u00A30.70", "\u00A31.40", "<b>\u00A32.10</b>"}}}) {
        host.navigation.GoToScreen(ScreenCode::ToyInvoice, "", false);
        const auto rows = HtmlRows(Ask("2011-03-04", c.choice));  // as a browser's date input
        ASSERT_GE(rows.size(), 4u) << c.choice;
        EXPECT_EQ(rows[0].back(), "<b>" + c.choice + "</b>");
        EXPECT_EQ(rows[1].back(), c.vat[0]);
        EXPECT_EQ(rows[2].back(), c.vat[1]);
        EXPECT_EQ(rows[3].back(), c.vat[2]);
        EXPECT_EQ(rows[1].size(), 7u);
    }
}

TEST_F(ToyInvoiceTest, TwoCurrenciesAreNeverAddedTogether) {
    const TDateTime day = EncodeDate(2020, 1, 2);
    AddToy("E1", "Euro ball", "Acme", "Shop", 50000, 50000, day, "P", "EUR");
    AddToy("G1", "Pound ball", "Acme", "Shop", 100000, 90000, day, "P", "GBP");
    const auto rows = HtmlRows(Ask("02/01/2020", "VAT of Price"));
    // The header, two toys, a total for each currency, one discount row and the closing rule. The
    // euro toy costs the same with discount, so only the pounds get a discount row: 1.00 of 10.00.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[1][4], "\u20AC5.00 EUR");
    // One total row per currency, each with its own VAT.
    EXPECT_EQ(rows[3], (THtmlRow{"<b></b>", "<b></b>", "<b>Total :</b>", "<b>Shop</b>",
                                 "<b>\u20AC5.00</b>", "<b>\u20AC5.00</b>", "<b>\u20AC0.88</b>"}));
    EXPECT_EQ(rows[4], (THtmlRow{"<b></b>", "<b></b>", "<b>Total :</b>", "<b>Shop</b>",
                                 "<b>\u00A310.00</b>", "<b>\u00A39.00</b>", "<b>\u00A31.75</b>"}));
    EXPECT_EQ(rows[5][5], "<b>\u00A31.00</b><br/>(10.0%)");
    EXPECT_EQ(rows[6], (THtmlRow{"<hr>&nbsp;"}));
}

TEST_F(ToyInvoiceTest, TheVatRateIsASetting) {
    // The configuration is shared by the whole program, so the old one is kept here and put back
    // before the first ASSERT, which could leave the test early.
    auto saved = std::move(Program().userConfig);
    Program().userConfig = std::make_unique<TUserConfig>();
    // The setting is a fraction from 0 to 1, both ends included. Text that is no number, lies
    // outside that range or, like 0.12345, does not come to a whole hundredth of a percent falls
    // back to 1750.
    const std::vector<std::pair<std::string, std::int64_t>> rates = {
        {"0.175", 1750}, {"0.2", 2000},  {"0", 0},      {"1", 10000}, {"0.12345", 1750},
        {"1.5", 1750},   {"-0.1", 1750}, {"abc", 1750}, {"", 1750},   {"20%", 1750}};
    for (const auto& [text, rate] : rates) {
        Program().userConfig->VatRate = text;
        EXPECT_EQ(VatRateSetting(), rate) << text;
    }
    Program().userConfig->VatRate = "0.2";
    AddShop();
    host.navigation.GoToScreen(ScreenCode::ToyInvoice, "", false);
    const auto rows = HtmlRows(Ask("04/03/2011", "VAT of Price"));
    Program().userConfig = std::move(saved);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[1].back(), "\u00A31.00");  // 20 % of 5.00
    EXPECT_EQ(rows[3].back(), "<b>\u00A33.00</b>");
}

TEST_F(ToyInvoiceTest, ADayWithoutPurchasesShowsTheEmptyTable) {
    AddShop();
    const auto rows = HtmlRows(Ask("05/03/2011", "None"));
    // The one row left is the header. The text for an empty list is read from the list object
    // below.
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(Screen().StatusText, "0 items.");
    auto& screen = static_cast<TUIToyInvoice&>(Screen());
    EXPECT_EQ(screen.Invoice().ZeroItemsText, "There were no Toys purchased on this date.");
    EXPECT_EQ(screen.Invoice().StatementName(), "#TOYINVOICE_1");
}

}  // namespace
}  // namespace playdex::testing
