#pragma once
// The graph pages: pictures asked for by images whose source begins "graph". Each action draws
// its picture into the context as the object "graph" and answers "SUCCESS"; a failure is logged
// and answers "ERROR", for which the placeholder picture is shown.
#include <functional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/property_registry.h"
#include "framework/actions.h"
#include "pages/glance_chart.h"
#include "pages/sparkline.h"

namespace playdex {

// A line graph of values: the cumulative loans of a toy, or the heap in use.
class TGraphAction : public TActionWithContext {
  public:
    // The first date to plot; 0 plots from the first date in the data.
    TDateTime dateFrom;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("dateFrom", static_cast<TDateTime Self::*>(&Self::dateFrom), true);
    }

    std::string execute() override;

  protected:
    // Fills values, ticks and the two labels. EGraphAggregatorZeroException means there is
    // nothing to plot: an empty chart is drawn.
    virtual void makeGraphDataSet() = 0;
    // Draws the chart into the context; the status word.
    std::string drawIntoContext();

    std::vector<int> FValues;
    std::vector<float> FTicks;
    std::string FLowLabel;
    std::string FHighLabel;
};

struct TGraphResult {
    TDateTime date;
    int count = 0;
};

// A graph of the running total of dated counts read from the statement named after the class.
class TGraphFromDataSetAction : public TGraphAction {
  public:
    std::string execute() override;

  protected:
    virtual void prepare() {}
    void makeGraphDataSet() override;
    // "#GRAPH" and the class name without "TGraph" and "Action".
    std::string statementName() const;

    std::vector<TGraphResult> FResults;

  private:
    void readResults();
};

// The loans of one copy of a toy (`stockItem`, the stored toy number) since `dateFrom`.
class TGraphLoanOfToyAction : public TGraphFromDataSetAction {
  public:
    std::string stockItem;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        TGraphAction::publishProperties(builder);
        builder.Field("stockItem", static_cast<std::string Self::*>(&Self::stockItem), true);
    }
};

// The loans of every copy of a toy: `stockItem` is the number up to and including "/".
class TGraphLoanOfDuplicateToysAction : public TGraphLoanOfToyAction {
  protected:
    void prepare() override { stockItem += "%"; }
};

// What the program knows of its heap: when it started, and the kilobytes in use in time order.
struct TMemoryHistoryReading {
    TDateTime started;
    std::vector<long> kilobytes;
};
// Set by the main window while it lives; empty otherwise.
std::function<TMemoryHistoryReading()>& MemoryHistorySource();

// The heap in use since the program started.
class TMemoryHistoryAction : public TGraphAction {
  protected:
    void makeGraphDataSet() override;
};

// The timing samples of one stored statement (`id` 1 to 32) as a sparkline.
class TSparklineTimingAction : public TActionWithContext {
  public:
    int id = 0;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("id", static_cast<int Self::*>(&Self::id), true);
    }

    std::string execute() override;
};

// The chart every line graph is drawn with.
const TGlanceChart& GlanceChart();

// The samples of the timing store's record `id` (counted from 1); none for an id outside
// the store or a record without samples.
std::vector<std::int64_t> TimingSamplesOf(int id);

}  // namespace playdex
