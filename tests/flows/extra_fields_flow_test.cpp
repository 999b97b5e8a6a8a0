// Extra fields as a volunteer meets them: a code field made for toys from the Toys menu, set on
// every toy, shown on a toy's page, then deleted with its values by typing its name.
#include <gtest/gtest.h>

#include <regex>

#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

// Runs one extra field through its whole life in a single program, from the form that makes it to
// the box that deletes it. The fixture starts the program once to get a database, then writes two
// toys straight into that file. The test drives the pages with events and checks each step twice,
// in the page shown and in the stored rows. The steps depend on each other: the value set on the
// toys is what the toy's page shows and what the deletion later removes.
class ExtraFieldsFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        { TRunningPlaydex first({}, data.Path()); }
        // The first program went out of scope with its braces, so it no longer runs on the folder
        // when its database is written here.
        TSqliteDatabase database;
        database.Open(data.DatabaseFile());
        database.ExecScript(
            "insert into ToyCategory (Oid, Category, Name) values (90, 'AB', 'Boards');"
            "insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, HireCharge, HireChargeCur, "
            "DateAcquired, WrittenOff, DateWrittenOff) values "
            "(1, 'AB 0001/01', 'AB1/1', 'Ark', 'Base', 0, 'GBP', '2020-01-01', 0, "
            "'1899-12-30'),"
            "(2, 'AB 0002/01', 'AB2/1', 'Ball', 'Base', 0, 'GBP', '2020-01-01', 0, "
            "'1899-12-30');");
    }

    TDataFolder data;
};

TEST_F(ExtraFieldsFlow, ACodeFieldIsMadeSetOnEveryToyAndDeletedByName) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuToyExtraFields"}}).status, 200);
    std::string page = program.Viewer();
    ASSERT_TRUE(Has(page, "Extra fields for Toys")) << page;
    EXPECT_TRUE(Has(page, "toy.png"));

    program.Event({{"type", "click"}, {"href", "extrafieldtoy"}});
    ASSERT_TRUE(Has(program.Viewer(), "Creating new Toy extra field"));
    // The codes go in as Red, a blank line, then Blue. The list shows Blue before Red, so the
    // blank line makes no code and the order is not the order typed.
    program.Form({{"Name", "Storage box"},
                  {"Type", "Code"},
                  {"Object", "Toy"},
                  {"Codes", "Red\r\n\r\nBlue & <green>"},
                  {"button", "Save"}});
    page = program.Viewer();
    ASSERT_TRUE(Has(page, "Storage box</a>")) << page;
    EXPECT_TRUE(Has(page, "Blue &amp; &lt;green&gt;<br/>Red"));
    EXPECT_EQ(data.Count("select count(*) from ExtraField where Name = 'Storage box'"), 1);

    program.Event({{"type", "click"}, {"href", "setextrafield"}});
    ASSERT_TRUE(Has(program.Viewer(), "<option>Toy.Storage box</option>"));
    program.Form({{"FieldName", "Toy.Storage box"}, {"button", "Ok"}});
    ASSERT_TRUE(Has(program.Viewer(), "Step 2 of 2"));
    program.Form({{"TextToSet", "Blue & <green>"}, {"button", "Ok"}});
    EXPECT_TRUE(Has(program.Viewer(), "Changed 2 Toy record(s)")) << program.Viewer();
    // The value is stored as typed, with its bare ampersand and angle brackets. Escaping belongs
    // to the page, which is why the toy's page must show the escaped form.
    EXPECT_EQ(data.Count("select count(*) from Toys where ExtraFields like "
                         "'%Storage box=Blue & <green>%'"),
              2);

    program.Event({{"type", "click"}, {"href", "toy://AB1/1"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "Blue &amp; &lt;green&gt;")) << page;
    EXPECT_FALSE(Has(page, "<green>"));

    program.Event({{"type", "menu"}, {"item", "mnuToyExtraFields"}});
    std::smatch oid;
    page = program.Viewer();
    // The field's number is given by the program, so it is read from the delete link on the page.
    ASSERT_TRUE(std::regex_search(page, oid, std::regex("delextrafield://([0-9]+)"))) << page;
    program.Event({{"type", "click"}, {"href", "delextrafield://" + oid[1].str()}});
    ASSERT_TRUE(Has(program.Viewer(), "Name of field to delete"));
    // The name must match in case too: "storage box" is refused and the field stays, then "Storage
    // box" removes it from both toys.
    program.Form({{"Name of field to delete", "storage box"}, {"button", "Ok"}});
    EXPECT_TRUE(Has(program.Viewer(), "You can only confirm to delete field Storage box"));
    EXPECT_EQ(data.Count("select count(*) from ExtraField"), 1);
    program.Form({{"Name of field to delete", "Storage box"}, {"button", "Ok"}});
    EXPECT_TRUE(Has(program.Viewer(),
                    "Removed field &quot;Storage box&quot; from 2 Toy "
                    "record(s) and left 0 unchanged."))
        << program.Viewer();
    EXPECT_EQ(data.Count("select count(*) from ExtraField"), 0);
    EXPECT_EQ(data.Count("select count(*) from Toys where ExtraFields like '%Storage box%'"), 0);
}

}  // namespace
}  // namespace playdex::testing
