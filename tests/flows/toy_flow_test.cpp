// A toy's life through the real program: its page, an edit with a hostile name, the next toy by
// key, write off, renumber with its history, and delete.
#include <gtest/gtest.h>

#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

// Takes one toy through its whole life in a single scenario, checking the pages served and the
// rows stored. The fixture seeds two toys, two categories and one loan before the test's program
// starts, and Count reads the same file over a connection of its own, so it sees what was saved
// and not only what is displayed. The steps build on one another: the renumbering works on the toy
// just written off, and the delete on its new number.
class ToyFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        { TRunningPlaydex first({}, data.Path()); }
        TSqliteDatabase database;
        database.Open(data.DatabaseFile());
        // Only the first toy has a History row, which the renumber and delete steps follow.
        // Category CD has no toys yet; it is there for the new number CD7.
        database.ExecScript(
            "insert into ToyCategory (Oid, Category, Name) values (90, 'AB', 'Boards'),"
            "(91, 'CD', 'Cars');"
            "insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, HireCharge, HireChargeCur, "
            "DateAcquired, WrittenOff, DateWrittenOff) values "
            "(1, 'AB 0001/01', 'AB1/1', 'Ark', 'Base', 5000, 'GBP', '2020-01-01', 0, "
            "'1899-12-30'),"
            "(2, 'AB 0002/01', 'AB2/1', 'Ball', 'Base', 0, 'GBP', '2020-01-01', 0, '1899-12-30');"
            "insert into History (Oid, ToyNum, MemNum, Borrowed, Returned) values "
            "(41, 'AB 0001/01', 5, '2021-03-01', '2021-03-10');");
    }

    // Returns the first field of the first row, so it suits queries such as count(*) that give
    // exactly one row. The statement is declared after the database and is therefore destroyed
    // before it.
    std::int64_t Count(const std::string& sql) {
        TSqliteDatabase database;
        database.Open(data.DatabaseFile());
        TSqliteStatement statement(database);
        statement.SetSQL(sql);
        statement.Open();
        return statement.Field(0).AsInteger();
    }

    TDataFolder data;
};

TEST_F(ToyFlow, AToyIsShownEditedWrittenOffRenumberedAndDeleted) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    program.Event({{"type", "click"}, {"href", "toy://AB1/1"}});
    std::string page = program.Viewer();
    ASSERT_TRUE(Has(page, "Toy AB1/1")) << page;
    EXPECT_TRUE(Has(page, ">Ark<"));

    program.Form({{"button", "Edit"}});
    ASSERT_TRUE(Has(program.Viewer(), "name=\"Name\""));
    // The name mixes tags, both kinds of quotes and a dollar word. The page must show the angle
    // brackets and double quotes as entities, and leave the single quotes and $name as typed.
    program.Form({{"Name", "<script>alert('x')</script> \"Ark\" $name"},
                  {"Manufacturer", ""}, {"AcquiredFrom", ""}, {"Price", "1.00"},
                  {"PriceCur", "GBP"}, {"DiscountPrice", "0"}, {"DiscountPriceCur", "GBP"},
                  {"DateAcquired", "01/01/2020"}, {"HowAcquired", "Purchased"}, {"Notes", ""},
                  {"HireCharge", "0.50"}, {"HireChargeCur", "GBP"}, {"MaintenanceCost", "0"},
                  {"MaintenanceCostCur", "GBP"}, {"button", "Save"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "&lt;script&gt;alert('x')&lt;/script&gt; &quot;Ark&quot; $name")) << page;
    EXPECT_FALSE(Has(page, "<script>alert"));
    // The name is stored raw and escaped only for display. Money is held in ten-thousandths: 1.00
    // becomes 10000, just as the seeded hire charge of 5000 is the 0.50 sent above.
    EXPECT_EQ(Count("select count(*) from Toys where Name like '<script>%' and Price = 10000"), 1);

    // Page Down shows the next toy.
    program.Event({{"type", "key"}, {"key", 34}});
    EXPECT_TRUE(Has(program.Viewer(), "Toy AB2/1"));

    program.Event({{"type", "menu"}, {"item", "mnuToyWriteOff"}});
    ASSERT_TRUE(Has(program.Viewer(), "Write off Toy"));
    // The window is on AB2/1 after the key, so the form has to name its toy. Typed as ab1, in
    // lower case and with no copy number, it must still find AB1/1, stored as AB 0001/01.
    program.Form({{"Toy number", "ab1"}, {"Date written off", "01/02/2022"},
                  {"Explanation of write off", "Lost"}, {"button", "Ok"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "recover://AB1/1")) << page;
    EXPECT_EQ(Count("select count(*) from Toys where ToyNum = 'AB 0001/01' and WrittenOff = 1"),
              1);

    program.Event({{"type", "menu"}, {"item", "mnuToyRenumber"}});
    // CD7 stands for copy 1 of number 7: CD 0007/01 in ToyNum and CD7/1 in UserToyNum.
    program.Form({{"Toy to renumber", "AB1/1"}, {"New number", "CD7"},
                  {"Renumber history records", "Yes"}, {"button", "Ok"}});
    EXPECT_TRUE(Has(program.Viewer(), "Renumber complete.")) << program.Viewer();
    EXPECT_EQ(Count("select count(*) from History where ToyNum = 'CD 0007/01'"), 1);
    EXPECT_EQ(Count("select count(*) from Toys where UserToyNum = 'CD7/1'"), 1);

    program.Event({{"type", "menu"}, {"item", "mnuToyDelete"}});
    const std::string question =
        program.FormAnswering({{"Toy", "cd7"}, {"button", "Ok"}}, "Yes");
    EXPECT_EQ(question, "Please confirm that you want to delete Toy CD7/1?");
    EXPECT_EQ(Count("select count(*) from Toys where ToyNum = 'CD 0007/01'"), 0);
    // Deleting removes the toy but keeps its loan, still under the number given by the
    // renumbering.
    EXPECT_EQ(Count("select count(*) from History where ToyNum = 'CD 0007/01'"), 1);
}

}  // namespace
}  // namespace playdex::testing
