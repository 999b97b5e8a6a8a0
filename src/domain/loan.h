#pragma once
// A toy that is out: one row of ToyLoan. A toy has at most one loan row.
#include <string>

#include "base/date_time.h"
#include "db/object_persistant.h"

namespace playdex {

class TLoan : public TObjectPersistant {
  public:
    TLoan();

    // The stored toy number (10 characters, padded).
    std::string ToyNum;
    int MemNum = 0;
    // Dates only: any time of day is dropped when the row is written.
    TDateTime Borrowed;
    TDateTime DueBack;

    void GetFields(TFieldValues& fields) const override;
    bool ReadFields(const TStatement& row) override;
    // Empties the toy number, sets the member number to 0 and both dates to today.
    void Close() override;
    // Opens the loan of the toy with that stored number.
    bool Open(const std::string& toyNumber) override;

    // Whole days from the due date to today: negative while the toy is not yet due.
    int DaysOverdue() const;
    // "today", "in 2 days time", "1 day ago", "12 days ago".
    std::string DueText() const;
};

}  // namespace playdex
