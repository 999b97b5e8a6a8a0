// The fee payment page and the lists of fees collected and fees unpaid, on a real database.
#include "screens/member_fee_reports.h"
#include "screens/member_fee_reports_ui.h"
#include "screens/member_fee_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen_table.h"
#include "db/database.h"
#include "db/statement.h"
#include "domain/domain_test_support.h"
#include "domain/html_rows.h"
#include "domain/library_state.h"
#include "screens/find_member_dialog.h"
#include "screens/toy_screens_support.h"
#include "support/text_checks.h"
#include "ui/summary_html.h"

namespace playdex::testing {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Gives the fee tests a database, a host that answers dialogs and questions, and a known list of
// branches. Payments are made either through the form with SaveNew or directly with Pay, and then
// checked on the page or in the table. The fixtures for fees collected and fees unpaid build on it
// and add an Ask of their own.
class MemberFeeScreensTest : public DomainDatabaseTest {
  protected:
    void SetUp() override {
        DomainDatabaseTest::SetUp();
        // The branch list is shared library state that outlives the test. It is kept here and put
        // back in TearDown, so that UseBranches does not affect later tests.
        FSavedBranches = LibraryState().branches;
        // With Base alone, branches count as not in use: the form for fees collected has no Branch
        // box and the lists leave the last caption empty. UseBranches adds a second branch to
        // bring them in.
        LibraryState().branches = {"Base=None"};
        host.branch = "Base";
    }
    void TearDown() override {
        LibraryState().branches = FSavedBranches;
        DomainDatabaseTest::TearDown();
    }

    void UseBranches() { LibraryState().branches = {"Base=None", "NTH=North"}; }

    // A payment saved through the fee class; its Oid.
    std::string Pay(const TMember& member, TDateTime start, TDateTime end, std::int64_t amount,
                    const std::string& currency = "GBP", const std::string& notes = "") {
        TMemberFee fee;
        fee.MemberOid = member.Oid;
        fee.FeeAmount = amount;
        fee.FeeAmountCur = currency;
        fee.DateStart = start;
        fee.DateEnd = end;
        fee.Notes = notes;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so cannot be
        // used in a function that returns one.
        EXPECT_TRUE(fee.New());
        return fee.Oid;
    }
    // Reads the payment back from the database into a fresh object, so that a check sees what was
    // saved and not what a screen still holds.
    static TMemberFee Stored(const std::string& oid) {
        TMemberFee fee;
        fee.Oid = oid;
        fee.OpenOid();
        return fee;
    }
    std::int64_t FeeCount() { return Count("select count(*) from MemberFee"); }

    TUI& Screen() { return *host.navigation.Current(); }
    std::string Page() { return Screen().DocumentText(); }
    void Open(std::uint8_t code, const std::string& data = "") {
        host.navigation.GoToScreen(code, data, false);
    }
    void Press(const std::string& button, Pairs pairs = {}) {
        // The button is passed both as the argument of ProcessForm and as a field of the form. The
        // pairs are taken by value, so adding to them leaves the caller's list as it was.
        pairs.emplace_back("button", button);
        Screen().ProcessForm(button, TFormFields(std::move(pairs)));
    }
    // The new-payment form filled in and saved.
    void SaveNew(const std::string& member, const std::string& amount, const std::string& start,
                 const std::string& end, const std::string& currency = "GBP",
                 const std::string& notes = "") {
        // Each call starts from a newly opened form, so nothing typed in an earlier case can be
        // left in it.
        Open(ScreenCode::CreateFee);
        Press("Save", {{"MemNum", member},
                       {"FeeAmount", amount},
                       {"Cur", currency},
                       {"DateStart", start},
                       {"DateEnd", end},
                       {"Notes", notes}});
    }
    // The rows of a list page after its form was sent.
    std::vector<THtmlRow> Rows() { return HtmlRows(Page()); }

    // Declared before host, which is built from it.
    TScreenFactory factory = ProgramScreens();
    TToyScreensHost host{factory};
    // Read once for each test, so that the dates worked out from it agree with one another.
    const TDateTime today = Today();

