#pragma once
// A counter keyed by name, for the statistics tables: names are trimmed and compared in lower
// case, an unknown name counts 0, and the total is the sum of all counts.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "base/exceptions.h"

namespace playdex {

// A count set under an empty name.
class ECountByNameException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "ECountByNameException"; }
};

class TCountByName {
  public:
    static constexpr const char* NoNameMessage = "No name given to counter";

    // Raises ECountByNameException NoNameMessage for a name that is empty once trimmed.
    void SetCount(std::string_view name, std::int64_t count);
    // Adds to the name's count (from 0 for a name not met).
    void Add(std::string_view name, std::int64_t count);
    // 0 for a name not met.
    std::int64_t Count(std::string_view name) const;
    std::int64_t Total() const;
    void Clear() { FCounts.clear(); }
    bool Empty() const { return FCounts.empty(); }

  private:
    std::map<std::string, std::int64_t> FCounts;
};

}  // namespace playdex
