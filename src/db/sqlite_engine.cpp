#include "db/sqlite_engine.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "base/text.h"
#include "db/sql_dialect.h"

namespace playdex {

namespace {

constexpr int BusyTimeoutMs = 5000;

bool IsNameChar(char c) {
    auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

// The first column of the first row of a statement run on a raw handle, for pragmas.
std::string PragmaResult(sqlite3* handle, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw ESqliteException(sqlite3_extended_errcode(handle), sqlite3_errmsg(handle), sql);
    std::string result;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        if (text) result = reinterpret_cast<const char*>(text);
        rc = sqlite3_step(statement);
    }
    if (rc != SQLITE_DONE) {
        ESqliteException error(sqlite3_extended_errcode(handle), sqlite3_errmsg(handle), sql);
        sqlite3_finalize(statement);
        throw error;
    }
    sqlite3_finalize(statement);
    return result;
}

// fold(text): the text with every letter in lower case, whatever its script, so that name
// searches can ignore case beyond ASCII (SQLite's own lower() and LIKE know only ASCII).
void FoldFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const std::string folded =
        FoldCase(std::string_view(text, sqlite3_value_bytes(arguments[0])));
    sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()),
                        SQLITE_TRANSIENT);
}

// The settings every connection runs with.
void Configure(sqlite3* handle) {
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_create_function(handle, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            FoldFunction, nullptr, nullptr);
    sqlite3_busy_timeout(handle, BusyTimeoutMs);
    // A leftover double-quoted string must fail loudly, not become a column name or a text.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    std::string journal = PragmaResult(handle, "PRAGMA journal_mode=WAL");
    if (!SameText(journal, "wal"))
        throw EDatabaseException("Cannot use the WAL journal; the database gave \"" + journal +
                                 "\"");
    PragmaResult(handle, "PRAGMA synchronous=FULL");
}

TSqlValue ReadCell(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return TSqlValue(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
        case SQLITE_FLOAT:
            return TSqlValue::Float(sqlite3_column_double(statement, column));
        case SQLITE_TEXT: {
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return TSqlValue(std::string(text, sqlite3_column_bytes(statement, column)));
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            int size = sqlite3_column_bytes(statement, column);
            return TSqlValue(bytes ? std::string(bytes, size) : std::string());
        }
        default:
            return TSqlValue::Null();
    }
}

const TSqlValue& NullValue() {
    static const TSqlValue null;
    return null;
}

}  // namespace

// ---- errors ----

ESqliteException::ESqliteException(int extendedCode, std::string engineMessage,
                                   const std::string& sql)
    : EDatabaseException(engineMessage, sql, nullptr),
      FExtendedCode(extendedCode),
      FEngineMessage(std::move(engineMessage)) {}

TDatabaseErrorKind ESqliteException::Kind() const {
    return SqliteErrorKind(FExtendedCode);
}

TDatabaseErrorKind SqliteErrorKind(int extendedCode) {
    switch (extendedCode) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID:
            return TDatabaseErrorKind::PrimaryKey;
        case SQLITE_CONSTRAINT_UNIQUE:
            return TDatabaseErrorKind::UniqueConstraint;
        default:
            break;
    }
    switch (extendedCode & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_IOERR:
            return TDatabaseErrorKind::CannotWrite;
        default:
            return TDatabaseErrorKind::Other;
    }
}

// ---- connection ----

TSqliteDatabase::TSqliteDatabase() = default;

TSqliteDatabase::~TSqliteDatabase() {
    try {
        Close();
    } catch (...) {
        // Something not ours still holds the handle; let SQLite close it when that is done.
        sqlite3_close_v2(FHandle);
        FHandle = nullptr;
    }
    for (auto* statement : FStatements) statement->DatabaseGone();
}

void TSqliteDatabase::SetFileName(const std::filesystem::path& fileName) {
    FFileName = fileName;
}

bool TSqliteDatabase::FileExists() const {
    std::error_code ignored;
    return !FFileName.empty() && std::filesystem::is_regular_file(FFileName, ignored);
}

void TSqliteDatabase::Open(const std::filesystem::path& fileName, bool createIfMissing) {
    Close();
    FFileName = fileName;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE;
    if (createIfMissing) flags |= SQLITE_OPEN_CREATE;
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(fileName.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        int code = handle ? sqlite3_extended_errcode(handle) : rc;
        std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close(handle);
        throw ESqliteException(code, message + ": " + fileName.string());
    }
    try {
        Configure(handle);
    } catch (...) {
        sqlite3_close(handle);
        throw;
    }
    FHandle = handle;
}

void TSqliteDatabase::Open() {
    if (FFileName.empty()) throw EDatabaseException("The database has no file name");
    Open(FFileName);
}

