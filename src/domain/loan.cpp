/*
 * Represents a toy that is out, found by its stored toy number, and tells how late it is. Lateness
 * is worked out from the due date and today on each call, so it is not stored.
 */
#include "domain/loan.h"

#include "db/statement.h"
#include "domain/due_date.h"

namespace playdex {

TLoan::TLoan() {
    TableName = Columns().Table();
    Close();
}

const TColumnList& TLoan::Columns() const {
    static const TColumnList columns = TColumnsOf<TLoan>("ToyLoan")
                                           .Text("ToyNum", &TLoan::ToyNum)
                                           .Integer("MemNum", &TLoan::MemNum)
                                           .Date("Borrowed", &TLoan::Borrowed, Today)
                                           .Date("DueBack", &TLoan::DueBack, Today);
    return columns;
}

bool TLoan::Open(const std::string& toyNumber) {
    return OpenWhere("ToyNum = ?", {toyNumber});
}

int TLoan::DaysOverdue() const {
    return WholeDaysBetween(DueBack, Today());
}

// The qualifier is needed because this method hides the function of the same name in the
// namespace.
std::string TLoan::DueText() const {
    return playdex::DueText(DaysOverdue());
}

}  // namespace playdex
