/*
 * Lends toys, takes them back and looks for reservations that stand in the way. Booking in copies
 * the loan to a history row and deletes the loan, and both take effect with a single commit.
 * Booking in everything for a member first lists the loans, then sends each through the same
 * single booking in and sorts the outcomes into three counts. A transaction left without a commit
 * is rolled back, and the early returns rely on that.
 */
#include "domain/circulation.h"

#include <cmath>
#include <exception>
#include <vector>

#include "base/logging.h"
#include "db/database.h"
#include "db/db_exceptions.h"
#include "db/statement.h"
#include "domain/history.h"
#include "domain/user_notices.h"

namespace playdex {

namespace {

constexpr const char* NoHistoryQuestion =
    "There was an error - a history record for this loan could not be created.  Do you still "
    "want to book in?";

// Days, without any time of day.
double DayOf(TDateTime value) {
    // The whole part of the value is the day and the fraction the time, so 45000.75 becomes 45000.
    return std::floor(value.value);
}

// Deletes the loan row; false when it is no longer there.
bool DeleteLoanRow(const std::string& oid) {
    // The number of rows deleted tells a loan that was still there from one already removed
    // elsewhere.
    return ExecObjectSQL("delete from ToyLoan where Oid = ?", {TSqlValue(oid)}) > 0;
}

}  // namespace

TBookOutResult BookOutToy(const TToyNumber& toy, int memberNumber, TDateTime dueBack,
                          TDateTime borrowed) {
    TLoan loan;
    loan.ToyNum = toy.StoredText();
    loan.MemNum = memberNumber;
    loan.Borrowed = borrowed;
    loan.DueBack = dueBack;
    TTransaction transaction;
    try {
        // The insert itself finds out whether the toy is already lent. Asking beforehand would
        // leave a gap in which another window could book it out.
        loan.New();
    } catch (const EDatabaseEngineException& e) {
        // Only the unique constraint means a loan exists already; any other database error goes on
        // to the caller.
        if (e.Kind() != TDatabaseErrorKind::UniqueConstraint) throw;
        return TBookOutResult::AlreadyOnLoan;
    }
    transaction.Commit();
    return TBookOutResult::Booked;
}

TBookInResult BookInLoan(const TLoan& loan, const Money& fineCollected, const std::string& branch,
                         TDateTime returned) {
    // Whole days are compared because the return may carry no time. Borrowed at 100.6 and returned
    // at 100.0 is the same day and is accepted, though the plain values would say it came back too
    // early.
    if (DayOf(returned) < DayOf(loan.Borrowed)) return TBookInResult::BeforeBorrowed;
    THistory history;
    history.ToyNum = loan.ToyNum;
    history.MemNum = loan.MemNum;
    history.Borrowed = loan.Borrowed;
    history.Returned = returned;
    history.SetDueBack(loan.DueBack);
    history.FinePaid = fineCollected.amount;
    history.FinePaidCur = fineCollected.code;
    history.Branch = branch;

    // Declared outside the block so that the failure outlives the transaction. The block must end
    // before the question is asked, otherwise the transaction would stay open for as long as the
    // person takes to answer.
    std::exception_ptr historyFailure;
    {
        TTransaction transaction;
        try {
            history.New();
        } catch (const std::exception&) {
            historyFailure = std::current_exception();
        }
        if (!historyFailure) {
            // Returning here without a commit also discards the history row just inserted, so a
            // loan booked in elsewhere does not get a second history row from this call.
            if (!DeleteLoanRow(loan.Oid)) return TBookInResult::LoanGone;
            transaction.Commit();
            return TBookInResult::BookedIn;
        }
    }
    // Rolled back: nothing of this book in is written while the person decides.
    Logger().error(historyFailure);
    if (!AskUserYesNo(NoHistoryQuestion)) return TBookInResult::KeptOnLoan;
    TTransaction transaction;
    // The loan may have gone while the question was on the screen, so the delete is checked again.
    if (!DeleteLoanRow(loan.Oid)) return TBookInResult::LoanGone;
    transaction.Commit();
    return TBookInResult::BookedInNoHistory;
}

TBookInAllResult BookInAllForMember(int memberNumber, const std::string& branch) {
    struct TOut {
        std::string oid, toyNum, toyBranch;
    };
    // The loans are copied out and the query closed before the first one is booked in, so the
    // deletes below do not disturb a list still being read.
    std::vector<TOut> loans;
    {
        TQueryPtr query =
            QueryLibrary().getQueryWithParameters("#LoansOfMember", {TSqlValue(memberNumber)});
        query->Open();
        for (query->First(); !query->Eof(); query->Next())
            loans.push_back({query->FieldByName("Oid").AsString(),
                             query->FieldByName("ToyNum").AsString(),
                             query->FieldByName("ToyBranch").AsString()});
        QueryLibrary().close(*query);
    }
    TBookInAllResult result;
    const Money noFine{0, DefaultCurrencyCode()};
    for (const TOut& out : loans) {
        try {
            TLoan loan;
            loan.Oid = out.oid;
            // Each loan is read afresh, since the list may be out of date by the time its turn
            // comes.
            if (!loan.OpenOid()) {  // booked in meanwhile
                ++result.failed;
                Logger().error("Cannot book in " + out.toyNum);
                continue;
            }
            switch (BookInLoan(loan, noFine, out.toyBranch.empty() ? branch : out.toyBranch,
                               Today())) {
                case TBookInResult::BookedIn:
                case TBookInResult::BookedInNoHistory:
                    ++result.bookedIn;
                    break;
                case TBookInResult::KeptOnLoan:
                    ++result.kept;
                    break;
                case TBookInResult::LoanGone:
                case TBookInResult::BeforeBorrowed:
                    ++result.failed;
                    Logger().error("Cannot book in " + out.toyNum);
                    break;
            }
        } catch (const std::exception& e) {
            // Caught inside the loop, so one loan's failure does not stop those after it.
            ++result.failed;
            Logger().error("Cannot book in " + out.toyNum);
            Logger().error(e);
        }
    }
    return result;
}

std::string FindConflictingReservation(const TToyNumber& toy, int memberNumber,
                                       TDateTime borrowed, TDateTime dueBack) {
    TQueryPtr query = QueryLibrary().getQueryWithParameters(
        "#ReservationsForToy", {TSqlValue(toy.StoredText()), TSqlValue::Date(borrowed),
                                TSqlValue::Date(dueBack), TSqlValue(memberNumber)});
    query->Open();
    std::string oid;
    // Only the first row matters, and an empty result leaves the text empty.
    if (!query->Eof()) oid = query->Field(0).AsString();
    QueryLibrary().close(*query);
    return oid;
}

}  // namespace playdex
