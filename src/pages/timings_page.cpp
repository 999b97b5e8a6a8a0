#include "pages/timings_page.h"

#include <memory>
#include <mutex>

#include "base/date_time.h"
#include "base/logging.h"
#include "base/property_registry.h"
#include "db/database.h"
#include "framework/context.h"

namespace playdex {

namespace {

void RegisterRowProperties() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterQueryTimesProperties();
        PropertyRegistry()
            .Register<TQueryTimesRow>("TQueryTimes")
            .Inherit<TQueryTimes>(*PropertyRegistry().Find<TQueryTimes>());
    });
}

// Runs the loan graph statement of each of the first toys, as a graph of a toy's loans over the
// last 6000 days would, so that the page has fresh figures to show.
void TimeLoanGraphs() {
    TQueryPtr numbers = OpenRegisteredQueryWithParameters("#FirstToyNumbers", {TimedToys});
    std::vector<std::string> toys;
    for (numbers->First(); !numbers->Eof(); numbers->Next())
        toys.push_back(numbers->Field(0).AsString());
    CloseRegisteredQuery(*numbers);
    const TSqlValue from = TSqlValue::Date(IncDay(Today(), -6000));
    for (const std::string& toy : toys) {
        // The statement names the toy and the date twice: for the loans returned and for the
        // loan out now.
        TQueryPtr graph =
            OpenRegisteredQueryWithParameters("#GraphLoanOfToy", {toy, from, toy, from});
        graph->Next();
        CloseRegisteredQuery(*graph);
    }
}

}  // namespace

std::int64_t AverageOfSamples(const TQueryTimingStore& store) {
    std::int64_t total = 0, count = 0;
    for (const TQueryMeasurements& record : store.Measurements()) {
        for (std::size_t i = 0; i < record.count; ++i) total += record.samples[i];
        count += static_cast<std::int64_t>(record.count);
    }
    return count == 0 ? 0 : total / count;
}

std::string TTimingsAction::execute() {
    TContext& context = requireContext();
    context.put("templateName", "timings");
    try {
        TimeLoanGraphs();
        const TQueryTimingStore& store = Components().queryTimes;
        context.put("average", std::to_string(AverageOfSamples(store)));
        RegisterRowProperties();
        auto rows = std::make_unique<TObjectList>();
        for (TQueryTimes& row : QueryTimesRows(store))
            rows->add(std::make_unique<TQueryTimesRow>(std::move(row)));
        context.putObject("queries", std::move(rows));
    } catch (const std::exception& e) {
        Logger().warn("Cannot get timing results");
        Logger().error(e);
        return ActionStatus::Error;
    }
    return ActionStatus::Success;
}

}  // namespace playdex
