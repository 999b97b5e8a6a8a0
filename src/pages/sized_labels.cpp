/*
 * Turns labels with counts into font sizes for a tag cloud. SizedLabels runs the statement, copies
 * its rows and passes them to SizedLabelsOf, which does the arithmetic without touching the
 * database.
 */
#include "pages/sized_labels.h"

#include <cstdio>

#include "base/logging.h"
#include "base/text.h"
#include "db/database.h"
#include "framework/framework_exceptions.h"

namespace playdex {

std::unique_ptr<TNamedStringList> SizedLabelsOf(
    const std::vector<std::pair<std::string, std::int64_t>>& rows) {
    std::int64_t total = 0;
    for (const auto& row : rows) total += row.second;
    std::vector<double> percentages(rows.size(), 0.0);
    double largest = 0;
    // With a total of 0 the percentages stay 0, which avoids dividing by it.
    if (total > 0) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            percentages[i] = static_cast<double>(rows[i].second) * 100.0 / total;
            if (percentages[i] > largest) largest = percentages[i];
        }
    }
    auto sizes = std::make_unique<TNamedStringList>();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Counts of 30 and 10 are 75% and 25% of the total; they become 75 x 100 / 75 + 100 =
        // "200.000%" and 25 x 100 / 75 + 100 = "133.333%". A percentage above 0 implies that
        // `largest` is above 0 too, so the division is sound.
        double size = percentages[i] > 0 ? percentages[i] * (100.0 / largest) + 100.0 : 0.8;
        char text[32];
        std::snprintf(text, sizeof text, "%.3f%%", size);
        sizes->add(rows[i].first, text);
    }
    return sizes;
}

std::unique_ptr<TNamedStringList> SizedLabels(const std::string& statement,
                                              const std::vector<TSqlValue>& values) {
    try {
        TQueryPtr query = QueryLibrary().getQueryWithParameters(statement, values);
        query->Open();
        std::vector<std::pair<std::string, std::int64_t>> rows;
        for (query->First(); !query->Eof(); query->Next())
            rows.emplace_back(Trim(query->Field(0).AsString()), query->Field(1).AsInteger());
        const std::int64_t size = query->RecordCount();
        FrameworkAssert(static_cast<std::int64_t>(rows.size()) == size,
                        "We only read " + std::to_string(rows.size()) + " of recordset size " +
                            std::to_string(size));
        // The rows have been copied by now, so the query can be closed before they are sized.
        QueryLibrary().close(*query);
        return SizedLabelsOf(rows);
    } catch (const std::exception& e) {
        Logger().warn("Cannot run query: " + statement);
        Logger().error(e.what());
        return std::make_unique<TNamedStringList>();
    }
}

}  // namespace playdex
