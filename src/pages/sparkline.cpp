/*
 * Draws a small line graph of samples as a PNG. dataPoints must be called, and minimumRange set,
 * before render, which scales the heights from them and paints band, line and dots in that order,
 * later shapes covering earlier ones.
 */
#include "pages/sparkline.h"

#include <algorithm>
#include <cmath>

#include "pages/graph_canvas.h"

namespace playdex {

namespace {
constexpr TColor White = 0xFFFFFF;
constexpr TColor BandFill = 0xF0F0F0;
constexpr TColor BandEdge = 0xF8F8F8;
constexpr TColor LineGrey = 0x999999;
constexpr TColor Black = 0x000000;
constexpr TColor PeakRed = 0xC00000;
}  // namespace

void TRenderSparkline::dataPoints(const std::vector<std::int64_t>& values) {
    FValues = values;
    // Starting from 0 keeps 0 inside the range: samples 5 and 9 give 0 and 9, not 5 and 9.
    FSmallest = 0;
    FLargest = 0;
    for (std::int64_t value : FValues) {
        FSmallest = std::min(FSmallest, value);
        FLargest = std::max(FLargest, value);
    }
}

std::string TRenderSparkline::render() const {
    TGraphCanvas canvas(Width, Height);
    canvas.setPenColor(White);
    canvas.rectangle(0, 0, Width, Height, White);

    double range = static_cast<double>(FLargest - FSmallest);
    if (range < minimumRange) range = minimumRange;
    // Reached when the samples are all 0 and no minimum is set; the plain white picture is
    // returned before the division by range.
    if (range < 1) return canvas.png();

    const double scale = PlotHeight / range;
    // Heights are measured from 0, not from the smallest value.
    auto ypos = [&](double value) {
        // Pixel rows count downwards, so heights are subtracted. For a range of 10 the scale is
        // 2.5, and the value 4 lands on 28 - 10 - 1 = 17.
        return PlotBottom - static_cast<int>(std::trunc(value * scale)) - 1;
    };

    canvas.setPenColor(BandEdge);
    canvas.rectangle(PlotLeft, ypos(minimumRange), PlotRight, PlotBottom, BandFill);
    if (FValues.empty()) return canvas.png();

    const int n = static_cast<int>(FValues.size());
    // One pixel per sample: 50 samples start at 54 and the last falls on 103, leaving room for its
    // dot before PlotRight.
    int x = PlotRight - n - 2;
    canvas.setPenColor(LineGrey);
    canvas.moveTo(x, ypos(FValues.front()));
    int peakX = 0;
    bool peak = false;
    for (int i = 0; i + 1 < n; ++i) {
        canvas.lineTo(x, ypos(FValues[i]));
        if (!peak && FValues[i] == FLargest) {
            peak = true;
            peakX = x;
        }
        ++x;
    }
    const int y = ypos(FValues.back());
    canvas.lineTo(x, y);
    canvas.setPenColor(Black);
    canvas.ellipse(x - 2, y - 2, x + 2, y + 2, Black);
    if (peak) {
        const int peakY = ypos(FLargest);
        canvas.setPenColor(PeakRed);
        canvas.ellipse(peakX - 2, peakY - 2, peakX + 2, peakY + 2, PeakRed);
    }
    return canvas.png();
}

}  // namespace playdex