void TSqliteDatabase::Close() {
    if (!FHandle) return;
    FinaliseStatements();
    if (sqlite3_close(FHandle) != SQLITE_OK) RaiseLastError();
    FHandle = nullptr;
}

void TSqliteDatabase::EnsureOpen() {
    if (!IsOpen()) Open();
}

void TSqliteDatabase::StartTransaction() {
    EnsureOpen();
    if (InTransaction()) throw EDatabaseException("A transaction is already running");
    ExecScript("BEGIN IMMEDIATE");
}

void TSqliteDatabase::Commit() {
    if (!IsOpen()) throw EDatabaseException("Cannot commit: the database is closed");
    ExecScript("COMMIT");
}

void TSqliteDatabase::Rollback() {
    if (!IsOpen()) throw EDatabaseException("Cannot roll back: the database is closed");
    ExecScript("ROLLBACK");
}

bool TSqliteDatabase::InTransaction() const {
    return FHandle && sqlite3_get_autocommit(FHandle) == 0;
}

void TSqliteDatabase::ExecScript(const std::string& sql) {
    EnsureOpen();
    char* error = nullptr;
    if (sqlite3_exec(FHandle, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return;
    std::string message = error ? error : sqlite3_errmsg(FHandle);
    sqlite3_free(error);
    throw ESqliteException(sqlite3_extended_errcode(FHandle), message, sql);
}

const TSqlDialect& TSqliteDatabase::Dialect() const {
    return SqlDialect();
}

void TSqliteDatabase::RaiseLastError(const std::string& sql) const {
    if (!FHandle) throw EDatabaseException("The database is closed", sql, nullptr);
    throw ESqliteException(sqlite3_extended_errcode(FHandle), sqlite3_errmsg(FHandle), sql);
}

void TSqliteDatabase::Register(TSqliteStatement* statement) {
    FStatements.insert(statement);
}

void TSqliteDatabase::Unregister(TSqliteStatement* statement) {
    FStatements.erase(statement);
}

void TSqliteDatabase::FinaliseStatements() {
    for (auto* statement : FStatements) statement->DatabaseClosing();
}

// ---- fields ----

TSqliteField::TSqliteField(const TSqliteStatement& statement, std::size_t index)
    : FStatement(&statement), FIndex(index) {}

const std::string& TSqliteField::FieldName() const {
    return FStatement->FColumns.at(FIndex);
}

const TSqlValue& TSqliteField::Value() const {
    return FStatement->Cell(FIndex);
}

// ---- statements ----

TSqliteStatement::TSqliteStatement(TSqliteDatabase& database, bool readOnly)
    : FDatabase(&database), FReadOnly(readOnly) {
    database.Register(this);
}

TSqliteStatement::~TSqliteStatement() {
    if (FStatement) sqlite3_finalize(FStatement);
    if (FDatabase) FDatabase->Unregister(this);
}

TSqliteDatabase& TSqliteStatement::Database() const {
    if (!FDatabase)
        throw EDatabaseException("The query's database no longer exists", FSql, nullptr);
    return *FDatabase;
}

void TSqliteStatement::SetSQL(std::string sql) {
    Unprepare();
    FSql = std::move(sql);
    TranslateParameterMarkers(FSql, FParamNames, FTranslated);
    FParams.assign(FParamNames.size(), TSqlValue::Null());
    FColumns.clear();
    FRowsAffected = 0;
}

const std::string& TSqliteStatement::ParamName(std::size_t index) const {
    if (index >= FParamNames.size())
        throw EDatabaseException("Parameter index " + std::to_string(index) + " out of range", FSql,
                                 nullptr);
    return FParamNames[index];
}

const TSqlValue& TSqliteStatement::Param(std::size_t index) const {
    ParamName(index);
    return FParams[index];
}

void TSqliteStatement::SetParam(std::size_t index, const TSqlValue& value) {
    ParamName(index);
    FParams[index] = value;
}

void TSqliteStatement::SetParam(std::string_view name, const TSqlValue& value) {
    bool found = false;
    for (std::size_t i = 0; i < FParamNames.size(); ++i) {
        if (SameText(FParamNames[i], name)) {
            FParams[i] = value;
            found = true;
        }
    }
    if (!found)
        throw EDatabaseException("Parameter '" + std::string(name) + "' not found", FSql, nullptr);
}

bool TSqliteStatement::HasParam(std::string_view name) const {
    return std::any_of(FParamNames.begin(), FParamNames.end(),
                       [&](const std::string& each) { return SameText(each, name); });
}

void TSqliteStatement::Prepare() {
    if (FStatement) return;
    TSqliteDatabase& database = Database();
    database.EnsureOpen();
    FClosedByDatabase = false;
    sqlite3* handle = database.Handle();
    const char* begin = FTranslated.c_str();
    const char* end = begin + FTranslated.size();
    const char* tail = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, begin, static_cast<int>(FTranslated.size()), &statement,
                           &tail) != SQLITE_OK)
        database.RaiseLastError(FSql);
    auto refuse = [&](const std::string& why) {
        sqlite3_finalize(statement);
        throw EDatabaseException(why, FSql, nullptr);
    };
    if (!statement) refuse("The query has no statement");
    // Whatever follows the statement may only be blanks, semicolons and comments.
    while (tail && tail < end) {
        sqlite3_stmt* another = nullptr;
        const char* next = nullptr;
        int rc = sqlite3_prepare_v2(handle, tail, static_cast<int>(end - tail), &another, &next);
        sqlite3_finalize(another);
        if (rc != SQLITE_OK || another) refuse("A query may hold only one statement");
        if (next == tail) break;
        tail = next;
    }
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(FParamNames.size()))
        refuse("The query has a parameter marker of a kind not used here (write :name or ?)");
    if (FReadOnly && !sqlite3_stmt_readonly(statement))
        refuse("A read-only query cannot change the database");
    FColumns.clear();
    for (int i = 0, n = sqlite3_column_count(statement); i < n; ++i) {
        const char* name = sqlite3_column_name(statement, i);
        FColumns.emplace_back(name ? name : "");
    }
    FStatement = statement;
}

