#pragma once
// The children of the library's members counted by age group and sex, for the child age report.
#include <array>
#include <string>

#include "base/date_time.h"

namespace playdex {

struct TChildAgeCounts {
    // Groups 0 to 18 hold the children of that age in whole years; group 19 those older.
    static constexpr int Groups = 20;
    static constexpr int OverAgeGroup = Groups - 1;
    enum TSexColumn { Female = 0, Male = 1, Unknown = 2, SexColumns = 3 };

    std::array<std::array<int, SexColumns>, Groups> counts{};

    int GroupTotal(int group) const;
    int ColumnTotal(int column) const;
    int GrandTotal() const;
};

// Counts every child whose member exists and belongs to the branch ("ALL*" for every branch;
// "Base" also takes members without a branch), by its age on `today` (AgeInYears). A child with
// no date of birth, or one born after `today`, has no age and is not counted.
TChildAgeCounts CountChildrenByAge(const std::string& branch, TDateTime today);

}  // namespace playdex
