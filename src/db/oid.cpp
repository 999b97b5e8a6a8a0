/*
 * Makes 64-bit object identifiers and reads them back from text. NewOidText goes through NewOid to
 * NewOidAt, which splits the moment into day and fraction, takes a random part and a counter value
 * from one process-wide source under a mutex, and has ComposeOid pack the four parts. ParseOid
 * gives back the whole number and does not split it into parts.
 */
#include "db/oid.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <random>

namespace playdex {

namespace {

// The random generator and the counter, shared by every Oid the process makes.
struct TOidSource {
    std::mt19937 random;
    std::uint32_t counter;

    TOidSource() {
        std::random_device device;
        const auto clock = std::chrono::steady_clock::now().time_since_epoch().count();
        std::seed_seq seed{device(), device(), static_cast<std::uint32_t>(clock),
                           static_cast<std::uint32_t>(clock >> 32)};
        random.seed(seed);
        std::error_code ignored;
        // With an error code passed, space does not throw; on failure it gives the largest value,
        // so the counter still gets a start.
        const std::uintmax_t freeBytes = std::filesystem::space(".", ignored).available;
        counter = static_cast<std::uint32_t>(freeBytes) + static_cast<std::uint32_t>(random());
    }
};

std::mutex sourceMutex;

// Built on the first call, which NewOidAt makes with sourceMutex already held.
TOidSource& Source() {
    static TOidSource source;
    return source;
}

}  // namespace

std::int64_t ComposeOid(std::uint16_t random, std::uint16_t timeOfDay, std::uint16_t counter,
                        std::uint16_t day) {
    // The day has 16 bits but the counter starts at bit 15, so the parts overlap by one bit and
    // must be added, not joined with OR. Day 46000 is 32768 + 13232: it leaves 13232 in the low 15
    // bits and carries one into the counter's place.
    return (static_cast<std::int64_t>(random) << 47) +
           (static_cast<std::int64_t>(timeOfDay) << 31) +
           (static_cast<std::int64_t>(counter) << 15) + static_cast<std::int64_t>(day);
}

std::int64_t NewOidAt(TDateTime moment) {
    const double day = std::floor(moment.value);
    // Floor keeps the fraction from 0 up to 1 even for negative days; noon gives 0.5 * 65535 =
    // 32767.5, cut to 32767.
    const auto timeOfDay = static_cast<std::uint16_t>((moment.value - day) * 65535.0);
    const auto dayPart = static_cast<std::uint16_t>(static_cast<std::int64_t>(day) & 0xffff);
    std::uint16_t random;
    std::uint16_t counter;
    {
        std::lock_guard lock(sourceMutex);
        TOidSource& source = Source();
        // The limit is 65534 because the other three parts can add up to a little over 2^47; with
        // 65535 here the sum could pass 2^63 - 1.
        random = std::uniform_int_distribution<std::uint16_t>(0, 65534)(source.random);
        counter = static_cast<std::uint16_t>(source.counter & 0xffff);
        ++source.counter;
    }
    return ComposeOid(random, timeOfDay, counter, dayPart);
}

std::int64_t NewOid() {
    return NewOidAt(Now());
}

std::string NewOidText() {
    return std::to_string(NewOid());
}

std::optional<std::int64_t> ParseOid(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars would take a leading minus, so the digits are checked first.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t oid = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), oid);
    // More digits than 63 bits can hold come back as an error from from_chars, and "0" fails the
    // last test. Leading zeros pass: "007" gives 7.
    if (error != std::errc() || end != text.data() + text.size() || oid <= 0) return std::nullopt;
    return oid;
}

}  // namespace playdex
