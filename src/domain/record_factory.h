#pragma once
// The rows of one table that meet a condition, ordered by member number, handed out as objects by
// row. TChildFactory and TMemberFactory are made from it.
#include <memory>
#include <string>
#include <vector>

#include "db/object_persistant.h"
#include "db/query_pool.h"

namespace playdex {

class TRecordFactory {
  public:
    virtual ~TRecordFactory() = default;

    int Count() const;
    // The row (from 0) of the first record with that member number, or -1.
    int IndexOf(int memberNumber);

  protected:
    // The condition holds "?" markers bound to the values; empty for every row of the table.
    TRecordFactory(const std::string& table, const std::string& condition,
                   const std::vector<TSqlValue>& values);

    // The record of row i (from 0); std::out_of_range, naming the class and `getter`, outside 0
    // to Count() - 1.
    template <class Record>
    std::unique_ptr<Record> RecordAt(int i, const char* getter) {
        auto record = std::make_unique<Record>();
        ReadRow(i, getter, *record);
        return record;
    }

  private:
    void ReadRow(int i, const char* getter, TObjectPersistant& record);

    TQueryPtr FQuery;
};

}  // namespace playdex
