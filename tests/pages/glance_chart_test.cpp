// The pictures of the graph pages: the loan chart and the timing sparkline, decoded and looked
// at point by point.
#include <gtest/gtest.h>

#include "pages/glance_chart.h"
#include "pages/graph_pictures_support.h"
#include "pages/sparkline.h"

namespace playdex::testing {
namespace {

// Colours as 0xRRGGBB, the form in which PointColour returns them.
constexpr unsigned Border = 0xDDDDFF, White = 0xFFFFFF, Grid = 0xEEEEEE, Line = 0xFF9999,
                   Shadow = 0xFFCCCC;

TEST(GlanceChart, TheGridLineIsHalfTheLargestValueRoundedToTensHalvesUp) {
    // The half is a whole number: 15 gives 7, which stays as it is, while 17 gives 8, which
    // becomes 10. The pairs 50 to 30 and 90 to 50 tell rounding halves up from rounding them to
    // the even ten, which would give 20 and 40.
    const std::pair<int, int> cases[] = {{0, 0},   {1, 0},   {2, 1},   {14, 7},  {15, 7},  {17, 10},
                                         {25, 10}, {30, 20}, {50, 30}, {70, 40}, {90, 50}};
    for (auto [max, grid] : cases) EXPECT_EQ(GridValueFor(max), grid) << max;
}

TEST(GlanceChart, AChartIs140By100WithItsPlotAreaOnAPaleBorder) {
    TGlanceChart chart;
    TBitmap picture = DecodePng(chart.drawGraph("1 Mar 2010", {0.5f}, {0, 1, 3, 3, 14}, "5 Mar"));
    ASSERT_TRUE(IsPicture(picture));
    EXPECT_EQ(BitmapWidth(picture.get()), 140);
    EXPECT_EQ(BitmapHeight(picture.get()), 100);
    // The opposite corners and the middle of the right edge lie outside the plot, so all three
    // show the border colour.
    EXPECT_EQ(PointColour(picture.get(), 0, 0), Border);
    EXPECT_EQ(PointColour(picture.get(), 139, 99), Border);
    EXPECT_EQ(PointColour(picture.get(), 139, 50), Border);
    // Inside the plot, left of the middle tick and above the line.
    EXPECT_EQ(PointColour(picture.get(), 60, 8), White);
    // Lower limits instead of exact counts: they prove that line, shadow and grid were drawn
    // without tying the test to every point of the picture.
    EXPECT_GT(PointsOfColour(picture, Line), 20);
    EXPECT_GT(PointsOfColour(picture, Shadow), 5);
    EXPECT_GT(PointsOfColour(picture, Grid), 100);
}

TEST(GlanceChart, NothingToPlotLeavesTheFrameWithoutALine) {
    TGlanceChart chart;
    // No values, a single value, which has no second point to draw a line to, and values that are
    // all zero.
    const std::vector<std::vector<int>> cases = {{}, {5}, {0, 0, 0, 0}};
    for (const auto& values : cases) {
        TBitmap picture = DecodePng(chart.drawGraph("", {}, values, ""));
        ASSERT_TRUE(IsPicture(picture));
        EXPECT_EQ(PointsOfColour(picture, Line), 0) << values.size();
        EXPECT_EQ(PointsOfColour(picture, Shadow), 0) << values.size();
        // The picture has 14,000 points, so more than 5,000 white ones show that the plot area is
        // there even with nothing in it.
        EXPECT_GT(PointsOfColour(picture, White), 5000) << values.size();
    }
}

TEST(GlanceChart, ARunOfZerosDrawsNothingAlongTheAxis) {
    TGlanceChart chart;
    // Ten values make nine steps across the plot. In the first picture the line may appear in the
    // last step alone, in the second in the first step alone.
    TBitmap rising = DecodePng(chart.drawGraph("", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, ""));
    TBitmap falling = DecodePng(chart.drawGraph("", {}, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ""));
    // Counts the points in the line's colour in the columns from 0 up to, but not including,
    // `right`.
    auto lineLeftOf = [](const TBitmap& picture, int right) {
        int count = 0;
        for (int y = 0; y < BitmapHeight(picture.get()); ++y)
            for (int x = 0; x < right; ++x)
                if (PointColour(picture.get(), x, y) == Line) ++count;
        return count;
    };
    // Only the last step rises, at the right end; the first step falls at the left end.
    EXPECT_EQ(lineLeftOf(rising, 100), 0);
    EXPECT_GT(PointsOfColour(rising, Line), 0);
    EXPECT_GT(lineLeftOf(falling, 40), 0);
    // The line's points left of column 40 are all there are, so the eight steps from zero to zero
    // added none.
    EXPECT_EQ(PointsOfColour(falling, Line), lineLeftOf(falling, 40));
}

TEST(Sparkline, APictureOf110By32WithTheLeastRangeAsAGreyBand) {
    TRenderSparkline sparkline;
    // The least range is what gives the picture its band: without a single sample the grey still
    // appears in the middle.
    sparkline.minimumRange = 100;
    sparkline.dataPoints({});
    TBitmap empty = DecodePng(sparkline.render());
    ASSERT_TRUE(IsPicture(empty));
    EXPECT_EQ(BitmapWidth(empty.get()), 110);
    EXPECT_EQ(BitmapHeight(empty.get()), 32);
    EXPECT_EQ(PointColour(empty.get(), 0, 0), White);
    EXPECT_EQ(PointColour(empty.get(), 108, 30), White);
    EXPECT_EQ(PointColour(empty.get(), 50, 15), 0xF0F0F0u);
    // The colour of the line and that of the dot at the last point must both be missing, as there
    // is no sample to draw.
    EXPECT_EQ(PointsOfColour(empty, 0x999999), 0);
    EXPECT_EQ(PointsOfColour(empty, 0x000000), 0);
}

TEST(Sparkline, SmallValuesUseTheLeastRangeAndThePeakIsMarked) {
    TRenderSparkline sparkline;
    sparkline.minimumRange = 100;
    sparkline.dataPoints({10, 60, 20, 30});
    // The smallest sample is 10, yet the scale begins at 0. The largest is the true 60 and isn't
    // raised to the least range.
    EXPECT_EQ(sparkline.smallest(), 0);
    EXPECT_EQ(sparkline.largest(), 60);
    TBitmap picture = DecodePng(sparkline.render());
    ASSERT_TRUE(IsPicture(picture));
    // The band still reaches up to the least range of 100: row 2.
    EXPECT_EQ(PointColour(picture.get(), 20, 10), 0xF0F0F0u);
    EXPECT_GT(PointsOfColour(picture, 0xC00000), 0);
    EXPECT_GT(PointsOfColour(picture, 0x000000), 0);

    // A peak only at the last point gets the black dot alone.
    sparkline.dataPoints({10, 20, 30, 500});
    TBitmap lastPeak = DecodePng(sparkline.render());
    EXPECT_EQ(PointsOfColour(lastPeak, 0xC00000), 0);
    EXPECT_GT(PointsOfColour(lastPeak, 0x000000), 0);
}

}  // namespace
}  // namespace playdex::testing
