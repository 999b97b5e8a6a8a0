/*
 * Parses and checks member numbers and finds numbers in the database, either the neighbours of a
 * given one or a free one for a new member. Text and integers alike end in SetNumber(), the one
 * place where the range is tested. The search for a free number starts after the branch's highest
 * and falls back to the lowest gap.
 */
#include "domain/member_number.h"

#include <algorithm>
#include <charconv>

#include "base/logging.h"
#include "base/program.h"
#include "base/text.h"
#include "db/database.h"
#include "db/sql_select.h"
#include "domain/branch.h"

namespace playdex {

void TMemNumber::Clear() {
    FNumber = 0;
    FValid = false;
}

void TMemNumber::SetNumber(int number) {
    // A number out of range is kept although it is not valid: after 40000, Number() gives 40000
    // while Text() gives "". Callers must ask Valid() before using Number().
    FNumber = number;
    FValid = number >= MinMemberNumber && number <= MaxMemberNumber;
}

void TMemNumber::SetText(std::string_view text) {
    const std::string trimmed = Trim(text);
    int number = 0;
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    // from_chars takes a minus sign but not a plus sign; a number is whole digits only.
    if (first != last && *first == '+') {
        ++first;
        // Without this "+-5" would be read as -5 once the plus is skipped; an empty range makes
        // from_chars report an error instead, and the result is 0.
        if (first != last && *first == '-') first = last;
    }
    const auto [end, error] = std::from_chars(first, last, number);
    // from_chars stops without an error at the first character that is no digit, so "12a" and
    // "3.5" are caught only by comparing the end; " +42 " passes and gives 42.
    if (trimmed.empty() || error != std::errc() || end != last) number = 0;
    SetNumber(number);
}

std::string TMemNumber::Text() const {
    return FValid ? std::to_string(FNumber) : std::string();
}

std::string TMemNumber::RangeMessage() {
    return "A " + Program().vocabulary->Member + " number must be between " +
           std::to_string(MinMemberNumber) + " and " + std::to_string(MaxMemberNumber);
}

int NextMemberNumber(int number) {
    return static_cast<int>(QueryLibrary().getIntegerWithParameters("#NEXTMEMBERNUMBER", {number}));
}

int PreviousMemberNumber(int number) {
    return static_cast<int>(
        QueryLibrary().getIntegerWithParameters("#PREVIOUSMEMBERNUMBER", {number}));
}

namespace {

// The smallest number from `from` to the highest member number that no member has; 0 for none.
int FirstFreeMemberNumber(int from) {
    // Reached with 32768 when the highest number is already in use; 0 then sends the caller on to
    // its second search.
    if (from > MaxMemberNumber) return 0;
    return static_cast<int>(QueryLibrary().getIntegerWithParameters("#FIRSTFREEMEMBERNUMBER",
                                                                    {from, from, MaxMemberNumber}));
}

}  // namespace

int NewMemberNumber(const std::string& branch) {
    Logger().debug("Finding next member number in Branch \"" + branch);
    TSQLSelect select;
    select.AddField("max(MemNum)");
    select.AddFrom("Members");
    // For all branches no condition is added, so the maximum is taken over the whole table.
    if (branch != AllBranches) {
        const TBranchCondition condition = BranchCondition(branch);
        select.AddWhere(condition.sql, condition.values);
    }
    const std::int64_t highest =
        QueryLibrary().getIntegerWithParameters(select.GetSQL(), select.Values());
    // A highest of 120 gives 121, and one below 1 gives 1. The cap at 32768 keeps the cast within
    // int while still marking that nothing lies above.
    const int wanted = highest < MinMemberNumber
                           ? MinMemberNumber
                           : static_cast<int>(std::min<std::int64_t>(
                                 highest + 1, std::int64_t{MaxMemberNumber} + 1));
    // Member numbers are unique across all branches, so the branch's own next number may
    // already belong to a member elsewhere.
    if (const int free = FirstFreeMemberNumber(wanted)) return free;
    // Looks for gaps left lower down: if 32767 is taken but 57 is not, and nothing smaller is
    // free, 57 is offered.
    if (const int free = FirstFreeMemberNumber(MinMemberNumber)) return free;
    Logger().warn("Every member number from 1 to 32767 is taken");
    return 0;
}

std::string NoFreeMemberNumberText() {
    const std::string& member = Program().vocabulary->Member;
    return "There is no free " + member + " number: every number from " +
           std::to_string(MinMemberNumber) + " to " + std::to_string(MaxMemberNumber) +
           " belongs to a " + member + ".";
}

}  // namespace playdex
