// A list screen as a volunteer meets it: the invoice report asks for a day, refuses one that
// does not exist, and lists the toys bought on the day it is given.
#include <gtest/gtest.h>

#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

using nlohmann::json;

class ListFlow : public ::testing::Test {
  protected:
    TDataFolder data;
};

TEST_F(ListFlow, TheInvoiceReportAsksThenLists) {
    { TRunningPlaydex first({}, data.Path()); }
    {
        TSqliteDatabase database;
        database.Open(data.DatabaseFile());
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

    program.Form({{"Date of purchase", "31/02/2011"}, {"VAT column", "None"}, {"button", "Ok"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "Please type a date (d/m/yyyy)")) << page;

    program.Form({{"Date of purchase", "4/3/2011"}, {"VAT column", "None"}, {"button", "Ok"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "Invoice for Toys purchased on 04/03/2011")) << page;
    EXPECT_TRUE(Has(page, "<a href=\"toy://A1\">A1</a>"));
    EXPECT_TRUE(Has(page, "Rocking &lt;horse&gt;"));
    EXPECT_FALSE(Has(page, "<horse>"));
    EXPECT_TRUE(Has(page, "Bits &amp; Bobs"));
    program.WaitForPush([](const json& m) {
        return m["type"] == "panel" && m["index"] == 0 && m["text"] == "1 item.";
    });
}

}  // namespace
}  // namespace playdex::testing
