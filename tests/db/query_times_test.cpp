// The timing store and the rows of the timings page.
#include "db/query_times.h"

#include <gtest/gtest.h>

#include "base/property_registry.h"

namespace playdex::testing {
namespace {

// Samples are grouped by SQL text and keep the order of recording. Rows follow the order in which
// statements were first seen, and their ids count from 1.
TEST(QueryTimes, RowsSummariseEachStatementsSamples) {
    TQueryTimingStore store;
    store.Record("SELECT a", 5);
    store.Record("SELECT b", 7);
    store.Record("SELECT a", 2);
    store.Record("SELECT a", 9);
    auto rows = QueryTimesRows(store);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "graph.sparkline.timing.png?id=1");
    EXPECT_EQ(rows[0].sql, "SELECT a");
    EXPECT_EQ(rows[0].dataSetAsString, "5, 2, 9");
    EXPECT_EQ(rows[0].low, 2);
    EXPECT_EQ(rows[0].high, 9);
    EXPECT_EQ(rows[0].average, 5);  // 16 / 3, the fraction dropped
    EXPECT_EQ(rows[0].last, 9);
    EXPECT_EQ(rows[1].name, "graph.sparkline.timing.png?id=2");
    EXPECT_EQ(rows[1].dataSetAsString, "7");

    // The rows publish their members by name.
    TPropertyAccessor row(TPropertyObject::Of(rows[0]));
    // The property is found as "Average" although the member is average, so names are matched
    // without regard to case.
    EXPECT_EQ(std::get<std::int64_t>(row.Get("Average")), 5);
    EXPECT_EQ(std::get<std::string>(row.Get("dataSetAsString")), "5, 2, 9");
    EXPECT_EQ(row.Class().Properties().size(), 7u);
}

// Of 150 samples the first 50 are dropped, which leaves 51 to 150, oldest first.
TEST(QueryTimes, StoreKeepsTheNewestHundredSamplesOf32Statements) {
    TQueryTimingStore store;
    for (int i = 1; i <= 150; ++i) store.Record("SELECT busy", i);
    const auto& busy = store.Measurements()[0];
    EXPECT_EQ(busy.count, 100u);
    EXPECT_EQ(busy.samples.front(), 51);
    EXPECT_EQ(busy.samples.back(), 150);

    // "SELECT busy" holds the first of 32 places and "SELECT 0" to "SELECT 30" take the other 31.
    // The nine statements after that find no place and displace nothing.
    for (int i = 0; i < 40; ++i) store.Record("SELECT " + std::to_string(i), i);
    EXPECT_TRUE(store.Measurements().back().used);
    EXPECT_EQ(store.Measurements().back().sql, "SELECT 30");
    // The page stops after 31 rows.
    EXPECT_EQ(QueryTimesRows(store).size(), 31u);
    // Clearing empties the rows as well, since they are worked out from the store.
    store.Clear();
    EXPECT_TRUE(QueryTimesRows(store).empty());
}

}  // namespace
}  // namespace playdex::testing
