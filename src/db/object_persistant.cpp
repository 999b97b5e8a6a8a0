/*
 * Moves objects to and from table rows by walking the class's column bindings. Writing collects
 * names and values through GetFields, checks text widths, then builds an INSERT or UPDATE with one
 * marker per value. Reading runs a SELECT, hands the current row to ReadFields and closes the
 * query. Oid and Exists together tie an object to its row, so saving and reloading need both. The
 * extended class adds a memo column, held either as raw text or as a parsed list, and FListMade
 * tells which one counts.
 */
#include "db/object_persistant.h"

#include <typeinfo>

#include "base/class_name.h"
#include "base/comma_text.h"
#include "base/logging.h"
#include "base/text.h"
#include "db/database.h"
#include "db/oid.h"
#include "db/schema.h"

namespace playdex {

namespace {

// Tries with a fresh Oid after a clash; a clash twice running in one process is already a
// one-in-millions chance.
constexpr int InsertAttempts = 5;

// Only a primary key clash can be cured by a new Oid; another unique column would clash again with
// the same values.
bool IsOidClash(const ESqliteException& e) {
    return e.Kind() == TDatabaseErrorKind::PrimaryKey;
}

}  // namespace

TObjectPersistant::TObjectPersistant() = default;
TObjectPersistant::~TObjectPersistant() = default;

std::string TObjectPersistant::ClassName() const {
    return ClassNameOf(typeid(*this));
}

int EntryWidth(TFieldKind kind) {
    switch (kind) {
        case TFieldKind::Integer:
            return 5;
        case TFieldKind::Currency:
        case TFieldKind::Date:
            return 10;
        case TFieldKind::LargeInt:
        case TFieldKind::Logical:
        case TFieldKind::String:
        case TFieldKind::Memo:
        case TFieldKind::DateTime:
            break;
    }
    return 0;
}

// The empty list is static because callers receive a reference to it.
const TColumnList& TObjectPersistant::Columns() const {
    static const TColumnList none;
    return none;
}

void TObjectPersistant::GetFields(TFieldValues& fields) const {
    for (const TColumnBinding& column : Columns())
        fields.push_back({column.name, column.get(*this)});
}

bool TObjectPersistant::ReadFields(const TStatement& row) {
    const TColumnList& columns = Columns();
    if (columns.empty()) return false;
    // Values are looked up by name, so the order of columns in the result does not matter. A
    // binding without a setter is skipped here but still written by GetFields.
    for (const TColumnBinding& column : columns)
        if (column.set) column.set(*this, row.FieldByName(column.name).Value());
    return true;
}

bool TObjectPersistant::Valid() const {
    return true;
}

int TObjectPersistant::FieldWidth(std::string_view name) const {
    const TColumnBinding* column = Columns().Find(name);
    if (column == nullptr) return 0;
    return column->kind == TFieldKind::String ? column->width : EntryWidth(column->kind);
}

// Clearing Oid here means that callers needing its value must take it beforehand, as OpenOid does.
void TObjectPersistant::Close() {
    Exists = false;
    Oid.clear();
    for (const TColumnBinding& column : Columns())
        if (column.reset) column.reset(*this);
}

bool TObjectPersistant::Open(const std::string& key) {
    Oid = key;
    return OpenOid();
}

void TObjectPersistant::CheckTextWidths(const TFieldValues& fields) const {
    // Tables and columns that the schema does not know are passed over, so their texts go
    // unchecked.
    if (!FindTable(TableName)) return;
    std::vector<std::pair<std::string_view, std::string_view>> texts;
    std::vector<std::string> held;
    // The views in texts point into these strings. Reserving room for every field keeps push_back
    // from moving them, which could leave the views dangling.
    held.reserve(fields.size());
    for (const auto& field : fields) {
        if (field.value.Kind() != TSqlValue::TKind::Text) continue;
        if (!FindColumn(TableName, field.name)) continue;
        held.push_back(field.value.AsString());
        texts.emplace_back(field.name, held.back());
    }
    const auto violations = playdex::CheckWidths(TableName, texts);
    if (violations.empty()) return;
    // Just the first violation is reported, even when several texts are too long.
    const auto& first = violations.front();
    throw EFieldTooLongException("The " + first.column + " of this " + ClassName() + " is " +
                                 std::to_string(first.length) + " characters long; at most " +
                                 std::to_string(first.width) + " can be kept.");
}

void TObjectPersistant::Insert(std::int64_t oid, TDateTime timeStamp) {
    TFieldValues fields;
    GetFields(fields);
    CheckTextWidths(fields);
    // The three lists grow in step, so marker and value positions agree: a single field Name gives
    // "(Oid, SaveTimeStamp, Name) VALUES (?, ?, ?)" and three values.
    std::string columns = "Oid, SaveTimeStamp";
    std::string markers = "?, ?";
    std::vector<TSqlValue> values{oid, TSqlValue::DateTime(timeStamp)};
    for (const auto& field : fields) {
        columns += ", " + field.name;
        markers += ", ?";
        values.push_back(field.value);
    }
    ExecSQL("INSERT INTO " + TableName + " (" + columns + ") VALUES (" + markers + ")", values);
}

bool TObjectPersistant::New() {
    for (int attempt = 1;; ++attempt) {
        const std::int64_t oid = NewOid();
        Oid = std::to_string(oid);
        TimeStamp = Now();
        try {
            Insert(oid, TimeStamp);
            break;
        } catch (const ESqliteException& e) {
            // With five attempts, clashes on the first four lead to a new Oid and a fifth is
            // thrown on. A text that is too long is not an ESqliteException, so it leaves the loop
            // at once.
            if (!IsOidClash(e) || attempt == InsertAttempts) throw;
            Logger().warn("The new Oid " + Oid + " of a " + ClassName() +
                          " is taken; trying another");
        }
    }
    Exists = true;
    return true;
}

// The Oid is given from outside, so a clash is passed to the caller instead of being retried with
// another number. Exists is set only once the insert has succeeded.
void TObjectPersistant::NewImport(const std::string& oid, TDateTime timeStamp) {
    if (Exists) throw ENestedException(ClassName() + ".New() was called twice.");
    const auto number = ParseOid(oid);
    if (!number) throw EDatabaseException("\"" + oid + "\" is not an Oid");
    Oid = oid;
    TimeStamp = timeStamp;
    Insert(*number, timeStamp);
    Exists = true;
}

bool TObjectPersistant::Save() {
    return SaveWithTimestamp(Now());
}

bool TObjectPersistant::SaveWithTimestamp(TDateTime moment) {
    const auto oid = ParseOid(Oid);
    if (!Exists || !oid)
        throw ENestedException("save an instance of " + ClassName() +
                               " which was not assigned to a record in the database.");
    // The object is checked, and the text widths after it, before the time stamp changes or any
    // SQL runs.
    if (!Valid())
        throw ENestedException("save an instance of " + ClassName() +
                               " which contains invalid data.");
    TFieldValues fields;
    GetFields(fields);
    CheckTextWidths(fields);
    TimeStamp = moment;
    std::string assignments = "SaveTimeStamp = ?";
    std::vector<TSqlValue> values{TSqlValue::DateTime(moment)};
    for (const auto& field : fields) {
        assignments += ", " + field.name + " = ?";
        values.push_back(field.value);
    }
    // The Oid is bound last because its marker, in the WHERE clause, follows all the assignments.
    values.emplace_back(*oid);
    const std::int64_t changed =
        ExecObjectSQL("UPDATE " + TableName + " SET " + assignments + " WHERE Oid = ?", values);
    // An UPDATE that matches no row is no error to SQLite, so the count is what reveals a deleted
    // record.
    if (changed == 0)
        throw ENestedException("save an instance of " + ClassName() +
                               " whose record is no longer in the database.");
    return true;
}

// An Oid that is not a number runs no SQL, yet the object is still detached and true is returned.
// Unlike Close, this leaves the described columns' values in memory.
bool TObjectPersistant::Delete() {
    if (const auto oid = ParseOid(Oid))
        ExecSQL("DELETE FROM " + TableName + " WHERE Oid = ?", {*oid});
    Exists = false;
    Oid.clear();
    return true;
}

bool TObjectPersistant::OpenWhere(const std::string& condition,
                                  const std::vector<TSqlValue>& values) {
    // Closing first means that a search without a match leaves a detached object with default
    // values, not the previous row's.
    Close();
    const std::string sql = "SELECT * FROM " + TableName + " WHERE " + condition + " LIMIT 1";
    OpenObjectQuery(sql, values);
    TStatement& query = ObjectQuery();
    if (query.RecordCount() == 0) {
        query.Close();
        return false;
    }
    Oid = query.FieldByName("Oid").AsString();
    // Set without regard to what ReadFields returns, so a class that describes no columns can
    // still be opened.
    Exists = true;
    ReadFields(query);
    TimeStamp = query.FieldByName("SaveTimeStamp").AsDateTime();
    query.Close();
    return true;
}

bool TObjectPersistant::OpenOid() {
    // The number is copied out before OpenWhere calls Close, which clears Oid.
    const auto oid = ParseOid(Oid);
    if (!oid) {
        Close();
        return false;
    }
    return OpenWhere("Oid = ?", {*oid});
}

// Does not close the object first: when the row is gone, the fields, Oid and Exists stay as they
// were and only the result tells.
bool TObjectPersistant::Load() {
    const auto oid = ParseOid(Oid);
    if (!Exists || !oid) return false;
    OpenObjectQuery("SELECT * FROM " + TableName + " WHERE Oid = ?", {*oid});
    TStatement& query = ObjectQuery();
    bool read = false;
    if (query.RecordCount() > 0) {
        read = ReadFields(query);
        TimeStamp = query.FieldByName("SaveTimeStamp").AsDateTime();
    }
    query.Close();
    return read;
}

// Reads the caller's current row without advancing or closing it, so it can be called in a loop
// over a result set. Here ReadFields decides Exists, so a class without columns gives false.
bool TObjectPersistant::OpenRecord(const TStatement& row) {
    Close();
    Oid = row.FieldByName("Oid").AsString();
    Exists = ReadFields(row);
    return Exists;
}

bool TObjectPersistant::ObjectExisits(const std::string& oid) {
    const auto number = ParseOid(oid);
    if (!number) return false;
    return QueryLibrary().getIntegerWithParameters(
               "SELECT count(*) FROM " + TableName + " WHERE Oid = ?", {*number}) == 1;
}

void TObjectExtPersistant::GetFields(TFieldValues& fields) const {
    TObjectPersistant::GetFields(fields);
    // StoredExtraFields is virtual, so a derived class can change what is stored without
    // rebuilding the field list.
    fields.push_back({"ExtraFields", StoredExtraFields()});
}

// The base's result is ignored because a class with no described columns still has its memo to
// read. Dropping the old list makes the next use parse the new text.
bool TObjectExtPersistant::ReadFields(const TStatement& row) {
    TObjectPersistant::ReadFields(row);
    ExtraFieldsText = row.FieldByName("ExtraFields").AsString();
    FList = {};
    FListMade = false;
    return true;
}

void TObjectExtPersistant::Close() {
    TObjectPersistant::Close();
    ExtraFieldsText.clear();
    FList = {};
    FListMade = false;
}

// Parsing moves the memo from the text to the list. From then on a change to ExtraFieldsText is
// not stored, until ReadFields or Close resets the flag.
TExtraFieldMemo& TObjectExtPersistant::ExtraFieldList() {
    if (!FListMade) {
        FList = TExtraFieldMemo(ExtraFieldsText);
        ExtraFieldsText.clear();
        FListMade = true;
    }
    return FList;
}

std::string TObjectExtPersistant::ExtraFieldsMemo() const {
    // A memo never parsed is written back exactly as read; a parsed one gets CR LF after every
    // line, whatever its line ends were.
    return FListMade ? FList.Text() : ExtraFieldsText;
}

std::string TObjectExtPersistant::StoredExtraFields() const {
    return ExtraFieldsMemo();
}

// A stored "[*]a,b" comes back as "a" and "b", each followed by CR LF. Even this read parses the
// memo, so the method is not const.
std::string TObjectExtPersistant::GetExtraField(std::string_view name) {
    return ValueText(ExtraFieldList().Value(name));
}

std::vector<std::string> TObjectExtPersistant::GetExtraFieldList(std::string_view name) {
    return ValueItems(ExtraFieldList().Value(name));
}

bool TObjectExtPersistant::IsExtraFieldList(std::string_view name) {
    return IsListValue(ExtraFieldList().Value(name));
}

// The list marker keeps the value from being empty, so a text without lines stores an empty list
// instead of removing the field.
void TObjectExtPersistant::SetExtraFieldList(std::string_view name, std::string_view lines) {
    ExtraFieldList().SetValue(name, ListValue(SplitLines(lines)));
}

// Text that GetExtraField gave for a list should go back through SetExtraFieldList; here its line
// breaks would become blanks and the items one single value.
void TObjectExtPersistant::SetExtraField(std::string_view name, std::string_view value) {
    ExtraFieldList().SetValue(name, value);
}

}  // namespace playdex
