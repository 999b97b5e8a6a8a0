/*
 * Counts children into a table of age group by sex, and sums that table by row, by column or as a
 * whole. One query joins children to their members, narrowed to a branch when one is asked for.
 * Each row is then turned into a group and a column with the age and sex functions of the child
 * code.
 */
#include "domain/child_ages.h"

#include <algorithm>

#include "db/database.h"
#include "db/sql_select.h"
#include "db/statement.h"
#include "domain/branch.h"
#include "domain/child.h"

namespace playdex {

int TChildAgeCounts::GroupTotal(int group) const {
    // at() throws std::out_of_range for a group outside 0 to 19.
    const auto& row = counts.at(group);
    return row[Female] + row[Male] + row[Unknown];
}

int TChildAgeCounts::ColumnTotal(int column) const {
    int total = 0;
    for (const auto& row : counts) total += row.at(column);
    return total;
}

int TChildAgeCounts::GrandTotal() const {
    return ColumnTotal(Female) + ColumnTotal(Male) + ColumnTotal(Unknown);
}

TChildAgeCounts CountChildrenByAge(const std::string& branch, TDateTime today) {
    TSQLSelect select;
    select.AddField("Children.DateOfBirth");
    select.AddField("Children.Sex");
    select.AddFrom("Children");
    select.AddFrom("Members");
    // The join drops a child whose member number matches no member.
    select.AddWhere("Members.MemNum = Children.MemNum");
    if (branch != AllBranches) {
        const TBranchCondition condition = BranchCondition(branch);
        select.AddWhere(condition.sql, condition.values);
    }
    TQueryPtr rows = QueryLibrary().getQueryWithParameters(select.GetSQL(), select.Values());
    rows->Open();

    TChildAgeCounts result;
    const TDateTime day = DateOf(today);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const TDateTime born = DateOf(rows->FieldByName("DateOfBirth").AsDateTime());
        // AgeInYears gives 0 for both of these cases, so without this test they would be counted
        // as babies in group 0.
        if (born.IsZero() || day < born) continue;
        // Age 18 keeps group 18, while 19 and 23 both land in group 19, which also keeps the index
        // inside the array.
        const int group = std::min(AgeInYears(born, day), TChildAgeCounts::OverAgeGroup);
        const std::string sex = SexWord(rows->FieldByName("Sex").AsString());
        const int column = sex == SexFemale ? TChildAgeCounts::Female
                           : sex == SexMale ? TChildAgeCounts::Male
                                            : TChildAgeCounts::Unknown;
        ++result.counts[group][column];
    }
    return result;
}

}  // namespace playdex
