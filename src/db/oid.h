#pragma once
// Object identifiers: the primary key of every table. In memory an Oid is its decimal text (""
// for none); in SQL it is always a bound integer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace playdex {

// R * 2^47 + F * 2^31 + C * 2^15 + D, added as integers: R random (0 to 65534), F the time of
// day in 65535ths, C the low 16 bits of the process's counter, D the low 16 bits of the day
// number. Positive and below 2^63 for any parts in range.
std::int64_t ComposeOid(std::uint16_t random, std::uint16_t timeOfDay, std::uint16_t counter,
                        std::uint16_t day);

// A fresh Oid made from the clock, a random part and the counter (which then goes up by one).
// The counter starts, on first use, at the free bytes of the current drive plus a random number.
std::int64_t NewOid();
std::string NewOidText();
// The same, at a given moment (for tests of the parts).
std::int64_t NewOidAt(TDateTime moment);

// The Oid held in a text: decimal digits only, no sign or blanks, from 1 to 2^63 - 1. An Oid
// that came from a link, a form or a file is read through this and bound, never pasted into SQL.
std::optional<std::int64_t> ParseOid(std::string_view text);

}  // namespace playdex
