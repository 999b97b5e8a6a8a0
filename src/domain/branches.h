#pragma once
// The program's list of branches, read from the database at start-up and after branches change,
// and the work done on all the toys and members of a branch at once.
#include <cstdint>
#include <string>
#include <vector>

namespace playdex {

// Refills the list; a failure is logged and leaves the list as it was.
void LoadBranches();
// "Base=None", then one "code=name" line per branch in code order.
std::vector<std::string> BranchLines();
// The codes of the list, Base first.
std::vector<std::string> BranchCodes();
// "ALL*" followed by every code of the list.
std::vector<std::string> BranchChoices();
// The codes as comma text: "Base,NTH,STH".
std::string BranchCodesText();
// Whether the library has branches besides Base, so that lists show which branch a record is in.
bool BranchesInUse();

// Whether the Branch table holds the code.
bool BranchExists(const std::string& code);
// Whether the Branch table has any rows.
bool AnyBranches();

struct TBranchCounts {
    std::int64_t toys = 0;
    std::int64_t members = 0;
};
// Every toy (written off or not) and every member (current or not) of the branch; for Base
// also those with no branch.
TBranchCounts BranchCounts(const std::string& code);

// Moves every toy and member of branch `from` to branch `to` in one transaction (for Base also
// those with no branch), and gives how many there were; -1 when nothing was moved because `to`
// is not a branch code or an update reported a negative count. Engine failures roll the whole
// move back and reach the caller.
std::int64_t MoveBranch(const std::string& from, const std::string& to);

}  // namespace playdex
