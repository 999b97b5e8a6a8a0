#pragma once
// Random numbers that follow from a seed alone (splitmix64), the same on every machine and
// compiler, so that a made-up library is the same every time it is made from one seed.
#include <cstddef>
#include <cstdint>

namespace playdex {

class TSeededRandom {
  public:
    explicit TSeededRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= value < n; 0 when n is not above 0.
    int Below(int n) {
        return n <= 0 ? 0
                      : static_cast<int>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
    }
    // low <= value <= high.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // 0 <= value < 1.
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    bool Chance(double p) { return Unit() < p; }
    // One item of a list that is not empty.
    template <class List>
    auto Pick(const List& list) -> decltype(list[0]) {
        return list[static_cast<std::size_t>(Below(static_cast<int>(list.size())))];
    }

  private:
    std::uint64_t state_;
};

}  // namespace playdex
