#pragma once
// Changes to many toys at once: hire charges by category, branch and charge range, and the
// removal of toys written off within a period.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "domain/toy_number.h"

namespace playdex {

// How ChangeHireCharges changes a charge.
namespace HireChargeDirection {
constexpr int Lower = -1;
constexpr int Set = 0;
constexpr int Raise = 1;
}  // namespace HireChargeDirection

// Lowers (direction below 0), sets (0) or raises (above 0) by `amount` the hire charge of the
// toys of a category and branch (either may be AllMarker) whose charge lies from `lower` to
// `upper`; when lowering by at least `lower`, the toys charged more than `amount` up to `upper`,
// and no charge goes below 0. A toy without a charge counts as charged 0.00, so it is reached
// by a range from 0.00. Amounts are whole ten-thousandths. The person is first asked to
// confirm the number of toys; No changes nothing and still gives true. The change is one
// transaction; engine failures roll it back and reach the caller.
bool ChangeHireCharges(int direction, std::string_view category, std::string_view branch,
                       std::int64_t lower, std::int64_t upper, std::int64_t amount);

// How many toys were written off from `from` to `to` (both days included).
std::int64_t CountWrittenOffToys(TDateTime from, TDateTime to);
// Deletes, in one transaction, the toys written off from `from` to `to` (both days included);
// their numbers. Their loans and history stay. Engine failures roll back and reach the caller.
std::vector<TToyNumber> DeleteWrittenOffToys(TDateTime from, TDateTime to);

}  // namespace playdex
