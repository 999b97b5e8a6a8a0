#pragma once
// The member details table: number and branch, name, work, address and phones, notes, the days
// of joining and leaving and the extra values, with the member's children beside them. The
// member page shows it above the member's loans; the record cards of the member list are made
// of it alone.
#include <string>

namespace playdex {

class TMember;

struct TMemberDetailsStyle {
    // Cards show every row, also the empty ones; the page leaves out an empty job title,
    // organisation and notes and shows "Date Left" only for a member who has left.
    bool everyRow = false;
};

// The table for the member; `childrenHTML` is the children table of the member ("" when none,
// see ChildrenOfMemberHTML). Every value from the record is escaped.
std::string MemberDetailsHTML(TMember& member, const std::string& childrenHTML,
                              TMemberDetailsStyle style = {});

}  // namespace playdex
