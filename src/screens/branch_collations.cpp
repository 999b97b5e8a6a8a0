/*
 * Turns a day-ordered stream of records into an HTML table with one row per period and one column
 * per branch. Prepare fixes the title, the query's days and the branch list, StartPage writes the
 * header, AddRow adds each record to the period's and the table's counters, and Finish writes the
 * last period and the totals. A period's row is written only when a later period begins or the
 * records end, so its counters carry over between AddRow calls. The derived tables change the
 * query, the title and, for fines, the unit and number format.
 */
#include "screens/branch_collations.h"

#include "base/program.h"
#include "base/text.h"
#include "db/statement.h"
#include "domain/branch.h"
#include "domain/branches.h"
#include "domain/currency.h"
#include "domain/money.h"
#include "html/html_text.h"
#include "ui/summary_html.h"

namespace playdex {

namespace {

// Rows kept before branches had four letters say "Bas"; rows without a branch are Base's.
std::string CountedBranch(const std::string& stored) {
    const std::string branch = Trim(stored);
    return branch.empty() || branch == "Bas" ? std::string(BaseBranch) : branch;
}

void AddNumberCell(THTMLGenerator& page, const std::string& html) {
    page.AddItemAlign(html, THAlign::Right, TVAlign::Middle);
}

std::string Bold(const std::string& html) {
    return "<b>" + html + "</b>";
}

}  // namespace

// ---- TVisitByBranch

TVisitByBranch::TVisitByBranch() {
    Query = "#VISITSBYBRANCH";
    SetPeriod(IncDay(Today(), -365), Today(), WeekKind);
}

void TVisitByBranch::SetPeriod(TDateTime start, TDateTime end, int kind) {
    FStart = DateOf(start);
    FEnd = DateOf(end);
    // A kind that is neither week nor year becomes DayKind, so the later tests of FKind need no
    // error case.
    FKind = kind == WeekKind || kind == YearKind ? kind : DayKind;
}

std::string TVisitByBranch::TitleFor(const std::string& start, const std::string& end) const {
    return "Visits between " + start + " - " + end;
}

std::string TVisitByBranch::UnitOf(const TStatement&) const {
    return "";
}

std::string TVisitByBranch::NumberText(std::int64_t number) const {
    return std::to_string(number);
}

TDateTime TVisitByBranch::PeriodStart(TDateTime day, int kind) {
    const TDateTime date = DateOf(day);
    // DayOfWeek counts from Sunday as 1, so the expression gives the days since Monday: a
    // Wednesday is 4 and (4 + 5) % 7 goes back 2 days, a Sunday is 1 and goes back 6, a Monday is
    // 2 and stays.
    if (kind == WeekKind) return IncDay(date, -((DayOfWeek(date) + 5) % 7));
    if (kind == YearKind) return EncodeDate(YearOf(date), 1, 1);
    return date;
}

void TVisitByBranch::Prepare() {
    Title = TitleFor(ShortDate(FStart), ShortDate(FEnd));
    // The statement takes every time of the last day: it stops before the day after.
    Parameters = {TSqlValue::Date(FStart), TSqlValue::Date(IncDay(FEnd))};
    // The header, the period rows and the totals all loop over this one copy, so their columns
    // stay in line.
    FBranches = BranchCodes();
    FPeriodCounts.clear();
    FTableCounts.clear();
    FHasPeriod = false;
}

void TVisitByBranch::StartPage() {
    TCollation::StartPage();
    FGenerator.StartRow();
    FGenerator.AddItemHeading("Date");
    for (const std::string& code : FBranches)
        FGenerator.AddItemHeading("&nbsp;&nbsp;" + HTMLEscape(code) + "&nbsp;&nbsp;");
    FGenerator.AddItemHeading("Total");
    FGenerator.EndRow();
}

void TVisitByBranch::AddRow(const TStatement& row) {
    const TDateTime day = DateOf(row.FieldByName("Day").AsDateTime());
    // Records must arrive in rising day order: only a later period start closes the current row,
    // and an earlier day would be added to the period already open. By week, a Sunday followed by
    // the next day writes the row, while a Monday followed by that Friday does not.
    if (!FHasPeriod || PeriodStart(day, FKind) > PeriodStart(FCurrent, FKind)) {
        WritePeriod();
        FCurrent = day;
        FHasPeriod = true;
    }
    const std::string branch = CountedBranch(row.FieldByName("Branch").AsString());
    const std::int64_t number = row.FieldByName("Number").AsInteger();
    const std::string unit = UnitOf(row);
    FPeriodCounts[unit].Add(branch, number);
    FTableCounts[unit].Add(branch, number);
}

std::string TVisitByBranch::CellText(const TCounts& counts, const std::string& name,
                                     bool allNonZero, const std::string& whenNone) const {
    std::string text;
    for (const auto& [unit, counter] : counts) {
        const std::int64_t number = name.empty() ? counter.Total() : counter.Count(name);
        if (allNonZero ? number == 0 : number <= 0) continue;
        if (!text.empty()) text += "<br>";
        text += NumberText(number);
        if (!unit.empty()) text += " " + HTMLEscape(unit);
    }
    return text.empty() ? whenNone : text;
}

std::string TVisitByBranch::PeriodLabel() const {
    const TDateTime first = PeriodStart(FCurrent, FKind);
    if (FKind == WeekKind) return "Week beginning " + LongDate(first);
    if (FKind == YearKind) return std::to_string(YearOf(first));
    return LongDate(FCurrent);
}

void TVisitByBranch::WritePeriod() {
    if (!FHasPeriod) return;
    bool anyTotal = false;
    // Each unit's total is tested by itself, so 5 in one currency and -5 in another still give the
    // fines table a row.
    for (const auto& [unit, counter] : FPeriodCounts) anyTotal = anyTotal || counter.Total() != 0;
    if (anyTotal || ShowsEmptyPeriods()) {
        FGenerator.StartRow();
        AddNumberCell(FGenerator, PeriodLabel());
        for (const std::string& code : FBranches)
            AddNumberCell(FGenerator, CellText(FPeriodCounts, code, false, ""));
        AddNumberCell(FGenerator, Bold(CellText(FPeriodCounts, "", true, NumberText(0))));
        FGenerator.EndRow();
    }
    // Cleared even when no row was written, or the figures would run into the next period.
    FPeriodCounts.clear();
}

void TVisitByBranch::Finish() {
    // With no records this returns at once, and the totals row below shows zeros.
    WritePeriod();
    FHasPeriod = false;
    FGenerator.StartRow();
    FGenerator.AddItemHeading("Total");
    for (const std::string& code : FBranches)
        AddNumberCell(FGenerator, Bold(CellText(FTableCounts, code, true, NumberText(0))));
    AddNumberCell(FGenerator, Bold(CellText(FTableCounts, "", true, NumberText(0))));
    FGenerator.EndRow();
}

// ---- THistoryByBranch

THistoryByBranch::THistoryByBranch() {
    Query = "#HISTORYBYBRANCH";
}

std::string THistoryByBranch::TitleFor(const std::string& start, const std::string& end) const {
    return Program().vocabulary->Toys + " borrowed between " + start + " - " + end;
}

// ---- TFinesByBranch

TFinesByBranch::TFinesByBranch() {
    Query = "#FINESBYBRANCH";
}

std::string TFinesByBranch::TitleFor(const std::string& start, const std::string& end) const {
    return "Fines collected between " + start + " - " + end;
}

std::string TFinesByBranch::UnitOf(const TStatement& row) const {
    // Only the currency code of the result is used, so the amount passed is 0.
    return StoredMoney(0, row.FieldByName("Currency").AsString()).code;
}

std::string TFinesByBranch::NumberText(std::int64_t amount) const {
    return AmountText(amount);
}

}  // namespace playdex
