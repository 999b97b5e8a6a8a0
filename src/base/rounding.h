#pragma once
// Whole-number division as money and percentages need it.
#include <cstdint>

namespace playdex {

// n / d rounded half away from zero: 5 / 10 is 1 and -5 / 10 is -1. d must not be 0. Wide enough
// for an amount multiplied before it is divided.
__int128 RoundedQuotient(__int128 n, __int128 d);

}  // namespace playdex
