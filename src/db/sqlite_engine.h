#pragma once
// The SQLite engine: one database in one file, a connection to it and the statements run on it,
// behind the engine-neutral connection and statement. All of it runs on the thread that owns the
// connection; another thread opens a connection of its own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <unordered_map>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/db_exceptions.h"
#include "db/sql_value.h"
#include "db/statement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace playdex {

class TSqliteStatement;

// An error reported by SQLite: its extended result code, its own message and the statement.
class ESqliteException : public EDatabaseEngineException {
  public:
    ESqliteException(int extendedCode, std::string engineMessage, const std::string& sql = {});
    std::string ClassName() const override { return "ESqliteException"; }

    int ExtendedCode() const { return FExtendedCode; }
    int ResultCode() const { return FExtendedCode & 0xff; }
    TDatabaseErrorKind Kind() const override;

  private:
    int FExtendedCode;
};

// Extended result code -> what it means: a duplicate primary key, a unique index violated, a
// database that cannot be written (read-only, cannot be opened, full, I/O failure) or other.
TDatabaseErrorKind SqliteErrorKind(int extendedCode);

// Makes the missing database file as an empty file that only the user may read and write, so the
// engine (which gives its journal files the same mode) never creates it readable by others; the
// data is about children and families. A file already there is left as it is.
void ReserveDatabaseFile(const std::filesystem::path& fileName);

// The connection. Every statement made on it registers itself, so closing the connection can
// finalise them all first; a statement outlives the connection's closing and says it was closed.
class TSqliteDatabase : public TConnection {
  public:
    TSqliteDatabase();
    ~TSqliteDatabase() override;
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
    // Opens an existing file to be filled in one go, as a new database is: the same settings but
    // no journal and no waiting for the disk, so a failure half-way leaves a file fit only to be
    // thrown away. "PRAGMA journal_mode=DELETE" run at the end gives the file a journal again.
    void OpenForBulkLoad(const std::filesystem::path& fileName);
    // The file named by SetFileName.
    void Open() override;
    void Close() override;
    bool IsOpen() const override { return FHandle != nullptr; }

    // Write transactions begin IMMEDIATE, so a busy database fails here and not half-way.
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;

    void ExecScript(const std::string& sql) override;
    std::unique_ptr<TStatement> NewStatement(bool readOnly = false) override;
    const TSqlDialect& Dialect() const override;

    // The raw handle for the schema and backup code; null while closed.
    sqlite3* Handle() const { return FHandle; }
    // Statements registered on this connection, for tests and diagnostics.
    std::size_t LiveStatementCount() const { return FStatements.size(); }
    // Compiled statements kept for the next statement of the same text.
    std::size_t KeptStatementCount() const { return FKept.size(); }

    // Raises ESqliteException for the connection's last error.
    [[noreturn]] void RaiseLastError(const std::string& sql = {}) const;

  private:
    friend class TSqliteStatement;
    void OpenWith(const std::filesystem::path& fileName, bool createIfMissing, bool bulkLoad);
    void Register(TSqliteStatement* statement);
    void Unregister(TSqliteStatement* statement);
    void FinaliseStatements();
    // A compiled statement of this text, kept from an earlier use; null when there is none.
    sqlite3_stmt* TakeKept(const std::string& sql);
    // Keeps a compiled statement, reset and unbound, for the next one of its text (or
    // finalises it when enough are kept).
    void Keep(const std::string& sql, sqlite3_stmt* statement);
    void FinaliseKept();

    std::filesystem::path FFileName;
    sqlite3* FHandle = nullptr;
    std::set<TSqliteStatement*> FStatements;
    // A list shown again compiles nothing: its statements wait here between uses, by text.
    std::unordered_multimap<std::string, sqlite3_stmt*> FKept;
};

// A statement on a SQLite connection: the text is compiled with its markers numbered, and
// opening steps through the result set to its end before the first row is read.
class TSqliteStatement : public TStatement {
  public:
    explicit TSqliteStatement(TSqliteDatabase& database, bool readOnly = false);
    ~TSqliteStatement() override;

    TSqliteDatabase& Database() const override;
    bool IsPrepared() const override { return FStatement != nullptr; }

  protected:
    // Refuses text of more than one statement, markers of another kind, and SQL that would
    // change the database when read-only.
    std::vector<std::string> Compile() override;
    void Release() override;
    std::vector<TRow> Fetch(std::size_t keep, std::int64_t& found,
                            bool countRest = true) override;
    std::int64_t Run() override;

  private:
    friend class TSqliteDatabase;
    void Bind();
    // Steps to the end, keeping the first `keep` rows (every row when 0) when given somewhere to
    // keep them and counting the rest (without `countRest`, stopping after them); resets the
    // statement in the end, also on failure. Gives the number of rows stepped over.
    std::int64_t Step(std::vector<TRow>* rows, std::size_t keep = 0, bool countRest = true);
    void DatabaseGone();

    TSqliteDatabase* FDatabase;
    sqlite3_stmt* FStatement = nullptr;
};

}  // namespace playdex
