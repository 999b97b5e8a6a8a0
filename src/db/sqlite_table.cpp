/*
 * Inserts rows into one table by column name, keeping the same INSERT statement while successive
 * rows set the same columns. Open reads the column names that SetField looks up; SetField collects
 * values in FRow, and Post turns them into SQL and runs it. Append needs an open table, and
 * SetField and Post need a row begun by Append.
 */
#include "db/sqlite_table.h"

#include "base/text.h"

#include <algorithm>
#include <cctype>

namespace playdex {

// An inner quote is doubled, so a"b becomes "a""b" and does not end the identifier early.
std::string QuoteIdentifier(std::string_view name) {
    std::string result = "\"";
    for (char c : name) {
        if (c == '"') result += '"';
        result += c;
    }
    return result + "\"";
}

TSqliteTable::TSqliteTable(TSqliteDatabase& database) : FInsert(database) {}

void TSqliteTable::SetTableName(std::string name) {
    Close();
    FTableName = std::move(name);
}

void TSqliteTable::Open() {
    if (FOpen) return;
    TSqliteStatement columns(FInsert.Database(), true);
    columns.SetSQL("SELECT name FROM pragma_table_info(:table) ORDER BY cid");
    columns.SetParam(0, FTableName);
    columns.Open();
    FColumns.clear();
    for (; !columns.Eof(); columns.Next()) FColumns.push_back(columns.Field(0).AsString());
    // FOpen is still false here, so Append refuses and a later Open reads the columns again.
    if (FColumns.empty()) throw EDatabaseException("Table \"" + FTableName + "\" does not exist");
    FOpen = true;
}

void TSqliteTable::Close() {
    Cancel();
    FInsert.SetSQL({});
    FColumns.clear();
    FOpen = false;
}

void TSqliteTable::Append() {
    if (!FOpen) throw EDatabaseException("Table \"" + FTableName + "\" is not open");
    FRow.clear();
    FAppending = true;
}

void TSqliteTable::SetField(std::string_view column, const TSqlValue& value) {
    if (!FAppending)
        throw EDatabaseException("Table \"" + FTableName + "\" is not appending a row");
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        if (SameText(FColumns[i], column)) {
            FRow[i] = value;
            return;
        }
    }
    throw EDatabaseException("Field '" + std::string(column) + "' not found in table \"" +
                             FTableName + "\"");
}

void TSqliteTable::Post() {
    if (!FAppending)
        throw EDatabaseException("Table \"" + FTableName + "\" is not appending a row");
    std::string names, markers;
    // FRow is ordered by column index, and the binding loop below walks it the same way. Setting
    // column 2 and then column 0 still gives column 0 the first marker and the first value.
    for (const auto& [index, value] : FRow) {
        if (!names.empty()) {
            names += ", ";
            markers += ", ";
        }
        names += QuoteIdentifier(FColumns[index]);
        markers += "?";
    }
    std::string sql = "INSERT INTO " + QuoteIdentifier(FTableName);
    sql += names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + markers + ")";
    // Setting the text again would discard the statement, so rows with the same columns set change
    // just the values.
    if (sql != FInsert.SQL()) FInsert.SetSQL(sql);
    std::size_t position = 0;
    for (const auto& entry : FRow) FInsert.SetParam(position++, entry.second);
    FInsert.Execute();
    FRow.clear();
    FAppending = false;
}

void TSqliteTable::Cancel() {
    FRow.clear();
    FAppending = false;
}

}  // namespace playdex
