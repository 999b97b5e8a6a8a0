#pragma once
// The member details table: number and branch, name, work, address and phones, notes, the days
// of joining and leaving and the extra values, with the member's children beside them. The
// member page shows it above the member's loans; the record cards of the member list are made
// of it alone.
#include <string>

namespace playdex {

class THTMLTable;
class TMember;

struct TMemberDetailsStyle {
    // Cards show every row, also the empty ones; the page leaves out an empty job title,
    // organisation and notes and shows "Date Left" only for a member who has left.
    bool everyRow = false;
};

// The rows of the table for the member, added to `table` (five columns: label, value, label,
// value, children); `childrenHTML` is the children table of the member ("" when none, see
// ChildrenOfMemberHTML). Every value from the record is escaped.
void AddMemberDetailsRows(THTMLTable& table, TMember& member, const std::string& childrenHTML,
                          TMemberDetailsStyle style = {});
// The same rows as a table of their own.
std::string MemberDetailsHTML(TMember& member, const std::string& childrenHTML,
                              TMemberDetailsStyle style = {});

}  // namespace playdex
