#include "domain/loan.h"

#include "db/statement.h"
#include "domain/due_date.h"

namespace playdex {

TLoan::TLoan() {
    TableName = "ToyLoan";
    Close();
}

void TLoan::GetFields(TFieldValues& fields) const {
    fields.push_back({"ToyNum", ToyNum});
    fields.push_back({"MemNum", MemNum});
    fields.push_back({"Borrowed", TSqlValue::Date(Borrowed)});
    fields.push_back({"DueBack", TSqlValue::Date(DueBack)});
}

bool TLoan::ReadFields(const TStatement& row) {
    ToyNum = row.FieldByName("ToyNum").AsString();
    MemNum = static_cast<int>(row.FieldByName("MemNum").AsInteger());
    Borrowed = row.FieldByName("Borrowed").AsDateTime();
    DueBack = row.FieldByName("DueBack").AsDateTime();
    return true;
}

void TLoan::Close() {
    TObjectPersistant::Close();
    ToyNum.clear();
    MemNum = 0;
    Borrowed = Today();
    DueBack = Today();
}

bool TLoan::Open(const std::string& toyNumber) {
    return OpenWhere("ToyNum = ?", {toyNumber});
}

int TLoan::DaysOverdue() const {
    return WholeDaysBetween(DueBack, Today());
}

std::string TLoan::DueText() const {
    return playdex::DueText(DaysOverdue());
}

}  // namespace playdex
