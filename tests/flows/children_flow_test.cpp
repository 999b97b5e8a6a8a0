// The children screens as a volunteer meets them: a child's page opened by its link, the child
// age report from the Statistics menu.
#include <gtest/gtest.h>

#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

class ChildrenFlow : public ::testing::Test {
  protected:
    TDataFolder data;
};

TEST_F(ChildrenFlow, AChildsPageAndTheAgeReport) {
    { TRunningPlaydex first({}, data.Path()); }
    {
        TSqliteDatabase database;
        database.Open(data.DatabaseFile());
        database.ExecScript(
            "insert into Members (Oid, MemNum, LastName, Branch) values (1, 8, 'Dupont', 'Base');"
            "insert into Children (Oid, MemNum, Name, DateOfBirth, Sex) values "
            "(5, 8, 'Zoé <Dupont>', '2000-01-01', 'F'),"
            "(6, 8, 'Léo', date('now'), 'M');");
    }
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    ASSERT_EQ(program.Event({{"type", "click"}, {"href", "child://5"}}).status, 200);
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "Child Zoé &lt;Dupont&gt;")) << page;
    EXPECT_TRUE(Has(page, "1<SUP>st</SUP> January, 2000"));
    EXPECT_TRUE(Has(page, "href=\"member://8\""));

    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuStatChildAge"}}).status, 200);
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "Child Age Report")) << page;
    program.Form({{"button", "Ok"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "<b>Totals :</b>")) << page;
    EXPECT_TRUE(Has(page, "<b>Over 18</b>"));
}

}  // namespace
}  // namespace playdex::testing
