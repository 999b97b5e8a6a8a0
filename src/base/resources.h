#pragma once
// Resources compiled into the executable (style sheets, page templates, named statements and the
// browser shell), looked up by name without regard to case.
#include <optional>
#include <string_view>
#include <vector>

namespace playdex {

struct EmbeddedResource {
    std::string_view name;
    std::string_view bytes;
};

// Defined in the generated source the build makes from resources/ and web/.
const std::vector<EmbeddedResource>& EmbeddedResources();

// The bytes of the named resource, or nothing when the program has no such resource.
std::optional<std::string_view> FindResource(std::string_view name);

}  // namespace playdex
