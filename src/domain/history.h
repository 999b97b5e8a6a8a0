#pragma once
// A returned loan: one row of History. The due date is not kept; it is the day returned less
// the days overdue.
#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "db/object_persistant.h"
#include "domain/money.h"

namespace playdex {

class THistory : public TObjectPersistant {
  public:
    THistory();

    // The stored toy number.
    std::string ToyNum;
    int MemNum = 0;
    TDateTime Borrowed;
    TDateTime Returned;
    // Whole days late; negative when the toy came back early.
    int DaysOverdue = 0;
    // The fine collected, in ten-thousandths, and its currency code (empty: the user's currency).
    std::int64_t FinePaid = 0;
    std::string FinePaidCur;
    // The branch the toy came back to (up to 4 characters).
    std::string Branch;

    // Close resets every field, so a reused object never carries one loan's fine or branch into
    // the next: no toy, member 0, both dates today, no days overdue, no fine, no branch.
    const TColumnList& Columns() const override;

    // Returned - DaysOverdue.
    TDateTime DueBack() const;
    // Keeps the day returned; the days overdue follow the new due date.
    void SetDueBack(TDateTime date);
    // Keeps the due date; the days overdue follow the new day returned.
    void SetReturned(TDateTime date);
    // The fine collected as a money value.
    Money FinePaidMoney() const;
};

// The first day of history that is kept when history older than `years` is removed: 1 January
// of the year `years` before the year of `today`.
TDateTime OldHistoryCutOff(int years, TDateTime today);
// How many returned loans were borrowed before the day.
std::int64_t CountHistoryBorrowedBefore(TDateTime day);
// Removes the returned loans borrowed before the day in one transaction and gives how many went;
// a failure rolls the whole removal back and reaches the caller.
std::int64_t DeleteHistoryBorrowedBefore(TDateTime day);

}  // namespace playdex
