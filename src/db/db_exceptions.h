#pragma once
// The exceptions of the database layer. Each takes a message and, optionally, the exception that
// caused it.
#include <exception>
#include <string>

#include "base/exceptions.h"

namespace playdex {

class EDatabaseException : public ENestedException {
  public:
    explicit EDatabaseException(std::string message, std::exception_ptr cause = nullptr);
    // The message, then CR LF and the SQL text when there is one.
    EDatabaseException(std::string message, const std::string& sql, std::exception_ptr cause);
    std::string ClassName() const override { return "EDatabaseException"; }
};

// What an engine error means to the program, whatever engine reported it.
enum class TDatabaseErrorKind { Other, PrimaryKey, UniqueConstraint, CannotWrite };

// An error reported by the database engine: the engine's own message and what it means. Each
// engine derives its own, which keeps the engine's codes.
class EDatabaseEngineException : public EDatabaseException {
  public:
    EDatabaseEngineException(std::string engineMessage, const std::string& sql);
    std::string ClassName() const override { return "EDatabaseEngineException"; }

    const std::string& EngineMessage() const { return FEngineMessage; }
    virtual TDatabaseErrorKind Kind() const = 0;

  private:
    std::string FEngineMessage;
};

class EPrimaryKeyException : public EDatabaseException {
  public:
    using EDatabaseException::EDatabaseException;
    std::string ClassName() const override { return "EPrimaryKeyException"; }
};

class EUniqueConstraintException : public EDatabaseException {
  public:
    using EDatabaseException::EDatabaseException;
    std::string ClassName() const override { return "EUniqueConstraintException"; }
};

class ECannotWriteToDatabaseException : public EDatabaseException {
  public:
    using EDatabaseException::EDatabaseException;
    std::string ClassName() const override { return "ECannotWriteToDatabaseException"; }
};

class ECannotOpenDatasetException : public EDatabaseException {
  public:
    using EDatabaseException::EDatabaseException;
    std::string ClassName() const override { return "ECannotOpenDatasetException"; }
};

class ECannotCreateTableException : public EDatabaseException {
  public:
    using EDatabaseException::EDatabaseException;
    std::string ClassName() const override { return "ECannotCreateTableException"; }
};

class ECannotCreateDatabaseException : public EDatabaseException {
  public:
    using EDatabaseException::EDatabaseException;
    std::string ClassName() const override { return "ECannotCreateDatabaseException"; }
};

// Declared for failed statements; a failing statement raises the engine's own exception.
class EQueryError : public EDatabaseException {
  public:
    using EDatabaseException::EDatabaseException;
    std::string ClassName() const override { return "EQueryError"; }
};

class EQueryLibraryException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EQueryLibraryException"; }
};

class ETooManyParametersException : public EQueryLibraryException {
  public:
    using EQueryLibraryException::EQueryLibraryException;
    std::string ClassName() const override { return "ETooManyParametersException"; }
};

// A named statement given fewer values than it has markers: SQLite would read the missing ones
// as NULL and quietly match nothing.
class ETooFewParametersException : public EQueryLibraryException {
  public:
    using EQueryLibraryException::EQueryLibraryException;
    std::string ClassName() const override { return "ETooFewParametersException"; }
};

class EQueryPoolIsEmptyException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EQueryPoolIsEmptyException"; }
};

class EQueryFactoryException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EQueryFactoryException"; }
};

class EQueryNotRegisteredException : public EQueryFactoryException {
  public:
    using EQueryFactoryException::EQueryFactoryException;
    std::string ClassName() const override { return "EQueryNotRegisteredException"; }
};

class EMissingRCDATAResource : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EMissingRCDATAResource"; }
};

class ESetParameterException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "ESetParameterException"; }
};

// A broken promise inside the database layer (a missing module, pool entry or query): a fault
// of the program, not of the data.
class EDatabaseAssertion : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EDatabaseAssertion"; }
};

// Raises EDatabaseAssertion with the text when the condition does not hold.
void DatabaseAssert(bool condition, const std::string& text);

}  // namespace playdex
