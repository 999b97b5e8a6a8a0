// List screens as a volunteer meets them: the invoice report asks for a day, refuses one that
// does not exist, and lists the toys bought on the day it is given; the toy list asks which toys
// and lists them, and a category's link in the category list opens its toys at once.
#include <gtest/gtest.h>

#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

using nlohmann::json;

// Each test gets a new fixture and so a folder of its own, and rows written by one test cannot
// reach the other. The folder outlives the programs a test starts on it, because those are locals
// of the test body.
class ListFlow : public ::testing::Test {
  protected:
    TDataFolder data;
};

// The first program is started and stopped in one statement. The folder begins empty and the
// script below creates no tables, so this run has to leave the database behind before rows can go
// in.
TEST_F(ListFlow, TheInvoiceReportAsksThenLists) {
    { TRunningPlaydex first({}, data.Path()); }
    {
        TSqliteDatabase database;
        database.Open(data.DatabaseFile());
        // The name and the seller hold <, > and & on purpose: the checks further down look for
        // them escaped on the page.
        database.ExecScript(
            "insert into Toys (Oid, ToyNum, UserToyNum, Name, AcquiredFrom, Price, PriceCur, "
            "DiscountPrice, DateAcquired, HowAcquired) values "
            "(1, 'A   0001/01', 'A1', 'Rocking <horse>', 'Bits & Bobs', 250000, 'GBP', 200000, "
            "'2011-03-04', 'P')");
    }
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuToyInvoice"}}).status, 200);
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "Choose your Toy Invoice Report")) << page;
    EXPECT_TRUE(Has(page, "name=\"Date of purchase\""));

    // The date has the right form, but February 2011 had 28 days, so only a check against the
    // calendar refuses it.
    program.Form({{"Date of purchase", "31/02/2011"}, {"VAT column", "None"}, {"button", "Ok"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "Please type a date (d/m/yyyy)")) << page;

    // Day first: 4/3/2011 must match the stored 2011-03-04. Read month first it would be 3 April,
    // and the toy would be missing from the list.
    program.Form({{"Date of purchase", "4/3/2011"}, {"VAT column", "None"}, {"button", "Ok"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "Invoice for Toys purchased on 04/03/2011")) << page;
    EXPECT_TRUE(Has(page, "<a href=\"toy://A1\">A1</a>"));
    EXPECT_TRUE(Has(page, "Rocking &lt;horse&gt;"));
    EXPECT_FALSE(Has(page, "<horse>"));
    EXPECT_TRUE(Has(page, "Bits &amp; Bobs"));
    // The wait is itself the check, since WaitForPush throws when no such message comes in time.
    program.WaitForPush([](const json& m) {
        return m["type"] == "panel" && m["index"] == 0 && m["text"] == "1 item.";
    });
}

TEST_F(ListFlow, TheToyListAsksThenListsAndACategoryLinkListsAtOnce) {
    { TRunningPlaydex first({}, data.Path()); }
    // One active and one written-off toy in AB, and one active toy in ABC. The two codes share
    // their first letters, so a category matched by its beginning alone would show up below.
    data.Write(
        "insert into ToyCategory (Oid, Category, Name) values (1, 'AB', 'Activity boards'), "
        "(2, 'ABC', 'Alphabet');"
        "insert into Toys (Oid, ToyNum, UserToyNum, Name, WrittenOff, Branch) values "
        "(1, 'AB 0001/01', 'AB1/1', 'Abacus', 0, 'Base'), "
        "(2, 'AB 0002/01', 'AB2/1', 'Old <board>', 1, 'Base'), "
        "(3, 'ABC0001/01', 'ABC1/1', 'Blocks', 0, 'Base')");
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuToyList"}}).status, 200);
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "Choose your list of Toys")) << page;

    program.Form(
        {{"Toy Category", "ALL*"}, {"Toys", "Active only"}, {"Print", "List"}, {"button", "Ok"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "List of Active Toys")) << page;
    EXPECT_TRUE(Has(page, "<a href=\"toy://AB1/1\">AB1/1</a>"));
    EXPECT_TRUE(Has(page, "<a href=\"toy://ABC1/1\">ABC1/1</a>"));
    EXPECT_FALSE(Has(page, "toy://AB2/1"));

    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuCategoryList"}}).status, 200);
    ASSERT_TRUE(Has(program.Viewer(), "href=\"toys://AB\"")) << program.Viewer();
    ASSERT_EQ(program.Event({{"type", "click"}, {"href", "toys://AB"}}).status, 200);
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "List of all Toys in Category AB &quot;Activity boards&quot;")) << page;
    EXPECT_TRUE(Has(page, "toy://AB1/1"));
    // The category link lists written-off toys too, unlike the "Active only" list above, so the
    // toy with WrittenOff 1 is expected here.
    EXPECT_TRUE(Has(page, "Old &lt;board&gt;"));
    EXPECT_FALSE(Has(page, "toy://ABC1/1"));
}

}  // namespace
}  // namespace playdex::testing
