/*
 * Opens and closes the program's one connection and runs its transactions, statements and named
 * queries through the module held in a static slot. That module has to exist before the connection
 * is used, and a library has to be set before counts, single strings or named queries are asked
 * for. SQL with values goes to one of two shared statements, so each new load replaces the result
 * the last one left there. Named queries get a statement from the library, take their values, and
 * are then opened under a timer.
 */
#include "db/database.h"

#include <chrono>

#include "base/logging.h"
#include "base/program.h"

namespace playdex {

Tcomponents::Tcomponents() = default;
Tcomponents::~Tcomponents() = default;

// Returns the slot itself by reference, so the caller can fill or reset it. It starts out empty
// and is created on the first call.
std::unique_ptr<Tcomponents>& DatabaseModule() {
    static std::unique_ptr<Tcomponents> module;
    return module;
}

Tcomponents& Components() {
    DatabaseAssert(DatabaseModule() != nullptr, "database module does not exist");
    return *DatabaseModule();
}

// The pool receives pointers to members of the module, so it must not use them once the module is
// destroyed.
void OpenDatabase(const std::filesystem::path& fileName, TQueryPool& pool,
                  const TDatabaseCreator& create) {
    Tcomponents& module = Components();
    for (auto* query :
         {&module.queryPool1, &module.queryPool2, &module.queryPool3, &module.queryPool4})
        pool.add(query);
    TSqliteDatabase& database = module.ABSDatabase;
    database.SetFileName(fileName);
    if (database.FileExists()) {
        database.Open();
    } else {
        Logger().info("This is the first time Playdex has run and there is no database at: " +
                      fileName.string());
        if (create)
            create(database);
        else
            database.Open(fileName, true);
        // A creator may have closed the connection after building its tables. Opening it again
        // here means both branches end with an open database.
        if (!database.IsOpen()) database.Open();
    }
    Logger().info("Using Database file: " + fileName.string());
}

void CloseDatabase() {
    try {
        Components().ABSDatabase.Close();
    } catch (const std::exception& e) {
        Logger().error("Error while stopping database:");
        Logger().error(e);
    }
}

// If an outer unit of work gets true, an inner one gets false. The inner commit then does nothing,
// and the outer commit writes the work of both.
bool BeginTransaction() {
    TSqliteDatabase& database = Components().ABSDatabase;
    database.EnsureOpen();
    if (database.InTransaction()) return false;
    database.StartTransaction();
    return true;
}

bool CommitTransaction(bool began) {
    TSqliteDatabase& database = Components().ABSDatabase;
    // The second test covers a transaction that has ended since it was begun, so Commit is not
    // called with none running.
    if (!began || !database.InTransaction()) return false;
    database.Commit();
    return true;
}

bool RollbackTransaction(bool began) {
    TSqliteDatabase& database = Components().ABSDatabase;
    if (!began || !database.InTransaction()) return false;
    database.Rollback();
    return true;
}

bool InTransaction() {
    return Components().ABSDatabase.InTransaction();
}

TTransaction::TTransaction() : FBegan(BeginTransaction()) {}

// An exception leaving a destructor would end the program, so a failed rollback is logged instead.
// An inner object that began nothing rolls back nothing, so its failure must reach the outer unit
// of work or that one may commit half-done changes.
TTransaction::~TTransaction() {
    if (FEnded) return;
    try {
        RollbackTransaction(FBegan);
    } catch (const std::exception& e) {
        Logger().error(e);
    }
}

void TTransaction::Commit() {
    CommitTransaction(FBegan);
    // Set only after the commit returns: if it throws, the destructor still attempts the rollback.
    FEnded = true;
}

// Keeps a plain pointer without taking ownership, so the library must outlive its use here.
// Passing null makes QueryLibrary fail its assertion.
void SetQueryLibrary(TQueryLibrary* library) {
    Components().libraryInUse = library;
}

TQueryLibrary& QueryLibrary() {
    TQueryLibrary* library = Components().libraryInUse;
    DatabaseAssert(library != nullptr, "No query library has been set");
    return *library;
}

namespace {

// Closes the query and gives it the SQL and values.
void Load(TStatement& query, const std::string& sql, const std::vector<TSqlValue>& values) {
    // The statement is shared and may still be open from its last use, so it is closed before its
    // SQL is replaced.
    query.Close();
    query.SetSQL(sql);
    AssignParameters(query, sql, values);
}

}  // namespace

void ExecSQL(const std::string& sql, const std::vector<TSqlValue>& values) {
    ExecObjectSQL(sql, values);
}

// Runs on the same statement as OpenObjectQuery, so calling this while reading that query's rows
// closes them. Read what is needed first.
std::int64_t ExecObjectSQL(const std::string& sql, const std::vector<TSqlValue>& values) {
    TSqliteStatement& query = ObjectQuery();
    Load(query, sql, values);
    query.Execute();
    return query.RowsAffected();
}

std::int64_t CountOf(const std::string& sql) {
    return QueryLibrary().getInteger(sql);
}

std::int64_t SizeOfResult(const std::string& sql) {
    return QueryLibrary().sizeOfResultSet(sql);
}

std::string SingleString(const std::string& sql) {
    return QueryLibrary().getSingleString(sql);
}

TQueryPtr RunQuery(const std::string& sql) {
    return QueryLibrary().runQuery(sql);
}

// Gives true or throws, never false. The rows are then read through ObjectQuery().
bool OpenObjectQuery(const std::string& sql, const std::vector<TSqlValue>& values) {
    TSqliteStatement& query = ObjectQuery();
    try {
        Load(query, sql, values);
        query.Open();
    } catch (...) {
        // Failures in setting the SQL or values arrive here too, and the original error is kept as
        // the cause.
        throw EDatabaseException("Cannot open SQLOB query", sql, std::current_exception());
    }
    return true;
}

TSqliteStatement& ObjectQuery() {
    return Components().qSQLObTMP;
}

TStatement& OpenCollectionQuery(const std::string& sql, const std::vector<TSqlValue>& values) {
    TStatement& query = Components().qPersistantCollection;
    try {
        Load(query, sql, values);
        query.Open();
    } catch (...) {
        throw EDatabaseException("Cannot open qPersistantCollection", sql,
                                 std::current_exception());
    }
    return query;
}

TQueryPtr GetRegisteredQuery(const std::string& name) {
    // The library hands out a new statement, so there is never an open one to close here.
    try {
        // QueryLibrary() is called inside the try, so having no library set is also reported as an
        // unregistered query.
        return QueryLibrary().getQuery(name);
    } catch (...) {
        throw EQueryNotRegisteredException(name, std::current_exception());
    }
}

namespace {

void OpenTimed(TStatement& query, const std::string& name) {
    try {
        auto start = std::chrono::steady_clock::now();
        query.Open();
        auto elapsed = std::chrono::steady_clock::now() - start;
        // Times are filed under the SQL text rather than the query name, and only for opens that
        // succeed. The cast drops fractions, so 1.9 ms is recorded as 1.
        Components().queryTimes.Record(
            query.SQL(), std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    } catch (...) {
        throw ECannotOpenDatasetException("Query name: " + name, query.SQL(),
                                          std::current_exception());
    }
}

}  // namespace

TQueryPtr OpenRegisteredQuery(const std::string& name) {
    TQueryPtr query = GetRegisteredQuery(name);
    AssignParameters(*query, name, {});
    OpenTimed(*query, name);
    DatabaseAssert(query->IsOpen(), "dataset was not opened");
    return query;
}

TQueryPtr OpenRegisteredQueryWithParameters(const std::string& name,
                                            const std::vector<TSqlValue>& values) {
    TQueryPtr query = GetRegisteredQuery(name);
    AssignParameters(*query, name, values);
    OpenTimed(*query, name);
    DatabaseAssert(query->IsOpen(), "query was not opened");
    return query;
}

void CloseRegisteredQuery(TStatement& dataSet) {
    dataSet.Close();
    dataSet.Unprepare();
}

// The error must hold an exception, since rethrowing a null pointer is undefined. Rethrowing is
// how its real type is found.
void RaiseMappedDatabaseError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EDatabaseEngineException& e) {
        switch (e.Kind()) {
            case TDatabaseErrorKind::PrimaryKey:
                throw EPrimaryKeyException(e.EngineMessage(), error);
            case TDatabaseErrorKind::UniqueConstraint:
                throw EUniqueConstraintException(e.EngineMessage(), error);
            case TDatabaseErrorKind::CannotWrite:
                throw ECannotWriteToDatabaseException(e.EngineMessage(), error);
            case TDatabaseErrorKind::Other:
                break;
        }
        // Reached only for kinds without an exception of their own. A throw from inside a handler
        // is not caught by the handlers beside it, so the message is not wrapped a second time.
        throw EDatabaseException(e.EngineMessage(), error);
    } catch (const std::exception& e) {
        throw EDatabaseException("Database Error: " + std::string(e.what()), error);
    } catch (...) {
        throw EDatabaseException("Database Error: unknown error", error);
    }
}

// The action is a verb phrase that continues the sentence: "save the game" gives "whilst trying to
// save the game."
std::string DatabaseErrorText(const std::string& action) {
    return "There was a database error whilst trying to " + action +
           ".  Please try the action again, but if the problem persists then report it as a bug.";
}

std::string InternalErrorText(const std::string& action) {
    return "There was an internal error whilst trying to " + action +
           ".  Please report it as a bug.";
}

std::string DateFormatErrorText() {
    return "Please type a date in the format of dd/mm/yyyy";
}

}  // namespace playdex
