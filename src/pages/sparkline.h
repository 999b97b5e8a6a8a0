#pragma once
// A sparkline: a word-sized grey line of samples, right-aligned on a light band that shows the
// least range, with a black dot on the last sample and a red dot on the first peak.
#include <cstdint>
#include <string>
#include <vector>

namespace playdex {

class TRenderSparkline {
  public:
    static constexpr int Width = 110;
    static constexpr int Height = 32;
    static constexpr int PlotLeft = 4;
    static constexpr int PlotTop = 4;
    static constexpr int PlotRight = 106;
    static constexpr int PlotBottom = 28;
    static constexpr int PlotHeight = 25;

    // The range the picture covers at least, so that small values stay small.
    int minimumRange = 0;

    // Keeps the values and their smallest and largest value (both counted from 0).
    void dataPoints(const std::vector<std::int64_t>& values);
    // The PNG picture.
    std::string render() const;

    std::int64_t smallest() const { return FSmallest; }
    std::int64_t largest() const { return FLargest; }

  private:
    std::vector<std::int64_t> FValues;
    std::int64_t FSmallest = 0;
    std::int64_t FLargest = 0;
};

}  // namespace playdex
