// Division rounded half away from zero.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "base/rounding.h"

namespace playdex::testing {
namespace {

TEST(RoundingTest, HalvesGoAwayFromZero) {
    const struct {
        long long n, d, quotient;
    } cases[] = {{0, 100, 0},   {49, 100, 0},   {50, 100, 1},    {149, 100, 1},  {150, 100, 2},
                 {-49, 100, 0}, {-50, 100, -1}, {-150, 100, -2}, {50, -100, -1}, {-50, -100, 1},
                 {7, 2, 4},     {-7, 2, -4},    {1, 3, 0},       {2, 3, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<long long>(RoundedQuotient(c.n, c.d)), c.quotient)
            << c.n << " / " << c.d;
}

TEST(RoundingTest, TheExtremesOfSixtyFourBitsDoNotOverflow) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(static_cast<std::int64_t>(RoundedQuotient(max, 100)), 92233720368547758);
    EXPECT_EQ(static_cast<std::int64_t>(RoundedQuotient(min, 100)), -92233720368547758);
}

}  // namespace
}  // namespace playdex::testing
