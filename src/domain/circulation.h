#pragma once
// The counter's writes: a toy lent to a member (one ToyLoan row), taken back (the loan becomes
// one History row in the same transaction), and everything a member has taken back at once.
// Each is one transaction of its own, so a crash leaves the loan or its history row, never both
// and never neither. Failures of the database raise; the screens report them.
#include <string>

#include "base/date_time.h"
#include "domain/loan.h"
#include "domain/money.h"
#include "domain/toy_number.h"

namespace playdex {

enum class TBookOutResult { Booked, AlreadyOnLoan };

// Inserts the loan of the toy to the member. A toy that has a loan already (the unique toy number
// of ToyLoan, also when another window booked it out a moment ago) gives AlreadyOnLoan and writes
// nothing.
TBookOutResult BookOutToy(const TToyNumber& toy, int memberNumber, TDateTime dueBack,
                          TDateTime borrowed);

enum class TBookInResult {
    BookedIn,         // the history row is written and the loan deleted
    BookedInNoHistory,  // the history row could not be written; the person chose to delete the loan
    KeptOnLoan,       // the history row could not be written; the person kept the loan
    LoanGone,         // the loan was no longer there (booked in elsewhere)
    BeforeBorrowed,   // the return date is before the loan's date borrowed: nothing written
};

// Turns the loan into a History row (the fine collected in its currency, the branch the toy came
// back to) and deletes the loan, in one transaction. When the history row cannot be written the
// transaction is rolled back first and then the person is asked whether to book in anyway; Yes
// deletes the loan in a new transaction if it is still there.
TBookInResult BookInLoan(const TLoan& loan, const Money& fineCollected, const std::string& branch,
                         TDateTime returned);

struct TBookInAllResult {
    int bookedIn = 0;
    int failed = 0;  // loans that could not be booked in (each is logged)
    int kept = 0;    // loans the person chose to keep when their history could not be written
};

// Books in every loan of the member today with no fine, each loan to its toy's branch (the
// member's `branch` for a toy that is missing), one transaction per loan: a loan that fails is
// logged and counted and the rest are still booked in.
TBookInAllResult BookInAllForMember(int memberNumber, const std::string& branch);

// The Oid of the first reservation another member holds on the toy over a period that meets
// borrowed to dueBack; "" when there is none.
std::string FindConflictingReservation(const TToyNumber& toy, int memberNumber,
                                       TDateTime borrowed, TDateTime dueBack);

}  // namespace playdex
