#pragma once
// The database timings page: it first times a known piece of work (the loan graph statement of
// the first toys), then shows every statement timed so far with its lowest, average, highest and
// last time and a sparkline of its samples.
#include <string>

#include "db/query_times.h"
#include "framework/actions.h"
#include "framework/framework_objects.h"

namespace playdex {

// How many toys the page times the loan graph statement for.
inline constexpr int TimedToys = 22;

// One row of the page as the template reads it (${item.name} and so on): the row's published
// properties are those of TQueryTimes.
class TQueryTimesRow : public TFrameworkObject, public TQueryTimes {
  public:
    explicit TQueryTimesRow(TQueryTimes times) : TQueryTimes(std::move(times)) {}
    std::string className() const override { return "TQueryTimes"; }
};

class TTimingsAction : public TActionWithContext {
  public:
    std::string execute() override;
};

// The mean of every sample of the rows, in whole milliseconds; 0 without samples.
std::int64_t AverageOfSamples(const TQueryTimingStore& store);

}  // namespace playdex
