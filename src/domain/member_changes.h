#pragma once
// Changes to a member as a whole: the notes kept among its extra values, how many toys it has
// at home, and deleting it with its children.
#include <cstdint>
#include <string>

#include "domain/member.h"

namespace playdex {

// The member's notes, one line per line of the list kept under "Notes".
std::string MemberNotes(TMember& member);
// Keeps the notes as one value, or as a list when they run to several lines; trailing blank
// lines go.
void SetMemberNotes(TMember& member, const std::string& notes);

// The number of toys the member has on loan now.
std::int64_t MemberLoanCount(int memberNumber);

enum class TMemberDeletion { Deleted, HasLoans };

// Deletes the member and its children in one transaction of its own, so that no child is left
// pointing at a number a new member may be given. Refused (nothing deleted) when the member has
// toys on loan, checked inside the transaction. Engine failures roll everything back and reach
// the caller, as does being called inside someone else's transaction.
TMemberDeletion DeleteMember(TMember& member);

}  // namespace playdex
