#pragma once
// The "View log" page: the technical log as a table, with the log's own style.
#include <string>

namespace playdex {

std::string ViewLogPage();

}  // namespace playdex
