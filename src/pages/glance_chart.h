#pragma once
// The small line graph of the graph pages: a running total drawn as a line over a white plot
// area with dotted grid lines, its largest value and "0" on the left and the span's labels
// underneath, on a pale blue border.
#include <string>
#include <vector>

#include "pages/graph_canvas.h"

namespace playdex {

class TGlanceChart {
  public:
    TColor BorderColor = 0xDDDDFF;
    TColor Color = 0xFFFFFF;
    // Kept with the chart's colours; the drawing writes all text in TextColor.
    TColor LabelColor = 0x333333;
    TColor GridColor = 0xEEEEEE;
    TColor LineColor = 0xFF9999;
    TColor TextColor = 0x000000;
    int Width = 140;
    int Height = 100;

    static constexpr TColor ShadowColor = 0xFFCCCC;
    static constexpr int MarginH = 4;
    static constexpr int MarginV = 4;
    static constexpr double FontPoints = 7;

    // The PNG picture of the values (in time order) with the ticks (fractions of the width where
    // dotted vertical lines go) and the labels under the two ends of the x axis.
    std::string drawGraph(const std::string& lowLabel, const std::vector<float>& ticks,
                          const std::vector<int>& values, const std::string& highLabel) const;
};

// The value of the horizontal grid line for the largest value: half of it, rounded to the
// nearest multiple of ten (halves upwards) from 8 on; 0 when no line is drawn.
int GridValueFor(int max);

}  // namespace playdex
