/*
 * Runs SQL on queries taken from a pool. A statement that starts with "#" names a text resource,
 * and any other statement is the SQL itself; getQuery makes that choice for all the helpers. The
 * usual path is getQuery, AssignParameters, Open or Execute, then the result, and the order
 * matters because the parameters belong to the SQL just set. The reading helpers that hand back
 * plain values wrap their failures through RaiseDatabaseError, while updateDatabase lets its own
 * through as they are.
 */
#include "db/query_library.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "base/resources.h"

namespace playdex {

std::string ReadResourceText(const std::string& name) {
    auto bytes = FindResource(name);
    // The inner "not found" error is made without being thrown, only to serve as the cause of the
    // outer one.
    if (!bytes)
        throw EMissingRCDATAResource(
            "Name of resource: " + name,
            std::make_exception_ptr(std::runtime_error("Resource " + name + " not found")));
    return std::string(*bytes);
}

std::istringstream ReadResourceStream(const std::string& name) {
    return std::istringstream(ReadResourceText(name));
}

bool IsStatementName(const std::string& statement) {
    // The test for empty must come first, since front() on an empty string is undefined.
    return !statement.empty() && statement.front() == '#';
}

// Lets one name have a separate resource for each number of values: "#FIND" with 3 values becomes
// "#FIND_3". SQL text, and a name with no values, come back unchanged.
std::string StatementForValues(const std::string& statement, std::size_t count) {
    if (IsStatementName(statement) && count > 0) return statement + "_" + std::to_string(count);
    return statement;
}

void AssignParameters(TStatement& query, const std::string& statement,
                      const std::vector<TSqlValue>& values) {
    const std::size_t count = query.ParamCount();
    for (std::size_t position = 0; position < values.size(); ++position) {
        // The check is made as the values are bound, so with two parameters and three values the
        // first two are already set when this throws.
        if (position >= count)
            throw ETooManyParametersException(statement + " takes " + std::to_string(count) +
                                              " and we were passed " +
                                              std::to_string(values.size()));
        query.SetParam(position, values[position]);
    }
    // Too few values is an error only for a named statement; SQL given as text may leave its later
    // parameters unset.
    if (values.size() < count && IsStatementName(statement))
        throw ETooFewParametersException(statement + " takes " + std::to_string(count) +
                                         " and we were passed only " +
                                         std::to_string(values.size()));
}

// Every path ends in the throw. Callers such as getInteger have no return after this call, so it
// must never come back to them.
void RaiseDatabaseError(const std::string& what, std::exception_ptr cause,
                        const std::string& statement) {
    std::string message = what;
    // Without a text, the message is the class name of the cause. An exception_ptr can only be
    // looked into by rethrowing it, hence the inner try.
    if (message.empty() && cause) {
        try {
            std::rethrow_exception(cause);
        } catch (const std::exception& e) {
            message = ExceptionClassName(e);
        } catch (...) {
            message = "Unknown exception";
        }
    }
    throw EDatabaseException(message, statement, cause);
}

TQueryLibrary::TQueryLibrary(TQueryPool* pool) : FPool(pool) {
    // A null pool is refused here, so getQuery can use FPool without a check.
    if (!pool) throw EQueryLibraryException("QueryLibrary must be given a queryPool");
}

std::string TQueryLibrary::resourceName(const std::string& name) const {
    // "#InsertVisit" becomes "SQL_INSERTVISIT", so names that differ only in case lead to the same
    // resource.
    std::string result = "SQL_" + (IsStatementName(name) ? name.substr(1) : name);
    // The character is taken as unsigned because toupper is undefined for negative values.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

std::string TQueryLibrary::resourceText(const std::string& resource) const {
    return ReadResourceText(resource);
}

TQueryPtr TQueryLibrary::getQuery(const std::string& statement) {
    // Stands outside the try blocks, so an empty pool is reported with its own message and not as
    // a failed fetch.
    DatabaseAssert(FPool->count() > 0, "query library has empty query pool");
    TQueryPtr query;
    try {
        query = FPool->getQueryFromPool();
    } catch (...) {
        throw EQueryLibraryException("Cannot get query from query pool", std::current_exception());
    }
    DatabaseAssert(query != nullptr, "Pool contained a non-query");
    try {
        // A missing resource is raised inside this try, so the caller gets EQueryLibraryException
        // with EMissingRCDATAResource as its cause.
        query->SetSQL(IsStatementName(statement) ? resourceText(resourceName(statement))
                                                 : statement);
    } catch (...) {
        throw EQueryLibraryException("Cannot set SQL on query from query pool",
                                     std::current_exception());
    }
    return query;
}

TQueryPtr TQueryLibrary::getQueryWithParameters(const std::string& statement,
                                                const std::vector<TSqlValue>& values) {
    TQueryPtr query = getQuery(statement);
    AssignParameters(*query, statement, values);
    return query;
}

TQueryPtr TQueryLibrary::openWithoutValues(const std::string& statement) {
    TQueryPtr query = getQuery(statement);
    // The empty list still matters: a named statement that has parameters raises
    // ETooFewParametersException here instead of being opened without them.
    AssignParameters(*query, statement, {});
    query->Open();
    return query;
}

// Does the same steps as openWithoutValues, but a failure to bind or open is raised as
// EQueryLibraryException with the statement as its message. Failures of getQuery stay outside the
// try and keep their own text.
TQueryPtr TQueryLibrary::getOpenDataSet(const std::string& statement) {
    TQueryPtr query = getQuery(statement);
    try {
        AssignParameters(*query, statement, {});
        query->Open();
    } catch (...) {
        throw EQueryLibraryException(statement, std::current_exception());
    }
    return query;
}

std::int64_t TQueryLibrary::sizeOfResultSet(const std::string& statement) {
    try {
        // The temporary query pointer lives to the end of the whole expression, so the query is
        // still held while its records are counted.
        return openWithoutValues(statement)->RecordCount();
    } catch (...) {
        RaiseDatabaseError("Cannot count size of result set", std::current_exception(), statement);
    }
}

std::int64_t TQueryLibrary::getInteger(const std::string& statement) {
    try {
        return openWithoutValues(statement)->Field(0).AsInteger();
    } catch (...) {
        RaiseDatabaseError("Cannot count records that match query", std::current_exception(),
                           statement);
    }
}

std::int64_t TQueryLibrary::getIntegerWithParameters(const std::string& statement,
                                                     const std::vector<TSqlValue>& values) {
    try {
        TQueryPtr query = getQueryWithParameters(statement, values);
        // The values are bound before this, so the result opened already reflects them.
        query->Open();
        return query->Field(0).AsInteger();
    } catch (...) {
        RaiseDatabaseError("Cannot count records that match query", std::current_exception(),
                           statement);
    }
}

std::string TQueryLibrary::getStringWithParameters(const std::string& statement,
                                                   const std::vector<TSqlValue>& values) {
    try {
        TQueryPtr query = getQueryWithParameters(statement, values);
        query->Open();
        return query->Field(0).AsString();
    } catch (...) {
        RaiseDatabaseError("Cannot get field[0] from query", std::current_exception(), statement);
    }
}

std::string TQueryLibrary::getSingleString(const std::string& statement) {
    try {
        TQueryPtr query = openWithoutValues(statement);
        query->First();
        // A result with no rows gives an empty string and no error, so the caller cannot tell it
        // from a row whose first field is empty.
        return query->Eof() ? std::string() : query->Field(0).AsString();
    } catch (...) {
        RaiseDatabaseError("Cannot get single result string from query", std::current_exception(),
                           statement);
    }
}

TQueryPtr TQueryLibrary::runQuery(const std::string& statement) {
    try {
        return getOpenDataSet(statement);
    } catch (const std::exception& e) {
        // Uses the failure's own message in place of a fixed one, which is why only std::exception
        // is caught; anything else passes through unchanged.
        throw EDatabaseException(e.what(), statement, std::current_exception());
    }
}

std::vector<std::string> TQueryLibrary::getResultSet(const std::string& statement) {
    try {
        TQueryPtr query = openWithoutValues(statement);
        std::vector<std::string> result;
        // The count only reserves room; the loop itself goes by Eof. Each row gives its first
        // field, and further columns are ignored.
        result.reserve(static_cast<std::size_t>(query->RecordCount()));
        for (query->First(); !query->Eof(); query->Next())
            result.push_back(query->Field(0).AsString());
        return result;
    } catch (...) {
        RaiseDatabaseError("Cannot get list of result set from query", std::current_exception(),
                           statement);
    }
}

void TQueryLibrary::close(TStatement& dataSet) {
    // Replaces the SQL with an empty text instead of calling Close, so the query needs a new
    // SetSQL before it can run a statement again.
    dataSet.SetSQL({});
}

std::int64_t TQueryLibrary::updateDatabase(const std::string& statement,
                                           const std::vector<TSqlValue>& values) {
    TQueryPtr query = getQueryWithParameters(statement, values);
    query->Execute();
    // Read after Execute, since the number belongs to the statement that has just run.
    return query->RowsAffected();
}

}  // namespace playdex
