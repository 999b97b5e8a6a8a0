/*
 * Asks for a branch where there are branches, counts the children by age group and sex, and writes
 * the counts as a table with totals. DefaultDocument adds the field, CheckInput turns it into
 * Branch, and Execute fills Counts, from which WriteReport makes the page.
 */
#include "screens/child_age_report_ui.h"

#include "base/html_escape.h"
#include "base/logging.h"
#include "base/program.h"
#include "domain/branch.h"
#include "domain/branches.h"
#include "ui/error_pages.h"

namespace playdex {

namespace {

// Group 0 reads "0..1", OverAgeGroup reads "Over 18", and another group is its own number, so 5
// gives "5".
std::string GroupLabel(int group) {
    if (group == 0) return "0..1";
    if (group == TChildAgeCounts::OverAgeGroup) return TChildAgeReportUI::OverAgeLabel;
    return std::to_string(group);
}

}  // namespace

TChildAgeReportUI::TChildAgeReportUI() : Branch(AllBranches) {
    Input.Title = Title;
}

void TChildAgeReportUI::DefaultDocument() {
    if (BranchesInUse()) Input.AddBranchList(true, Host().CurrentBranch());
}

bool TChildAgeReportUI::CheckInput() {
    if (Input.HasErrors()) return false;
    // Without branches DefaultDocument adds no field and the index is negative; that case and an
    // empty choice both mean all branches.
    const int field = Input.IndexOf(Program().vocabulary->Branch);
    const std::string chosen = field >= 0 ? Input.Value(field) : std::string();
    Branch = chosen.empty() ? std::string(AllBranches) : chosen;
    return true;
}

// The report is written only after the count succeeds, so an exception leaves just the error page.
bool TChildAgeReportUI::Execute() {
    try {
        Counts = CountChildrenByAge(Branch, AsOf.IsZero() ? Today() : AsOf);
    } catch (const std::exception& e) {
        Logger().error(e);
        WriteExceptionPage("Counting the children by age", e, Document);
        return false;
    }
    WriteReport();
    return true;
}

void TChildAgeReportUI::WriteReport() {
    Document.Clear();
    Document.Append("<html>");
    Document.AddHead(Title);
    Document.Append("<BODY>");
    const bool oneBranch = Branch != AllBranches;
    Document.AddHeading(
        oneBranch ? std::string(Title) + " for Branch " + HTMLEscape(Branch) : std::string(Title),
        1);

    THTMLTable table;
    for (const char* heading : {"Age", "Female", "Male", "Unknown", "Total"})
        table.AddColumn(heading, THAlign::Right);
    table.StartTable();
    table.AddHeadings();
    // Each group has a row even when its counts are zero, and the groups keep their order.
    for (int group = 0; group < TChildAgeCounts::Groups; ++group) {
        const auto& row = Counts.counts[group];
        table.StartRow();
        table.AddTotalItem(GroupLabel(group));
        for (int column = 0; column < TChildAgeCounts::SexColumns; ++column)
            table.AddItem(std::to_string(row[column]));
        table.AddItem(std::to_string(Counts.GroupTotal(group)));
        table.EndRow();
    }
    table.StartRow();
    table.AddTotalItem("Totals :");
    // Column totals follow the same order as the cells above, with the grand total under the group
    // totals.
    for (int column = 0; column < TChildAgeCounts::SexColumns; ++column)
        table.AddTotalItem(std::to_string(Counts.ColumnTotal(column)));
    table.AddTotalItem(std::to_string(Counts.GrandTotal()));
    table.EndRow();
    table.EndTable();
    Document.AddTable(table);
    Document.Append("</BODY>");
    Document.Append("</html>");
    StatusText = std::to_string(Counts.GrandTotal()) + " children counted.";
}

}  // namespace playdex
