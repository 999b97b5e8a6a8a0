#pragma once
// The events the browser may send, and the type of each field they carry. The HTTP server checks
// every event against this table before the window sees it, so the window reads fields of the
// right type or none at all, and a malformed event is refused with 400 wherever it arrives.
#include <string>

#include <nlohmann/json.hpp>

namespace playdex {

// What is wrong with an event from the browser, in a few words; empty when it may be handled.
std::string BrowserEventProblem(const nlohmann::json& event);

}  // namespace playdex
