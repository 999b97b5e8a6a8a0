#pragma once
// The database engine: one SQLite database in one file, a connection to it, statements with
// bound parameters and the result sets they give. All of it runs on the thread that owns the
// connection; another thread opens a connection of its own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "db/db_exceptions.h"
#include "db/sql_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace playdex {

class TSqlDialect;
class TSqliteStatement;

// What an engine error means to the program, whatever engine reported it.
enum class TDatabaseErrorKind { Other, PrimaryKey, UniqueConstraint, CannotWrite };

// An error reported by SQLite: its extended result code, its own message and the statement.
class ESqliteException : public EDatabaseException {
  public:
    ESqliteException(int extendedCode, std::string engineMessage, const std::string& sql = {});
    std::string ClassName() const override { return "ESqliteException"; }

    int ExtendedCode() const { return FExtendedCode; }
    int ResultCode() const { return FExtendedCode & 0xff; }
    const std::string& EngineMessage() const { return FEngineMessage; }
    TDatabaseErrorKind Kind() const;

  private:
    int FExtendedCode;
    std::string FEngineMessage;
};

// Extended result code -> what it means: a duplicate primary key, a unique index violated, a
// database that cannot be written (read-only, cannot be opened, full, I/O failure) or other.
TDatabaseErrorKind SqliteErrorKind(int extendedCode);

// The connection. Every statement made on it registers itself, so closing the connection can
// finalise them all first; a statement outlives the connection's closing and says it was closed.
class TSqliteDatabase {
  public:
    TSqliteDatabase();
    ~TSqliteDatabase();
    TSqliteDatabase(const TSqliteDatabase&) = delete;
    TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

    // The file opened by Open() and by a statement that finds the connection closed.
    void SetFileName(const std::filesystem::path& fileName);
    const std::filesystem::path& FileName() const { return FFileName; }
    bool FileExists() const;

    // Opens the file (closing any open one first): WAL journal, synchronous FULL, busy timeout,
    // extended result codes, double-quoted string literals refused. A missing file is an error
    // unless `createIfMissing`, which makes an empty database.
    void Open(const std::filesystem::path& fileName, bool createIfMissing = false);
    void Open();
    // Finalises every live statement, then closes; nothing happens when already closed.
    void Close();
    bool IsOpen() const { return FHandle != nullptr; }
    // Opens the file named by SetFileName when the connection is closed.
    void EnsureOpen();

    // Write transactions begin IMMEDIATE, so a busy database fails here and not half-way.
    // Starting one while one runs raises EDatabaseException.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Runs one or more statements without parameters or results (schema scripts, pragmas).
    void ExecScript(const std::string& sql);

    // The raw handle for the schema and backup code; null while closed.
    sqlite3* Handle() const { return FHandle; }
    const TSqlDialect& Dialect() const;
    // Statements registered on this connection, for tests and diagnostics.
    std::size_t LiveStatementCount() const { return FStatements.size(); }

    // Raises ESqliteException for the connection's last error.
    [[noreturn]] void RaiseLastError(const std::string& sql = {}) const;

  private:
    friend class TSqliteStatement;
    void Register(TSqliteStatement* statement);
    void Unregister(TSqliteStatement* statement);
    void FinaliseStatements();

    std::filesystem::path FFileName;
    sqlite3* FHandle = nullptr;
    std::set<TSqliteStatement*> FStatements;
};

// One column of the current row of a statement's result set, read as the program wants it.
class TSqliteField {
  public:
    TSqliteField(const TSqliteStatement& statement, std::size_t index);

    const std::string& FieldName() const;
    std::size_t Index() const { return FIndex; }
    // The cell of the current row; NULL when the result set has no rows.
    const TSqlValue& Value() const;
    bool IsNull() const { return Value().IsNull(); }
    std::string AsString() const { return Value().AsString(); }
    std::int64_t AsInteger() const { return Value().AsInteger(); }
    double AsFloat() const { return Value().AsFloat(); }
    bool AsBoolean() const { return Value().AsBoolean(); }
    // Whole ten-thousandths.
    std::int64_t AsCurrency() const { return Value().AsCurrency(); }
    TDateTime AsDateTime() const { return Value().AsDateTime(); }

