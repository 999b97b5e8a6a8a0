#pragma once
// The members who left between two days, counted and removed together with their children.
// A member who still has toys on loan is never removed: the loan would be left without its
// member.
#include <cstdint>

#include "base/date_time.h"

namespace playdex {

struct TMembersWhoLeft {
    // Whose day of leaving lies between the days, both included.
    std::int64_t left = 0;
    // Of those, the ones with at least one toy on loan.
    std::int64_t withLoans = 0;

    std::int64_t Removable() const { return left - withLoans; }
};

// Current members (who have not left) are never among them, whatever the days.
TMembersWhoLeft CountMembersWhoLeft(TDateTime from, TDateTime to);

// Removes, in one transaction, the children and then the members who left between the days
// (both included) and have no toy on loan; how many members were removed. Engine failures roll
// the whole removal back and reach the caller.
std::int64_t DeleteMembersWhoLeft(TDateTime from, TDateTime to);

}  // namespace playdex
