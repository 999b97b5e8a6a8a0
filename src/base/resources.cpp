#include "base/resources.h"

#include <algorithm>
#include <cctype>

namespace playdex {

std::optional<std::string_view> FindResource(std::string_view name) {
    auto same = [&](std::string_view other) {
        return std::equal(name.begin(), name.end(), other.begin(), other.end(), [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) ==
                   std::toupper(static_cast<unsigned char>(b));
        });
    };
    for (const auto& resource : EmbeddedResources())
        if (same(resource.name)) return resource.bytes;
    return std::nullopt;
}

}  // namespace playdex
