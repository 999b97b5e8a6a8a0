/*
 * Checks two operations on many toys at once, changing hire charges and deleting written-off toys,
 * on a database with eight toys of known charges. A test notes all charges, calls the change while
 * a TRecordingApp stands in for the window, and compares the charges afterwards. The window's
 * answer decides whether anything is written, and the number in its question must match the toys
 * really changed. Without a window there is nobody to ask and nothing changes.
 */
#include "domain/toy_bulk.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/status.h"
#include "db/database.h"
#include "domain/categories.h"
#include "domain/toy_test_support.h"

namespace playdex {
namespace {

using testing::Amount;
using testing::ToyDatabaseTest;
using testing::TRecordingApp;

class ToyBulkTest : public ToyDatabaseTest {
  protected:
    // Toys charged 0.50, 1.00, 2.00, 2.50, 5.00 and 6.00 in category AB, branch Base; one more in
    // category A and one in branch EAST.
    void SetUp() override {
        ToyDatabaseTest::SetUp();
        const std::vector<std::pair<std::string, std::int64_t>> toys = {
            {"AB1", Amount(50)},  {"AB2", Amount(100)}, {"AB3", Amount(200)},
            {"AB4", Amount(250)}, {"AB5", Amount(500)}, {"AB6", Amount(600)}};
        for (const auto& [typed, charge] : toys) AddToy(typed, "Toy " + typed, charge);
        AddToy("A1", "Other category", Amount(300));
        AddToy("AB7", "Other branch", Amount(300), "EAST");
    }

    std::map<std::string, std::int64_t> Charges() {
        std::map<std::string, std::int64_t> charges;
        // These are the toys of SetUp. One added there must be added here too, or a change to it
        // goes unnoticed.
        for (const char* typed : {"AB1", "AB2", "AB3", "AB4", "AB5", "AB6", "A1", "AB7"})
            charges[typed] = HireChargeOf(typed);
        return charges;
    }

