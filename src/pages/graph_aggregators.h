#pragma once
// Aggregators put dated counts into the buckets of a loan graph: a bucket per day, week, span of
// 30.4375 days or year between a low and a high date, chosen by the length of the span. They
// also give the graph's tick fractions and the labels under the ends of its x axis.
#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/exceptions.h"

namespace playdex {

#define PLAYDEX_GRAPH_EXCEPTION(Name)                            \
    class Name : public ENestedException {                       \
      public:                                                    \
        using ENestedException::ENestedException;                \
        std::string ClassName() const override { return #Name; } \
    }

// The graph's statement could not be opened or read.
PLAYDEX_GRAPH_EXCEPTION(EGraphQueryException);
// The low and high dates do not make a span.
PLAYDEX_GRAPH_EXCEPTION(EGraphAggregatorParameterException);
// There is no low date: nothing to plot, so the graph is drawn empty.
PLAYDEX_GRAPH_EXCEPTION(EGraphAggregatorZeroException);
// The picture could not be drawn.
PLAYDEX_GRAPH_EXCEPTION(EMakeGraphException);

#undef PLAYDEX_GRAPH_EXCEPTION

class TGraphAggregator {
  public:
    virtual ~TGraphAggregator() = default;

    // Adds the count to the bucket of the date's day; dates outside low..high are ignored.
    void addCount(TDateTime date, int count);
    // Turns the buckets into running totals.
    void accumulate();

    virtual std::string lowLabel() const = 0;
    virtual std::string highLabel() const = 0;
    virtual std::string name() const = 0;

    TDateTime low() const { return FLow; }
    TDateTime high() const { return FHigh; }
    const std::vector<int>& buckets() const { return FBuckets; }
    // Fractions of the span (0..1, increasing) where the vertical grid lines go.
    const std::vector<float>& ticks() const { return FTicks; }

    // Not ready for use until aggregatorFor has set it up.
    TGraphAggregator(TDateTime high, TDateTime low) : FLow(low), FHigh(high) {}

  protected:
    // The checks, buckets and ticks; called by aggregatorFor once the object is whole.
    void setUp();

    virtual std::vector<TDateTime> tickDates() const = 0;
    virtual int sizeBuckets() const = 0;
    virtual int bucketOf(TDateTime date) const = 0;
    double span() const { return FHigh.value - FLow.value; }

  private:
    void makeTicks();

    TDateTime FLow;
    TDateTime FHigh;
    std::vector<int> FBuckets;
    std::vector<float> FTicks;

    friend std::unique_ptr<TGraphAggregator> aggregatorFor(TDateTime high, TDateTime low);
};

// A bucket per day; spans below 32 days.
class TDailyGraphAggregator : public TGraphAggregator {
  public:
    using TGraphAggregator::TGraphAggregator;
    std::string lowLabel() const override;
    std::string highLabel() const override;
    std::string name() const override { return "TDailyGraphAggregator"; }

  protected:
    std::vector<TDateTime> tickDates() const override;
    int sizeBuckets() const override;
    int bucketOf(TDateTime date) const override;
};

// Seven-day spans counted from low, ticks on Mondays; spans of 32 to 91 days.
class TWeeklyGraphAggregator : public TGraphAggregator {
  public:
    using TGraphAggregator::TGraphAggregator;
    std::string lowLabel() const override;
    std::string highLabel() const override;
    std::string name() const override { return "TWeeklyGraphAggregator"; }

  protected:
    std::vector<TDateTime> tickDates() const override;
    int sizeBuckets() const override;
    int bucketOf(TDateTime date) const override;
};

// Spans of 30.4375 days counted from low, ticks on 1 January; spans of 92 to 7300 days.
class TMonthlyGraphAggregator : public TGraphAggregator {
  public:
    using TGraphAggregator::TGraphAggregator;
    std::string lowLabel() const override;
    std::string highLabel() const override;
    std::string name() const override { return "TMonthlyGraphAggregator"; }

  protected:
    std::vector<TDateTime> tickDates() const override;
    int sizeBuckets() const override;
    int bucketOf(TDateTime date) const override;
};

// Calendar years; spans above 7300 days.
class TYearlyGraphAggregator : public TGraphAggregator {
  public:
    using TGraphAggregator::TGraphAggregator;
    std::string lowLabel() const override;
    std::string highLabel() const override;
    std::string name() const override { return "TYearlyGraphAggregator"; }

  protected:
    std::vector<TDateTime> tickDates() const override;
    int sizeBuckets() const override;
    int bucketOf(TDateTime date) const override;
};

// The aggregator for the span from low to high. A negative span raises
// EGraphAggregatorParameterException; a zero low date EGraphAggregatorZeroException.
std::unique_ptr<TGraphAggregator> aggregatorFor(TDateTime high, TDateTime low);

}  // namespace playdex
