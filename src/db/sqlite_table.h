#pragma once
// A table cursor for appending rows to one table by column name, as the import of old data
// does: Append, set the columns, Post.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "db/sqlite_engine.h"

namespace playdex {

class TSqliteTable {
  public:
    explicit TSqliteTable(TSqliteDatabase& database);

    void SetTableName(std::string name);
    const std::string& TableName() const { return FTableName; }

    // Reads the table's columns; a missing table raises EDatabaseException.
    void Open();
    void Close();
    bool IsOpen() const { return FOpen; }
    const std::vector<std::string>& ColumnNames() const { return FColumns; }

    // Starts a new row with no column set.
    void Append();
    // An unknown column raises EDatabaseException.
    void SetField(std::string_view column, const TSqlValue& value);
    // Inserts the row with the columns that were set; an engine error (a duplicate key, say)
    // raises ESqliteException and the row stays in place so that it can be cancelled.
    void Post();
    void Cancel();
    bool Appending() const { return FAppending; }

  private:
    TSqliteStatement FInsert;
    std::string FTableName;
    std::vector<std::string> FColumns;
    // Column index -> value of the row being appended.
    std::map<std::size_t, TSqlValue> FRow;
    bool FOpen = false;
    bool FAppending = false;
};

// A name written as a quoted identifier.
std::string QuoteIdentifier(std::string_view name);

}  // namespace playdex
