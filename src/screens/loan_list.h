#pragma once
// The loan lists of the counter: every toy out, the overdue ones, those due back this week, one
// member's loan sheet, one toy's loan, and the toys borrowed in a range of days and still out.
// Each row links to book in, re-book, the toy, its branch and the member; with a fine rule set
// each overdue loan shows its fine and the list ends with the total, one per currency.
#include <functional>
#include <string>

#include "base/date_time.h"
#include "domain/money.h"
#include "ui/list_generator.h"

namespace playdex {

class TToyNumber;

class TListLoan : public TListGenerator {
  public:
    // The branch filter that lets every branch through.
    static constexpr const char* AllBranches = "ALL*";
    // The rows the lists of every loan, the overdue ones and those due this week show at first,
    // about a screenful; the rest are counted and offered by a link. Each row joins its toy and
    // member, so the rows read decide how long the list takes on a large library.
    static constexpr int FirstRows = 25;
    // What the link to the whole list gives its screen.
    static constexpr const char* AllRows = "all";

    TListLoan();

    // Every toy on loan; `branch` AllBranches or a branch code (the toy's branch).
    void ShowOnLoan(const std::string& branch);
    // The loans due before today, at any branch.
    void ShowOverdue();
    // The loans due back by the Sunday of this week (overdue ones too), Monday to Sunday in the
    // title.
    void ShowDueThisWeek(const std::string& branch);
    // What member `number` has at home, under the member's summary when the member exists.
    void ShowMemberSheet(int number);
    // The loan of one toy, under the toy's summary when the toy exists.
    void ShowToyRecord(const TToyNumber& number);
    // The toys borrowed from `lower` to `upper` (whole days) that are still out.
    void ShowBorrowed(TDateTime lower, TDateTime upper, const std::string& branch);

    // The same list again, counted to today: what has changed since shows.
    void Refresh();

    // Whether the lists of every loan, the overdue ones and those due this week show all their
    // rows rather than the first FirstRows.
    bool ShowAll = false;

    // The member whose sheet this is; 0 for the other lists.
    int SheetMember() const { return FSheetMember; }
    // The day the lists are counted to; today when the list is made. Loans due before it are
    // overdue.
    TDateTime AsOf;
    // The fine totals of the last run, one per currency.
    const TMoneyTotals& FineTotals() const { return FFines; }

    void ColumnDef(int index, TColumnDef& def) override;
    void BeforeRows(const TStatement& data) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
    void AfterRows(THTMLTable& table) override;
    // A list cut at its first rows links to all of them.
    void AfterTable(THTMLGenerator& page) override;

  private:
    // The statement's name for the list, with a branch parameter added unless the filter is
    // AllBranches; the title gets " at branch " + code.
    void FilterBranch(const std::string& statement, const std::string& branch);
    void AddSheetHelp(THTMLTable& table) const;
    // A long list shows its first rows only, unless ShowAll; `word` is its screen's link word.
    void ShowFirstRows(const std::string& word);

    // Starts a list: forgets the sheet and header of the one before, and keeps how to make
    // this one again.
    void Start(std::function<void()> again);

    int FSheetMember = 0;
    // The link word of the screen that shows the whole list; "" for lists never cut.
    std::string FAllWord;
    std::function<void()> FAgain;
    TMoneyTotals FFines;
    // Worked out once per run.
    std::string FBookInImage;
    bool FBranchesInUse = false;
    // Where each column of the loan statements is, found once per run rather than by name in
    // every row.
    struct TColumns {
        std::size_t toyNum, userToyNum, toyName, borrowed, dueBack, memNum, memberName,
            hireCharge, oid, branch, hireChargeCur, memberFound;
    };
    TColumns FColumn{};
};

// The Monday on or before `day` and the Sunday on or after it: the counter's week.
void WeekAround(TDateTime day, TDateTime& monday, TDateTime& sunday);
// "+3" for a loan three days overdue, "0" for one due today, "-2" for one due in two days.
std::string DaysOverdueText(int days);

}  // namespace playdex
