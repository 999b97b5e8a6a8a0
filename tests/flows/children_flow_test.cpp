// The child age report as a volunteer meets it: opened from the Statistics menu, it counts the
// children of the members by age and sex. (The test window shows a stand-in for the child page.)
#include <gtest/gtest.h>

#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

class ChildrenFlow : public ::testing::Test {
  protected:
    TDataFolder data;
};

TEST_F(ChildrenFlow, TheAgeReportCountsTheChildren) {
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
    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuStatChildAge"}}).status, 200);
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "Child Age Report")) << page;
    program.Form({{"button", "Ok"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "<b>Totals :</b>")) << page;
    EXPECT_TRUE(Has(page, "<b>Over 18</b>"));
    EXPECT_TRUE(Has(page, "<b>2</b>"));
}

}  // namespace
}  // namespace playdex::testing