  private:
    std::vector<std::string> FSavedBranches;
};

// ---- the payment page

TEST_F(MemberFeeScreensTest, ANewPaymentAsksForTheMemberAmountPeriodAndNotes) {
    Open(ScreenCode::CreateFee);
    const std::string page = Page();
    EXPECT_EQ(Screen().ClassName(), "TMemberFeeUI");
    EXPECT_TRUE(Has(page, "<b>Create Fee Payment</b>"));
    EXPECT_TRUE(Has(page, "name=\"MemNum\""));
    EXPECT_TRUE(Has(page, "value=\"Choose...\""));
    EXPECT_TRUE(Has(page, "<option selected>GBP</option>"));
    // Both ends of the period start out as today.
    EXPECT_TRUE(Has(page, "name=\"DateStart\" value=\"" + ShortDate(today) + "\""));
    EXPECT_TRUE(Has(page, "name=\"DateEnd\" value=\"" + ShortDate(today) + "\""));
    EXPECT_TRUE(Has(page, "name=\"Notes\""));
    EXPECT_EQ(NoMemberOid, std::string(32, '0'));
}

TEST_F(MemberFeeScreensTest, ASavedPaymentBelongsToTheMemberAndIsShown) {
    const TMember member = AddMember(5, "Base", "Jones");
    // The spaces around the member number are ignored, and dates are read day first: 01/02/2024 is
    // 1 February. The amount 12.5 is stored in ten-thousandths as 125000 and shown with two
    // decimals as 12.50.
    SaveNew(" 5 ", "12.5", "01/02/2024", "31/01/2025", "EUR", "Paid in cash\nthanks");
    ASSERT_EQ(FeeCount(), 1);
    // The payment just saved is the only row, as the count above has made sure, so the query needs
    // no condition.
    TMemberFee fee =
        Stored(QueryLibrary().getStringWithParameters("select Oid from MemberFee", {}));
    EXPECT_EQ(fee.MemberOid, member.Oid);
    EXPECT_EQ(fee.FeeAmount, 125000);
    EXPECT_EQ(fee.FeeAmountCur, "EUR");
    EXPECT_EQ(fee.DateStart, EncodeDate(2024, 2, 1));
    EXPECT_EQ(fee.DateEnd, EncodeDate(2025, 1, 31));

    const std::string page = Page();
    EXPECT_TRUE(Has(page, "<b>Fee Payment</b>"));
    EXPECT_TRUE(Has(page, MemberSummaryHTML(member)));
    EXPECT_TRUE(Has(page, "12.50"));
    EXPECT_TRUE(Has(page, LongDate(EncodeDate(2024, 2, 1))));
    EXPECT_TRUE(Has(page, LongDate(EncodeDate(2025, 1, 31))));
    // The line break typed in the notes has to become a break in the HTML, or the two lines would
    // run together on the page.
    EXPECT_TRUE(Has(page, "Paid in cash<br"));
    EXPECT_TRUE(Has(page, "value=\"Edit\""));
    EXPECT_TRUE(Has(page, "value=\"Delete\""));
}

TEST_F(MemberFeeScreensTest, WrongEntriesAreRefusedWithTheirMessagesAndNothingIsSaved) {
    AddMember(5, "Base");
    // The message is the error expected for the entry, and kept is a value the form must still
    // show after refusing it, so that the user can correct it without typing everything again.
    struct Case {
        std::string member, amount, start, end, message, kept;
    };
    // An amount that cannot be read is treated like zero and gets the same message. Member abc is
    // no number at all, while 42 is a proper number that no member has, so the two get different
    // messages. The last case has two valid dates that are one day the wrong way round.
    const std::vector<Case> cases = {
        {"5", "0", "01/01/2024", "31/12/2024", "Please enter an amount (not zero)", "0"},
        {"5", "ten", "01/01/2024", "31/12/2024", "Please enter an amount (not zero)", "ten"},
        {"5", "", "01/01/2024", "31/12/2024", "Please enter an amount (not zero)", ""},
        {"", "10", "01/01/2024", "31/12/2024", "Please enter a member number", ""},
        {"abc", "10", "01/01/2024", "31/12/2024", "Please enter a member number", "abc"},
        {"42", "10", "01/01/2024", "31/12/2024", "There is no member number 42", "42"},
        {"5", "10", "31/02/2024", "31/12/2024", "Please enter a start date", "31/02/2024"},
        {"5", "10", "01/01/2024", "soon", "Please enter an end date", "soon"},
        {"5", "10", "02/01/2024", "01/01/2024", "The start date is after the end date",
         "02/01/2024"},
    };
    for (const Case& c : cases) {
        SaveNew(c.member, c.amount, c.start, c.end);
        const std::string page = Page();
        // The end of the list directly after the message shows that no further error follows it.
        EXPECT_TRUE(Has(page, "<li>" + c.message + "</ul>")) << c.message;
        EXPECT_TRUE(Has(page, "<b>Create Fee Payment</b>")) << c.message;
        EXPECT_TRUE(Has(page, "value=\"" + c.kept + "\"")) << c.message;
        EXPECT_EQ(FeeCount(), 0) << c.message;
    }
}

TEST_F(MemberFeeScreensTest, EditingShowsWhatThePaymentHasAndSavesTheChange) {
    const TMember member = AddMember(5, "Base");
    const std::string oid =
        Pay(member, EncodeDate(2024, 3, 1), EncodeDate(2025, 2, 28), 200000, "USD", "first");
    Open(ScreenCode::ViewFee, oid);
    Press("Edit");
    const std::string page = Page();
    EXPECT_TRUE(Has(page, "<b>Edit Fee Payment</b>"));
    EXPECT_FALSE(Has(page, "Create Fee Payment"));
    // The member of a saved payment cannot be changed, so the edit form has no member box. The
    // form sent below has no MemNum either, and the payment must still belong to the same member
    // afterwards.
    EXPECT_FALSE(Has(page, "name=\"MemNum\""));
    EXPECT_TRUE(Has(page, "name=\"FeeAmount\" value=\"20.00\""));
    EXPECT_TRUE(Has(page, "<option selected>USD</option>"));
    EXPECT_TRUE(Has(page, "name=\"DateStart\" value=\"01/03/2024\""));
    EXPECT_TRUE(Has(page, "name=\"DateEnd\" value=\"28/02/2025\""));

    // Notes and the end date change as well as the amount, which goes from 200000 to 250000 in the
    // table for the 25 typed here.
    Press("Save", {{"FeeAmount", "25"},
                   {"Cur", "USD"},
                   {"DateStart", "01/03/2024"},
                   {"DateEnd", "31/03/2025"},
                   {"Notes", "second"}});
    const TMemberFee fee = Stored(oid);
    EXPECT_EQ(fee.FeeAmount, 250000);
    EXPECT_EQ(fee.FeeAmountCur, "USD");
    EXPECT_EQ(fee.DateEnd, EncodeDate(2025, 3, 31));
    EXPECT_EQ(fee.Notes, "second");
    EXPECT_EQ(fee.MemberOid, member.Oid);
    EXPECT_TRUE(Has(Page(), "<b>Fee Payment</b>"));
}

TEST_F(MemberFeeScreensTest, APaymentIsDeletedAfterTheQuestion) {
    const std::string oid = Pay(AddMember(5, "Base"), today, today, 10000);
    Open(ScreenCode::ViewFee, oid);
    // Answering no must leave the payment in place. The second press answers yes, and the two
    // questions counted below show that each press asked.
    host.yes = false;
    Press("Delete");
    EXPECT_EQ(FeeCount(), 1);
    host.yes = true;
    Press("Delete");
    EXPECT_EQ(host.questions.size(), 2u);
    EXPECT_EQ(FeeCount(), 0);
    EXPECT_TRUE(Has(Page(), "Deleted."));
}

TEST_F(MemberFeeScreensTest, ChooseFindsTheMemberAndKeepsWhatWasTyped) {
    AddMember(5, "Base", "Jones");
    AddMember(7, "Base", "Brown");
    // Plays the user inside the find dialog. The number already typed on the form must have been
    // handed over; it is then searched for, and the first row found is chosen.
    host.answer = [](TModalDialog& dialog) {
        auto& find = dynamic_cast<TfrmFindMember&>(dialog);
        EXPECT_EQ(find.NumberText(), "7");
        TFormFields fields;
        fields.Add("txtMemNum", find.NumberText());
        find.Submit("Find", fields);
        find.RowsChosen({0});
    };
    Open(ScreenCode::CreateFee);
    // The amount and the end date are sent along with the button and have to survive the trip
    // through the dialog, even though nothing has been saved yet.
    Press("Choose...", {{"MemNum", "7"}, {"FeeAmount", "3.25"}, {"DateEnd", "31/12/2030"}});
    EXPECT_EQ(host.dialogs, 1);
    const std::string page = Page();
    EXPECT_TRUE(Has(page, "name=\"MemNum\" value=\"7\""));
    EXPECT_TRUE(Has(page, "name=\"FeeAmount\" value=\"3.25\""));
    EXPECT_TRUE(Has(page, "name=\"DateEnd\" value=\"31/12/2030\""));

    // A search given up leaves the entry as typed.
    host.answer = nullptr;
    // No member has the number 9, but giving up the search checks nothing and changes nothing: the
    // number stays in the box.
    Press("Choose...", {{"MemNum", "9"}});
    EXPECT_TRUE(Has(Page(), "name=\"MemNum\" value=\"9\""));
}

TEST_F(MemberFeeScreensTest, APaymentWhoseMemberIsGoneShowsAnEmptyMemberBox) {
    TMember member = AddMember(5, "Base");
    const std::string oid = Pay(member, today, today, 10000);
    // The payment row stays behind when its member is deleted. Its page must still open, only
    // without a link to the member.
    ExecSQL("delete from Members where MemNum = 5");
    Open(ScreenCode::ViewFee, oid);
    const std::string page = Page();
    EXPECT_TRUE(Has(page, "<b>Fee Payment</b>"));
    EXPECT_FALSE(Has(page, "member://5"));
    // An Oid that is no payment says so.
    Open(ScreenCode::ViewFee, "12345");
    EXPECT_TRUE(Has(Page(), "No record has this number."));
}

// ---- fees collected

class FeesCollectedTest : public MemberFeeScreensTest {
  protected:
    // An empty branch sends no Branch field at all, just as the form does when it has no such box.
    void Ask(const std::string& lower, const std::string& upper, const std::string& branch = "") {
        Open(ScreenCode::FeesCollected);
        Pairs pairs = {{"Lower date", lower}, {"Upper date", upper}};
        if (!branch.empty()) pairs.emplace_back("Branch", branch);
        Press("Ok", pairs);
    }
};

TEST_F(FeesCollectedTest, TheFormAsksForTheLastFourWeeks) {
    Open(ScreenCode::FeesCollected);
    const std::string page = Page();
    EXPECT_TRUE(Has(page, "Choose your list of fees collected"));
    // Four weeks are 28 days back from today, with today itself as the upper date.
    EXPECT_TRUE(Has(page, "name=\"Lower date\" value=\"" + ShortDate(IncDay(today, -28)) + "\""));
    EXPECT_TRUE(Has(page, "name=\"Upper date\" value=\"" + ShortDate(today) + "\""));
    EXPECT_TRUE(
        Has(page, "When viewing the list, click on the fee amount to edit or delete a payment"));
    EXPECT_FALSE(Has(page, "name=\"Branch\""));

    struct Case {
        std::string lower, upper, field, message;
    };
    for (const Case& c :
         {Case{"32/01/2024", "01/02/2024", "Lower date", "The date(s) are incorrect"},
          Case{"01/02/2024", "never", "Lower date", "The date(s) are incorrect"},
          Case{"02/02/2024", "01/02/2024", "Upper date",
               "The upper date must be greater than the lower date"}}) {
        Ask(c.lower, c.upper);
        EXPECT_TRUE(Has(Page(), c.message)) << c.lower << " " << c.upper;
        // The capitals matter in this check: the form's own heading says "fees collected" in small
        // letters, and only the finished list has "Fees Collected".
        EXPECT_FALSE(Has(Page(), "Fees Collected")) << c.lower << " " << c.upper;
    }
}

// A fee counts when its first or its last day lies in the period, with both limits included. The
// fee from 1 January to 31 December 2024 covers all of March but neither starts nor ends in it, so
// it is left out. The three fees listed add up to 10.00 + 2.00 + 3.00 = 15.00.
TEST_F(FeesCollectedTest, AFeeIsListedWhenItsStartOrEndLiesInThePeriod) {
    const TMember ann = AddMember(5, "Base", "Ann");
    const TMember bob = AddMember(6, "Base", "Bob");
    const std::string inside =
        Pay(ann, EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 20), 100000, "GBP", "a\nb");
    Pay(bob, EncodeDate(2023, 3, 1), EncodeDate(2024, 3, 1), 20000);    // ends on the lower day
    Pay(bob, EncodeDate(2024, 3, 31), EncodeDate(2025, 3, 30), 30000);  // starts on the upper
    Pay(ann, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), 40000);  // straddles: not listed
    Pay(ann, EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 30), 50000);   // after: not listed
    Pay(ann, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), 60000);   // before: not listed

    Ask("01/03/2024", "31/03/2024");
    const auto rows = Rows();
    // The captions, three fees and the total.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (THtmlRow{"<b>Member</b>", "<b>Name</b>", "<b>Start</b>", "<b>End</b>",
                                 "<b>Fee Amount</b>", "<b>Notes</b>", "<b></b>"}));
    EXPECT_EQ(rows[1],
              (THtmlRow{"<a href=\"member://5\">5</a>", "Ann", "05/03/2024",
                        "<font color=\"990000\">20/03/2024</font>",
                        "<a href=\"fee://" + inside + "\">\u00A310.00</a>", "a<br/>b", ""}));
    // Bob's fee began a year before Ann's and still comes after it, so the list is not ordered by
    // date alone.
    EXPECT_EQ(rows[2][2], "01/03/2023");
    EXPECT_EQ(rows[3][2], "31/03/2024");
    // The total row has five cells where the others have seven; the amount stands under the fee
    // amounts.
    EXPECT_EQ(rows[4], (THtmlRow{"", "", "", "Total:", "\u00A315.00"}));
    EXPECT_TRUE(Has(Page(), "Fees Collected between 01/03/2024 and 31/03/2024"));
}

