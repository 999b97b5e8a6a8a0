#pragma once
// Tag clouds: a statement's rows of (label, count) turned into label=font size, where the label
// with the largest count is shown at 200% and the others in proportion above 100%.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/sql_value.h"
#include "framework/framework_objects.h"

namespace playdex {

// The sizes for rows of (label, count) in their order: count x 100 / total as a percentage, then
// percentage x (100 / largest percentage) + 100, written with three decimals and "%"; a count
// of 0 (or a total of 0) gives "0.800%".
std::unique_ptr<TNamedStringList> SizedLabelsOf(
    const std::vector<std::pair<std::string, std::int64_t>>& rows);

// Runs the statement (label = first column, trimmed; count = second column) and sizes its rows.
// Never fails: a statement that cannot run is logged as a warning and gives an empty list.
std::unique_ptr<TNamedStringList> SizedLabels(const std::string& statement,
                                              const std::vector<TSqlValue>& values = {});

}  // namespace playdex
