/*
 * Draws the graph in layers: border, plot area, labels, dotted grid, and the line on top. The plot
 * area is what remains after the margins, the width of the largest value's text and the height of
 * one line of text. Values are scaled so that the largest reaches the top. The drawing stops
 * early, with a valid picture, when there are too few values for a line or nothing above zero.
 */
#include "pages/glance_chart.h"

#include <algorithm>
#include <cmath>

namespace playdex {

// Integer division rounds down: 15 gives 7, which stays; 16 gives 8, which becomes 13 / 10 * 10 =
// 10; 30 gives 15 and then 20. For 1 the half is 0, so no line is drawn.
int GridValueFor(int max) {
    int nice = max / 2;
    if (nice >= 8) nice = (nice + 5) / 10 * 10;
    return nice > 0 && nice < max ? nice : 0;
}

std::string TGlanceChart::drawGraph(const std::string& lowLabel, const std::vector<float>& ticks,
                                    const std::vector<int>& values,
                                    const std::string& highLabel) const {
    const int mh = MarginH, mv = MarginV;
    TGraphCanvas canvas(Width, Height);
    canvas.setFont(FontPoints, TextColor);
    // The "y" brings in a letter with a descender, so the height is that of a real line of text
    // even when both labels are empty.
    const int th = canvas.textHeight("y" + lowLabel + highLabel);

    canvas.setPenColor(BorderColor);
    canvas.rectangle(0, 0, Width, Height, BorderColor);

    // An empty list, or one with only negative values, counts as a maximum of 0.
    const int max = std::max(0, values.empty() ? 0 : *std::max_element(values.begin(), values.end()));
    const std::string maxText = std::to_string(max);

    const int top = mv;
    const int bottom = Height - mv - th;
    // The left edge moves right as the largest value gets more digits, to leave room for its text.
    const int left = canvas.textWidth(maxText) + 2 * mh;
    const int right = Width - mh;
    const int plotWidth = right - left;
    const int plotHeight = bottom - top;

    canvas.setPenColor(GridColor);
    canvas.rectangle(left - 1, top - 1, right + 1, bottom + 1, Color);

    canvas.textOut(left, bottom + 2, lowLabel, BorderColor);
    canvas.textOut(right - canvas.textWidth(highLabel), bottom + 2, highLabel, BorderColor);
    canvas.textOut(left - mh - canvas.textWidth("0"), bottom - th / 2 - mv / 2, "0", BorderColor);
    if (max > 0) canvas.textOut(left - mh - canvas.textWidth(maxText), top - 2, maxText, BorderColor);

    // Needs max above 0, because it divides by it; the uses below keep to that, as GridValueFor(0)
    // is 0 and the line is not reached when max is 0. With top 4, bottom 86 and max 20, the value
    // 10 gives 86 - 41 - 1 = 44, and 20 gives 3, which is moved to 5 to stay inside the frame.
    auto ypos = [&](int value) {
        int y = bottom - static_cast<int>(std::trunc(static_cast<double>(value) / max * plotHeight)) - 1;
        return y <= top ? top + 1 : y;
    };

    // One point makes no line, and n - 1 below would be a division by zero.
    if (values.size() < 2) return canvas.png();

    canvas.setPenColor(GridColor);
    canvas.setPenDotted(true);
    if (int nice = GridValueFor(max)) {
        const std::string niceText = std::to_string(nice);
        canvas.textOut(left - mh - canvas.textWidth(niceText), ypos(nice) - th / 2, niceText,
                       BorderColor);
        canvas.moveTo(left, ypos(nice));
        canvas.lineTo(right, ypos(nice));
    }
    for (float fraction : ticks) {
        const int x = static_cast<int>(std::trunc(plotWidth * static_cast<double>(fraction)));
        // A tick on the left edge would only cover the frame.
        if (x == 0) continue;
        canvas.moveTo(left + x, top);
        canvas.lineTo(left + x, bottom);
    }
    canvas.setPenDotted(false);

    if (max == 0) return canvas.png();
    canvas.setPenColor(LineColor);
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The last point would fall exactly on the right edge, so it is held one pixel inside.
        const int x = std::min(
            right - 1, left + static_cast<int>(std::trunc(static_cast<double>(i) / (n - 1) * plotWidth)));
        const int y = ypos(values[i]);
        if (i == 0) {
            canvas.moveTo(left, y);
        } else if (values[i] == 0 && values[i - 1] == 0) {
            // A run of zeros lies on the axis: nothing is drawn along it.
            canvas.moveTo(x, y);
        } else {
            const int cx = canvas.penX(), cy = canvas.penY();
            // Only a sloping piece gets a shadow, one pixel to the right. It is drawn first so
            // that the line lies over it, and the pen then goes back to the start of the piece,
            // because drawing the shadow moved it.
            if (x != cx && y != cy) {
                canvas.setPenColor(ShadowColor);
                canvas.moveTo(cx + 1, cy);
                canvas.lineTo(x + 1, y);
                canvas.setPenColor(LineColor);
                canvas.moveTo(cx, cy);
            }
            canvas.lineTo(x, y);
        }
    }
    return canvas.png();
}

}  // namespace playdex
