#include "screens/member_details_html.h"

#include <vector>

#include "base/comma_text.h"
#include "base/program.h"
#include "base/text.h"
#include "domain/branch.h"
#include "domain/branches.h"
#include "domain/member.h"
#include "html/html_builders.h"
#include "html/html_text.h"
#include "ui/extra_field_html.h"

namespace playdex {

namespace {

std::string EscapedLines(const std::vector<std::string>& lines) {
    std::string html;
    for (const std::string& line : lines) {
        if (!html.empty()) html += "<br/>";
        html += HTMLEscape(line);
    }
    return html;
}

void LabelCell(THTMLTable& table, const std::string& label) {
    table.AddItemAlign(label, THAlign::Right, TVAlign::Top);
}

}  // namespace

std::string MemberDetailsHTML(TMember& member, const std::string& childrenHTML,
                              TMemberDetailsStyle style) {
    const TVocabulary& words = *Program().vocabulary;
    const bool children = !childrenHTML.empty();
    THTMLTable table;
    table.StartTable();

    table.StartRow();
    LabelCell(table, "<b>Number</b>");
    table.AddItem(HTMLEscape(member.Number.Text()));
    if (BranchesInUse()) {
        const std::string code = HTMLEscape(member.Branch);
        LabelCell(table, "<b>" + HTMLEscape(words.Branch) + " </b>");
        table.StartItem();
        if (member.Branch == BaseBranch || member.Branch.empty())
            table.Append(code);
        else
            table.AddLink("branch://" + code, code);
        table.EndItem();
    } else {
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
    if (children) {
        table.StartItemCol(7, 1, "", TVAlign::Top, THAlign::Left);
        table.Append(childrenHTML);
        table.EndItem();
    }
    table.EndRow();

    const bool work = style.everyRow || !member.JobTitle.empty() || !member.Organisation.empty();
    if (work) {
        table.StartRow();
        if (style.everyRow || !member.JobTitle.empty()) {
            LabelCell(table, "Job Title");
            table.AddItem(HTMLEscape(member.JobTitle));
        } else {
            table.AddItemSpan("", 1, 2);
        }
        if (style.everyRow || !member.Organisation.empty()) {
            LabelCell(table, "Organisation");
            table.AddItem(HTMLEscape(member.Organisation));
        } else {
            table.AddItemSpan("", 1, 2);
        }
        table.EndRow();
    }

    table.StartRow();
    LabelCell(table, "Address");
    table.AddItem(EscapedLines(SplitLines(member.Address)));
    LabelCell(table, "Phone");
    table.AddItem(HTMLEscape(member.Phone1) + "<br/>" + HTMLEscape(member.Phone2));
    table.EndRow();

    // The notes are kept among the extra values, as a list of lines.
    const std::string notes = EscapedLines(member.GetExtraFieldList("Notes"));
    if (style.everyRow || !Trim(notes).empty()) {
        table.StartRow();
        LabelCell(table, "Notes");
        table.AddItemSpan(notes, 1, 3);
        table.EndRow();
    }

    table.StartRow();
    LabelCell(table, "<b>Date Joined</b>");
    table.AddItem(ShortDate(member.Joined));
    if (style.everyRow || member.HasLeft()) {
        LabelCell(table, "<b>Date Left</b>");
        table.AddItem(member.HasLeft() ? ShortDate(member.DateLeft) : "");
    } else {
        table.AddItemSpan("", 1, 2);
    }
    table.EndRow();

    ExtraFieldViewHTML(member, table);
    table.EndTable();
    return table.GetText();
}

}  // namespace playdex
