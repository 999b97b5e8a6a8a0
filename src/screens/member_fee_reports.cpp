/*
 * Builds two fee lists, each as a title, a statement with its parameters, and the HTML for its
 * rows. makeSQL must run again after a date or the branch changes, because the title and query are
 * fixed at that moment. During a run BeforeRows prepares the values shared by the rows, AddHTMLRow
 * writes one row, and the collected list closes with totals in AfterRows. Both lists keep a branch
 * column in place, left blank when branches are not in use.
 */
#include "screens/member_fee_reports.h"

#include "base/html_escape.h"
#include "base/program.h"
#include "db/sql_select.h"
#include "db/statement.h"
#include "domain/branches.h"

namespace playdex {

namespace {

// True only for one particular branch. The titles and the where clauses use this same test, so a
// title names a branch exactly when the rows are limited to it.
bool FiltersBranch(const std::string& branch) {
    return !branch.empty() && branch != AllBranches;
}

// The member number, linked to the member's page when there is one; empty for a payment whose
// member is gone.
std::string MemberCell(const TStatement& row) {
    const auto field = row.FieldByName("MemNum");
    if (field.IsNull()) return {};
    const std::string number = std::to_string(field.AsInteger());
    // A number of zero or below is shown as plain text, without a link.
    return field.AsInteger() > 0 ? LinkHTML("member://" + number, number) : number;
}

// An empty cell is returned rather than none, so each row keeps the same number of cells whether
// or not branches are in use.
std::string BranchCell(const TStatement& row, bool branchesInUse) {
    return branchesInUse ? HTMLEscape(row.FieldByName("Branch").AsString()) : std::string();
}

}  // namespace

std::string FeeEndColour(TDateTime end, TDateTime today) {
    // Times are dropped from both sides first. A fee ending today at 18:00 and looked at at 09:00
    // therefore counts as ending today, not later.
    end = DateOf(end);
    today = DateOf(today);
    if (end < today) return "990000";
    if (end == today) return "000000";
    return "000099";
}

// ---- TMemberFeeCollectedReport

TMemberFeeCollectedReport::TMemberFeeCollectedReport() {
    ColumnCount = 7;
    Upper = Today();
    // Counted back from Upper, which must be set first. With Upper on 29 March, Lower is 1 March.
    Lower = IncDay(Upper, -28);
    // Prepares the statement for the default dates and branch, so a new report already has a query
    // before a form changes it.
    makeSQL();
}

void TMemberFeeCollectedReport::makeSQL() {
    const TVocabulary& words = *Program().vocabulary;
    // The days are cut to whole dates before use, so the title and the parameters speak of the
    // same period.
    Lower = DateOf(Lower);
    Upper = DateOf(Upper);
    Title = "Fees Collected between " + ShortDate(Lower) + " and " + ShortDate(Upper);
    if (FiltersBranch(Branch)) Title += " at " + words.Branch + " " + Branch;

    // A fee is listed when its first or its last day lies within the period; days are compared
    // up to the day after the upper date, so that a day stored with a time still counts.
    const TSqlValue lower = TSqlValue::Date(Lower);
    // With an upper date of 31 March the limit is "before 1 April", so a fee stored as 31 March
    // 18:00 is still included.
    const TSqlValue dayAfter = TSqlValue::Date(IncDay(Upper));
    TSQLSelect select;
    select.AddField(
        "MemberFee.Oid, MemberFee.FeeAmount, MemberFee.FeeAmountCur, MemberFee.Notes, "
        "MemberFee.DateStart, MemberFee.DateEnd, Members.MemNum, Members.Branch, Members.Name");
    select.AddFrom("MemberFee");
    select.AddJoin("Members", "MemberFee.MemberOid = Members.Oid");
    // The four values must follow the order of the placeholders: the pair for the first day, then
    // the pair for the last. A fee running from 1 January to 31 December is not listed for March,
    // since neither of its ends lies in that month.
    select.AddWhere(
        "((MemberFee.DateStart >= ? and MemberFee.DateStart < ?) or "
        "(MemberFee.DateEnd >= ? and MemberFee.DateEnd < ?))",
        {lower, dayAfter, lower, dayAfter});
    // Only Members has a Branch column; Base also takes members kept without a branch.
    if (FiltersBranch(Branch)) {
        const TBranchCondition branch = BranchCondition(Branch);
        select.AddWhere(branch.sql, branch.values);
    }
    select.AddOrderBy("Members.MemNum, MemberFee.DateStart");
    Query = select.GetSQL();
    Parameters = select.Values();
}

// The seven entries must agree with ColumnCount and with the order of the cells in AddHTMLRow.
// Without branches the last heading is blank but the column remains.
void TMemberFeeCollectedReport::ColumnDef(int index, TColumnDef& def) {
    const TVocabulary& words = *Program().vocabulary;
    ColumnFromTable({{words.Member, 60, 1, '#'},
                     {"Name", 200, 0, 'S'},
                     {"Start", 75, 1, 'D'},
                     {"End", 75, 1, 'D'},
                     {"Fee Amount", 75, 1, '#'},
                     {"Notes", 200, 0, 'S'},
                     {BranchesInUse() ? words.Branch : "", 60, 0, 'S'}},
                    index, def);
}

// Clearing the totals keeps a second run from adding to the first. The day is taken once, so all
// end dates in a run are coloured against the same day.
void TMemberFeeCollectedReport::BeforeRows(const TStatement&) {
    FTotals.Clear();
    FToday = Today();
    FBranchesInUse = BranchesInUse();
}

void TMemberFeeCollectedReport::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const TDateTime end = row.FieldByName("DateEnd").AsDateTime();
    const Money fee = StoredMoney(row.FieldByName("FeeAmount").AsCurrency(),
                                  row.FieldByName("FeeAmountCur").AsString());
    // Each fee is added under its own currency, which is what later gives AfterRows one total per
    // code.
    FTotals.Add(fee);

