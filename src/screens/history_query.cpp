/*
 * Lists the loans of a period, optionally limited to one toy category and one branch. Build turns
 * the public dates and codes into the title and the query parameters, so it must be called again
 * after any of them changes. AddHTMLRow then writes each loan, naming and linking the toy and the
 * member only if they already held their numbers on the day of the loan.
 */
#include "screens/history_query.h"

#include "base/program.h"
#include "db/statement.h"
#include "domain/branches.h"
#include "domain/categories.h"
#include "domain/money.h"
#include "domain/toy_number.h"
#include "html/html_text.h"
#include "screens/history_list.h"
#include "ui/summary_html.h"

namespace playdex {

namespace {

// Whether the record that holds a number now (a toy acquired, a member joined on `since`) held it
// on the day of the loan: a record without the day is not taken to have.
bool HeldOnDay(TDateTime since, TDateTime loanDay) {
    // Whole days are compared, so a toy acquired in the afternoon counts as held for a loan made
    // that morning.
    return !since.IsZero() && DateOf(since) <= DateOf(loanDay);
}

}  // namespace

THistoryQuery::THistoryQuery() {
    ColumnCount = 9;
    Query = "#HISTORYPERIOD";
    Upper = Today();
    Lower = IncDay(Upper, -365);
    Build();
}

void THistoryQuery::Build() {
    // Times are dropped before the comparison below; otherwise two moments of one day would be
    // titled as a period.
    Lower = DateOf(Lower);
    Upper = DateOf(Upper);
    if (Lower != Upper)
        Title = "List of history for the period " + ShortDate(Lower) + " to " + ShortDate(Upper);
    else
        Title = "List of history for " + LongDate(Lower);
    // Null stands for no limit. The parameter is passed in either case, so the four parameters
    // keep their places.
    TSqlValue category = TSqlValue::Null();
    if (Category != AllMarker) {
        // The code is padded before it becomes a prefix pattern, so the match is made on the
        // padded form and not on the bare letters typed.
        category = LikePrefixPattern(PadCategory(Category));
        Title += " for Category " + Category;
    }
    TSqlValue branch = TSqlValue::Null();
    if (Branch != AllMarker) {
        branch = Branch;
        Title += " at Branch " + Branch;
    }
    Query = "#HISTORYPERIOD";
    // The upper bound is the day after Upper: for 1 to 31 March the bounds are 1 March and 1
    // April, which leaves room for loans at any time on the 31st.
    Parameters = {TSqlValue::Date(Lower), TSqlValue::Date(IncDay(Upper)), category, branch};
}

void THistoryQuery::ColumnDef(int index, TColumnDef& def) {
    const TVocabulary& words = *Program().vocabulary;
    // Nine entries, as ColumnCount says. Without branches the last column stays, with an empty
    // heading, and AddHTMLRow gives it an empty cell.
    ColumnFromTable({{"Date borrowed", 85, 1, 'D'},
                     {"Date returned", 85, 1, 'D'},
                     {words.Toy, 85, 0, 'T'},
                     {"Name", 85, 0, 'S'},
                     {words.Member, 85, 1, '#'},
                     {"Name", 85, 0, 'S'},
                     {"+/-", 85, 1, '#'},
                     {"Fine", 85, 1, '#'},
                     {BranchesInUse() ? "Branch" : "", 85, 0, 'S'}},
                    index, def);
}

void THistoryQuery::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const TDateTime borrowed = row.FieldByName("Borrowed").AsDateTime();
    table.StartRow();
    table.AddItem(ShortDate(borrowed));
    table.AddItem(ShortDate(row.FieldByName("Returned").AsDateTime()));

    const std::string toyNumber = HTMLEscape(ShownToyNumber(row.FieldByName("ToyNum").AsString()));
    // If the number has since passed to another toy, the link and name would be those of the wrong
    // toy, so only the plain number is shown. The member below is treated the same way.
    if (HeldOnDay(row.FieldByName("DateAcquired").AsDateTime(), borrowed)) {
        const std::string shown = HTMLEscape(row.FieldByName("UserToyNum").AsString());
        table.AddItem("<a href=\"toy://" + shown + "\">" + shown + "</a>");
        table.AddItem(HTMLEscape(row.FieldByName("ToyName").AsString()));
    } else {
        table.AddItem(toyNumber);
        table.AddItem("");
    }

    const std::string member = std::to_string(row.FieldByName("MemNum").AsInteger());
    if (HeldOnDay(row.FieldByName("Joined").AsDateTime(), borrowed)) {
        table.AddItem("<a href=\"member://" + member + "\">" + member + "</a>");
        table.AddItem(HTMLEscape(row.FieldByName("MemberName").AsString()));
    } else {
        table.AddItem(member);
        table.AddItem("");
    }

    table.AddItem(std::to_string(row.FieldByName("DaysOverdue").AsInteger()));
    const std::int64_t fine = row.FieldByName("FinePaid").AsCurrency();
    const std::string code = StoredMoney(fine, row.FieldByName("FinePaidCur").AsString()).code;
    // The cell stays empty when no fine was paid, rather than showing a zero amount.
    table.AddItem(fine > 0 ? HTMLEscape(CurrencyText(fine, code)) : std::string());
    table.AddItem(BranchesInUse() ? HTMLEscape(row.FieldByName("Branch").AsString())
                                  : std::string());
    table.EndRow();
}

}  // namespace playdex
