/*
 * Describes the Visit row through a column list and opens visits by member and day. The
 * constructor takes the table name from that list before Close.
 */
#include "domain/visit.h"

#include "db/statement.h"

namespace playdex {

TVisit::TVisit() {
    TableName = Columns().Table();
    Close();
}

const TColumnList& TVisit::Columns() const {
    // Built once, on the first call, and shared by all visits.
    static const TColumnList columns = TColumnsOf<TVisit>("Visit")
                                           .Integer("MemNum", &TVisit::MemNum)
                                           .Date("VisitDate", &TVisit::VisitDate, Today)
                                           .Text("Branch", &TVisit::Branch, "Base");
    return columns;
}

bool TVisit::Open(int memberNumber, const std::string& branch, TDateTime date) {
    return OpenWhere("MemNum = ? AND VisitDate = ? AND Branch = ?",
                     {memberNumber, TSqlValue::Date(date), branch});
}

bool TVisit::OpenOnDay(int memberNumber, TDateTime date) {
    // The range includes the day's start and excludes the next day's, so a visit stored at 14:30
    // is found too.
    return OpenWhere("MemNum = ? AND VisitDate >= ? AND VisitDate < ?",
                     {memberNumber, TSqlValue::Date(date), TSqlValue::Date(IncDay(DateOf(date)))});
}

}  // namespace playdex
