/*
 * Builds the member's details as rows of a five-column grid: two label and value pairs, then a
 * last column for the children. AddMemberDetailsRows adds the rows to a table its caller has
 * already started, and MemberDetailsHTML wraps the same rows in a table of their own. When a row
 * has less to show, blank cells or wider spans fill the places.
 */
#include "screens/member_details_html.h"

#include "base/program.h"
#include "base/text.h"
#include "domain/branch.h"
#include "domain/branches.h"
#include "domain/member.h"
#include "domain/member_changes.h"
#include "html/html_builders.h"
#include "html/html_text.h"
#include "ui/extra_field_html.h"

namespace playdex {

void AddMemberDetailsRows(THTMLTable& table, TMember& member, const std::string& childrenHTML,
                          TMemberDetailsStyle style) {
    // The words for branch and children come from the vocabulary, so they are escaped like record
    // values.
    const TVocabulary& words = *Program().vocabulary;
    const bool children = !childrenHTML.empty();

    table.StartRow();
    table.AddLabel("<b>Number</b>");
    table.AddItem(HTMLEscape(member.Number.Text()));
    if (BranchesInUse()) {
        const std::string code = HTMLEscape(member.Branch);
        table.AddLabel("<b>" + HTMLEscape(words.Branch) + " </b>");
        table.StartItem();
        // Only a branch other than the base one gets a link. The base code stands as plain text,
        // and an empty code leaves the cell empty.
        if (member.Branch == BaseBranch || member.Branch.empty())
            table.Append(code);
        else
            table.AddLink("branch://" + code, code);
        table.EndItem();
    } else {
        // Two blank cells stand in for the branch label and value, so the children heading stays
        // in the fifth column.
        table.AddItem("");
        table.AddItem("");
    }
    if (children) {
        table.StartItemCol(1, 1, "ccccff", TVAlign::Top, THAlign::Left);
        table.Append("<b>" + HTMLEscape(words.Children) + "</b>");
        table.EndItem();
    } else {
        table.AddItem("");
    }
    table.EndRow();

    table.StartRow();
    table.Append("<td width = \"100\" align=\"Right\"><b>Name</b></td>");
    table.Append("<td colspan=\"3\">" + HTMLEscape(member.DisplayName()) + "</td>");
    // This cell reaches down beside the rows that follow, which is why those rows fill only the
    // first four columns.
    if (children) table.Append("<td rowspan=\"7\" valign=\"top\">" + childrenHTML + "</td>");
    table.EndRow();

    // One filled value is enough for the row. With a job title but no organisation, the title
    // takes the first pair and a blank cell two columns wide takes the second.
    const bool work = style.everyRow || !member.JobTitle.empty() || !member.Organisation.empty();
    if (work) {
        table.StartRow();
        if (style.everyRow || !member.JobTitle.empty()) {
            table.AddLabel("Job Title");
            table.AddItem(HTMLEscape(member.JobTitle));
        } else {
            table.AddItemSpan("", 1, 2);
        }
        if (style.everyRow || !member.Organisation.empty()) {
            table.AddLabel("Organisation");
            table.AddItem(HTMLEscape(member.Organisation));
        } else {
            table.AddItemSpan("", 1, 2);
        }
        table.EndRow();
    }

    table.StartRow();
    table.AddLabel("Address");
    table.AddItem(HTMLEscapeLines(member.Address));
    table.AddLabel("Phone");
    table.AddItem(HTMLEscape(member.Phone1) + "<br/>" + HTMLEscape(member.Phone2));
    table.EndRow();

    const std::string notes = HTMLEscapeLines(MemberNotes(member));
    // Notes made only of white space count as empty, so they add no row unless every row is
    // wanted.
    if (style.everyRow || !Trim(notes).empty()) {
        table.StartRow();
        table.AddLabel("Notes");
        table.AddItemSpan(notes, 1, 3);
        table.EndRow();
    }

    table.StartRow();
    table.AddLabel("<b>Date Joined</b>");
    table.AddItem(ShortDate(member.Joined));
    if (style.everyRow || member.HasLeft()) {
        table.AddLabel("<b>Date Left</b>");
        table.AddItem(member.HasLeft() ? ShortDate(member.DateLeft) : "");
    } else {
        table.AddItemSpan("", 1, 2);
    }
    table.EndRow();

    ExtraFieldViewHTML(member, table);
}

std::string MemberDetailsHTML(TMember& member, const std::string& childrenHTML,
                              TMemberDetailsStyle style) {
    THTMLTable table;
    table.StartTable();
    AddMemberDetailsRows(table, member, childrenHTML, style);
    table.EndTable();
    return table.GetText();
}

}  // namespace playdex
