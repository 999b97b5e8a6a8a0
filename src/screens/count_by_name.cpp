/*
 * Keeps counts in a map under the trimmed, lower-case name, so " Puzzle" and "puzzle" share one
 * entry.
 */
#include "screens/count_by_name.h"

#include "base/text.h"

namespace playdex {

namespace {

std::string Key(std::string_view name) {
    return LowerCase(Trim(name));
}

}  // namespace

void TCountByName::SetCount(std::string_view name, std::int64_t count) {
    std::string key = Key(name);
    if (key.empty()) throw ECountByNameException(NoNameMessage);
    FCounts[std::move(key)] = count;
}

// Stores through SetCount, so a blank name raises the exception here, although Count gives 0 for
// it.
void TCountByName::Add(std::string_view name, std::int64_t count) {
    SetCount(name, Count(name) + count);
}

std::int64_t TCountByName::Count(std::string_view name) const {
    const auto found = FCounts.find(Key(name));
    return found == FCounts.end() ? 0 : found->second;
}

std::int64_t TCountByName::Total() const {
    std::int64_t total = 0;
    for (const auto& [name, count] : FCounts) total += count;
    return total;
}

}  // namespace playdex
