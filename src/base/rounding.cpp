#include "base/rounding.h"

namespace playdex {

__int128 RoundedQuotient(__int128 n, __int128 d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

}  // namespace playdex
