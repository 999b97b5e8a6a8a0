/*
 * Builds the statement and the rows for a list of members within a number range and a branch.
 * SetRange stores the limits and composes title, parameters and query; Condition supplies the
 * where clause and its values together. BeforeRows then prepares what the rows share, and
 * AddHTMLRow draws one member from the current row. The record-card variant keeps the same
 * condition but reads whole records, and collects the children beforehand so that no row needs a
 * query for them.
 */
#include "screens/member_list.h"

#include "base/program.h"
#include "db/database.h"
#include "db/statement.h"
#include "domain/branch.h"
#include "domain/branches.h"
#include "domain/member.h"
#include "html/html_text.h"
#include "screens/child_lists.h"
#include "screens/member_details_html.h"

namespace playdex {

TListMember::TListMember() {
    ZeroItemsOnPage = true;
    ZeroItemsText = "No members meet your criteria.";
    ColumnCount = 4;
    SetRange(LowestNumber, HighestNumber, std::string(AllBranches));
}

void TListMember::SetRange(int lower, int upper, const std::string& branch) {
    const TVocabulary& words = *Program().vocabulary;
    FLower = lower;
    FUpper = upper;
    FBranch = branch.empty() ? std::string(AllBranches) : branch;
    Title = "List of " + words.Members;
    // One narrowed limit is enough to name both: 100 with the highest number left alone gives "100
    // to 32767".
    if (lower > LowestNumber || upper < HighestNumber)
        Title += " " + std::to_string(lower) + " to " + std::to_string(upper);
    if (FBranch != AllBranches) Title += " for " + words.Branch + " " + FBranch;
    // Condition appends to the vector, so values from an earlier range must go first or they would
    // no longer match the "?" markers.
    Parameters.clear();
    const std::string condition = Condition(Parameters);
    Query = "select " + Fields() + " from Members where " + condition + " order by Members.MemNum";
}

std::string TListMember::Fields() const {
    return "MemNum, Name, Organisation, Branch";
}

std::string TListMember::Condition(std::vector<TSqlValue>& values) const {
    std::string condition = "Members.MemNum >= ? and Members.MemNum <= ?";
    // Values are added in the order of their markers: lower, upper, then those of the branch.
    values.emplace_back(FLower);
    values.emplace_back(FUpper);
    if (FBranch != AllBranches) {
        // "Base" takes in the members with no branch too.
        const TBranchCondition branch = BranchCondition(FBranch);
        condition += " and " + branch.sql;
        values.insert(values.end(), branch.values.begin(), branch.values.end());
    }
    return condition;
}

// Without branches the fourth column keeps its place with an empty heading, so that the column
// count of 4 and the four cells of AddHTMLRow still agree.
void TListMember::ColumnDef(int index, TColumnDef& def) {
    ColumnFromTable({{"Number", 60, 1, '#'},
                     {"Name", 200, 0, 'S'},
                     {"Org", 150, 0, 'S'},
                     {BranchesInUse() ? "Branch" : "", 60, 0, 'S'}},
                    index, def);
}

void TListMember::BeforeRows(const TStatement&) {
    // Asked once per listing and kept for AddHTMLRow, which needs it on each row.
    FBranchesInUse = BranchesInUse();
}

void TListMember::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const std::string number = HTMLEscape(row.FieldByName("MemNum").AsString());
    table.StartRow();
    table.AddItem("<a href=\"member://" + number + "\">" + number + "</a>");
    table.AddItem(HTMLEscape(row.FieldByName("Name").AsString()));
    table.AddItem(HTMLEscape(row.FieldByName("Organisation").AsString()));
    table.AddItem(FBranchesInUse ? HTMLEscape(row.FieldByName("Branch").AsString()) : "");
    table.EndRow();
}

TListMemberRecords::TListMemberRecords() {
    ColumnCount = 1;
    // The base constructor has already called SetRange, but a virtual call made there reaches
    // TListMember::Fields. Calling it again here puts "*" into the query, which AddHTMLRow needs
    // to open a full member.
    SetRange(LowestNumber, HighestNumber, std::string(AllBranches));
}

std::string TListMemberRecords::Fields() const {
    return "*";
}

void TListMemberRecords::ColumnDef(int index, TColumnDef& def) {
    ColumnFromTable({{"", 600, 0, 'S'}}, index, def);
}

void TListMemberRecords::BeforeRows(const TStatement& data) {
    TListMember::BeforeRows(data);
    // The list may be drawn more than once; without this the children would be added again to
    // those of the last run.
    FChildren.clear();
    std::vector<TSqlValue> values;
    // The same condition and values as the main query, used in a subquery, so the children belong
    // to the members being listed.
    const std::string members = Condition(values);
    TQueryPtr children = QueryLibrary().getQueryWithParameters(
        "select Children.MemNum, Children.Oid, Children.Name, Children.DateOfBirth, "
        "Children.Notes, Children.Sex from Children where Children.MemNum in "
        "(select Members.MemNum from Members where " +
            members + ") order by Children.MemNum, Children.DateOfBirth, Children.Name",
        values);
    // The statement sorts by birth date and then name within a member, and push_back keeps that
    // order on the card.
    children->Open();
    for (children->First(); !children->Eof(); children->Next())
        FChildren[static_cast<int>(children->FieldByName("MemNum").AsInteger())].push_back(
            ChildCellHTML(*children));
}

void TListMemberRecords::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    TMember member;
    member.OpenRecord(row);
    // Looked up with find, so a member without children adds no entry to the map and gets an empty
    // text.
    const auto children = FChildren.find(member.Number.Number());
    const std::string childrenHTML =
        children == FChildren.end() ? std::string() : ChildrenTableHTML(children->second);
    table.StartRow();
    table.AddItem(MemberDetailsHTML(member, childrenHTML, {.everyRow = true}) + "<br/><br/>");
    table.EndRow();
}

}  // namespace playdex
