#pragma once
// The root of the program's own exceptions: each carries a text and, optionally, the exception
// that caused it, and its message names both so a log line tells the whole story.
#include <exception>
#include <string>

namespace playdex {

class ENestedException : public std::exception {
  public:
    explicit ENestedException(std::string text);
    ENestedException(std::string text, std::exception_ptr cause);

    // The name shown in messages; every derived class returns its own.
    virtual std::string ClassName() const;

    // Class name + ": " + text, then CR LF + "(" + cause class + ") " + cause message when there
    // is a cause.
    const char* what() const noexcept override;

    const std::string& Text() const noexcept { return FText; }
    const std::exception_ptr& Cause() const noexcept { return FCause; }

  private:
    std::string FText;
    std::exception_ptr FCause;
    // Built on first use: the class name is virtual and so unknown while constructing.
    mutable std::string FMessage;
};

// ClassName() for the program's exceptions, the demangled type name for any other.
std::string ExceptionClassName(const std::exception& e);

}  // namespace playdex
