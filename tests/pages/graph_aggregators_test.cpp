// The aggregators of the loan graphs: which buckets a span gets, what the counts add up to, the
// ticks and labels, and the spans that cannot be plotted.
#include <gtest/gtest.h>

#include "pages/graph_aggregators.h"

namespace playdex::testing {
namespace {

// A fixed date keeps the expected buckets and labels independent of the day of the run. The
// weekday matters to the test of the weekly ticks.
const TDateTime Low = EncodeDate(2010, 3, 3);  // a Wednesday

// The fraction is the time of day: 0.25 is six in the morning and 2.75 is six in the evening of
// the third day.
TDateTime DaysAfterLow(double days) { return TDateTime(Low.value + days); }

TEST(GraphAggregator, TheSpanChoosesTheBuckets) {
    struct Case {
        int days;
        const char* aggregator;
        std::size_t buckets;
    };
    // The cases stand on both sides of each limit: 31 and 32, 91 and 92, 7300 and 7301 days. Both
    // ends of a span count, so 31 days make 32 daily buckets and 91 days make 13 weeks and one
    // more. From 3 March, 92 days reach 3 June and touch four months; 7301 days reach February
    // 2030 and touch 21 years.
    const Case cases[] = {
        {0, "TDailyGraphAggregator", 1},        {31, "TDailyGraphAggregator", 32},
        {32, "TWeeklyGraphAggregator", 5},      {91, "TWeeklyGraphAggregator", 14},
        {92, "TMonthlyGraphAggregator", 4},     {7300, "TMonthlyGraphAggregator", 240},
        {7301, "TYearlyGraphAggregator", 21},
    };
    for (const auto& c : cases) {
        // The high date comes first and the low date second. Swapped, any span longer than a day
        // would be refused.
        auto aggregator = aggregatorFor(DaysAfterLow(c.days), Low);
        EXPECT_EQ(aggregator->name(), c.aggregator) << c.days;
        EXPECT_EQ(aggregator->buckets().size(), c.buckets) << c.days;
    }
}

TEST(GraphAggregator, CountsBecomeARunningTotal) {
    auto aggregator = aggregatorFor(DaysAfterLow(5), Low);
    aggregator->addCount(Low, 1);
    aggregator->addCount(DaysAfterLow(3), 2);
    // Called once, after all counts are in: it turns each bucket into the sum of itself and those
    // before it, so 1, 0, 0, 2, 0, 0 becomes 1, 1, 1, 3, 3, 3.
    aggregator->accumulate();
    EXPECT_EQ(aggregator->buckets(), (std::vector<int>{1, 1, 1, 3, 3, 3}));
}

// High is the midnight that opens the last day, yet a loan later on that day still counts. Half a
// day before low must not be cut towards zero, or it would land in the first bucket.
TEST(GraphAggregator, ALoanCountsOnItsDayWhateverItsTimeButNotOutsideTheSpan) {
    auto aggregator = aggregatorFor(DaysAfterLow(2), Low);
    aggregator->addCount(DaysAfterLow(2.75), 4);   // the last day, in the afternoon
    aggregator->addCount(DaysAfterLow(0.25), 1);   // the first day, in the morning
    aggregator->addCount(DaysAfterLow(-1), 10);    // before low
    aggregator->addCount(DaysAfterLow(-0.5), 10);  // the evening before low
    aggregator->addCount(DaysAfterLow(3), 10);     // after high
    EXPECT_EQ(aggregator->buckets(), (std::vector<int>{1, 0, 4}));
}

TEST(GraphAggregator, WeeksAreCountedFromLowAndTicksFallOnMondays) {
    auto aggregator = aggregatorFor(DaysAfterLow(35), Low);
    // Weeks are blocks of seven days from low and not calendar weeks: day 6 is still in the first
    // bucket, day 7 opens the second. A span of 35 days has five full weeks and one day, hence six
    // buckets.
    aggregator->addCount(DaysAfterLow(6), 1);
    aggregator->addCount(DaysAfterLow(7), 2);
    EXPECT_EQ(aggregator->buckets(), (std::vector<int>{1, 2, 0, 0, 0, 0}));
    // Mondays after Wednesday 3 March 2010: the 8th, 15th, 22nd, 29th and 5 April.
    std::vector<float> expected;
    // A tick is its distance from low divided by the whole span, so 8 March is 5/35. The division
    // is done in double and then narrowed to float; the floats are compared exactly, so the
    // aggregator has to arrive at the same values.
    for (int days : {5, 12, 19, 26, 33}) expected.push_back(static_cast<float>(days / 35.0));
    EXPECT_EQ(aggregator->ticks(), expected);
    EXPECT_EQ(aggregator->lowLabel(), "Mar 2010");
    EXPECT_EQ(aggregator->highLabel(), "Apr 2010");
}

TEST(GraphAggregator, LabelsAndTicksOfEachKind) {
    struct Case {
        TDateTime high;
        const char* low;
        const char* highLabel;
        std::size_t ticks;
    };
    // Ticks mark the starts of units strictly between the two ends. From 3 to 6 March these are
    // the 4th and 5th; up to March 2012 they are the Januaries of 2011 and 2012; up to 1 January
    // 2040 they are those of 2011 to 2039, as the last one falls on the end itself.
    const Case cases[] = {
        {DaysAfterLow(3), "3 Mar 2010", "6 Mar", 2},
        {EncodeDate(2012, 3, 3), "Mar 2010", "2012", 2},
        {EncodeDate(2040, 1, 1), "2010", "2040", 29},
    };
    for (const auto& c : cases) {
        auto aggregator = aggregatorFor(c.high, Low);
        EXPECT_EQ(aggregator->lowLabel(), c.low);
        EXPECT_EQ(aggregator->highLabel(), c.highLabel);
        EXPECT_EQ(aggregator->ticks().size(), c.ticks) << c.low;
        for (float tick : aggregator->ticks()) {
            EXPECT_GE(tick, 0.001f);
            EXPECT_LT(tick, 1.0f);
        }
    }
}

TEST(GraphAggregator, ASpanThatCannotBePlottedIsRefused) {
    try {
        // A default TDateTime is zero, so the span is far longer than 7300 days and the yearly
        // aggregator is chosen. That is why its name is in the message.
        aggregatorFor(Today(), TDateTime());
        FAIL() << "no low date was accepted";
    } catch (const EGraphAggregatorZeroException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "EGraphAggregatorZeroException: TYearlyGraphAggregator: Low date is zero");
    }
    // A different exception type from the one for a zero date, so callers can tell the two
    // refusals apart.
    try {
        aggregatorFor(Low, DaysAfterLow(1));
        FAIL() << "a low date after the high date was accepted";
    } catch (const EGraphAggregatorParameterException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "EGraphAggregatorParameterException: Low date is greater than high date");
    }
}

}  // namespace
}  // namespace playdex::testing
