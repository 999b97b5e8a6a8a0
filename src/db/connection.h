#pragma once
// A connection to a database as the rest of the program sees it, whatever engine holds the
// data: opening and closing, transactions, scripts and the statements run on it.
#include <memory>
#include <string>

namespace playdex {

class TSqlDialect;
class TStatement;

class TConnection {
  public:
    virtual ~TConnection() = default;

    // Opens the database the connection was set up for.
    virtual void Open() = 0;
    // Finalises every live statement, then closes; nothing happens when already closed.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Opens the connection when it is closed.
    void EnsureOpen() {
        if (!IsOpen()) Open();
    }

    // Transactions do not nest: starting one while one runs raises EDatabaseException.
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;

    // Runs one or more statements without parameters or results (schema scripts, settings).
    virtual void ExecScript(const std::string& sql) = 0;
    // A new statement on this connection, owned by the caller.
    virtual std::unique_ptr<TStatement> NewStatement(bool readOnly = false) = 0;
    virtual const TSqlDialect& Dialect() const = 0;
};

}  // namespace playdex