void TSqliteStatement::Unprepare() {
    Close();
    if (FStatement) sqlite3_finalize(FStatement);
    FStatement = nullptr;
}

void TSqliteStatement::Bind() {
    for (std::size_t i = 0; i < FParams.size(); ++i) {
        const TSqlValue& value = FParams[i];
        int position = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        switch (value.Kind()) {
            case TSqlValue::TKind::Null:
                rc = sqlite3_bind_null(FStatement, position);
                break;
            case TSqlValue::TKind::Integer:
                rc = sqlite3_bind_int64(FStatement, position, value.AsInteger());
                break;
            case TSqlValue::TKind::Float:
                rc = sqlite3_bind_double(FStatement, position, value.AsFloat());
                break;
            case TSqlValue::TKind::Text: {
                std::string text = value.AsString();
                rc = sqlite3_bind_text64(FStatement, position, text.data(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
        }
        if (rc != SQLITE_OK) Database().RaiseLastError(FSql);
    }
}

void TSqliteStatement::Run(bool keep) {
    sqlite3* handle = Database().Handle();
    FRows.clear();
    const int columns = sqlite3_column_count(FStatement);
    while (true) {
        int rc = sqlite3_step(FStatement);
        if (rc == SQLITE_ROW) {
            if (!keep) continue;
            auto& row = FRows.emplace_back();
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) row.push_back(ReadCell(FStatement, c));
            continue;
        }
        if (rc == SQLITE_DONE) break;
        ESqliteException error(sqlite3_extended_errcode(handle), sqlite3_errmsg(handle), FSql);
        sqlite3_reset(FStatement);
        FRows.clear();
        throw error;
    }
    // Reset at once so that the statement holds no read lock while the rows are used.
    sqlite3_reset(FStatement);
}

void TSqliteStatement::Open() {
    if (FOpen) return;
    Prepare();
    Bind();
    Run(true);
    FOpen = true;
    FRow = 0;
    FBof = true;
    FEof = FRows.empty();
}

void TSqliteStatement::Close() {
    FOpen = false;
    FRows.clear();
    FRow = 0;
    FBof = FEof = true;
}

void TSqliteStatement::Execute() {
    Close();
    Prepare();
    Bind();
    sqlite3* handle = Database().Handle();
    // A statement that changes nothing leaves sqlite3_changes at the previous statement's count.
    auto before = sqlite3_total_changes64(handle);
    Run(false);
    FRowsAffected = sqlite3_total_changes64(handle) == before ? 0 : sqlite3_changes64(handle);
}

void TSqliteStatement::CheckOpen() const {
    if (FOpen) return;
    throw EDatabaseException(FClosedByDatabase
                                 ? "The database was closed under this query"
                                 : "Cannot perform this operation on a closed dataset",
                             FSql, nullptr);
}

void TSqliteStatement::DatabaseClosing() {
    if (FOpen || FStatement) FClosedByDatabase = true;
    Unprepare();
}

void TSqliteStatement::DatabaseGone() {
    DatabaseClosing();
    FDatabase = nullptr;
}

void TSqliteStatement::First() {
    CheckOpen();
    FRow = 0;
    FBof = true;
    FEof = FRows.empty();
}

void TSqliteStatement::Next() {
    CheckOpen();
    if (FEof) return;
    FBof = false;
    if (FRow + 1 < FRows.size())
        ++FRow;
    else
        FEof = true;
}

void TSqliteStatement::Last() {
    CheckOpen();
    if (FRows.empty()) return;
    FRow = FRows.size() - 1;
    FBof = false;
    FEof = true;
}

std::int64_t TSqliteStatement::MoveBy(std::int64_t rows) {
    CheckOpen();
    if (rows == 0 || FRows.empty()) return 0;
    FBof = FEof = false;
    auto last = static_cast<std::int64_t>(FRows.size()) - 1;
    auto from = static_cast<std::int64_t>(FRow);
    auto to = from + rows;
    if (to > last) {
        to = last;
        FEof = true;
    } else if (to < 0) {
        to = 0;
        FBof = true;
    }
    FRow = static_cast<std::size_t>(to);
    return to - from;
}

bool TSqliteStatement::Eof() const {
    return !FOpen || FEof;
}

bool TSqliteStatement::Bof() const {
    return !FOpen || FBof;
}

std::int64_t TSqliteStatement::RecordCount() const {
    CheckOpen();
    return static_cast<std::int64_t>(FRows.size());
}

std::int64_t TSqliteStatement::RecNo() const {
    CheckOpen();
    return FRows.empty() ? 0 : static_cast<std::int64_t>(FRow) + 1;
}

bool TSqliteStatement::Locate(std::string_view column, const TSqlValue& value) {
    CheckOpen();
    auto index = FieldByName(column).Index();
    const std::string wanted = value.AsString();
    for (std::size_t row = 0; row < FRows.size(); ++row) {
        if (FRows[row][index].AsString() == wanted) {
            FRow = row;
            FBof = FEof = false;
            return true;
        }
    }
    return false;
}

std::size_t TSqliteStatement::FieldCount() const {
    return FColumns.size();
}

TSqliteField TSqliteStatement::Field(std::size_t index) const {
    if (index >= FColumns.size())
        throw EDatabaseException("Field index " + std::to_string(index) + " out of range", FSql,
                                 nullptr);
    return TSqliteField(*this, index);
}

TSqliteField TSqliteStatement::FieldByName(std::string_view name) const {
    int index = FindField(name);
    if (index < 0)
        throw EDatabaseException("Field '" + std::string(name) + "' not found", FSql, nullptr);
    return TSqliteField(*this, static_cast<std::size_t>(index));
}

int TSqliteStatement::FindField(std::string_view name) const {
    for (std::size_t i = 0; i < FColumns.size(); ++i)
        if (SameText(FColumns[i], name)) return static_cast<int>(i);
    return -1;
}

const TSqlValue& TSqliteStatement::Cell(std::size_t column) const {
    CheckOpen();
    if (FRows.empty()) return NullValue();
    return FRows[FRow].at(column);
}

// ---- parameter markers ----

void TranslateParameterMarkers(std::string_view sql, std::vector<std::string>& names,
                               std::string& translated) {
    names.clear();
    translated.clear();
    translated.reserve(sql.size() + 8);
    const std::size_t n = sql.size();
    std::size_t i = 0;
    // Copies from i up to and including the closing character, which doubles to escape itself.
    auto copyQuoted = [&](char close) {
        translated += sql[i++];
        while (i < n) {
            char c = sql[i++];
            translated += c;
            if (c == close) {
                if (close != ']' && i < n && sql[i] == close) {
                    translated += sql[i++];
                    continue;
                }
                return;
            }
        }
    };
    auto marker = [&](std::string name) {
        names.push_back(std::move(name));
        translated += "?" + std::to_string(names.size());
    };
    while (i < n) {
        char c = sql[i];
        char next = i + 1 < n ? sql[i + 1] : '\0';
        if (c == '\'' || c == '"' || c == '`') {
            copyQuoted(c);
        } else if (c == '[') {
            copyQuoted(']');
        } else if (c == '-' && next == '-') {
            std::size_t end = sql.find('\n', i);
            end = end == std::string_view::npos ? n : end;
            translated.append(sql.substr(i, end - i));
            i = end;
        } else if (c == '/' && next == '*') {
            std::size_t end = sql.find("*/", i + 2);
            end = end == std::string_view::npos ? n : end + 2;
            translated.append(sql.substr(i, end - i));
            i = end;
        } else if (c == ':' && next == ':') {
            translated += "::";
            i += 2;
        } else if (c == ':' && IsNameChar(next)) {
            std::size_t start = ++i;
            while (i < n && IsNameChar(sql[i])) ++i;
            marker(std::string(sql.substr(start, i - start)));
        } else if (c == '?') {
            std::size_t start = ++i;
            while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
            marker(std::string(sql.substr(start, i - start)));
        } else {
            translated += c;
            ++i;
        }
    }
}

}  // namespace playdex
