/*
 * Sorts dated counts into buckets of a day, a week, a month or a year and turns them into running
 * totals for the line graph. aggregatorFor picks the kind by the length of the span and sets it
 * up; then come addCount for the rows, accumulate once, and the reading of the buckets. The base
 * class checks dates and ranges, while the derived classes decide the number of buckets, the
 * bucket of a date, the tick dates and the labels. In each kind sizeBuckets and bucketOf must use
 * the same unit, or dates fall outside the buckets.
 */
#include "pages/graph_aggregators.h"

#include <cmath>

namespace playdex {

namespace {

// The average month, 365.25 / 12 days. The monthly buckets all have this length and do not follow
// the calendar's months.
constexpr double DaysPerMonthBucket = 30.4375;

// Every 1 January after low, up to but not including high.
std::vector<TDateTime> NewYearsDaysBetween(TDateTime low, TDateTime high) {
    std::vector<TDateTime> dates;
    // Starts with the year after low, so a low date of 1 January is not itself included; 9999
    // bounds the loop.
    for (int year = YearOf(low) + 1; year <= 9999; ++year) {
        TDateTime date = EncodeDate(year, 1, 1);
        if (!(date < high)) break;
        dates.push_back(date);
    }
    return dates;
}

}  // namespace

// Separate from construction because it uses sizeBuckets() and tickDates() of the derived class,
// which a base constructor could not reach.
void TGraphAggregator::setUp() {
    const std::string name = this->name();
    // Tested first and with an exception type of its own, because TGraphAction takes this one to
    // mean that there is nothing to plot; the others count as errors.
    if (!(FLow.value > 0)) throw EGraphAggregatorZeroException(name + ": Low date is zero");
    if (!(FHigh.value > 0))
        throw EGraphAggregatorParameterException(name + ": High date is zero");
    if (FLow > FHigh)
        throw EGraphAggregatorParameterException(name + ": " +
                                                 "Low date is greater than high date");
    try {
        FBuckets.assign(static_cast<std::size_t>(sizeBuckets()), 0);
    } catch (...) {
        throw EGraphAggregatorParameterException(name + ": Could not size the result set",
                                                 std::current_exception());
    }
    try {
        makeTicks();
    } catch (...) {
        throw EGraphAggregatorParameterException("Could not calculate the ticks",
                                                 std::current_exception());
    }
}

void TGraphAggregator::makeTicks() {
    FTicks.clear();
    // With hardly any span there is no room for ticks, and the division below would be by zero or
    // nearly so.
    if (span() <= 0.001) return;
    for (TDateTime date : tickDates()) {
        float fraction = static_cast<float>((date.value - FLow.value) / span());
        // A tick this close to the start would fall on the left edge of the chart.
        if (fraction >= 0.001f) FTicks.push_back(fraction);
    }
}

void TGraphAggregator::addCount(TDateTime date, int count) {
    // A loan counts on its day whatever time of day it carries.
    TDateTime day = DateOf(date);
    // The low date is compared by its day, since the date has lost its time. With low at 15:00, a
    // loan of that same day lies 0.625 days before low, and trunc in the daily bucketOf still
    // brings it to bucket 0.
    if (day < DateOf(FLow) || day > FHigh) return;
    int index = bucketOf(day);
    // Guards the array against a bucketOf that does not agree with sizeBuckets; such a count is
    // dropped.
    if (index < 0 || index >= static_cast<int>(FBuckets.size())) return;
    FBuckets[static_cast<std::size_t>(index)] += count;
}

// Counts of 2, 0 and 3 become 2, 2 and 5. A second call would add them up again.
void TGraphAggregator::accumulate() {
    for (std::size_t i = 1; i < FBuckets.size(); ++i) FBuckets[i] += FBuckets[i - 1];
}

// ---- daily

std::string TDailyGraphAggregator::lowLabel() const { return FormatDateTime("d mmm yyyy", low()); }
std::string TDailyGraphAggregator::highLabel() const { return FormatDateTime("d mmm", high()); }

std::vector<TDateTime> TDailyGraphAggregator::tickDates() const {
    std::vector<TDateTime> dates;
    // Midnights strictly between the two dates: from 1 to 4 March these are the 2nd and the 3rd.
    for (TDateTime date = IncDay(DateOf(low())); date < high(); date = IncDay(date))
        dates.push_back(date);
    return dates;
}

// The extra bucket is for the first day: from 1 to 4 March the span is 3 and there are 4 buckets,
// with indexes 0 to 3.
int TDailyGraphAggregator::sizeBuckets() const { return static_cast<int>(std::trunc(span())) + 1; }

int TDailyGraphAggregator::bucketOf(TDateTime date) const {
    return static_cast<int>(std::trunc(date.value - low().value));
}

// ---- weekly

std::string TWeeklyGraphAggregator::lowLabel() const { return FormatDateTime("mmm yyyy", low()); }
std::string TWeeklyGraphAggregator::highLabel() const { return FormatDateTime("mmm yyyy", high()); }

std::vector<TDateTime> TWeeklyGraphAggregator::tickDates() const {
    constexpr int Monday = 2;
    // The search begins the day after low, so when low is a Monday the first tick comes a week
    // later.
    TDateTime date = IncDay(DateOf(low()));
    while (DayOfWeek(date) != Monday) date = IncDay(date);
    std::vector<TDateTime> dates;
    for (; date < high(); date = IncDay(date, 7)) dates.push_back(date);
    return dates;
}

int TWeeklyGraphAggregator::sizeBuckets() const {
    // The weeks are counted from low, whatever its weekday, so a Monday tick can lie in the middle
    // of a bucket.
    return static_cast<int>(std::trunc(span() / 7)) + 1;
}

int TWeeklyGraphAggregator::bucketOf(TDateTime date) const {
    return static_cast<int>(std::trunc((date.value - low().value) / 7));
}

// ---- monthly

std::string TMonthlyGraphAggregator::lowLabel() const { return FormatDateTime("mmm yyyy", low()); }
std::string TMonthlyGraphAggregator::highLabel() const { return FormatDateTime("yyyy", high()); }

std::vector<TDateTime> TMonthlyGraphAggregator::tickDates() const {
    return NewYearsDaysBetween(low(), high());
}

int TMonthlyGraphAggregator::sizeBuckets() const {
    // A span of 365 days gives 11.99, cut to 11, and so 12 buckets.
    return static_cast<int>(std::trunc(span() / DaysPerMonthBucket)) + 1;
}

int TMonthlyGraphAggregator::bucketOf(TDateTime date) const {
    return static_cast<int>(std::trunc((date.value - low().value) / DaysPerMonthBucket));
}

// ---- yearly

std::string TYearlyGraphAggregator::lowLabel() const { return FormatDateTime("yyyy", low()); }
std::string TYearlyGraphAggregator::highLabel() const { return FormatDateTime("yyyy", high()); }

std::vector<TDateTime> TYearlyGraphAggregator::tickDates() const {
    return NewYearsDaysBetween(low(), high());
}

// Goes by calendar years and not by length: from December 2001 to January 2003 makes 3 buckets.
int TYearlyGraphAggregator::sizeBuckets() const { return YearOf(high()) - YearOf(low()) + 1; }

int TYearlyGraphAggregator::bucketOf(TDateTime date) const { return YearOf(date) - YearOf(low()); }

// ----

std::unique_ptr<TGraphAggregator> aggregatorFor(TDateTime high, TDateTime low) {
    // Note the order of the parameters, high before low. A low date less than a day too late is
    // cut to 0 here and is refused by setUp() instead. A low of zero gives a very long span, takes
    // the yearly branch, and is likewise left to setUp().
    const double days = std::trunc(high.value - low.value);
    if (days < 0) throw EGraphAggregatorParameterException("Low date is greater than high date");
    std::unique_ptr<TGraphAggregator> aggregator;
    // Whole days decide: 31 is daily, 32 to 91 weekly, 92 to 7300 monthly, and more is yearly.
    // This keeps the points to at most 32, 14 and 240 for the first three.
    if (days < 32)
        aggregator = std::make_unique<TDailyGraphAggregator>(high, low);
    else if (days <= 91)
        aggregator = std::make_unique<TWeeklyGraphAggregator>(high, low);
    else if (days <= 7300)
        aggregator = std::make_unique<TMonthlyGraphAggregator>(high, low);
    else
        aggregator = std::make_unique<TYearlyGraphAggregator>(high, low);
    // Done here so that callers receive an aggregator with its buckets sized and its ticks made.
    aggregator->setUp();
    return aggregator;
}

}  // namespace playdex
