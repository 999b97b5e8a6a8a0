/*
 * Prepares the loan lists and turns their rows into table HTML. A Show method calls Start, which
 * clears what the last list left, then sets title, empty text, statement name and parameters; the
 * rows are read only when the list is run. In a run, BeforeRows finds the column positions and
 * resets the fine totals, AddHTMLRow uses both, and AfterRows and AfterTable add the total, the
 * help and the link to the whole list. AsOf ties it together: the overdue and weekly statements,
 * the +/- column and the fines all count to that one day.
 */
#include "screens/loan_list.h"

#include "base/program.h"
#include "db/statement.h"
#include "domain/branches.h"
#include "domain/currency.h"
#include "domain/due_date.h"
#include "domain/fines.h"
#include "domain/member.h"
#include "domain/toy.h"
#include "domain/toy_number.h"
#include "html/html_text.h"
#include "ui/summary_html.h"

namespace playdex {

namespace {

// Must match the entries in ColumnDef and the cells AddHTMLRow adds; AddSheetHelp derives its span
// from it.
constexpr int LoanColumns = 11;

}  // namespace

void WeekAround(TDateTime day, TDateTime& monday, TDateTime& sunday) {
    day = DateOf(day);
    // DayOfWeek: 1 Sunday, 2 Monday ... 7 Saturday.
    const int sinceMonday = (DayOfWeek(day) + 5) % 7;
    // A Sunday gives (1 + 5) % 7 = 6 and goes back six days, a Monday gives 0 and stays, a
    // Saturday gives 5.
    monday = IncDay(day, -sinceMonday);
    sunday = IncDay(monday, 6);
}

std::string DaysOverdueText(int days) {
    std::string text = std::to_string(days);
    if (days >= 1) text.insert(text.begin(), '+');
    return text;
}

// ShowAll is still false here, so a new object starts as the on-loan list cut to FirstRows.
// Setting ShowAll later has no effect until a Show method runs again.
TListLoan::TListLoan() : AsOf(Today()) {
    ZeroItemsOnPage = true;
    ColumnCount = LoanColumns;
    ShowOnLoan(AllBranches);
}

// Has to run before a Show method sets anything else, since it would wipe the parameters, header
// and sheet member. Title, Query and ZeroItemsText are not reset, so every Show method must set
// all three.
void TListLoan::Start(std::function<void()> again) {
    FAgain = std::move(again);
    FSheetMember = 0;
    FAllWord.clear();
    FoundColumn.clear();
    MaxRows = DefaultMaxRows;
    HeaderHTML.clear();
    Parameters.clear();
}

void TListLoan::ShowFirstRows(const std::string& word) {
    FAllWord = word;
    // The statements count their loans, so the rows past the first are never read.
    FoundColumn = "Found";
    // Start has just put MaxRows back to DefaultMaxRows, and with ShowAll that limit stays in
    // force.
    if (!ShowAll) MaxRows = FirstRows;
}

void TListLoan::Refresh() {
    // Set before the list is made again, because ShowOverdue and ShowDueThisWeek turn AsOf into
    // statement parameters.
    AsOf = Today();
    // A copy: making the list again replaces FAgain.
    const std::function<void()> again = FAgain;
    // The copy also owns the captured branch, which the Show method takes by reference and still
    // reads after Start has replaced FAgain.
    if (again) again();
}

// Call it after Title and Parameters are set: it appends to both, and a later assignment would
// drop the branch. The branch is therefore the last parameter, after any dates. An empty branch
// counts as AllBranches and adds nothing.
void TListLoan::FilterBranch(const std::string& statement, const std::string& branch) {
    Query = statement;
    if (branch.empty() || branch == AllBranches) return;
    Parameters.push_back(TSqlValue(branch));
    Title += " at branch " + branch;
}

void TListLoan::ShowOnLoan(const std::string& branch) {
    const TVocabulary& words = *Program().vocabulary;
    Start([this, branch] { ShowOnLoan(branch); });
    Title = "List of all " + words.Toys + " on loan";
    ZeroItemsText = "There are no " + words.Toys + " on loan";
    FilterBranch("#ToysOnLoan", branch);
    ShowFirstRows("onloan");
}

void TListLoan::ShowOverdue() {
    const TVocabulary& words = *Program().vocabulary;
    Start([this] { ShowOverdue(); });
    Title = "List of all overdue " + words.Toys;
    ZeroItemsText = "There are no overdue " + words.Toys;
    Query = "#OverdueToys";
    Parameters = {TSqlValue::Date(AsOf)};
    ShowFirstRows("overdue");
}

void TListLoan::ShowDueThisWeek(const std::string& branch) {
    const TVocabulary& words = *Program().vocabulary;
    TDateTime monday, sunday;
    WeekAround(AsOf, monday, sunday);
    Start([this, branch] { ShowDueThisWeek(branch); });
    Title = "List of " + words.Toys + " due back this week (" + ShortDate(monday) + " - " +
            ShortDate(sunday) + ")";
    ZeroItemsText = "There are no " + words.Toys + " due back this week";
    // The parameter is the day after Sunday: for a week from the 7th to the 13th it is the 14th.
    // Monday appears only in the title.
    Parameters = {TSqlValue::Date(IncDay(sunday))};
    FilterBranch("#ToysDueBy", branch);
    ShowFirstRows("due");
}

void TListLoan::ShowMemberSheet(int number) {
    const TVocabulary& words = *Program().vocabulary;
    Start([this, number] { ShowMemberSheet(number); });
    // Start has set this to 0, so it must follow. A number above 0 is what makes AfterRows add the
    // help row.
    FSheetMember = number;
    TMember member;
    // When no member holds the number, the loans are still looked up by it; only the summary is
    // missing and the title names the number instead.
    if (member.OpenByNumber(number)) {
        HeaderHTML = MemberSummaryHTML(member);
        Title = "List of " + words.Toys + " borrowed";
    } else {
        Title = "List of " + words.Toys + " on loan to " + words.Member + " " +
                std::to_string(number);
    }
    ZeroItemsText = "There are no " + words.Toys + " on loan to this " + words.Member + ".";
    Query = "#LoanSheet";
    Parameters = {TSqlValue(static_cast<std::int64_t>(number))};
}

void TListLoan::ShowToyRecord(const TToyNumber& number) {
    const TVocabulary& words = *Program().vocabulary;
    Start([this, number] { ShowToyRecord(number); });
    TToy toy;
    if (toy.Open(number)) {
        HeaderHTML = ToySummaryHTML(toy);
        Title = "Loan record";
    } else {
        Title = "Loan details for " + words.Toy + " " + number.UserText();
    }
    ZeroItemsText = "This " + words.Toy + " is not on loan.";
    Query = "#ToyLoanRecord";
    // The statement looks for the stored form, while the title above shows the number as users
    // write it.
    Parameters = {TSqlValue(number.StoredText())};
}

void TListLoan::ShowBorrowed(TDateTime lower, TDateTime upper, const std::string& branch) {
    const TVocabulary& words = *Program().vocabulary;
    // Times are cut off before the comparison and the capture, so two times on one day give the
    // single-day title, and Refresh repeats the same days.
    lower = DateOf(lower);
    upper = DateOf(upper);
    Start([this, lower, upper, branch] { ShowBorrowed(lower, upper, branch); });
    // Only loans still out are in this list; those already back are in the history.
    Title = lower == upper ? words.Toys + " borrowed on " + LongDate(lower)
                           : words.Toys + " borrowed between " + LongDate(lower) + " and " +
                                 LongDate(upper);
    Title += " and still on loan";
    ZeroItemsText = "No " + words.Toys + " were borrowed.";
    // The end passed on is the day after `upper`: for the 5th alone the parameters are the 5th and
    // the 6th.
    Parameters = {TSqlValue::Date(lower), TSqlValue::Date(IncDay(upper))};
    FilterBranch("#LoansBorrowed", branch);
}

// Branch and Fine lose only their heading when not in use. The columns stay, and AddHTMLRow puts
// empty cells there, so positions never shift.
void TListLoan::ColumnDef(int index, TColumnDef& def) {
    const TVocabulary& words = *Program().vocabulary;
    ColumnFromTable({{"", 30, 1, 'S'},
                     {words.Toy, 85, 0, 'T'},
                     {"Name", 200, 0, 'S'},
                     {BranchesInUse() ? "Branch" : "", 60, 0, 'S'},
                     {"Borrowed", 75, 0, 'D'},
                     {"Due Back", 75, 0, 'D'},
                     {"+/-", 45, 1, '#'},
                     {"Hire Charge", 60, 1, '#'},
                     {FineRule().FinesInUse() ? "Fine" : "", 60, 1, '#'},
                     {"#", 45, 1, '#'},
                     {words.Member, 200, 0, 'S'}},
                    index, def);
}

void TListLoan::BeforeRows(const TStatement& data) {
    auto at = [&](std::string_view name) { return data.FieldByName(name).Index(); };
    // The order must follow the fields of TColumns exactly. They all have one type, so two swapped
    // names would compile and show the wrong values.
    FColumn = {at("ToyNum"),   at("UserToyNum"), at("ToyName"),    at("Borrowed"),
               at("DueBack"),  at("MemNum"),     at("MemberName"), at("HireCharge"),
               at("Oid"),      at("Branch"),     at("HireChargeCur"), at("MemberFound")};
    // Without this a second run would add its fines to those of the first.
    FFines.Clear();
    FBranchesInUse = BranchesInUse();
    THTMLSource image;
    image.AddImageFull("bookin.png", false, "Book in", 0, 0);
    FBookInImage = image.GetText();
    // The rule object is reached through FineRule() in every row, so setting its day once here
    // makes all fines count to the same day as the +/- column.
    FineRule().AsOf = AsOf;
}

void TListLoan::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const TColumns& at = FColumn;
    // The number a person knows the toy by: its number as typed, else its stored number shown.
    std::string toy = row.Field(at.userToyNum).AsString();
    if (toy.empty()) toy = ShownToyNumber(row.Field(at.toyNum).AsString());
    const std::string shownToy = HTMLEscape(toy);
    // Counted in whole days, whatever the time of day a loan was stored with.
    const TDateTime dueBack = DateOf(row.Field(at.dueBack).AsDateTime());
    const std::int64_t hireCharge = row.Field(at.hireCharge).AsCurrency();
    // A null Oid means the loan's toy was not found; its number is then shown without a link.
    const bool toyFound = !row.Field(at.oid).IsNull();

