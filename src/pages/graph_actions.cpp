/*
 * Turns stored loans, memory readings and timing samples into PNG pictures placed in the context
 * as "graph". A line graph goes through TGraphAction::execute, which lets the derived class fill
 * the values, ticks and labels and then draws them. Graphs from the database first read their rows
 * into FResults, and an aggregator turns these into running totals. The sparkline goes its own
 * way, without labels or aggregator. Standard exceptions are logged and become the status Error,
 * so they do not reach the caller.
 */
#include "pages/graph_actions.h"

#include <cmath>

#include "base/logging.h"
#include "db/database.h"
#include "db/property_parameters.h"
#include "framework/context.h"
#include "pages/graph_aggregators.h"

namespace playdex {

// Built at the first call with the default size and colours, and then shared; callers get it as
// const.
const TGlanceChart& GlanceChart() {
    static const TGlanceChart chart;
    return chart;
}

// Gives a reference so that the owner can set or clear the function. Test it before calling, since
// calling an empty std::function throws.
std::function<TMemoryHistoryReading()>& MemoryHistorySource() {
    static std::function<TMemoryHistoryReading()> source;
    return source;
}

// ---- TGraphAction

std::string TGraphAction::drawIntoContext() {
    TContext& context = requireContext();
    // The context owns the stream from here on, and the reference is used to fill it. If the
    // drawing fails, an empty stream stays behind under "graph", so the status has to be looked at
    // first.
    auto& stream = static_cast<TMemoryStream&>(
        context.putObject("graph", std::make_unique<TMemoryStream>(std::string(), "image/png")));
    try {
        stream.bytes = GlanceChart().drawGraph(FLowLabel, FTicks, FValues, FHighLabel);
    } catch (...) {
        throw EMakeGraphException("Cannot create graph in action " + className(),
                                  std::current_exception());
    }
    FrameworkLogger().debug("Drawing graph took %d(ms)");
    return ActionStatus::Success;
}

// The inner try covers the making of the data only: having nothing to plot is a normal outcome and
// still gives a picture, while other standard exceptions end in the outer handler as Error.
std::string TGraphAction::execute() {
    try {
        try {
            makeGraphDataSet();
        } catch (const EGraphAggregatorZeroException&) {
            // Nothing to plot: the chart is drawn with its frame and "0" only.
            FValues.clear();
            FTicks.clear();
        }
        FrameworkLogger().debug("Making graph of " + std::to_string(FValues.size()) +
                                " points took %d(ms)");
        std::string status = drawIntoContext();
        FValues.clear();
        return status;
    } catch (const std::exception& e) {
        FrameworkLogger().warn("Cannot make graph " + className());
        FrameworkLogger().warn(e.what());
        FValues.clear();
        return ActionStatus::Error;
    }
}

// ---- TGraphFromDataSetAction

std::string TGraphFromDataSetAction::statementName() const {
    // TGraphLoanOfToyAction, 21 characters long, keeps the 9 in the middle and gives
    // "#GRAPHLoanOfToy". The ends are cut by length without being compared, so a derived class
    // must follow this pattern, and renaming it changes the statement it asks for.
    std::string name = className();
    constexpr std::size_t Prefix = 6;  // "TGraph"
    constexpr std::size_t Suffix = 6;  // "Action"
    return "#GRAPH" + name.substr(Prefix, name.size() - Prefix - Suffix);
}

void TGraphFromDataSetAction::readResults() {
    TQueryPtr query = QueryLibrary().getQuery(statementName());
    // Closes the query on every way out of the method, exceptions included. An error while closing
    // is swallowed, because an exception that leaves a destructor ends the program. It is declared
    // after the query, so it is destroyed before it.
    struct TCloser {
        TStatement& query;
        ~TCloser() {
            try {
                QueryLibrary().close(query);
            } catch (...) {
            }
        }
    } closer{*query};
    // The parameters must be set before Open, and prepare() must already have run, since it may
    // change a property such as stockItem.
    CopyPropertiesToParameters(query.get(), this);
    try {
        query->Open();
    } catch (...) {
        throw EGraphQueryException("Cannot open dataset for graph", std::current_exception());
    }
    try {
        FResults.clear();
        FResults.reserve(static_cast<std::size_t>(query->RecordCount()));
        // Counted from 0, and used only to name the row in the messages below.
        int row = 0;
        for (query->First(); !query->Eof(); query->Next(), ++row) {
            TGraphResult result;
            try {
                result.date = query->Field(0).AsDateTime();
            } catch (...) {
                throw EGraphQueryException("Cannot convert field (column 0, row " +
                                               std::to_string(row) + ") = \"" +
                                               query->Field(0).AsString() + "\" to DateTime.",
                                           std::current_exception());
            }
            try {
                result.count = static_cast<int>(query->Field(1).AsInteger());
            } catch (...) {
                throw EGraphQueryException("Cannot convert field (column 1, row " +
                                               std::to_string(row) + ") = \"" +
                                               query->Field(1).AsString() + "\" to Integer.",
                                           std::current_exception());
            }
            FResults.push_back(result);
        }
    } catch (...) {
        // The conversion errors thrown in the loop pass through here too and become the nested
        // cause of this one.
        throw EGraphQueryException("Cannot read dataset for graph", std::current_exception());
    }
    FrameworkLogger().debug("Reading graph result set of size " + std::to_string(FResults.size()) +
                            " from database took %d(ms)");
}

// The order matters: prepare() completes the parameters, readResults() fills FResults, and the
// inherited execute() calls makeGraphDataSet(), which reads them. That last step handles its own
// standard exceptions, so the handler here serves the first two. The rows and values are dropped
// after success and failure alike.
std::string TGraphFromDataSetAction::execute() {
    std::string status;
    try {
        prepare();
        readResults();
        status = TGraphAction::execute();
    } catch (const std::exception& e) {
        FrameworkLogger().warn("Cannot make graph " + className());
        FrameworkLogger().warn(e.what());
        status = ActionStatus::Error;
    }
    FResults.clear();
    FValues.clear();
    return status;
}

void TGraphFromDataSetAction::makeGraphDataSet() {
    TDateTime low = dateFrom;
    // Without a starting date the first row that has a date sets it. This is the first in row
    // order, not the smallest, so the rows must come in date order for the graph to start at the
    // earliest. If no row has a date, low stays zero, the aggregator's setUp() throws
    // EGraphAggregatorZeroException, and an empty chart is drawn.
    if (!(low.value > 0)) {
        low = TDateTime();
        for (const TGraphResult& result : FResults)
            if (result.date.value > 0) {
                low = result.date;
                break;
            }
    }
    std::unique_ptr<TGraphAggregator> aggregator = aggregatorFor(Today(), low);
    // All counts go in before accumulate(), which is called once, and the buckets are read after
    // it. Counts before low are left out, so the total starts from nothing at low and not from the
    // earlier loans.
    for (const TGraphResult& result : FResults) aggregator->addCount(result.date, result.count);
    aggregator->accumulate();
    FValues = aggregator->buckets();
    FTicks = aggregator->ticks();
    FLowLabel = aggregator->lowLabel();
    FHighLabel = aggregator->highLabel();
}

// ---- TMemoryHistoryAction

void TMemoryHistoryAction::makeGraphDataSet() {
    TMemoryHistoryReading reading;
    // With no source set the reading has no values, and the chart shows its frame without a line.
    if (MemoryHistorySource()) reading = MemoryHistorySource()();
    const double elapsed = Now().value - reading.started.value;
    const double withinDay = elapsed - std::trunc(elapsed);
    // A minute that has begun counts as a whole one: two and a half minutes after the start give 2
    // + 1, shown as "-3 min".
    const long minutes = static_cast<long>(std::trunc(withinDay * 24 * 60)) + 1;
    FLowLabel = "-" + std::to_string(minutes) + " min";
    FValues.assign(reading.kilobytes.begin(), reading.kilobytes.end());
    FTicks.clear();
    FHighLabel.clear();
}

// ---- TSparklineTimingAction

std::vector<std::int64_t> TimingSamplesOf(int id) {
    const auto& records = Components().queryTimes.Measurements();
    // Ids start at 1 and the records at 0, hence the id - 1 below; the range is checked before the
    // record is touched.
    if (id < 1 || id > static_cast<int>(records.size())) return {};
    const TQueryMeasurements& record = records[static_cast<std::size_t>(id - 1)];
    if (!record.used) return {};
    // Only the first count entries are taken, not the whole store of the record.
    return {record.samples.begin(), record.samples.begin() + record.count};
}

std::string TSparklineTimingAction::execute() {
    try {
        TRenderSparkline renderer;
        renderer.minimumRange = 100;
        renderer.dataPoints(TimingSamplesOf(id));
        // The picture is rendered before anything is put into the context, so a failed rendering
        // leaves no "graph" there.
        requireContext().putObject("graph",
                                   std::make_unique<TMemoryStream>(renderer.render(), "image/png"));
        return ActionStatus::Success;
    } catch (const std::exception& e) {
        FrameworkLogger().warn("Cannot make chart id=" + std::to_string(id));
        FrameworkLogger().warn(e.what());
        return ActionStatus::Error;
    }
}

}  // namespace playdex