  private:
    const TSqliteStatement* FStatement;
    std::size_t FIndex;
};

// A statement and, once opened, its result set. The parameter list has one entry for each
// marker in the text, in text order (":name", ":1" or "?"), so a marker written twice takes two
// positions and each is bound on its own. Opening reads the whole result set, so it holds no
// lock on the database and can be moved through in both directions.
class TSqliteStatement {
  public:
    // A read-only statement refuses SQL that would change the database.
    explicit TSqliteStatement(TSqliteDatabase& database, bool readOnly = false);
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    TSqliteDatabase& Database() const;
    bool ReadOnly() const { return FReadOnly; }

    // Closes, unprepares and rebuilds the parameter list with every value unset (NULL).
    void SetSQL(std::string sql);
    const std::string& SQL() const { return FSql; }

    std::size_t ParamCount() const { return FParamNames.size(); }
    const std::string& ParamName(std::size_t index) const;
    const TSqlValue& Param(std::size_t index) const;
    // Out of range raises EDatabaseException.
    void SetParam(std::size_t index, const TSqlValue& value);
    // Sets every marker of that name (case-insensitive); an unknown name raises
    // EDatabaseException.
    void SetParam(std::string_view name, const TSqlValue& value);
    bool HasParam(std::string_view name) const;

    // Compiles the text, opening a closed connection; raises ESqliteException.
    void Prepare();
    void Unprepare();
    bool IsPrepared() const { return FStatement != nullptr; }

    // Runs the statement and reads its whole result set; nothing happens when already open.
    void Open();
    void Close();
    bool IsOpen() const { return FOpen; }
    // Runs a statement that gives no rows; RowsAffected then tells how many rows it changed.
    void Execute();
    std::int64_t RowsAffected() const { return FRowsAffected; }
    // Set when closing the connection finalised this statement; cleared by the next Open or
    // Prepare.
    bool ClosedByDatabase() const { return FClosedByDatabase; }

    // Moving through the result set, as a desktop data set does: First sets Bof, Last moves to
    // the last row and sets Eof, Next past the last row sets Eof.
    void First();
    void Next();
    void Last();
    // Moves by n rows (negative: back), stopping at either end; gives the rows actually moved.
    std::int64_t MoveBy(std::int64_t rows);
    bool Eof() const;
    bool Bof() const;
    std::int64_t RecordCount() const;
    // 1 for the first row; 0 when there are none.
    std::int64_t RecNo() const;
    // Moves to the first row whose column holds the value (compared as text); false and no move
    // when there is none.
    bool Locate(std::string_view column, const TSqlValue& value);

    std::size_t FieldCount() const;
    TSqliteField Field(std::size_t index) const;
    // An unknown column raises EDatabaseException.
    TSqliteField FieldByName(std::string_view name) const;
    // The column's index (case-insensitive), or -1.
    int FindField(std::string_view name) const;
    const std::vector<std::string>& FieldNames() const { return FColumns; }

  private:
    friend class TSqliteDatabase;
    friend class TSqliteField;
    void CheckOpen() const;
    void Bind();
    // Steps to the end, keeping rows when `keep`; resets the statement in every case.
    void Run(bool keep);
    void DatabaseClosing();
    void DatabaseGone();
    const TSqlValue& Cell(std::size_t column) const;

    TSqliteDatabase* FDatabase;
    bool FReadOnly;
    std::string FSql;
    // The text given to SQLite: each marker replaced by its own numbered marker.
    std::string FTranslated;
    std::vector<std::string> FParamNames;
    std::vector<TSqlValue> FParams;
    sqlite3_stmt* FStatement = nullptr;
    std::vector<std::string> FColumns;
    std::vector<std::vector<TSqlValue>> FRows;
    bool FOpen = false;
    bool FClosedByDatabase = false;
    std::size_t FRow = 0;
    bool FEof = true;
    bool FBof = true;
    std::int64_t FRowsAffected = 0;
};

// Splits SQL text into its parameter markers (names in text order; "" for "?") and the text
// with each marker replaced by "?1", "?2", ... Quoted text, quoted names and comments are left
// alone, as is PostgreSQL's "::" cast.
void TranslateParameterMarkers(std::string_view sql, std::vector<std::string>& names,
                               std::string& translated);

}  // namespace playdex
