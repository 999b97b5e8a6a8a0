#include "db/sqlite_engine.h"

#include <sqlite3.h>

#include "base/file_helpers.h"
#include "base/text.h"
#include "db/sql_dialect.h"

namespace playdex {

namespace {

constexpr int BusyTimeoutMs = 5000;
// More than the program's named statements, so that each can wait for its next use.
constexpr std::size_t KeptStatementsAtMost = 200;

// The first column of the first row of a statement run on a raw handle, for pragmas.
std::string PragmaResult(sqlite3* handle, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw ESqliteException(sqlite3_extended_errcode(handle), sqlite3_errmsg(handle), sql);
    std::string result;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        // Copied now because the next step makes the column's pointer invalid.
        if (text) result = reinterpret_cast<const char*>(text);
        rc = sqlite3_step(statement);
    }
    if (rc != SQLITE_DONE) {
        // The exception is built before the statement is finalised, as it copies the code and
        // message from the handle.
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
    // NULL stays NULL, as with SQLite's own text functions, so a comparison on a folded NULL
    // column does not match as empty text would.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is asked for before the byte count: this call may convert the value to UTF-8, and
    // the count must be that of the converted form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const std::string folded =
        FoldCase(std::string_view(text, sqlite3_value_bytes(arguments[0])));
    // SQLITE_TRANSIENT makes SQLite copy the result, which is needed because the folded string
    // dies when this function returns.
    sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()),
                        SQLITE_TRANSIENT);
}

// Room for the toys and members of a large library (about 10 MB) beside what a statistics page
// reads, in KiB; SQLite's own default is 2 MB.
constexpr int PageCacheKibibytes = 16 * 1024;

// The settings every connection runs with; with `bulkLoad` no journal and no waiting for the
// disk instead of the WAL journal and a full sync.
void Configure(sqlite3* handle, bool bulkLoad) {
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_create_function(handle, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            FoldFunction, nullptr, nullptr);
    sqlite3_busy_timeout(handle, BusyTimeoutMs);
    // A leftover double-quoted string must fail loudly, not become a column name or a text.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    if (bulkLoad) {
        PragmaResult(handle, "PRAGMA journal_mode=OFF");
        PragmaResult(handle, "PRAGMA synchronous=OFF");
        return;
    }
    std::string journal = PragmaResult(handle, "PRAGMA journal_mode=WAL");
    if (!SameText(journal, "wal"))
        throw EDatabaseException("Cannot use the WAL journal; the database gave \"" + journal +
                                 "\"");
    PragmaResult(handle, "PRAGMA synchronous=FULL");
    // The counter's lists join every loan to its toy and member: with the toys, the members and
    // their indexes held in memory they are read from the cache, not from the file, each time.
    PragmaResult(handle, ("PRAGMA cache_size=-" + std::to_string(PageCacheKibibytes)).c_str());
}

// Goes by the type of this cell, not of the column, as SQLite lets them differ from row to row.
// Text and blobs are copied with their byte count, so embedded zero bytes survive, and the row
// stays valid after the next step. A blob becomes a value of kind Text.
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
            // SQLite gives a null pointer for a blob of length zero, which must not reach the
            // string constructor.
            return TSqlValue(bytes ? std::string(bytes, size) : std::string());
        }
        default:
            return TSqlValue::Null();
    }
}

}  // namespace

// ---- errors ----

ESqliteException::ESqliteException(int extendedCode, std::string engineMessage,
                                   const std::string& sql)
    : EDatabaseEngineException(std::move(engineMessage), sql), FExtendedCode(extendedCode) {}

TDatabaseErrorKind ESqliteException::Kind() const {
    return SqliteErrorKind(FExtendedCode);
}

// The two duplicate-key cases need the full extended code, so they are tested first. The low byte
// then gives the primary code that groups the variants: SQLITE_IOERR_FSYNC is 1034, and 1034 &
// 0xff is 10, SQLITE_IOERR, so it counts as CannotWrite. Any other constraint, such as NOT NULL,
// falls through to Other.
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
        // Close can throw, and an exception must not leave a destructor.
        Close();
    } catch (...) {
        // Something not ours still holds the handle; let SQLite close it when that is done.
        sqlite3_close_v2(FHandle);
        FHandle = nullptr;
    }
    // Needed after a successful Close as well: the statements may outlive this object, and they
    // would otherwise unregister from it when they are destroyed. After a Close they are told of
    // the closing a second time, so ConnectionClosing has to bear being repeated.
    for (auto* statement : FStatements) statement->DatabaseGone();
}

void TSqliteDatabase::SetFileName(const std::filesystem::path& fileName) {
    FFileName = fileName;
}

bool TSqliteDatabase::FileExists() const {
    // The error code overload keeps a failed look-up from throwing; it reads as "no file", and so
    // does a directory.
    std::error_code ignored;
    return !FFileName.empty() && std::filesystem::is_regular_file(FFileName, ignored);
}