TEST_F(FeesCollectedTest, EndDatesAreColouredAgainstTodayAndRefreshGivesTheSameTotal) {
    const TMember ann = AddMember(5, "Base", "Ann");
    // The starts lie ten, nine and eight days back. All are inside the period asked for, and being
    // different they settle the order of the rows, which the colour checks rely on.
    const TDateTime start = IncDay(today, -10);
    Pay(ann, start, IncDay(today, -1), 10000);
    Pay(ann, IncDay(start, 1), today, 20000);
    Pay(ann, IncDay(start, 2), IncDay(today, 31), 30000);
    Ask(ShortDate(IncDay(today, -20)), ShortDate(today));
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    // The colour compares the end date with today: 990000 for an end that has passed, 000000 for
    // one that falls today and 000099 for one still to come.
    EXPECT_TRUE(Has(rows[1][3], "<font color=\"990000\">"));
    EXPECT_TRUE(Has(rows[2][3], "<font color=\"000000\">"));
    EXPECT_TRUE(Has(rows[3][3], "<font color=\"000099\">"));
    EXPECT_EQ(rows[4][4], "\u00A36.00");

    // The same report runs a second time. If the total did not start again from nothing it would
    // read 12.00.
    Screen().Refresh();
    rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4], (THtmlRow{"", "", "", "Total:", "\u00A36.00"}));
}

