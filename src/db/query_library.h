#pragma once
// The query library: statements given as SQL text or by name ("#Name" is the SQL carried in the
// program as the resource "SQL_NAME"), values bound by position, and one-value and list results.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "db/query_pool.h"
#include "db/sql_value.h"

namespace playdex {

// The whole content of the compiled-in resource; a missing one raises EMissingRCDATAResource
// "Name of resource: " + name.
std::string ReadResourceText(const std::string& name);
std::istringstream ReadResourceStream(const std::string& name);

// True for "#Name", which names a statement.
bool IsStatementName(const std::string& statement);
// The statement a query runs as when given `count` values: a named one as "#Name_n" (the
// statement written for n parameters), any other as it stands.
std::string StatementForValues(const std::string& statement, std::size_t count);

// Binds the values to the query's parameters by position. More values than parameters raises
// ETooManyParametersException (statement + " takes " + count + " and we were passed " + n); a
// named statement given fewer raises ETooFewParametersException.
void AssignParameters(TStatement& query, const std::string& statement,
                      const std::vector<TSqlValue>& values);

// Raises EDatabaseException with `what` (the cause's class name when empty), the statement as
// SQL text and the cause.
[[noreturn]] void RaiseDatabaseError(const std::string& what, std::exception_ptr cause,
                                     const std::string& statement);

class TQueryLibrary {
  public:
    // Raises EQueryLibraryException "QueryLibrary must be given a queryPool" without a pool.
    explicit TQueryLibrary(TQueryPool* pool);
    virtual ~TQueryLibrary() = default;

    // "SQL_" + the name without a leading "#", in upper case.
    virtual std::string resourceName(const std::string& name) const;

    // A query holding the statement's SQL, not open, owned by the caller.
    TQueryPtr getQuery(const std::string& statement);
    TQueryPtr getQueryWithParameters(const std::string& statement,
                                     const std::vector<TSqlValue>& values);
    // Open; the caller owns the result set.
    TQueryPtr getOpenDataSet(const std::string& statement);
    std::int64_t sizeOfResultSet(const std::string& statement);
    // The first field of the first row (0 when there is no row).
    std::int64_t getInteger(const std::string& statement);
    std::int64_t getIntegerWithParameters(const std::string& statement,
                                          const std::vector<TSqlValue>& values);
    std::string getStringWithParameters(const std::string& statement,
                                        const std::vector<TSqlValue>& values);
    // The first field of the first row; "" when there is no row.
    std::string getSingleString(const std::string& statement);
    TQueryPtr runQuery(const std::string& statement);
    // The first field of every row, in order, duplicates kept.
    std::vector<std::string> getResultSet(const std::string& statement);
    // Closes the query, unprepares it and clears its SQL.
    void close(TStatement& dataSet);
    // Runs the statement with the values; the number of rows it changed.
    std::int64_t updateDatabase(const std::string& statement, const std::vector<TSqlValue>& values);

  protected:
    // The text of the named resource (ReadResourceText).
    virtual std::string resourceText(const std::string& resource) const;

  private:
    // getQuery, refusing a named statement with parameters, then open.
    TQueryPtr openWithoutValues(const std::string& statement);

    TQueryPool* FPool;
};

}  // namespace playdex
