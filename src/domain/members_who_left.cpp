/*
 * Counts and deletes the members whose leaving day falls in a period. Both operations build their
 * statements from the same condition and the same list of values, so the count and the removal
 * agree on who has left, and the loan test decides who is kept.
 */
#include "domain/members_who_left.h"

#include <string>
#include <vector>

#include "db/database.h"
#include "db/query_library.h"
#include "domain/member.h"

namespace playdex {

namespace {

// The members who left between the days: a real day of leaving (after the cut-off that marks
// current members), not before `from` and before the day after `to`.
std::string LeftBetween(std::vector<TSqlValue>& values, TDateTime from, TDateTime to) {
    // The values must be pushed in the order of the three markers in the text below.
    values.push_back(CurrentMemberCutOffValue());
    values.push_back(TSqlValue::Date(DateOf(from)));
    // With 31/03 as the last day the limit is "before 01/04", so a leaving date with a time on
    // 31/03 is still included.
    values.push_back(TSqlValue::Date(IncDay(DateOf(to), 1)));
    return "Members.DateLeft > ? and Members.DateLeft >= ? and Members.DateLeft < ?";
}

// Refers to the outer row by the table name Members, so the statement around it must not give that
// table an alias. It has no markers, so the values stay the same with or without it.
constexpr const char* OnLoan =
    "exists (select 1 from ToyLoan where ToyLoan.MemNum = Members.MemNum)";

}  // namespace

TMembersWhoLeft CountMembersWhoLeft(TDateTime from, TDateTime to) {
    std::vector<TSqlValue> values;
    const std::string left = LeftBetween(values, from, to);
    TMembersWhoLeft counts;
    counts.left =
        QueryLibrary().getIntegerWithParameters("select count(*) from Members where " + left, values);
    counts.withLoans = QueryLibrary().getIntegerWithParameters(
        "select count(*) from Members where " + left + " and " + OnLoan, values);
    return counts;
}

std::int64_t DeleteMembersWhoLeft(TDateTime from, TDateTime to) {
    std::vector<TSqlValue> values;
    const std::string removable = LeftBetween(values, from, to) + " and not " + OnLoan;
    TTransaction transaction;
    // The children are found through their members' rows, so they must go first; once the members
    // are deleted the inner select would match nothing.
    QueryLibrary().updateDatabase(
        "delete from Children where MemNum in (select Members.MemNum from Members where " +
            removable + ")",
        values);
    const std::int64_t deleted =
        QueryLibrary().updateDatabase("delete from Members where " + removable, values);
    transaction.Commit();
    return deleted;
}

}  // namespace playdex
