#include "domain/history.h"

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

void THistory::SetReturned(TDateTime date) {
    DaysOverdue = WholeDaysBetween(DueBack(), date);
    Returned = date;
}

Money THistory::FinePaidMoney() const {
    return StoredMoney(FinePaid, FinePaidCur);
}

}  // namespace playdex
