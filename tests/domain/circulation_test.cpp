// The counter's writes: one loan per toy, one history row per returned loan, nothing half done.
#include "domain/circulation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/database.h"
#include "domain/domain_test_support.h"
#include "domain/loan.h"

namespace playdex {
namespace {

using testing::DomainDatabaseTest;
using testing::TRecordingApp;

// Gives the tests short ways to name a toy, fetch its open loan and read the whole history.
// Bookings themselves go through the functions under test, so the ToyLoan and History rows are the
// ones those functions wrote.
class CirculationTest : public DomainDatabaseTest {
  protected:
    // Tests write the short form a person types; the tables hold the padded one, so AB1/1 is found
    // as 'AB 0001/01' in the SQL below.
    TToyNumber Toy(const std::string& typed) {
        TToyNumber number;
        number.SetUserText(typed);
        return number;
    }
    // A loan that cannot be opened fails the test but does not stop it; the caller then gets the
    // loan object as the failed open left it.
    TLoan LoanOf(const std::string& typed) {
        TLoan loan;
        EXPECT_TRUE(loan.Open(Toy(typed).StoredText())) << typed;
        return loan;
    }
    // Joins each row into one string, so that a single comparison checks all eight columns and the
    // number of rows. In SQLite joining with NULL gives NULL, so one missing value would lose the
    // text of its whole row. The order is by toy number, not by time of return.
    std::vector<std::string> HistoryRows() {
        std::vector<std::string> rows;
        TQueryPtr query = RunQuery(
            "select ToyNum || '|' || MemNum || '|' || Borrowed || '|' || Returned || '|' || "
            "DaysOverdue || '|' || FinePaid || '|' || FinePaidCur || '|' || Branch "
            "from History order by ToyNum");
        for (query->First(); !query->Eof(); query->Next()) rows.push_back(query->Field(0).AsString());
        // The query is closed before returning so that it does not stay open over the table while
        // the test goes on writing.
        QueryLibrary().close(*query);
        return rows;
    }
};

TEST_F(CirculationTest, AToyIsLentOnceOnly) {
    const TDateTime borrowed = EncodeDate(2026, 3, 2);
    EXPECT_EQ(BookOutToy(Toy("AB12/1"), 7, IncDay(borrowed, 14), borrowed),
              TBookOutResult::Booked);
    // A second booking, as from a page submitted twice, meets the unique toy number of ToyLoan.
    EXPECT_EQ(BookOutToy(Toy("AB12/1"), 8, IncDay(borrowed, 7), borrowed),
              TBookOutResult::AlreadyOnLoan);
    EXPECT_EQ(Count("select count(*) from ToyLoan"), 1);
    // The loan is still the first one, member 7 until 16 March. Had the second booking overwritten
    // it, member 8 and 9 March would show here.
    const TLoan loan = LoanOf("AB12/1");
    EXPECT_EQ(loan.MemNum, 7);
    EXPECT_EQ(IsoDate(loan.Borrowed), "2026-03-02");
    EXPECT_EQ(IsoDate(loan.DueBack), "2026-03-16");
    // The refused booking must end its transaction as well.
    EXPECT_FALSE(InTransaction());
}

TEST_F(CirculationTest, BookingInTurnsTheLoanIntoOneHistoryRow) {
    struct Case {
        const char* toy;
        TDateTime returned;
        Money fine;
        const char* branch;
        const char* history;
    };
    const TDateTime borrowed = EncodeDate(2026, 3, 2);
    const TDateTime due = EncodeDate(2026, 3, 16);
    // Days overdue count from the due day, 16 March, and go negative for an early return: 30 March
    // gives 14, 13 March gives -3, and 2 March, the day of borrowing, gives -14. The last case
    // also shows that a same-day return is allowed and that an empty branch is stored as given.
    const std::vector<Case> cases = {
        {"AB1/1", EncodeDate(2026, 3, 30), {15000, "EUR"}, "NTH",
         "AB 0001/01|7|2026-03-02|2026-03-30|14|15000|EUR|NTH"},
        {"AB2/1", EncodeDate(2026, 3, 13), {0, "GBP"}, "Base",
         "AB 0002/01|7|2026-03-02|2026-03-13|-3|0|GBP|Base"},
        {"AB3/1", borrowed, {0, "GBP"}, "", "AB 0003/01|7|2026-03-02|2026-03-02|-14|0|GBP|"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(BookOutToy(Toy(c.toy), 7, due, borrowed), TBookOutResult::Booked);
        EXPECT_EQ(BookInLoan(LoanOf(c.toy), c.fine, c.branch, c.returned),
                  TBookInResult::BookedIn)
            << c.toy;
    }
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.push_back(c.history);
    // The cases are listed in toy number order, the order in which HistoryRows reads, so the two
    // lists can be compared directly.
    EXPECT_EQ(HistoryRows(), expected);
    EXPECT_EQ(Count("select count(*) from ToyLoan"), 0);
}

TEST_F(CirculationTest, AReturnBeforeTheDayBorrowedWritesNothing) {
    const TDateTime borrowed = EncodeDate(2026, 3, 2);
    ASSERT_EQ(BookOutToy(Toy("AB1/1"), 7, IncDay(borrowed, 14), borrowed), TBookOutResult::Booked);
    // One day earlier than the earliest return allowed, which is the day of borrowing itself.
    EXPECT_EQ(BookInLoan(LoanOf("AB1/1"), {0, "GBP"}, "Base", IncDay(borrowed, -1)),
              TBookInResult::BeforeBorrowed);
    // The refusal leaves both tables as they were: no history row, and the loan still open.
    EXPECT_TRUE(HistoryRows().empty());
    EXPECT_EQ(Count("select count(*) from ToyLoan"), 1);
}

TEST_F(CirculationTest, AHistoryRowThatCannotBeWrittenIsRolledBackBeforeThePersonIsAsked) {
    // Makes every insert into History fail while ToyLoan can still be changed, so the deletion of
    // the loan is left to the person's answer.
    ExecSQL(
        "create trigger NoHistory before insert on History "
        "begin select raise(abort, 'the disk is full'); end");
    const TDateTime borrowed = EncodeDate(2026, 3, 2);
    // One loan for each answer, as answering Yes removes the loan.
    for (const char* toy : {"AB1/1", "AB2/1"})
        ASSERT_EQ(BookOutToy(Toy(toy), 7, IncDay(borrowed, 14), borrowed),
                  TBookOutResult::Booked);

    for (const bool yes : {false, true}) {
        TRecordingApp window;
        window.answer = yes;
        // Starts as true so that the check below fails if the question is never asked.
        bool openWhileAsked = true;
        // Looks at the transaction at the very moment of asking. One left open here would hold its
        // locks on the database for as long as the person takes to answer.
        window.app.OnAskUser = [&](const std::string& text) {
            window.questions.push_back(text);
            openWhileAsked = InTransaction();
            return yes;
        };
        const char* toy = yes ? "AB2/1" : "AB1/1";
        // No leaves the toy on loan; Yes books it in without history, and the result says so,
        // which lets the caller tell it from an ordinary return.
        EXPECT_EQ(BookInLoan(LoanOf(toy), {0, "GBP"}, "Base", IncDay(borrowed, 3)),
                  yes ? TBookInResult::BookedInNoHistory : TBookInResult::KeptOnLoan);
        ASSERT_EQ(window.questions.size(), 1u);
        EXPECT_EQ(window.questions[0],
                  "There was an error - a history record for this loan could not be created.  "
                  "Do you still want to book in?");
        EXPECT_FALSE(openWhileAsked) << "a transaction was left open while the person decided";
        // Checked again after the answer, since Yes starts another write once the first was rolled
        // back.
        EXPECT_FALSE(InTransaction());
    }
    // Neither answer leaves a history row.
    EXPECT_TRUE(HistoryRows().empty());
    // No kept AB1/1, Yes deleted AB2/1.
    EXPECT_EQ(Count("select count(*) from ToyLoan where ToyNum = 'AB 0001/01'"), 1);
    EXPECT_EQ(Count("select count(*) from ToyLoan where ToyNum = 'AB 0002/01'"), 0);
}

TEST_F(CirculationTest, ALoanBookedInElsewhereMeanwhileIsNotBookedInTwice) {
    const TDateTime borrowed = EncodeDate(2026, 3, 2);
    ASSERT_EQ(BookOutToy(Toy("AB1/1"), 7, IncDay(borrowed, 14), borrowed), TBookOutResult::Booked);
    // This copy is read once and used for both returns, like two counters that opened the same
    // loan. The second finds the row gone and must not add a second history row.
    const TLoan loan = LoanOf("AB1/1");
    EXPECT_EQ(BookInLoan(loan, {0, "GBP"}, "Base", IncDay(borrowed, 2)), TBookInResult::BookedIn);
    EXPECT_EQ(BookInLoan(loan, {0, "GBP"}, "Base", IncDay(borrowed, 2)), TBookInResult::LoanGone);
    EXPECT_EQ(HistoryRows().size(), 1u);
}

TEST_F(CirculationTest, BookInAllTakesBackEveryLoanOfTheMemberAndCountsThoseItCannot) {
    AddMember(7, "STH");
    // The toy's own branch, NTH, differs from the STH passed in below, so the history row shows
    // which of the two was used.
    AddToy("AB 0001/01", TSqlValue("NTH"), TSqlValue(0));
    // AB2/1 has no toy row: its history goes to the member's branch.
    const TDateTime borrowed = IncDay(Today(), -20);
    // Borrowed 20 days ago for 14 days, so it was due 6 days ago; that is the DaysOverdue of 6
    // expected below.
    ASSERT_EQ(BookOutToy(Toy("AB1/1"), 7, IncDay(borrowed, 14), borrowed), TBookOutResult::Booked);
    ASSERT_EQ(BookOutToy(Toy("AB2/1"), 7, IncDay(borrowed, 14), borrowed), TBookOutResult::Booked);
    // Borrowed tomorrow: it cannot come back today.
    ASSERT_EQ(BookOutToy(Toy("AB3/1"), 7, IncDay(Today(), 15), IncDay(Today(), 1)),
              TBookOutResult::Booked);
    // A loan of another member, which must be left alone.
    ASSERT_EQ(BookOutToy(Toy("AB4/1"), 8, IncDay(borrowed, 14), borrowed), TBookOutResult::Booked);

    const TBookInAllResult result = BookInAllForMember(7, "STH");
    EXPECT_EQ(result.bookedIn, 2);
    // The failed one is AB3/1, whose return today would come before its day of borrowing. It does
    // not stop the other two from being booked in.
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(result.kept, 0);
    // The loan is six days late, yet FinePaid is 0: returning everything at once records no fine
    // as paid.
    EXPECT_EQ(Count("select count(*) from History where MemNum = 7 and Branch = 'NTH' and "
                    "ToyNum = 'AB 0001/01' and DaysOverdue = 6 and FinePaid = 0"),
              1);
    EXPECT_EQ(Count("select count(*) from History where ToyNum = 'AB 0002/01' and Branch = 'STH'"),
              1);
    EXPECT_EQ(Count("select count(*) from ToyLoan where MemNum = 7"), 1);  // AB3/1
    EXPECT_EQ(Count("select count(*) from ToyLoan where MemNum = 8"), 1);  // another member's
    // A member without loans is no error; the count is simply 0.
    EXPECT_EQ(BookInAllForMember(9, "Base").bookedIn, 0);
}

TEST_F(CirculationTest, OnlyAnotherMembersReservationOverTheLoanPeriodConflicts) {
    // Toy 1 is reserved by both members at different times, so each can be tested against the
    // other's reservation and against their own. Row 503 holds its dates with a time of day, which
    // must compare like the plain dates.
    ExecSQL(
        "insert into Reservation (Oid, stockItem, memberNumber, reservedFrom, reservedTo) values "
        "(501, 'AB 0001/01', 8, '2026-03-10', '2026-03-12'), "
        "(502, 'AB 0001/01', 7, '2026-04-01', '2026-04-05'), "
        "(503, 'AB 0002/01', 8, '2026-03-10 00:00:00', '2026-03-12 00:00:00')");
    struct Case {
        const char* toy;
        int member;
        TDateTime from, to;
        const char* oid;
    };
    // Both ends of a reservation count. For 10 to 12 March, a loan ending on the 10th or starting
    // on the 12th conflicts, while one ending on the 9th or starting on the 13th does not.
    const std::vector<Case> cases = {
        {"AB1/1", 7, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 15), "501"},   // over it
        {"AB1/1", 7, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 10), "501"},   // meets its first day
        {"AB1/1", 7, EncodeDate(2026, 3, 12), EncodeDate(2026, 3, 20), "501"},  // meets its last day
        {"AB1/1", 7, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 9), ""},       // before it
        {"AB1/1", 7, EncodeDate(2026, 3, 13), EncodeDate(2026, 3, 20), ""},     // after it
        {"AB1/1", 8, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 15), ""},      // the member's own
        {"AB1/1", 8, EncodeDate(2026, 4, 2), EncodeDate(2026, 4, 3), "502"},
        {"AB2/1", 7, EncodeDate(2026, 3, 12), EncodeDate(2026, 3, 20), "503"},  // with a time
        {"AB3/1", 7, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 15), ""},
    };
    // The result is the Oid of the conflicting reservation as text, or an empty string when the
    // period is free for this member.
    for (const Case& c : cases)
        EXPECT_EQ(FindConflictingReservation(Toy(c.toy), c.member, c.from, c.to), c.oid)
            << c.toy << " " << c.member << " " << IsoDate(c.from) << " " << IsoDate(c.to);
}

}  // namespace
}  // namespace playdex