void ReserveDatabaseFile(const std::filesystem::path& fileName) {
    // An empty file is an empty database to the engine; EEXIST and every other failure are left
    // to the open that follows, which reports them as it always did.
    (void)WriteNewPrivateFile(fileName, "");
}

void TSqliteDatabase::Open(const std::filesystem::path& fileName, bool createIfMissing) {
    OpenWith(fileName, createIfMissing, false);
}

void TSqliteDatabase::OpenForBulkLoad(const std::filesystem::path& fileName) {
    OpenWith(fileName, false, true);
}

void TSqliteDatabase::OpenWith(const std::filesystem::path& fileName, bool createIfMissing,
                               bool bulkLoad) {
    Close();
    FFileName = fileName;
    // Only the UI thread uses a connection (the start-up backup opens its own), so the engine
    // takes no lock of its own on every call.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX;
    if (createIfMissing) {
        flags |= SQLITE_OPEN_CREATE;
        ReserveDatabaseFile(fileName);
    }
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(fileName.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        int code = handle ? sqlite3_extended_errcode(handle) : rc;
        std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close(handle);
        throw ESqliteException(code, message + ": " + fileName.string());
    }
    try {
        Configure(handle, bulkLoad);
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
    FinaliseKept();
    if (sqlite3_close(FHandle) != SQLITE_OK) RaiseLastError();
    FHandle = nullptr;
}

void TSqliteDatabase::StartTransaction() {
    EnsureOpen();
    // SQLite has no nested BEGIN; the check gives a clear message before the engine is asked.
    if (InTransaction()) throw EDatabaseException("A transaction is already running");
    ExecScript("BEGIN IMMEDIATE");
}

void TSqliteDatabase::Commit() {
    // Checked here because ExecScript begins with EnsureOpen, which serves calls that may start on
    // a closed connection. A closed connection has no transaction left to end.
    if (!IsOpen()) throw EDatabaseException("Cannot commit: the database is closed");
    ExecScript("COMMIT");
}

void TSqliteDatabase::Rollback() {
    if (!IsOpen()) throw EDatabaseException("Cannot roll back: the database is closed");
    ExecScript("ROLLBACK");
}

bool TSqliteDatabase::InTransaction() const {
    // SQLite switches autocommit off from BEGIN to COMMIT or ROLLBACK. Asking it, rather than
    // keeping a flag, also covers transactions started by a script and those the engine rolled
    // back by itself after an error.
    return FHandle && sqlite3_get_autocommit(FHandle) == 0;
}

// The text may hold several statements, run in order up to the first failure. Those before it keep
// their effect unless the caller has a transaction to roll back.
void TSqliteDatabase::ExecScript(const std::string& sql) {
    EnsureOpen();
    char* error = nullptr;
    if (sqlite3_exec(FHandle, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return;
    // Copied before sqlite3_free, because the message is memory allocated by SQLite that the
    // caller must release.
    std::string message = error ? error : sqlite3_errmsg(FHandle);
    sqlite3_free(error);
    throw ESqliteException(sqlite3_extended_errcode(FHandle), message, sql);
}

std::unique_ptr<TStatement> TSqliteDatabase::NewStatement(bool readOnly) {
    return std::make_unique<TSqliteStatement>(*this, readOnly);
}

const TSqlDialect& TSqliteDatabase::Dialect() const {
    return SqlDialect();
}

// Call it directly after the failing call, as another SQLite call on the same handle can replace
// the error.
void TSqliteDatabase::RaiseLastError(const std::string& sql) const {
    if (!FHandle) throw EDatabaseException("The database is closed", sql, nullptr);
    throw ESqliteException(sqlite3_extended_errcode(FHandle), sqlite3_errmsg(FHandle), sql);
}

void TSqliteDatabase::Register(TSqliteStatement* statement) {
    // The set holds plain pointers and owns nothing; a statement removes itself in its destructor.
    FStatements.insert(statement);
}

void TSqliteDatabase::Unregister(TSqliteStatement* statement) {
    FStatements.erase(statement);
}

void TSqliteDatabase::FinaliseStatements() {
    // Walks the set itself, so ConnectionClosing must not register or unregister a statement on
    // the way.
    for (auto* statement : FStatements) statement->ConnectionClosing();
}

sqlite3_stmt* TSqliteDatabase::TakeKept(const std::string& sql) {
    auto found = FKept.find(sql);
    if (found == FKept.end()) return nullptr;
    sqlite3_stmt* statement = found->second;
    FKept.erase(found);
    return statement;
}

void TSqliteDatabase::Keep(const std::string& sql, sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (!FHandle || FKept.size() >= KeptStatementsAtMost) {
        sqlite3_finalize(statement);
        return;
    }
    FKept.emplace(sql, statement);
}

void TSqliteDatabase::FinaliseKept() {
    for (auto& [sql, statement] : FKept) sqlite3_finalize(statement);
    FKept.clear();
}

// ---- statements ----

TSqliteStatement::TSqliteStatement(TSqliteDatabase& database, bool readOnly)
    : TStatement(readOnly), FDatabase(&database) {
    database.Register(this);
}

TSqliteStatement::~TSqliteStatement() {
    Release();
    if (FDatabase) FDatabase->Unregister(this);
}

TSqliteDatabase& TSqliteStatement::Database() const {
    if (!FDatabase)
        throw EDatabaseException("The query's database no longer exists", SQL(), nullptr);
    return *FDatabase;
}

std::vector<std::string> TSqliteStatement::Compile() {
    TSqliteDatabase& database = Database();
    sqlite3* handle = database.Handle();
    const std::string& text = NumberedSQL();
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    auto columnsOf = [](sqlite3_stmt* statement) {
        std::vector<std::string> columns;
        for (int i = 0, n = sqlite3_column_count(statement); i < n; ++i) {
            const char* name = sqlite3_column_name(statement, i);
            columns.emplace_back(name ? name : "");
        }
        return columns;
    };
    // Kept statements passed the checks below when they were compiled; only being read-only
    // depends on this use.
    if (sqlite3_stmt* kept = database.TakeKept(text)) {
        if (!ReadOnly() || sqlite3_stmt_readonly(kept)) {
            FStatement = kept;
            return columnsOf(kept);
        }
        database.Keep(text, kept);
    }
    const char* tail = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, begin, static_cast<int>(text.size()), &statement, &tail) !=
        SQLITE_OK)
        database.RaiseLastError(SQL());
    auto refuse = [&](const std::string& why) {
        sqlite3_finalize(statement);
        throw EDatabaseException(why, SQL(), nullptr);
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
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(ParamCount()))
        refuse("The query has a parameter marker of a kind not used here (write :name or ?)");
    if (ReadOnly() && !sqlite3_stmt_readonly(statement))
        refuse("A read-only query cannot change the database");
    FStatement = statement;
    return columnsOf(statement);
}

void TSqliteStatement::Release() {
    if (!FStatement) return;
    if (FDatabase && FDatabase->Handle())
        FDatabase->Keep(NumberedSQL(), FStatement);
    else
        sqlite3_finalize(FStatement);
    FStatement = nullptr;
}

void TSqliteStatement::Bind() {
    const std::vector<TSqlValue>& values = ParamValues();
    // Every position is set anew, NULLs included, so no value remains from an earlier run. SQLite
    // refuses to bind while a statement is in mid-run, so this relies on Step having reset it.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const TSqlValue& value = values[i];
        // SQLite counts markers from 1: values[0] belongs to position 1.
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
                // SQLite has to copy the text, since the local string is gone before the statement
                // is stepped.
                rc = sqlite3_bind_text64(FStatement, position, text.data(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
        }
        if (rc != SQLITE_OK) Database().RaiseLastError(SQL());
    }
}

std::int64_t TSqliteStatement::Step(std::vector<TRow>* rows, std::size_t keep, bool countRest) {
    sqlite3* handle = Database().Handle();
    const int columns = sqlite3_column_count(FStatement);
    std::int64_t found = 0;
    while (true) {
        int rc = sqlite3_step(FStatement);
        if (rc == SQLITE_ROW) {
            ++found;
            if (!rows || (keep > 0 && rows->size() >= keep)) continue;
            auto& row = rows->emplace_back();
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) row.push_back(ReadCell(FStatement, c));
            // The row after the last one kept would be read only to be dropped.
            if (!countRest && rows->size() == keep) break;
            continue;
        }
        if (rc == SQLITE_DONE) break;
        ESqliteException error(sqlite3_extended_errcode(handle), sqlite3_errmsg(handle), SQL());
        sqlite3_reset(FStatement);
        throw error;
    }
    // Reset at once so that the statement holds no read lock while the rows are used.
    sqlite3_reset(FStatement);
    return found;
}

std::vector<TStatement::TRow> TSqliteStatement::Fetch(std::size_t keep, std::int64_t& found,
                                                      bool countRest) {
    Bind();
    std::vector<TRow> rows;
    found = Step(&rows, keep, countRest);
    return rows;
}

std::int64_t TSqliteStatement::Run() {
    Bind();
    sqlite3* handle = Database().Handle();
    // A statement that changes nothing leaves sqlite3_changes at the previous statement's count.
    auto before = sqlite3_total_changes64(handle);
    Step(nullptr);
    // The total tells whether this statement changed anything. If an insert of three rows is
    // followed by CREATE TABLE, sqlite3_changes64 still says 3, but the total has not moved and
    // the result is 0. The total also includes rows changed by triggers, so the count returned is
    // the statement's own.
    return sqlite3_total_changes64(handle) == before ? 0 : sqlite3_changes64(handle);
}

void TSqliteStatement::DatabaseGone() {
    ConnectionClosing();
    // From here on Database() throws instead of following a pointer to a destroyed connection.
    FDatabase = nullptr;
}

}  // namespace playdex
