#include "base/class_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace playdex {

std::string DemangledName(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangledName);
}

std::string ClassNameOf(const std::type_info& type) {
    std::string name = DemangledName(type.name());
    // Template arguments may hold colons of their own; only the part before them counts.
    auto end = name.find('<');
    auto colons = name.rfind("::", end);
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace playdex
