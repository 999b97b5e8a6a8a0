#pragma once
// Class names as the program shows them in messages and logs, read from the run-time type.
#include <string>
#include <typeinfo>

namespace playdex {

// The readable (demangled) form of a type name: "playdex::TToy".
std::string DemangledName(const char* mangledName);
// The class's own name without its namespaces: "TToy".
std::string ClassNameOf(const std::type_info& type);

}  // namespace playdex