    table.StartRow();
    table.AddItem(std::string(kPrintOffMarker) + LinkHTML("bookin://" + toy, FBookInImage) +
                  std::string(kPrintOnMarker));
    table.AddItem(toyFound ? LinkHTML("toy://" + toy, shownToy) : shownToy);
    table.AddItem(HTMLEscape(row.Field(at.toyName).AsString()));

    const std::string branch = row.Field(at.branch).AsString();
    if (!FBranchesInUse || branch.empty())
        table.AddItem("");
    else
        table.AddItem(branch == "Base" ? HTMLEscape(branch)
                                       : LinkHTML("branch://" + branch, HTMLEscape(branch)));

    table.AddItem(ShortDate(row.Field(at.borrowed).AsDateTime()));
    table.AddItem(LinkHTML("rebook://" + toy, ShortDate(dueBack)));
    // Due on the 10th and counted to the 13th gives "+3".
    table.AddItem(DaysOverdueText(WholeDaysBetween(dueBack, AsOf)));
    table.AddItem(hireCharge > 0 ? AmountText(hireCharge) : "");

    TFine& fine = FineRule();
    if (fine.FinesInUse()) {
        // The due date and hire charge must be set before Amount and FineText are asked, or they
        // would answer for the previous row.
        fine.SetDueBack(dueBack);
        fine.HireCharge = hireCharge;
        const std::int64_t amount = fine.Amount();
        // A rule that charges the hire again takes the currency stored with the loan; otherwise
        // the fine is in the default currency.
        const std::string code = fine.ChargesHire()
                                     ? StoredMoney(hireCharge, row.Field(at.hireChargeCur).AsString()).code
                                     : DefaultCurrencyCode();
        // Zero fines are left out, so a list without fines keeps FFines empty and gets no total
        // row.
        if (amount != 0) FFines.Add({amount, code});
        table.AddItem(fine.FineText());
    } else {
        table.AddItem("");
    }