TEST_F(FeesCollectedTest, EachCurrencyHasATotalOfItsOwn) {
    const TMember ann = AddMember(5, "Base", "Ann");
    const TDateTime day = EncodeDate(2024, 6, 1);
    Pay(ann, day, day, 100000, "GBP");
    Pay(ann, day, day, 25000, "EUR");
    Pay(ann, day, day, 50000, "GBP");
    Ask("01/06/2024", "01/06/2024");
    const auto rows = Rows();
    // The captions, three fees and one total for each currency. The two payments in GBP make 10.00
    // + 5.00 = 15.00, and EUR comes first although a GBP payment was made before it.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4], (THtmlRow{"", "", "", "Total:", "\u20AC2.50"}));
    EXPECT_EQ(rows[5], (THtmlRow{"", "", "", "Total:", "\u00A315.00"}));

    // An empty list still ends with its total.
    Ask("01/06/2020", "01/06/2020");
    // With no fee to take a currency from, the total is shown as zero pounds.
    EXPECT_EQ(Rows().back(), (THtmlRow{"", "", "", "Total:", "\u00A30.00"}));
}

TEST_F(FeesCollectedTest, ABranchListsOnlyItsMembersAndBaseTakesThoseWithoutABranch) {
    UseBranches();
    const TDateTime day = EncodeDate(2024, 6, 1);
    Pay(AddMember(5, "Base", "Ann"), day, day, 10000);
    Pay(AddMember(6, "NTH", "Bob"), day, day, 20000);
    Pay(AddMember(7, "", "Cat"), day, day, 40000);
    Ask("01/06/2024", "01/06/2024", "NTH");
    auto rows = Rows();
    EXPECT_TRUE(Has(Page(), "Fees Collected between 01/06/2024 and 01/06/2024 at Branch NTH"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][6], "<b>Branch</b>");
    EXPECT_EQ(rows[1][1], "Bob");
    EXPECT_EQ(rows[1][6], "NTH");

    // Cat has no branch and is counted under Base, so the total is 1.00 + 4.00 = 5.00.
    Ask("01/06/2024", "01/06/2024", "Base");
    rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][1], "Ann");
    EXPECT_EQ(rows[2][1], "Cat");
    EXPECT_EQ(rows[3][4], "\u00A35.00");

    Ask("01/06/2024", "01/06/2024", "ALL*");
    // ALL* lists the three fees of every branch between the captions and the total.
    EXPECT_EQ(Rows().size(), 5u);
}

