#pragma once
#include <string>
#include <string_view>

namespace playdex {

// Decodes %XX escapes once; malformed escapes stay as they are.
std::string PercentDecode(const std::string& text);
// Every byte as %XX except the unreserved characters of a URL (letters, digits, "-._~") and
// those of `alsoKept`.
std::string PercentEncode(std::string_view text, std::string_view alsoKept = {});

}  // namespace playdex
