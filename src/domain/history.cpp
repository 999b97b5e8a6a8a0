#include "domain/history.h"

#include "base/text.h"
#include "db/schema.h"
#include "db/statement.h"
#include "domain/due_date.h"

namespace playdex {

THistory::THistory() {
    TableName = "History";
    Close();
}

void THistory::GetFields(TFieldValues& fields) const {
    fields.push_back({"ToyNum", ToyNum});
    fields.push_back({"MemNum", MemNum});
    fields.push_back({"Borrowed", TSqlValue::Date(Borrowed)});
    fields.push_back({"Returned", TSqlValue::Date(Returned)});
    fields.push_back({"DaysOverdue", DaysOverdue});
    fields.push_back({"FinePaid", TSqlValue::Currency(FinePaid)});
    fields.push_back({"FinePaidCur", FinePaidCur});
    fields.push_back({"Branch", Branch});
}

bool THistory::ReadFields(const TStatement& row) {
    ToyNum = row.FieldByName("ToyNum").AsString();
    MemNum = static_cast<int>(row.FieldByName("MemNum").AsInteger());
    Borrowed = row.FieldByName("Borrowed").AsDateTime();
    Returned = row.FieldByName("Returned").AsDateTime();
    DaysOverdue = static_cast<int>(row.FieldByName("DaysOverdue").AsInteger());
    FinePaid = row.FieldByName("FinePaid").AsCurrency();
    FinePaidCur = row.FieldByName("FinePaidCur").AsString();
    Branch = row.FieldByName("Branch").AsString();
    return true;
}

int THistory::FieldWidth(std::string_view name) const {
    if (SameText(name, "FinePaidCur")) return MaxWidth("History", "FinePaidCur");
    return TObjectPersistant::FieldWidth(name);
}

void THistory::Close() {
    TObjectPersistant::Close();
    ToyNum.clear();
    MemNum = 0;
    Borrowed = Today();
    Returned = Today();
    DaysOverdue = 0;
    FinePaid = 0;
    FinePaidCur.clear();
    Branch.clear();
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