    const std::string member = row.Field(at.memNum).AsString();
    table.AddItem(row.Field(at.memberFound).AsBoolean() ? LinkHTML("member://" + member, member)
                                                        : HTMLEscape(member));
    table.AddItem(HTMLEscape(row.Field(at.memberName).AsString()));
    table.EndRow();
}

void TListLoan::AfterRows(THTMLTable& table) {
    if (FineRule().FinesInUse() && !FFines.Empty()) {
        table.StartRow();
        // Seven empty cells put the label under Hire Charge, the eighth column, and the amounts
        // under Fine, the ninth.
        for (int i = 0; i < 7; ++i) table.AddTotalItem("");
        // A list cut at its first rows totals only what it shows, and says so.
        table.AddTotalItem(Truncated() ? "Total of these " + std::to_string(Count) : "Total");
        table.AddTotalItem(HTMLEscape(FFines.Text()));
        table.EndRow();
    }
    if (FSheetMember > 0) AddSheetHelp(table);
}

void TListLoan::AfterTable(THTMLGenerator& page) {
    if (!Truncated() || FAllWord.empty()) return;
    const TVocabulary& words = *Program().vocabulary;
    page.Append(kPrintOffMarker);
    page.AddParagraph(LinkHTML(FAllWord + "://" + AllRows, "Show all " + std::to_string(Found) +
                                                               " " + HTMLEscape(words.Toys)));
    page.Append(kPrintOnMarker);
}

void TListLoan::AddSheetHelp(THTMLTable& table) const {
    const TVocabulary& words = *Program().vocabulary;
    const std::string member = std::to_string(FSheetMember);
    table.Append(kPrintOffMarker);
    table.StartRow();
    table.AddItem("&nbsp;<br/>");
    table.EndRow();
    table.StartRow();
    table.AddItem("");
    // One empty cell and a span of 10 fill the 11 columns; the text is appended straight into the
    // open cell until EndItem.
    table.StartItemCol(1, LoanColumns - 1, "ccccff", TVAlign::Middle, THAlign::Left);
    table.Append("Click " + FBookInImage + " to book in " + HTMLEscape(words.AToy()) +
                 ", or the due date to re-book, or " +
                 LinkHTML("bookinall://" + member,
                      "click here to book in all " + HTMLEscape(words.Toys)) +
                 ", or " + LinkHTML("bookout://" + member, "book out " + HTMLEscape(words.AToy())) +
                 " to this " + HTMLEscape(words.Member));
    table.EndItem();
    table.EndRow();
    table.Append(kPrintOnMarker);
}

}  // namespace playdex