TEST_F(FeesCollectedTest, DatesAndBranchAreValuesOfTheStatementNeverItsText) {
    const TDateTime day = EncodeDate(2024, 6, 1);
    Pay(AddMember(5, "Base", "Ann"), day, day, 10000);
    TMemberFeeCollectedReport report;
    report.Lower = day;
    report.Upper = day;
    // Written into the statement as text, this would close the quoted branch and add a condition
    // of its own. Passed as a value it is merely the name of a branch that no member has, which is
    // why the count below is 0.
    report.Branch = "X' or 'a'='a";
    // The fields are set first, so that the statement is built for these dates and this branch
    // before its text is examined.
    report.makeSQL();
    EXPECT_FALSE(Has(report.Query, "2024"));
    EXPECT_FALSE(Has(report.Query, "'a'"));
    THTMLDocument page;
    ASSERT_TRUE(report.GenerateHTML(page));
    EXPECT_EQ(report.Count, 0);
}

// ---- fees unpaid

class FeesUnpaidTest : public MemberFeeScreensTest {
  protected:
    // The field is known by its full caption, so the name sent here must match the label on the
    // form word for word.
    void Ask(const std::string& day, const std::string& branch = "") {
        Open(ScreenCode::FeesUnpaid);
        Pairs pairs = {{"Date that fees must be paid", day}};
        if (!branch.empty()) pairs.emplace_back("Branch", branch);
        Press("Ok", pairs);
    }
};

