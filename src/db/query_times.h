#pragma once
// How long named statements take: a store of up to 32 statements with up to 100 samples each,
// and the rows the timings page and its sparkline graphs show.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace playdex {

constexpr std::size_t QueryMeasurementSlots = 32;
constexpr std::size_t QueryMeasurementSamples = 100;

struct TQueryMeasurements {
    bool used = false;
    std::string sql;
    std::array<std::int64_t, QueryMeasurementSamples> samples{};
    std::size_t count = 0;
};

class TQueryTimingStore {
  public:
    // Adds a sample to the statement's record, making one when there is room; once a record
    // holds 100 samples the oldest gives way. A 33rd statement is not recorded.
    void Record(const std::string& sql, std::int64_t milliseconds);
    void Clear();
    const std::array<TQueryMeasurements, QueryMeasurementSlots>& Measurements() const {
        return FMeasurements;
    }

  private:
    std::array<TQueryMeasurements, QueryMeasurementSlots> FMeasurements;
};

// One row of the timings page; its members are published properties (see
// RegisterQueryTimesProperties).
struct TQueryTimes {
    // The address of the row's sparkline graph.
    std::string name;
    std::string sql;
    // The samples joined by ", ".
    std::string dataSetAsString;
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::int64_t average = 0;
    std::int64_t last = 0;
};

// A row for each used record from the first, stopping at the first unused one and after 31
// rows; row n (from 1) is named "graph.sparkline.timing.png?id=n".
std::vector<TQueryTimes> QueryTimesRows(const TQueryTimingStore& store);

// Registers TQueryTimes's published properties; running it again changes nothing.
void RegisterQueryTimesProperties();

}  // namespace playdex
