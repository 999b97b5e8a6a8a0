/*
 * Builds exception messages that include their causes. The text is put together on the first call
 * of what() and kept; a cause that is itself an ENestedException adds its own cause the same way,
 * so one message can show a whole chain.
 */
#include "base/exceptions.h"

#include <typeinfo>
#include <utility>

#include "base/class_name.h"

namespace playdex {

namespace {

// CR LF + "(" + class + ") " + message of the cause, or the fixed note when it cannot be read.
std::string CauseSuffix(const std::exception_ptr& cause) {
    // An exception_ptr can be examined only by rethrowing it. Causes not derived from
    // std::exception end at the fixed note.
    try {
        std::rethrow_exception(cause);
    } catch (const std::exception& e) {
        try {
            const char* message = e.what();
            if (message != nullptr) return "\r\n(" + ExceptionClassName(e) + ") " + message;
        } catch (...) {
        }
    } catch (...) {
    }
    return "\r\n(*Could not read message from root Exception*)";
}

}  // namespace

ENestedException::ENestedException(std::string text) : FText(std::move(text)) {}

ENestedException::ENestedException(std::string text, std::exception_ptr cause)
    : FText(std::move(text)), FCause(std::move(cause)) {}

std::string ENestedException::ClassName() const {
    return "ENestedException";
}

const char* ENestedException::what() const noexcept {
    // A built message holds at least ": ", so empty means not built yet.
    if (FMessage.empty()) {
        try {
            std::string message = ClassName() + ": " + FText;
            if (FCause) message += CauseSuffix(FCause);
            FMessage = std::move(message);
        } catch (...) {
            // An exception leaving a noexcept function would end the program.
            return "ENestedException";
        }
    }
    return FMessage.c_str();
}

std::string ExceptionClassName(const std::exception& e) {
    if (const auto* nested = dynamic_cast<const ENestedException*>(&e)) return nested->ClassName();
    return DemangledName(typeid(e).name());
}

}  // namespace playdex