// A member is paid up when some fee ends on the day asked for or later. Ann's ends on 1 June
// itself, so she is not listed for that day but is for the next. Having left does not take a
// member off the list: Eve is still shown with what she paid last.
TEST_F(FeesUnpaidTest, MembersWithoutAFeeLastingToTheDayAreListed) {
    const TMember ann = AddMember(5, "Base", "Ann");  // paid up to the day
    const TMember bob = AddMember(6, "Base", "Bob");  // last fee ended before the day
    AddMember(7, "Base", "Cat");                      // never paid
    const TMember dan = AddMember(8, "Base", "Dan");  // paid beyond the day
    const TMember eve = AddMember(9, "Base", "Eve", EncodeDate(2023, 1, 1));  // left, unpaid
    const TDateTime day = EncodeDate(2024, 6, 1);
    Pay(ann, EncodeDate(2023, 6, 2), day, 10000);
    Pay(bob, EncodeDate(2022, 6, 1), EncodeDate(2023, 5, 31), 10000);
    Pay(bob, EncodeDate(2023, 6, 1), EncodeDate(2024, 5, 31), 10000);
    Pay(dan, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), 10000);
    Pay(eve, EncodeDate(2022, 1, 1), EncodeDate(2022, 12, 31), 10000);
    // A fee row kept without a member hides no one.
    ExecSQL(
        "insert into MemberFee (Oid, MemberOid, FeeAmount, DateStart, DateEnd) "
        "values (77, null, 10000, '2024-01-01', '2024-12-31')");

    // The payment without a member matters here: in SQL, NOT IN over a set that holds a null is
    // never true, so a query written that way would list nobody.
    Ask("01/06/2024");
    EXPECT_TRUE(Has(Page(), "Fees Due On 01/06/2024"));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (THtmlRow{"<b>Member</b>", "<b>Name</b>", "<b>Paid until</b>", "<b></b>"}));
    // Bob has two fees that have ended, and the later of the two end dates is shown.
    EXPECT_EQ(rows[1], (THtmlRow{"<a href=\"member://6\">6</a>", "Bob", "31/05/2024", ""}));
    // Cat has never paid, so there is no date to show, but she must not drop out of the list for
    // want of a fee row.
    EXPECT_EQ(rows[2], (THtmlRow{"<a href=\"member://7\">7</a>", "Cat", "", ""}));
    EXPECT_EQ(rows[3], (THtmlRow{"<a href=\"member://9\">9</a>", "Eve", "31/12/2022", ""}));

    // The day after Ann's fee ends she is unpaid too.
    Ask("02/06/2024");
    EXPECT_EQ(Rows().size(), 5u);
}

