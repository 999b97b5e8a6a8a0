/*
 * Checks how an Oid is packed into one signed 64-bit number and how text from outside is read as
 * one. ComposeOid adds a random part from bit 47, the time of day from bit 31, a counter from bit
 * 15 and the day from bit 0, and NewOidAt fills these for a given moment. The tests unpack by
 * shifting and masking, taking the day off first because it overlaps the counter.
 */
#include "db/oid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace playdex {
namespace {

TEST(Oid, PartsAreAddedIntoOnePositiveNumber) {
    EXPECT_EQ(ComposeOid(0, 0, 0, 1), 1);
    EXPECT_EQ(ComposeOid(1, 0, 0, 0), std::int64_t{1} << 47);
    EXPECT_EQ(ComposeOid(0, 1, 0, 0), std::int64_t{1} << 31);
    // The counter and the day share bit 15, and the addition carries.
    EXPECT_EQ(ComposeOid(0, 0, 1, 0x8000), std::int64_t{1} << 16);
    // The random part stops at 65534: with the other parts at 65535 the sum is 2^63 - 2^47 +
    // 32767, while 65535 would carry it past the signed range.
    const std::int64_t largest = ComposeOid(65534, 65535, 65535, 65535);
    EXPECT_GT(largest, 0);
    EXPECT_LT(largest, std::numeric_limits<std::int64_t>::max());
}

TEST(Oid, OidsOfOneMomentDifferByTheCounter) {
    const TDateTime moment = EncodeDate(2026, 12, 13);
    const std::int64_t first = NewOidAt(moment);
    const std::int64_t second = NewOidAt(moment);
    EXPECT_NE(first, second);
    // The day (46369) sits in the low bits, the time of day (midnight: 0) above the
    // counter; only the random part and the counter differ.
    for (std::int64_t oid : {first, second}) {
        EXPECT_GT(oid, 0);
        EXPECT_EQ(oid & 0x7fff, 46369 & 0x7fff);
        EXPECT_EQ(((oid - 46369) >> 31) & 0xffff, 0);
    }
    const std::int64_t counterOfFirst = ((first - 46369) >> 15) & 0xffff;
    const std::int64_t counterOfSecond = ((second - 46369) >> 15) & 0xffff;
    // The mask lets a counter of 65535 be followed by 0.
    EXPECT_EQ((counterOfFirst + 1) & 0xffff, counterOfSecond);
}

TEST(Oid, TimeOfDayIsCountedIn65535thsOfADay) {
    const TDateTime noon(EncodeDate(2026, 12, 13).value + 0.5);
    // Half of 65535 is 32767.5, and the fraction is dropped.
    EXPECT_EQ(((NewOidAt(noon) - 46369) >> 31) & 0xffff, 32767);
}

TEST(Oid, OnlyPlainPositiveDecimalTextIsAnOid) {
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
        {"123", 123},
        {"0123", 123},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1 OR 1=1", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseOid(text), expected) << text;
}

}  // namespace
}  // namespace playdex
