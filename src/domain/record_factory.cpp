/*
 * Runs one SELECT when built and keeps the opened result set, from which records are later filled
 * by row position. ReadRow and IndexOf both move the cursor of that one query, so neither may rely
 * on where the other left it.
 */
#include "domain/record_factory.h"

#include <stdexcept>
#include <typeinfo>

#include "base/class_name.h"
#include "db/database.h"
#include "db/sql_select.h"
#include "db/statement.h"

namespace playdex {

TRecordFactory::TRecordFactory(const std::string& table, const std::string& condition,
                               const std::vector<TSqlValue>& values) {
    TSQLSelect select;
    select.AddFrom(table);
    select.AddWhere(condition, values);
    select.AddOrderBy("MemNum");
    FQuery = QueryLibrary().getQueryWithParameters(select.GetSQL(), select.Values());
    FQuery->Open();
}

int TRecordFactory::Count() const {
    return static_cast<int>(FQuery->RecordCount());
}

void TRecordFactory::ReadRow(int i, const char* getter, TObjectPersistant& record) {
    if (i < 0 || i >= Count())
        throw std::out_of_range(ClassNameOf(typeid(*this)) + "." + getter + "(" +
                                std::to_string(i) + ") must be between 0 and " +
                                std::to_string(Count()));
    // MoveBy counts from the current row, so the cursor goes back to the start first.
    FQuery->First();
    FQuery->MoveBy(i);
    record.OpenRecord(*FQuery);
    record.TimeStamp = FQuery->FieldByName("SaveTimeStamp").AsDateTime();
}

int TRecordFactory::IndexOf(int memberNumber) {
    if (!FQuery->Locate("MemNum", TSqlValue(memberNumber))) return -1;
    // RecNo counts from 1 and rows here from 0: the first record gives 0.
    return static_cast<int>(FQuery->RecNo() - 1);
}

}  // namespace playdex
