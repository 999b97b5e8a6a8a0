#pragma once
// The database module: the program's one connection, its fixed queries, transactions, the
// statement functions of the persistence layer, the named-query functions of the list screens,
// the mapping of engine errors and the messages shown for database failures.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/db_exceptions.h"
#include "db/query_library.h"
#include "db/query_pool.h"
#include "db/query_times.h"
#include "db/sql_value.h"
#include "db/sqlite_engine.h"
#include "db/sqlite_table.h"

namespace playdex {

// One instance, made at start-up and kept in DatabaseModule(). The members keep the names
// the rest of the program knows them by. The connection and its statements are SQLite's: code
// outside the database layer goes through the functions below and TStatement instead.
class Tcomponents {
  public:
    Tcomponents();
    ~Tcomponents();
    Tcomponents(const Tcomponents&) = delete;
    Tcomponents& operator=(const Tcomponents&) = delete;

    // Declared first so that it is closed last.
    TSqliteDatabase ABSDatabase;
    // Runs the create-table statements.
    TSqliteStatement query{ABSDatabase};
    // The object query: loads, inserts, updates and deletes of persistent objects, and ExecSQL.
    TSqliteStatement qSQLObTMP{ABSDatabase};
    // The entries of the query pool.
    TSqliteStatement queryPool1{ABSDatabase};
    TSqliteStatement queryPool2{ABSDatabase};
    TSqliteStatement queryPool3{ABSDatabase};
    TSqliteStatement queryPool4{ABSDatabase};
    // The result set of a persistent collection.
    TSqliteStatement qPersistantCollection{ABSDatabase};
    // Read-only; the catalogue publisher uses a connection of its own.
    TSqliteStatement queryPublish{ABSDatabase, true};
    // The target table of the import of old data.
    TSqliteTable tblABS{ABSDatabase};

    // The pool and library made at start-up (SetQueryLibrary names the library in use).
    TQueryPool queryPool;
    TQueryLibrary queryLibrary{&queryPool};
    // Milliseconds taken by each open of a named query.
    TQueryTimingStore queryTimes;

    // Set by SetQueryLibrary.
    TQueryLibrary* libraryInUse = nullptr;
};

// The slot that holds the program's module: start-up fills it, shutdown empties it.
std::unique_ptr<Tcomponents>& DatabaseModule();
// The module in DatabaseModule(); EDatabaseAssertion when there is none.
Tcomponents& Components();

// Makes the empty file `connection.FileName()` into the program's database with all its tables;
// it may leave the connection open or closed.
using TDatabaseCreator = std::function<void(TSqliteDatabase& connection)>;

// Start-up, once: adds queryPool1 to queryPool4 to the pool, then opens the file, creating it
// first when it is missing (with `create`, or as an empty database without it).
void OpenDatabase(const std::filesystem::path& fileName, TQueryPool& pool,
                  const TDatabaseCreator& create = {});
// Shutdown: closes the connection; a failure is logged and shutdown goes on.
void CloseDatabase();

// Transactions do not nest. BeginTransaction gives true when it started one; only the code that
// got true ends it, so a unit of work called inside another's transaction leaves it running:
// CommitTransaction and RollbackTransaction do nothing unless `began`, and give whether they
// ended a transaction.
bool BeginTransaction();
bool CommitTransaction(bool began);
bool RollbackTransaction(bool began);
// Whether a transaction is running on the program's connection.
bool InTransaction();

// The usual way: begins on construction, rolls back on destruction unless committed.
class TTransaction {
  public:
    TTransaction();
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    void Commit();
    bool Began() const { return FBegan; }

  private:
    bool FBegan;
    bool FEnded = false;
};

// The library the persistence layer uses; QueryLibrary fails an assertion when none was set.
void SetQueryLibrary(TQueryLibrary* library);
TQueryLibrary& QueryLibrary();

// Statement functions of the persistence layer. ExecSQL and ExecObjectSQL run on the object
// query and let engine failures through unchanged.
void ExecSQL(const std::string& sql, const std::vector<TSqlValue>& values = {});
std::int64_t ExecObjectSQL(const std::string& sql, const std::vector<TSqlValue>& values = {});
std::int64_t CountOf(const std::string& sql);
std::int64_t SizeOfResult(const std::string& sql);
std::string SingleString(const std::string& sql);
TQueryPtr RunQuery(const std::string& sql);
// Opens the object query on the SQL; EDatabaseException "Cannot open SQLOB query" on failure.
bool OpenObjectQuery(const std::string& sql, const std::vector<TSqlValue>& values = {});
TSqliteStatement& ObjectQuery();
// Opens the collection query; EDatabaseException "Cannot open qPersistantCollection".
TStatement& OpenCollectionQuery(const std::string& sql, const std::vector<TSqlValue>& values = {});

// Named queries of the list screens. Failures: EQueryNotRegisteredException (getting) and
// ECannotOpenDatasetException "Query name: " + name (opening).
TQueryPtr GetRegisteredQuery(const std::string& name);
TQueryPtr OpenRegisteredQuery(const std::string& name);
TQueryPtr OpenRegisteredQueryWithParameters(const std::string& name,
                                            const std::vector<TSqlValue>& values);
void CloseRegisteredQuery(TStatement& dataSet);

// Turns a failure into the database layer's exception: an engine error by what it means
// (EPrimaryKeyException, EUniqueConstraintException, ECannotWriteToDatabaseException or
// EDatabaseException, each with the engine's message and the error as cause, whichever engine
// raised it); anything else
// EDatabaseException "Database Error: " + its message.
[[noreturn]] void RaiseMappedDatabaseError(std::exception_ptr error);

// Messages for database failures; the error pages of the screens show them.
std::string DatabaseErrorText(const std::string& action);
std::string InternalErrorText(const std::string& action);
std::string DateFormatErrorText();

}  // namespace playdex
