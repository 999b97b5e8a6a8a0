/*
 * Maps a returned loan to its History row and keeps its dates consistent, and also counts and
 * removes old rows. Only the day returned and the days overdue are stored, so DueBack is derived
 * from them and each setter recalculates the days overdue. For clearing out, OldHistoryCutOff
 * gives the day to pass to the count and delete functions.
 */
#include "domain/history.h"

#include "db/database.h"
#include "db/statement.h"
#include "domain/due_date.h"

namespace playdex {

THistory::THistory() {
    TableName = Columns().Table();
    Close();
}

const TColumnList& THistory::Columns() const {
    static const TColumnList columns = TColumnsOf<THistory>("History")
                                           .Text("ToyNum", &THistory::ToyNum)
                                           .Integer("MemNum", &THistory::MemNum)
                                           .Date("Borrowed", &THistory::Borrowed, Today)
                                           .Date("Returned", &THistory::Returned, Today)
                                           .Integer("DaysOverdue", &THistory::DaysOverdue)
                                           .Money("FinePaid", &THistory::FinePaid)
                                           .Text("FinePaidCur", &THistory::FinePaidCur)
                                           .Text("Branch", &THistory::Branch);
    return columns;
}

TDateTime THistory::DueBack() const {
    return IncDay(Returned, -DaysOverdue);
}

void THistory::SetDueBack(TDateTime date) {
    DaysOverdue = WholeDaysBetween(date, Returned);
}

// DueBack is worked out from Returned, so the days must be counted before Returned changes. Due on
// the 10th and returned on the 13th is 3 days; moving the return to the 15th makes it 5.
void THistory::SetReturned(TDateTime date) {
    DaysOverdue = WholeDaysBetween(DueBack(), date);
    Returned = date;
}

Money THistory::FinePaidMoney() const {
    return StoredMoney(FinePaid, FinePaidCur);
}

TDateTime OldHistoryCutOff(int years, TDateTime today) {
    int year = 0, month = 0, day = 0;
    DecodeDate(today, year, month, day);
    // Month and day are dropped, so whole calendar years are kept: any day in 2024 with 3 years
    // gives 1 January 2021.
    return EncodeDate(year - years, 1, 1);
}

std::int64_t CountHistoryBorrowedBefore(TDateTime day) {
    return QueryLibrary().getIntegerWithParameters("#OLDHISTORYCOUNT_1",
                                                   {TSqlValue::Date(day)});
}

std::int64_t DeleteHistoryBorrowedBefore(TDateTime day) {
    TTransaction transaction;
    const std::int64_t deleted =
        QueryLibrary().updateDatabase("#OLDHISTORYDELETE_1", {TSqlValue::Date(day)});
    transaction.Commit();
    return deleted;
}

}  // namespace playdex
