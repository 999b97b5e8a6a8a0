/*
 * Handles a member together with what hangs on it: its notes, its loans and its children. Notes
 * pass between one text with line breaks and the extra values of the member, while deletion first
 * counts the loans and then removes the children and the member in a single transaction.
 */
#include "domain/member_changes.h"

#include "db/database.h"
#include "db/db_exceptions.h"

namespace playdex {

std::string MemberNotes(TMember& member) {
    std::string notes;
    for (const auto& line : member.GetExtraFieldList("Notes")) {
        if (!notes.empty()) notes += "\n";
        notes += line;
    }
    return notes;
}

void SetMemberNotes(TMember& member, const std::string& notes) {
    std::string text;
    // Dropping carriage returns leaves "\n" as the one line break, so "a\r\nb \n" is kept as
    // "a\nb" once the end is trimmed.
    for (char c : notes)
        if (c != '\r') text += c;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (text.find('\n') == std::string::npos)
        member.SetExtraField("Notes", text);
    else
        member.SetExtraFieldList("Notes", text);
}

std::int64_t MemberLoanCount(int memberNumber) {
    return QueryLibrary().getIntegerWithParameters(
        "select count(*) from ToyLoan where MemNum = ?", {memberNumber});
}

TMemberDeletion DeleteMember(TMember& member) {
    TTransaction transaction;
    // A deletion inside someone else's transaction could not be undone alone.
    if (!transaction.Began()) throw EDatabaseException("A database transaction is already running");
    const int number = member.Number.Number();
    // Another computer may have lent a toy since the page was shown.
    if (MemberLoanCount(number) > 0) return TMemberDeletion::HasLoans;
    // The children go first, while the number still belongs to this member; leaving before Commit,
    // as the throw below does, undoes this statement too.
    ExecObjectSQL("delete from Children where MemNum = ?", {number});
    if (!member.Delete()) throw EDatabaseException("The member " + member.Number.Text() +
                                                   " was not deleted");
    transaction.Commit();
    return TMemberDeletion::Deleted;
}

}  // namespace playdex
