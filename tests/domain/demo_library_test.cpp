// The demo library in the program's own database: loaded into an empty library in one
// transaction, refused by a library that has records of its own, rolled back whole when a write
// fails, and the categories and branches in memory read again at once.
#include "domain/demo_library.h"

#include <gtest/gtest.h>

#include "domain/branches.h"
#include "domain/categories.h"
#include "domain/domain_test_support.h"
#include "domain/library_state.h"
#include "domain/made_up_library.h"

namespace playdex::testing {
namespace {

class DemoLibraryTest : public DomainDatabaseTest {
  protected:
    void TearDown() override {
        LibraryState().categories.clear();
        DomainDatabaseTest::TearDown();
    }
    std::int64_t Rows(const std::string& table) { return Count("SELECT count(*) FROM " + table); }
    static TDateTime Day(const std::string& iso) {
        TDateTime day;
        EXPECT_TRUE(ParseIso(iso, day));
        return day;
    }
};

TEST_F(DemoLibraryTest, AFreshDatabaseIsEmptyAndOneRecordOfAnyKindMakesItNot) {
    EXPECT_TRUE(LibraryIsEmpty());
    AddToy("AB 0001/01", "Base", TSqlValue::Currency(10000));
    EXPECT_FALSE(LibraryIsEmpty());
    ExecSQL("DELETE FROM Toys");
    EXPECT_TRUE(LibraryIsEmpty());
    AddMember(5, "Base");
    EXPECT_FALSE(LibraryIsEmpty());
    ExecSQL("DELETE FROM Members");
    ExecSQL("INSERT INTO ToyCategory (Oid, Category, Name) VALUES (1, 'AB', 'Animals')");
    EXPECT_FALSE(LibraryIsEmpty());
}

TEST_F(DemoLibraryTest, AnEmptyLibraryIsFilledWithTheSmallLibraryCountedBackFromToday) {
    const TMadeUpLibrarySizes sizes = SmallMadeUpLibrary();
    ASSERT_TRUE(LibraryState().categories.empty());
    EXPECT_EQ(LoadDemoLibrary(Day("2024-06-14")), TDemoLibraryLoad::Loaded);
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(Rows("Toys"), sizes.toys);
    EXPECT_EQ(Rows("Members"), sizes.members);
    EXPECT_EQ(Rows("ToyLoan"), sizes.loans);
    EXPECT_EQ(Rows("History"), sizes.history);
    EXPECT_EQ(Count("SELECT count(*) FROM History WHERE Returned > '2024-06-14'"), 0);
    EXPECT_GE(Count("SELECT count(*) FROM Members WHERE Joined = '2024-06-14'"), 1);
    // What the program keeps in memory shows the new categories and branches at once.
    EXPECT_EQ(CategoryCodes().size(), static_cast<std::size_t>(sizes.categories));
    EXPECT_TRUE(CategoryExists("BAB"));
    EXPECT_EQ(BranchCodes(), (std::vector<std::string>{"Base", "NTH", "STH"}));
    EXPECT_FALSE(LibraryIsEmpty());
}

TEST_F(DemoLibraryTest, ALibraryWithRecordsOfItsOwnIsLeftAsItIs) {
    AddMember(5, "Base", "Jones");
    EXPECT_EQ(LoadDemoLibrary(Today()), TDemoLibraryLoad::LibraryNotEmpty);
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(Rows("Members"), 1);
    EXPECT_EQ(Rows("Toys"), 0);
    EXPECT_EQ(Rows("ToyCategory"), 0);
    EXPECT_TRUE(LibraryState().categories.empty());
}

TEST_F(DemoLibraryTest, AFailedWriteRollsTheWholeLibraryBack) {
    // The last table written refuses its rows.
    ExecSQL(
        "CREATE TRIGGER NoVisits BEFORE INSERT ON Visit BEGIN "
        "SELECT RAISE(ABORT, 'visits are refused today'); END");
    try {
        LoadDemoLibrary(Today());
        FAIL() << "the refused write went unnoticed";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("visits are refused today"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(InTransaction());
    for (const std::string& table : MadeUpLibraryTables()) EXPECT_EQ(Rows(table), 0) << table;
    EXPECT_TRUE(LibraryIsEmpty());
    EXPECT_TRUE(LibraryState().categories.empty());
    // Once the database takes the rows again, the library loads.
    ExecSQL("DROP TRIGGER NoVisits");
    EXPECT_EQ(LoadDemoLibrary(Today()), TDemoLibraryLoad::Loaded);
    EXPECT_EQ(Rows("Visit"), SmallMadeUpLibrary().visits);
}

}  // namespace
}  // namespace playdex::testing
