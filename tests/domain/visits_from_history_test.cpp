/*
 * Checks the run that makes visit records from the loan history, one for each member and day.
 * Tests insert members and loans, call MakeVisitsFromHistory with a period, and then compare its
 * counts with the rows in the Visit table. The first argument chooses the day of the visit: true
 * for the day of borrowing, false for the day of return. Counts are split into made, existing and
 * failed, and only failures make a run unsuccessful. A second form, used by the screen, returns
 * success and gives the number made through its last argument.
 */
#include "domain/visits_from_history.h"

#include <gtest/gtest.h>

#include <string>

#include "db/database.h"
#include "db/db_test_support.h"
#include "db/oid.h"
#include "domain/domain_test_support.h"
#include "domain/history.h"
#include "domain/visit.h"
#include "support/log_capture.h"

namespace playdex {
namespace {

using testing::SchemaDatabaseTest;

TDateTime March(int day) {
    return EncodeDate(2024, 3, day);
}

class VisitsFromHistoryTest : public SchemaDatabaseTest {
  protected:
    // The joining date matters: a member's branch is used only for loans made on or after that
    // day.
    void AddMember(int memNum, const std::string& branch, TDateTime joined) {
        ExecSQL("INSERT INTO Members (Oid, MemNum, Branch, Joined) VALUES (?, ?, ?, ?)",
                {NewOid(), memNum, branch, TSqlValue::Date(joined)});
    }
    // Callers that need several loans for one member on one day pass different toys; otherwise the
    // same toy will do.
    void AddLoan(int memNum, TDateTime borrowed, TDateTime returned, const std::string& branch,
                 const std::string& toy = "AB 0001/01") {
        THistory history;
        history.ToyNum = toy;
        history.MemNum = memNum;
        history.Borrowed = borrowed;
        history.Returned = returned;
        history.Branch = branch;
        ASSERT_TRUE(history.New());
    }
    std::int64_t Visits() { return CountOf("SELECT count(*) FROM Visit"); }
    // The branch of the member's visit on the day, or "none".
    std::string VisitBranch(int memNum, TDateTime day) {
        // Answering "none" when no visit is found keeps a missing visit apart from one whose
        // branch is blank.
        TVisit visit;
        if (!visit.OpenWhere("MemNum = ? AND VisitDate = ?", {memNum, TSqlValue::Date(day)}))
            return "none";
        return visit.Branch;
    }
};

TEST_F(VisitsFromHistoryTest, RunningTheSamePeriodTwiceMakesNothingTheSecondTime) {
    AddMember(1, "EAST", March(1));
    AddMember(2, "", March(1));
    AddLoan(1, March(5), March(12), "");
    AddLoan(2, March(6), March(13), "WEST");
    AddLoan(2, March(7), March(14), "WEST");

    const TVisitsMade first = MakeVisitsFromHistory(true, March(1), March(31));
    // Member 1 has one loan day and member 2 has two, which makes three visits.
    EXPECT_EQ(first.made, 3);
    EXPECT_EQ(first.failed, 0);
    EXPECT_TRUE(first.Succeeded());
    EXPECT_EQ(Visits(), 3);

    const TVisitsMade second = MakeVisitsFromHistory(true, March(1), March(31));
    // Visits already there are counted as existing, so repeating a period is harmless and still
    // succeeds.
    EXPECT_EQ(second.made, 0);
    EXPECT_EQ(second.existing, 3);
    EXPECT_TRUE(second.Succeeded());
    EXPECT_EQ(Visits(), 3);
}

TEST_F(VisitsFromHistoryTest, TheBranchIsTheLoansElseTheMembersElseBase) {
    AddMember(1, "EAST", March(1));
    AddMember(2, "EAST", March(1));
    AddMember(3, "", March(1));
    // Number 4 was given to a new member after the loan: the borrower's branch is not known.
    AddMember(4, "EAST", March(20));
    // A member who joined on the day of the loan is its borrower.
    AddMember(5, "NTH", March(8));
    AddLoan(1, March(8), March(9), "");
    AddLoan(2, March(8), March(9), "WEST");
    AddLoan(3, March(8), March(9), "");
    AddLoan(4, March(8), March(9), "");
    // A branch of spaces counts as blank, so the member's own branch is used.
    AddLoan(5, March(8), March(9), "  ");
    AddLoan(6, March(8), March(9), "");  // no such member

    // Using the same day for both ends shows that both belong to the period. All six loans give a
    // visit, even the one whose borrower has no member record.
    const TVisitsMade made = MakeVisitsFromHistory(true, March(8), March(8));
    EXPECT_EQ(made.made, 6);
    EXPECT_EQ(VisitBranch(1, March(8)), "EAST");
    EXPECT_EQ(VisitBranch(2, March(8)), "WEST");
    EXPECT_EQ(VisitBranch(3, March(8)), "Base");
    EXPECT_EQ(VisitBranch(4, March(8)), "Base");
    EXPECT_EQ(VisitBranch(5, March(8)), "NTH");
    EXPECT_EQ(VisitBranch(6, March(8)), "Base");
}

TEST_F(VisitsFromHistoryTest, OneVisitAMemberADayWhateverTheLoansAndBranches) {
    AddMember(1, "EAST", March(1));
    AddLoan(1, March(8), March(9), "EAST", "AB 0001/01");
    AddLoan(1, March(8), March(9), "EAST", "AB 0002/01");
    AddLoan(1, March(8), March(10), "WEST", "AB 0003/01");

    const TVisitsMade made = MakeVisitsFromHistory(true, March(1), March(31));
    // The two EAST loans differ only in the toy and count as one. That leaves two candidates for
    // the same member and day, one for each branch: one makes the visit and the other finds it
    // already there.
    EXPECT_EQ(made.made, 1);
    EXPECT_EQ(made.existing, 1);
    EXPECT_TRUE(made.Succeeded());
    EXPECT_EQ(Visits(), 1);
}

TEST_F(VisitsFromHistoryTest, AVisitAlreadyRecordedIsLeftAndTheRunGoesOn) {
    AddMember(1, "EAST", March(1));
    AddMember(2, "EAST", March(1));
    // The visit entered by hand has a branch that neither the loan nor the member would give, so
    // any overwriting by the run would show.
    TVisit byHand;
    byHand.MemNum = 1;
    byHand.VisitDate = March(8);
    byHand.Branch = "WEST";
    ASSERT_TRUE(byHand.New());
    AddLoan(1, March(8), March(9), "");
    AddLoan(1, March(9), March(10), "");
    AddLoan(2, March(8), March(9), "");

    const TVisitsMade made = MakeVisitsFromHistory(true, March(1), March(31));
    // The new visits are member 1 on the 9th and member 2 on the 8th; member 1 on the 8th is the
    // existing one.
    EXPECT_EQ(made.made, 2);
    EXPECT_EQ(made.existing, 1);
    EXPECT_TRUE(made.Succeeded());
    EXPECT_EQ(VisitBranch(1, March(8)), "WEST");
    EXPECT_EQ(VisitBranch(1, March(9)), "EAST");
    EXPECT_EQ(VisitBranch(2, March(8)), "EAST");
}

TEST_F(VisitsFromHistoryTest, ReturnDaysOfTheLoansBorrowedInThePeriod) {
    AddMember(1, "", March(1));
    AddLoan(1, March(5), March(12), "");
    AddLoan(1, EncodeDate(2024, 2, 20), March(6), "");  // borrowed before the period
    AddLoan(1, March(30), EncodeDate(2024, 4, 3), "");

    const TVisitsMade made = MakeVisitsFromHistory(false, March(1), March(31));
    // The period selects loans by the day borrowed even when visits fall on the day returned. The
    // loan of 30 March therefore gives a visit on 3 April, outside the period, while the loan of
    // 20 February gives none on 6 March.
    EXPECT_EQ(made.made, 2);
    EXPECT_EQ(VisitBranch(1, March(12)), "Base");
    EXPECT_EQ(VisitBranch(1, EncodeDate(2024, 4, 3)), "Base");
    EXPECT_EQ(VisitBranch(1, March(6)), "none");
    EXPECT_EQ(VisitBranch(1, March(5)), "none");
}

TEST_F(VisitsFromHistoryTest, FailuresAreCountedReportedAndDoNotStopTheRun) {
    // The database refuses member 13's visits; member 14's branch is too long for a visit.
    Connection().ExecScript(
        "CREATE TRIGGER RefuseThirteen BEFORE INSERT ON Visit WHEN NEW.MemNum = 13 "
        "BEGIN SELECT RAISE(ABORT, 'visits of 13 are refused'); END;");
    AddMember(13, "", March(1));
    ExecSQL("INSERT INTO Members (Oid, MemNum, Branch, Joined) VALUES (?, ?, ?, ?)",
            {NewOid(), 14, "CENTRAL", TSqlValue::Date(March(1))});
    AddMember(15, "", March(1));
    AddLoan(13, March(8), March(9), "");
    AddLoan(14, March(8), March(9), "");
    AddLoan(15, March(8), March(9), "");
    AddLoan(15, March(10), March(11), "");

    // The capture must exist before the run, because the warnings are written while it works.
    testing::TLogCapture log;
    const TVisitsMade made = MakeVisitsFromHistory(true, March(1), March(31));
    // One failure comes from each of members 13 and 14. Both loans of member 15 still become
    // visits, so one refusal does not undo or prevent the others.
    EXPECT_EQ(made.failed, 2);
    EXPECT_EQ(made.made, 2);
    EXPECT_FALSE(made.Succeeded());
    EXPECT_EQ(Visits(), 2);
    // Each failure is logged with the member and the day, written day first, and one error at the
    // end sums up the run.
    EXPECT_TRUE(log.Has(LevelWarn, "Cannot create a new visit record for Member 13 on 08/03/2024"));
    EXPECT_TRUE(log.Has(LevelWarn, "Cannot create a new visit record for Member 14 on 08/03/2024"));
    EXPECT_TRUE(log.Has(LevelError, "Could not make 2 visit record(s) from history; 2 were made"));

    // The screen's form: failure, with the number that were made.
    Connection().ExecScript("DELETE FROM Visit");
    // Starting at -1 shows that the count is really written, even when the call fails. The visits
    // were deleted just above because they would otherwise count as existing and the number made
    // would be 0.
    int count = -1;
    EXPECT_FALSE(MakeVisitsFromHistory(true, March(1), March(31), count));
    EXPECT_EQ(count, 2);
}

TEST_F(VisitsFromHistoryTest, TheScreensFormSucceedsWithTheCount) {
    AddMember(1, "", March(1));
    AddLoan(1, March(5), March(12), "");
    int count = -1;
    EXPECT_TRUE(MakeVisitsFromHistory(true, March(1), March(31), count));
    EXPECT_EQ(count, 1);
    // The earlier visit is on the 5th and this one on the 12th, so the two kinds of run do not
    // block each other.
    EXPECT_TRUE(MakeVisitsFromHistory(false, March(1), March(31), count));
    EXPECT_EQ(count, 1);
    // Nothing new to make is a success with a count of 0, so a caller must not take 0 for a
    // failure.
    EXPECT_TRUE(MakeVisitsFromHistory(true, March(1), March(31), count));
    EXPECT_EQ(count, 0);
}

TEST_F(VisitsFromHistoryTest, ProgressGoesToTheStatusComponent) {
    AddMember(1, "", March(1));
    for (int day = 1; day <= 4; ++day) AddLoan(1, March(day), March(day + 1), "");
    // Created before the run so that it receives the status texts and percentages as they are
    // sent.
    testing::TRecordingApp recording;
    const TVisitsMade made = MakeVisitsFromHistory(false, March(1), March(31));
    EXPECT_EQ(made.made, 4);
    // An ASSERT, because the lines after it index the list; with too few entries the test must
    // stop here.
    ASSERT_GE(recording.statuses.size(), 2u);
    EXPECT_EQ(recording.statuses[0], "Scanning history for Toys returned...");
    EXPECT_EQ(recording.statuses[1], "Making visits...");
    ASSERT_FALSE(recording.percents.empty());
    // Only the last percentage is fixed, which leaves the steps between free to change. The run
    // must end at 100 and leave the application no longer busy.
    EXPECT_EQ(recording.percents.back(), 100);
    EXPECT_FALSE(recording.app.IsBusy());
}

}  // namespace
}  // namespace playdex
