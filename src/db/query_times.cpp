/*
 * Keeps the latest run times of each SQL text in fixed slots and turns them into rows of
 * statistics. Slots fill from the front and are emptied only all together, so the first unused
 * slot ends both the search in Record and the walk in QueryTimesRows. Within a slot the samples
 * stay in order of arrival, which is what makes the last one the newest.
 */
#include "db/query_times.h"

#include <algorithm>
#include <mutex>
#include <numeric>

#include "base/property_registry.h"

namespace playdex {

namespace {

// The store has 32 slots, so a 32nd statement is measured but gets no row.
constexpr std::size_t QueryTimesRowLimit = 31;

}  // namespace

void TQueryTimingStore::Record(const std::string& sql, std::int64_t milliseconds) {
    TQueryMeasurements* slot = nullptr;
    for (auto& each : FMeasurements) {
        if (each.used && each.sql == sql) {
            slot = &each;
            break;
        }
        if (!each.used) {
            each.used = true;
            each.sql = sql;
            slot = &each;
            break;
        }
    }
    if (!slot) return;
    if (slot->count == QueryMeasurementSamples) {
        // The rotation moves the oldest sample to the back, where the new one overwrites it: 5, 7,
        // 9 becomes 7, 9, 5 and then 7, 9 and the new value.
        std::rotate(slot->samples.begin(), slot->samples.begin() + 1, slot->samples.end());
        slot->samples.back() = milliseconds;
    } else {
        slot->samples[slot->count++] = milliseconds;
    }
}

void TQueryTimingStore::Clear() {
    FMeasurements = {};
}

std::vector<TQueryTimes> QueryTimesRows(const TQueryTimingStore& store) {
    RegisterQueryTimesProperties();
    std::vector<TQueryTimes> rows;
    for (const auto& record : store.Measurements()) {
        if (!record.used || rows.size() == QueryTimesRowLimit) break;
        TQueryTimes row;
        row.name = "graph.sparkline.timing.png?id=" + std::to_string(rows.size() + 1);
        row.sql = record.sql;
        auto begin = record.samples.begin();
        // Samples past count are still zero and would pull the low and the average down.
        auto end = begin + static_cast<std::ptrdiff_t>(record.count);
        for (auto it = begin; it != end; ++it)
            row.dataSetAsString += (it == begin ? "" : ", ") + std::to_string(*it);
        if (record.count > 0) {
            row.low = *std::min_element(begin, end);
            row.high = *std::max_element(begin, end);
            row.last = *(end - 1);
            // Integer division drops the fraction: 10 and 11 average 10.
            row.average = std::accumulate(begin, end, std::int64_t{0}) /
                          static_cast<std::int64_t>(record.count);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void RegisterQueryTimesProperties() {
    static std::once_flag once;
    std::call_once(once, [] {
        PropertyRegistry()
            .Register<TQueryTimes>("TQueryTimes")
            .Field("name", &TQueryTimes::name)
            .Field("sql", &TQueryTimes::sql)
            .Field("dataSetAsString", &TQueryTimes::dataSetAsString)
            .Field("low", &TQueryTimes::low)
            .Field("high", &TQueryTimes::high)
            .Field("average", &TQueryTimes::average)
            .Field("last", &TQueryTimes::last);
    });
}

}  // namespace playdex
