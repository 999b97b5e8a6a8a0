/*
 * Builds the messages of the database exceptions, putting any SQL on a line of its own after the
 * message, and passes the cause on to the base class.
 */
#include "db/db_exceptions.h"

#include <utility>

namespace playdex {

EDatabaseException::EDatabaseException(std::string message, std::exception_ptr cause)
    : ENestedException(std::move(message), std::move(cause)) {}

EDatabaseException::EDatabaseException(std::string message, const std::string& sql,
                                       std::exception_ptr cause)
    : ENestedException(sql.empty() ? std::move(message) : message + "\r\n" + sql,
                       std::move(cause)) {}

// The base is initialised first and copies the message, so moving it into the field afterwards
// loses nothing.
EDatabaseEngineException::EDatabaseEngineException(std::string engineMessage,
                                                   const std::string& sql)
    : EDatabaseException(engineMessage, sql, nullptr), FEngineMessage(std::move(engineMessage)) {}

void DatabaseAssert(bool condition, const std::string& text) {
    if (!condition) throw EDatabaseAssertion(text);
}

}  // namespace playdex
