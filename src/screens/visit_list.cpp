/*
 * Lists visits between two dates with running totals. Run must come first, because it sets the
 * title, the statement and the parameters that the rows and the closing counts both use.
 * BeforeRows then clears the counters, AddHTMLRow fills them row by row, and AfterRows prints them
 * beside two counts fetched from the database.
 */
#include "screens/visit_list.h"

#include "base/program.h"
#include "db/database.h"
#include "db/statement.h"
#include "domain/branches.h"
#include "domain/categories.h"
#include "html/html_text.h"

namespace playdex {

TListVisits::TListVisits() {
    ColumnCount = 5;
    Title = "Visits";
}

void TListVisits::Run(const std::string& branch, TDateTime lower, TDateTime upper) {
    lower = DateOf(lower);
    upper = DateOf(upper);
    Title = "Visits ";
    if (branch != AllMarker) Title += " to branch " + branch;
    Title += " between " + ShortDate(lower) + " and " + ShortDate(upper);
    Query = "#VISITLIST";
    // The upper bound is sent as the following day so that visits at any time on the last day can
    // match: 1 to 7 March goes out as 1 March and 8 March. A null branch stands for all branches.
    Parameters = {TSqlValue::Date(lower), TSqlValue::Date(IncDay(upper)),
                  branch == AllMarker ? TSqlValue::Null() : TSqlValue(branch)};
}

void TListVisits::ColumnDef(int index, TColumnDef& def) {
    // Without branches the second column keeps its place with an empty heading, so ColumnCount and
    // the cells of each row still agree.
    ColumnFromTable({{"Date", 85, 0, 'D'},
                     {BranchesInUse() ? "Branch" : "", 85, 0, 'S'},
                     {Program().vocabulary->Member, 85, 1, '#'},
                     {"Name", 85, 0, 'S'},
                     {"Children", 85, 1, '#'}},
                    index, def);
}

void TListVisits::BeforeRows(const TStatement&) {
    FCount = 0;
    FChildren = 0;
    FPrevious = TDateTime();
}

void TListVisits::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const TDateTime day = DateOf(row.FieldByName("VisitDate").AsDateTime());
    table.StartRow();
    // FCount is tested as well because FPrevious holds no real day before the first row. Comparing
    // with the previous row only names each day once if the rows arrive grouped by day.
    if (FCount == 0 || day != FPrevious) {
        table.AddItem("<a href=\"history://" + ShortDate(day) + "\">" +
                      FormatDateTime("dddd d/m/yyyy", day) + "</a>");
        FPrevious = day;
    } else {
        table.AddItem("");
    }
    table.AddItem(BranchesInUse() ? HTMLEscape(row.FieldByName("Branch").AsString())
                                  : std::string());
    const std::string member = std::to_string(row.FieldByName("MemNum").AsInteger());
    table.AddItem("<a href=\"member://" + member + "\">" + member + "</a>");
    table.AddItem(HTMLEscape(row.FieldByName("Name").AsString()));
    const int children = static_cast<int>(row.FieldByName("Children").AsInteger());
    if (children >= 1) {
        table.AddItem(std::to_string(children));
        FChildren += children;
    } else {
        table.AddItem("");
    }
    table.EndRow();
    ++FCount;
}

void TListVisits::AfterRows(THTMLTable& table) {
    // Different members and children cannot be had from the row counters, which count per visit: a
    // member with 2 children who comes 3 times adds 3 to FCount and 6 to FChildren. These queries
    // reuse Parameters, so they cover the same period and branch as the rows.
    const std::int64_t members =
        QueryLibrary().getIntegerWithParameters("#VISITLISTMEMBERS_3", Parameters);
    const std::int64_t children =
        QueryLibrary().getIntegerWithParameters("#VISITLISTCHILDREN_3", Parameters);
    auto bold = [](const std::string& text) { return "<b>" + text + "</b>"; };
    table.StartRow();
    table.AddItem(bold("Totals"));
    table.AddItem("");
    table.AddItem("");
    table.AddItem(bold(std::to_string(FCount) + " visit(s)"));
    table.AddItem(bold(std::to_string(FChildren)));
    table.EndRow();
    table.StartRow();
    table.AddItem(bold("Different " + HTMLEscape(Program().vocabulary->Members)));
    table.AddItem("");
    table.AddItem("");
    table.AddItem(bold(std::to_string(members)));
    table.EndRow();
    table.StartRow();
    table.AddItem(bold("Different Children"));
    table.AddItem("");
    table.AddItem("");
    table.AddItem("");
    table.AddItem(bold(std::to_string(children)));
    table.EndRow();
}

}  // namespace playdex
