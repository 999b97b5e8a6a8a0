/*
 * Tests the records of toys on loan and of loans that have ended, together with the day counting
 * both rely on. A loan is found by its toy number, and its due date is turned into a wording
 * relative to today. A history record keeps the day of return and the days overdue, and works out
 * the due date from them. Several tests reuse one object for more than one record, to show that
 * closing it leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/database.h"
#include "db/db_test_support.h"
#include "db/schema.h"
#include "domain/domain_test_support.h"
#include "domain/due_date.h"
#include "domain/history.h"
#include "domain/loan.h"

namespace playdex {
namespace {

using testing::SchemaDatabaseTest;
using testing::TUserSettings;

// The number is days overdue, so positive is in the past and negative is still to come. The
// singular "day" is used just for "1 day ago".
TEST(DueText, EveryWording) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "today"},     {-1, "in 1 days time"}, {-14, "in 14 days time"},
        {1, "1 day ago"}, {2, "2 days ago"},      {30, "30 days ago"},
    };
    for (const auto& [days, text] : cases) EXPECT_EQ(DueText(days), text) << days;
}

TEST(DueText, ALoanReadsFromToday) {
    TLoan loan;
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "today"}, {-1, "1 day ago"}, {1, "in 1 days time"}, {-9, "9 days ago"}};
    for (const auto& [offset, text] : cases) {
        // The offset moves the due date, so it has the opposite sign to the days overdue: due
        // tomorrow is -1 days overdue.
        loan.DueBack = IncDay(Today(), offset);
        EXPECT_EQ(loan.DaysOverdue(), -offset) << offset;
        EXPECT_EQ(loan.DueText(), text) << offset;
    }
}

TEST(DueText, WholeDaysAreTruncatedTowardZero) {
    const TDateTime day = EncodeDate(2024, 5, 10);
    // The result is positive when the second date is the later one. Cutting toward zero makes 7.75
    // days 7 in one direction and -7 in the other. The last case crosses 29 February of a leap
    // year.
    EXPECT_EQ(WholeDaysBetween(day, TDateTime(day.value + 7.75)), 7);
    EXPECT_EQ(WholeDaysBetween(TDateTime(day.value + 7.75), day), -7);
    EXPECT_EQ(WholeDaysBetween(day, TDateTime(day.value + 0.99)), 0);
    EXPECT_EQ(WholeDaysBetween(EncodeDate(2024, 2, 28), EncodeDate(2024, 3, 1)), 2);
}

class LoanTest : public SchemaDatabaseTest {};

TEST_F(LoanTest, ANewLoanIsFoundByItsToyNumberWithDatesOnly) {
    TLoan loan;
    loan.ToyNum = "AB 0001/01";
    loan.MemNum = 42;
    // The 0.6 is a time of day, 14:24, which must be gone when the loan is read back.
    loan.Borrowed = TDateTime(EncodeDate(2024, 3, 1).value + 0.6);
    loan.DueBack = EncodeDate(2024, 3, 15);
    ASSERT_TRUE(loan.New());

    TLoan found;
    ASSERT_TRUE(found.Open("AB 0001/01"));
    EXPECT_EQ(found.Oid, loan.Oid);
    EXPECT_EQ(found.MemNum, 42);
    EXPECT_EQ(found.Borrowed, EncodeDate(2024, 3, 1));
    EXPECT_EQ(found.DueBack, EncodeDate(2024, 3, 15));

    // The object still holds the loan opened above, so a failed search must also clear Exists.
    for (const std::string other : {"AB 0002/01", "x' OR '1'='1", ""})
        EXPECT_FALSE(found.Open(other)) << other;
    EXPECT_FALSE(found.Exists);
}

TEST_F(LoanTest, AToyHasAtMostOneLoan) {
    TLoan loan;
    loan.ToyNum = "AB 0001/01";
    loan.MemNum = 1;
    ASSERT_TRUE(loan.New());
    loan.MemNum = 2;
    // The same toy number is saved as a second new loan. The database itself refuses it with an
    // error, and the first row stays.
    EXPECT_THROW(loan.New(), ESqliteException);
    EXPECT_EQ(CountOf("SELECT count(*) FROM ToyLoan"), 1);
}

TEST_F(LoanTest, AReusedLoanStartsClean) {
    TLoan loan;
    loan.ToyNum = "AB 0001/01";
    loan.MemNum = 42;
    // Old dates make a leftover visible: after closing, both dates must be today's and not these.
    loan.Borrowed = EncodeDate(2020, 1, 1);
    loan.DueBack = EncodeDate(2020, 1, 15);
    ASSERT_TRUE(loan.New());
    ASSERT_TRUE(loan.Open("AB 0001/01"));
    loan.Close();
    EXPECT_FALSE(loan.Exists);
    EXPECT_EQ(loan.Oid, "");
    EXPECT_EQ(loan.ToyNum, "");
    EXPECT_EQ(loan.MemNum, 0);
    EXPECT_EQ(loan.Borrowed, Today());
    EXPECT_EQ(loan.DueBack, Today());
}

class HistoryTest : public SchemaDatabaseTest {
  protected:
    // Returns a record that is not yet saved, with each field set to something other than its
    // cleared value, so that a lost or leftover field shows up in the tests below.
    THistory Returned(int memNum, const std::string& toy) {
        THistory history;
        history.ToyNum = toy;
        history.MemNum = memNum;
        history.Borrowed = EncodeDate(2024, 3, 1);
        history.Returned = EncodeDate(2024, 3, 20);
        history.DaysOverdue = 5;
        history.FinePaid = 12345;
        history.FinePaidCur = "EUR";
        history.Branch = "EAST";
        return history;
    }
};

TEST_F(HistoryTest, TheDueDateIsTheDayReturnedLessTheDaysOverdue) {
    THistory history;
    // Setting the fields directly adjusts nothing. The due date is derived as 10 June less 2 days.
    history.Returned = EncodeDate(2024, 6, 10);
    history.DaysOverdue = 2;
    EXPECT_EQ(history.DueBack(), EncodeDate(2024, 6, 8));

    // SetReturned holds the due date still and counts the days again: from 8 to 12 June is 4.
    history.SetReturned(EncodeDate(2024, 6, 12));
    EXPECT_EQ(history.Returned, EncodeDate(2024, 6, 12));
    EXPECT_EQ(history.DaysOverdue, 4);
    EXPECT_EQ(history.DueBack(), EncodeDate(2024, 6, 8));

    // SetDueBack holds the day of return still instead: from 9 to 12 June is 3.
    history.SetDueBack(EncodeDate(2024, 6, 9));
    EXPECT_EQ(history.DaysOverdue, 3);
    EXPECT_EQ(history.Returned, EncodeDate(2024, 6, 12));

    // Back early.
    history.SetDueBack(EncodeDate(2024, 6, 20));
    // Returned on the 12th and due on the 20th gives -8; moving the return to the 18th then gives
    // -2.
    EXPECT_EQ(history.DaysOverdue, -8);
    history.SetReturned(EncodeDate(2024, 6, 18));
    EXPECT_EQ(history.DaysOverdue, -2);
}

TEST_F(HistoryTest, EveryFieldIsStoredAndReadBack) {
    THistory saved = Returned(42, "AB 0001/01");
    ASSERT_TRUE(saved.New());
    THistory loaded;
    // New has filled in the Oid, which is how a history record is found again.
    ASSERT_TRUE(loaded.Open(saved.Oid));
    EXPECT_EQ(loaded.ToyNum, "AB 0001/01");
    EXPECT_EQ(loaded.MemNum, 42);
    EXPECT_EQ(loaded.Borrowed, EncodeDate(2024, 3, 1));
    EXPECT_EQ(loaded.Returned, EncodeDate(2024, 3, 20));
    EXPECT_EQ(loaded.DaysOverdue, 5);
    EXPECT_EQ(loaded.FinePaid, 12345);
    EXPECT_EQ(loaded.FinePaidCur, "EUR");
    EXPECT_EQ(loaded.Branch, "EAST");
    EXPECT_EQ(loaded.FinePaidMoney(), (Money{12345, "EUR"}));
}

TEST_F(HistoryTest, AReusedHistoryObjectCarriesNoFineOrBranchIntoTheNextRow) {
    // A currency other than the EUR of the first record, so that a leftover code could not pass
    // for the user's own.
    TUserSettings settings("AUD");
    THistory history = Returned(42, "AB 0001/01");
    ASSERT_TRUE(history.New());
    history.Close();
    EXPECT_EQ(history.DaysOverdue, 0);
    EXPECT_EQ(history.FinePaid, 0);
    EXPECT_EQ(history.FinePaidCur, "");
    EXPECT_EQ(history.Branch, "");
    EXPECT_EQ(history.Returned, Today());
    history.ToyNum = "AB 0002/01";
    history.MemNum = 43;
    ASSERT_TRUE(history.New());

    // A second object reads the row, so the check covers what was stored and not just what closing
    // did in memory.
    THistory second;
    ASSERT_TRUE(second.Open(history.Oid));
    EXPECT_EQ(second.FinePaid, 0);
    EXPECT_EQ(second.Branch, "");
    EXPECT_EQ(second.DaysOverdue, 0);
    // A fine kept without a code was taken in the user's currency.
    EXPECT_EQ(second.FinePaidMoney(), (Money{0, "AUD"}));
}

TEST_F(HistoryTest, ABranchLongerThanItsColumnIsRefused) {
    THistory history = Returned(42, "AB 0001/01");
    // Five letters for a column four wide. The record is refused whole instead of being stored
    // with the branch cut short.
    history.Branch = "NORTH";
    EXPECT_THROW(history.New(), EFieldTooLongException);
    EXPECT_EQ(CountOf("SELECT count(*) FROM History"), 0);
    EXPECT_EQ(history.FieldWidth("Branch"), 4);
    EXPECT_EQ(history.FieldWidth("FinePaidCur"), 3);
}

}  // namespace
}  // namespace playdex