TEST_F(FeesUnpaidTest, TheFormRefusesADayThatIsNoDateAndOffersTheBranches) {
    Open(ScreenCode::FeesUnpaid);
    EXPECT_TRUE(Has(Page(), "Choose your list of unpaid fees"));
    EXPECT_TRUE(Has(Page(), "name=\"Date that fees must be paid\" value=\"" + ShortDate(today)));
    Ask("30/02/2024");
    EXPECT_TRUE(Has(Page(), "The date is incorrect"));
    EXPECT_FALSE(Has(Page(), "Fees Due On"));

    UseBranches();
    AddMember(5, "Base", "Ann");
    AddMember(6, "NTH", "Bob");
    // Ann has not paid either; she is missing from the result because she belongs to Base.
    Ask("01/06/2024", "NTH");
    EXPECT_TRUE(Has(Page(), "Fees Due On 01/06/2024 at Branch NTH"));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (THtmlRow{"<a href=\"member://6\">6</a>", "Bob", "", "NTH"}));
}

// ---- the lists use the table's indexes

TEST_F(MemberFeeScreensTest, TheListsFindFeesThroughIndexes) {
    // Asks SQLite how it would run the list's query, without running it. The answer has a row for
    // each step, and their detail texts are joined so that index names can be looked for. The
    // list's own parameters are bound as they would be for the real query.
    auto plan = [](const TListGenerator& list) {
        std::string details;
        TStatement& rows = OpenCollectionQuery("explain query plan " + list.Query, list.Parameters);
        for (rows.First(); !rows.Eof(); rows.Next())
            details += rows.FieldByName("detail").AsString() + "\n";
        return details;
    };
    TMemberFeeCollectedReport collected;
    const std::string collectedPlan = plan(collected);
    // A fee is found by its start or by its end, so each date needs its own index. SQLite can use
    // indexes for an OR only when every side of it has one; otherwise it reads the whole table.
    EXPECT_TRUE(Has(collectedPlan, "MemberFee_DateStartIndex")) << collectedPlan;
    EXPECT_TRUE(Has(collectedPlan, "MemberFee_DateEndIndex")) << collectedPlan;

    TMemberFeeUnpaidReport unpaid;
    const std::string unpaidPlan = plan(unpaid);
    EXPECT_TRUE(Has(unpaidPlan, "MemberFee_MemberOidIndex")) << unpaidPlan;
    // A scan of MemberFee would mean going through the payments from end to end and not looking
    // them up by member. A scan of Members does not match this text and is allowed.
    EXPECT_FALSE(Has(unpaidPlan, "SCAN MemberFee")) << unpaidPlan;
}

}  // namespace
}  // namespace playdex::testing
