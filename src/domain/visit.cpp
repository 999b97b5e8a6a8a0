#include "domain/visit.h"

#include "db/statement.h"

namespace playdex {

TVisit::TVisit() {
    TableName = "Visit";
    Close();
}

void TVisit::GetFields(TFieldValues& fields) const {
    fields.push_back({"MemNum", MemNum});
    fields.push_back({"VisitDate", TSqlValue::Date(VisitDate)});
    fields.push_back({"Branch", Branch});
}

bool TVisit::ReadFields(const TStatement& row) {
    MemNum = static_cast<int>(row.FieldByName("MemNum").AsInteger());
    VisitDate = row.FieldByName("VisitDate").AsDateTime();
    Branch = row.FieldByName("Branch").AsString();
    return true;
}

void TVisit::Close() {
    TObjectPersistant::Close();
    MemNum = 0;
    VisitDate = Today();
    Branch = "Base";
}

bool TVisit::Open(int memberNumber, const std::string& branch, TDateTime date) {
    return OpenWhere("MemNum = ? AND VisitDate = ? AND Branch = ?",
                     {memberNumber, TSqlValue::Date(date), branch});
}

}  // namespace playdex