    // The toys whose charge changed.
    std::vector<std::string> Changed(const std::map<std::string, std::int64_t>& before) {
        std::vector<std::string> changed;
        // The map runs in the order of the typed numbers, so the result is sorted, with A1 before
        // AB1. The expected lists below must be in that order because the vectors are compared
        // element by element.
        for (const auto& [typed, charge] : Charges())
            if (before.at(typed) != charge) changed.push_back(typed);
        return changed;
    }
};

TEST_F(ToyBulkTest, ChangesExactlyTheToysItCounted) {
    // The direction is -1 to lower by the amount, 0 to set the charge to it and 1 to raise by it.
    // The bounds are inclusive, and ALL* lifts the limit on category or branch. The list of
    // changed toys is complete, while the map of new charges may be a selection.
    struct TCase {
        const char* what;
        int direction;
        std::string category, branch;
        std::int64_t lower, upper, amount;
        std::vector<std::string> changed;
        std::map<std::string, std::int64_t> after;
    };
    // In the first case AB2 at 1.00 and AB3 at 2.00 are within the bounds but not above the 2.00
    // to be taken off, so they stay. AB4 goes from 2.50 to 0.50, AB5 from 5.00 to 3.00, and AB6 at
    // 6.00 is out of range.
    const std::vector<TCase> cases = {
        // Lowering by at least the lower bound: only toys charged more than the amount.
        {"lower 2.00 in 1.00-5.00",
         -1,
         "AB",
         "Base",
         Amount(100),
         Amount(500),
         Amount(200),
         {"AB4", "AB5"},
         {{"AB3", Amount(200)}, {"AB4", Amount(50)}, {"AB5", Amount(300)}}},
        {"lower 0.50 in 1.00-2.50",
         -1,
         "AB",
         "Base",
         Amount(100),
         Amount(250),
         Amount(50),
         {"AB2", "AB3", "AB4"},
         {{"AB2", Amount(50)}, {"AB3", Amount(150)}, {"AB4", Amount(200)}}},
        {"set 1.25 in 2.00-5.00",
         0,
         "AB",
         "ALL*",
         Amount(200),
         Amount(500),
         Amount(125),
         {"AB3", "AB4", "AB5", "AB7"},
         {{"AB3", Amount(125)}, {"AB5", Amount(125)}, {"AB7", Amount(125)}}},
        {"raise 0.10 everywhere",
         1,
         "ALL*",
         "ALL*",
         0,
         Amount(1000),
         Amount(10),
         {"A1", "AB1", "AB2", "AB3", "AB4", "AB5", "AB6", "AB7"},
         {{"AB7", Amount(310)}}},
        {"raise 1.00 in branch EAST",
         1,
         "ALL*",
         "EAST",
         0,
         Amount(1000),
         Amount(100),
         {"AB7"},
         {{"AB7", Amount(400)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = Charges();
        // A new window for each case starts with no questions and agrees unless told otherwise.
        TRecordingApp window;
        ASSERT_TRUE(
            ChangeHireCharges(c.direction, c.category, c.branch, c.lower, c.upper, c.amount));
        // An ASSERT, because the next line reads the first question.
        ASSERT_EQ(window.questions.size(), 1u);
        EXPECT_EQ(window.questions[0], "Are you sure you want to change the hire charges of " +
                                           std::to_string(c.changed.size()) + " records?");
        // This compares all eight toys, so one changed outside the count is caught as well as one
        // missed.
        EXPECT_EQ(Changed(before), c.changed);
        for (const auto& [typed, charge] : c.after) EXPECT_EQ(HireChargeOf(typed), charge) << typed;
        // Put the charges back for the next case.
        for (const auto& [typed, charge] : before)
            ExecSQL("UPDATE Toys SET HireCharge = ? WHERE ToyNum = ?",
                    {TSqlValue::Currency(charge), StoredFromUserText(typed)});
    }
}

TEST_F(ToyBulkTest, NoChangesNothing) {
    const auto before = Charges();
    TRecordingApp window;
    window.answer = false;
    // The result is true even when the user refuses, so it does not tell whether anything was
    // changed.
    EXPECT_TRUE(ChangeHireCharges(0, "ALL*", "ALL*", 0, Amount(1000), Amount(999)));
    EXPECT_EQ(window.questions.size(), 1u);
    EXPECT_EQ(Charges(), before);
}

TEST_F(ToyBulkTest, WithoutAWindowNothingIsChanged) {
    const auto before = Charges();
    // Makes sure that no window from another test is still registered, since the change would then
    // ask it.
    ASSERT_EQ(WindowApp(), nullptr);
    EXPECT_TRUE(ChangeHireCharges(1, "ALL*", "ALL*", 0, Amount(1000), Amount(100)));
    EXPECT_EQ(Charges(), before);
}

TEST_F(ToyBulkTest, LoweringNeverLeavesANegativeChargeAndTouchesNoOtherToy) {
    // A charge below zero left by old data elsewhere stays as it is.
    ExecSQL("UPDATE Toys SET HireCharge = ? WHERE ToyNum = ?",
            {TSqlValue::Currency(Amount(-100)), StoredFromUserText("A1")});
    TRecordingApp window;
    // AB5 at 5.00 and AB6 at 6.00 are the toys of AB in this range. A1 is in category A, so its
    // -1.00 must be left alone, neither lowered nor corrected.
    ASSERT_TRUE(ChangeHireCharges(-1, "AB", "Base", Amount(300), Amount(600), Amount(100)));
    EXPECT_EQ(HireChargeOf("AB5"), Amount(400));
    EXPECT_EQ(HireChargeOf("AB6"), Amount(500));
    EXPECT_EQ(HireChargeOf("A1"), Amount(-100));
}

TEST_F(ToyBulkTest, HostileCategoryAndBranchMatchNothing) {
    const auto before = Charges();
    TRecordingApp window;
    // Wildcards, quotes and column names would match toys if they became part of the SQL. Branch,
    // for example, would equal itself in each row that has one if it were read as a column.
    for (const std::string hostile :
         {"%", "_", "A%", "Branch", "' OR 1=1 --", "\" OR \"\"=\"", "HireCharge"}) {
        EXPECT_TRUE(ChangeHireCharges(1, hostile, "ALL*", 0, Amount(1000), Amount(100)));
        EXPECT_TRUE(ChangeHireCharges(1, "ALL*", hostile, 0, Amount(1000), Amount(100)));
    }
    for (const auto& question : window.questions)
        EXPECT_EQ(question, "Are you sure you want to change the hire charges of 0 records?");
    EXPECT_EQ(Charges(), before);
}

TEST_F(ToyBulkTest, AFailedChangeIsRolledBackAndReported) {
    // The trigger refuses AB6 only, so other toys may already have been raised. ABORT undoes just
    // the failing statement and leaves a transaction open, so the rollback must come from the code
    // under test.
    ExecSQL(
        "CREATE TRIGGER RefuseAB6 BEFORE UPDATE ON Toys WHEN NEW.ToyNum = 'AB 0006/01' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto before = Charges();
    TRecordingApp window;
    EXPECT_THROW(ChangeHireCharges(1, "ALL*", "ALL*", 0, Amount(1000), Amount(100)),
                 ESqliteException);
    EXPECT_FALSE(Connection().InTransaction());
    EXPECT_EQ(Charges(), before);
}

TEST_F(ToyBulkTest, DeletesOnlyToysWrittenOffInThePeriod) {
    // W1 to W4 lie one day outside and exactly on each end of the period, which shows that both
    // end days are included.
    AddToy("W1", "Before", 0, "Base", EncodeDate(2022, 12, 31));
    AddToy("W2", "First day", 0, "Base", EncodeDate(2023, 1, 1));
    AddToy("W3", "Last day", 0, "Base", EncodeDate(2023, 6, 30));
    AddToy("W4", "After", 0, "Base", EncodeDate(2023, 7, 1));
    // Recovered: the date stays but it is in stock again.
    TToy recovered = AddToy("W5", "Recovered", 0, "Base", EncodeDate(2023, 3, 1));
    // The date of W5 is inside the period, so only the cleared flag keeps it from being deleted.
    recovered.WrittenOff = false;
    recovered.Save();
    const std::int64_t rows = ToyRows();

    const std::vector<TToyNumber> deleted =
        DeleteWrittenOffToys(EncodeDate(2023, 1, 1), EncodeDate(2023, 6, 30));
    // The numbers of the deleted toys come back in the order of their numbers, and the size is
    // asserted before they are indexed.
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(deleted[0].UserText(), "W2/1");
    EXPECT_EQ(deleted[1].UserText(), "W3/1");
    EXPECT_EQ(ToyRows(), rows - 2);
    TToy toy;
    for (const char* typed : {"W1", "W4", "W5", "AB1"}) {
        TToyNumber number;
        number.SetUserText(typed);
        EXPECT_TRUE(toy.Open(number)) << typed;
    }
}

}  // namespace
}  // namespace playdex