    table.StartRow();
    table.AddItem(MemberCell(row));
    table.AddItem(HTMLEscape(row.FieldByName("Name").AsString()));
    table.AddItem(ShortDate(row.FieldByName("DateStart").AsDateTime()));
    table.AddItem("<font color=\"" + FeeEndColour(end, FToday) + "\">" + ShortDate(end) +
                  "</font>");
    // The link carries the payment's Oid, while the member cell links by member number.
    table.AddItem(LinkHTML("fee://" + row.FieldByName("Oid").AsString(),
                       HTMLEscape(CurrencyText(fee.amount, fee.code))));
    table.AddItem(HTMLEscapeLines(row.FieldByName("Notes").AsString()));
    table.AddItem(BranchCell(row, FBranchesInUse));
    table.EndRow();
}

void TMemberFeeCollectedReport::AfterRows(THTMLTable& table) {
    auto addTotal = [&](std::int64_t amount, const std::string& code) {
        table.StartRow();
        // Three blank cells put "Total:" under the end date and the sum under the fee amount.
        for (int i = 0; i < 3; ++i) table.AddItem("");
        table.AddItem("Total:");
        table.AddItem(HTMLEscape(CurrencyText(amount, code)));
        table.EndRow();
    };
    // Without this case the loop below would have no codes to go through and an empty list would
    // show no total.
    if (FTotals.Empty()) {
        addTotal(0, DefaultCurrencyCode());
        return;
    }
    for (const std::string& code : FTotals.Codes()) addTotal(FTotals.Total(code), code);
}

// ---- TMemberFeeUnpaidReport

TMemberFeeUnpaidReport::TMemberFeeUnpaidReport() {
    ColumnCount = 4;
    Day = Today();
    makeSQL();
}

void TMemberFeeUnpaidReport::makeSQL() {
    const TVocabulary& words = *Program().vocabulary;
    Day = DateOf(Day);
    Title = "Fees Due On " + ShortDate(Day);
    if (FiltersBranch(Branch)) Title += " at " + words.Branch + " " + Branch;

    // A member is unpaid when no fee of theirs lasts to the day; members who never paid have
    // no fee at all and are listed with an empty last date.
    TSQLSelect select;
    select.AddField(
        "Members.Oid, Members.MemNum, Members.Branch, Members.Name, "
        "max(MemberFee.DateEnd) as LastFeeDate");
    select.AddFrom("Members");
    select.AddJoin("MemberFee", "MemberFee.MemberOid = Members.Oid");
    // A fee ending on the day itself counts as paid. For 10 March, a member whose last fee ends on
    // 10 March is left out, and one whose last fee ends on 9 March is listed.
    select.AddWhere(
        "not exists (select 1 from MemberFee Paid where Paid.MemberOid = Members.Oid and "
        "Paid.DateEnd >= ?)",
        {TSqlValue::Date(Day)});
    // Only Members has a Branch column; Base also takes members kept without a branch.
    if (FiltersBranch(Branch)) {
        const TBranchCondition branch = BranchCondition(Branch);
        select.AddWhere(branch.sql, branch.values);
    }
    // Grouping gives one row per member however many fees they have, with the latest end date
    // taken by max. The grouped columns are the same as the plain ones selected above, so a column
    // added there belongs here too.
    select.AddGroupBy("Members.Oid, Members.MemNum, Members.Branch, Members.Name");
    select.AddOrderBy("Members.MemNum");
    Query = select.GetSQL();
    Parameters = select.Values();
}

// Four entries, matching ColumnCount and the cells of AddHTMLRow in number and order.
void TMemberFeeUnpaidReport::ColumnDef(int index, TColumnDef& def) {
    const TVocabulary& words = *Program().vocabulary;
    ColumnFromTable({{words.Member, 60, 1, '#'},
                     {"Name", 200, 0, 'S'},
                     {"Paid until", 75, 1, 'D'},
                     {BranchesInUse() ? words.Branch : "", 60, 0, 'S'}},
                    index, def);
}

// Looked up once here, so the rows need not ask again.
void TMemberFeeUnpaidReport::BeforeRows(const TStatement&) {
    FBranchesInUse = BranchesInUse();
}

void TMemberFeeUnpaidReport::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const auto last = row.FieldByName("LastFeeDate");
    table.StartRow();
    table.AddItem(MemberCell(row));
    table.AddItem(HTMLEscape(row.FieldByName("Name").AsString()));
    // The maximum is null for a member without fees, and this must be tested before it is read as
    // a date.
    table.AddItem(last.IsNull() ? std::string() : ShortDate(last.AsDateTime()));
    table.AddItem(BranchCell(row, FBranchesInUse));
    table.EndRow();
}

}  // namespace playdex
