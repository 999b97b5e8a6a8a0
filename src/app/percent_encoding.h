#pragma once
#include <string>

namespace playdex {

// Decodes %XX escapes once; malformed escapes stay as they are.
std::string PercentDecode(const std::string& text);

}  // namespace playdex
