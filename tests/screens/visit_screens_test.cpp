// The visit list with its totals, the day-by-day visit editor and the visits made from history.
#include "screens/visit_editor_ui.h"
#include "screens/visit_list.h"
#include "screens/visit_list_ui.h"
#include "screens/visits_from_history_ui.h"

#include <gtest/gtest.h>

#include "domain/html_rows.h"
#include "screens/history_test_support.h"
#include "support/text_checks.h"
#include "ui/summary_html.h"

namespace playdex::testing {
namespace {

class VisitScreensTest : public HistoryScreensTest {
  protected:
    void SetUp() override {
        HistoryScreensTest::SetUp();
        // The members cover a Base branch, another branch and no branch at all. Ann has two
        // children, Bob one, and Cat and Dan none, which is what the children totals below rest
        // on.
        Member(5, "Ann", "2010-01-01", "Base");
        Member(6, "Bob", "2010-01-01", "NTH");
        Member(7, "Cat", "2010-01-01", "");  // no branch: a Base member
        Member(8, "Dan", "2010-01-01", "Base");
        Child(5, "Amy");
        Child(5, "Al");
        Child(6, "Ben");
    }
    // Visits of the member on the day as "branch" texts.
    std::int64_t VisitsOf(int member, const std::string& day) {
        // Counts rows, so 0 means that the visit was deleted or never made, and a visit written
        // twice would show as 2.
        return Count("select count(*) from Visit where MemNum = ? and VisitDate = ?", {member, day});
    }
    std::string BranchOfVisit(int member, const std::string& day) {
        return QueryLibrary().getStringWithParameters(
            "select Branch from Visit where MemNum = ? and VisitDate = ?", {member, day});
    }
};

TEST_F(VisitScreensTest, TheVisitListNamesEachDayOnceAndCountsDifferentMembersAndChildren) {
    UseBranches();
    Visit(5, "2011-03-01", "Base");
    Visit(6, "2011-03-01", "NTH");
    Visit(5, "2011-03-02", "Base");
    Visit(7, "2011-03-02", "");
    Visit(6, "2011-03-09", "NTH");  // after the period
    TListVisits list;
    // ALL* takes every branch. The title then names none, which leaves the two spaces after
    // "Visits".
    list.Run("ALL*", EncodeDate(2011, 3, 1), EncodeDate(2011, 3, 2));
    EXPECT_EQ(list.Title, "Visits  between 01/03/2011 and 02/03/2011");
    THTMLDocument page;
    ASSERT_TRUE(list.GenerateHTML(page));
    std::vector<THtmlRow> rows = HtmlRows(page.GetText());
    // The day is named on its first row only. The four visits have 2, 1, 2 and no children,
    // together 5. Ann comes on both days, so there are 3 different members, and her two children
    // count once beside Bob's one, which gives 3 different children.
    const std::vector<THtmlRow> expected = {
        {"<a href=\"history://01/03/2011\">Tuesday 1/3/2011</a>", "Base",
         "<a href=\"member://5\">5</a>", "Ann", "2"},
        {"", "NTH", "<a href=\"member://6\">6</a>", "Bob", "1"},
        {"<a href=\"history://02/03/2011\">Wednesday 2/3/2011</a>", "Base",
         "<a href=\"member://5\">5</a>", "Ann", "2"},
        {"", "", "<a href=\"member://7\">7</a>", "Cat", ""},
        {"<b>Totals</b>", "", "", "<b>4 visit(s)</b>", "<b>5</b>"},
        {"<b>Different Members</b>", "", "", "<b>3</b>"},
        {"<b>Different Children</b>", "", "", "", "<b>3</b>"}};
    // Stops the test if there are too few rows, since the next line steps back from the end by the
    // expected number.
    ASSERT_GE(rows.size(), expected.size());
    // Keeps just the last rows, so whatever stands above the first visit, such as headings, does
    // not matter here.
    rows.erase(rows.begin(), rows.end() - static_cast<long>(expected.size()));
    EXPECT_EQ(rows, expected);

    // Base takes the visit recorded without a branch; another branch only its own.
    const std::vector<std::tuple<std::string, int, std::string>> branches = {
        {"Base", 3, "Visits  to branch Base between 01/03/2011 and 02/03/2011"},
        {"NTH", 1, "Visits  to branch NTH between 01/03/2011 and 02/03/2011"}};
    for (const auto& [branch, visits, title] : branches) {
        // The same list object is run again, so its title and count must come from the latest run.
        // Base gives Ann's two visits and Cat's one, 3 in all; NTH gives Bob's visit of 1 March,
        // as the one of 9 March is outside the period.
        list.Run(branch, EncodeDate(2011, 3, 1), EncodeDate(2011, 3, 2));
        EXPECT_EQ(list.Title, title);
        THTMLDocument again;
        ASSERT_TRUE(list.GenerateHTML(again));
        EXPECT_EQ(list.Visits(), visits) << branch;
    }
}

TEST_F(VisitScreensTest, TheVisitListScreenAsksThenListsAndItsDaysOpenTheirHistory) {
    Visit(5, IsoDate(Today()), "Base");
    Open(ScreenCode::VisitList);
    EXPECT_TRUE(Has(Page(), "<title>Choose your visit list</title>"));
    // The form proposes a lower date one week before today.
    EXPECT_TRUE(Has(Page(), "value=\"" + ShortDate(IncDay(Today(), -7)) + "\""));
    // The stray x after a good date must make the whole field invalid, and the page asks again
    // instead of listing.
    Press("Ok", {{"Lower date", "1/2/2011x"}, {"Upper date", ShortDate(Today())}});
    EXPECT_TRUE(Has(Page(), "Please type a date dd/mm/yyyy"));
    Press("Ok", {{"Lower date", ShortDate(IncDay(Today(), -7))}, {"Upper date", ShortDate(Today())}});
    EXPECT_TRUE(Has(Page(), "<b>1 visit(s)</b>")) << Page();
    EXPECT_EQ(Screen().ClickAction("history"), ScreenCode::HistoryQuery);
    // A click on a day queues the history screen with that day as its data; the screen changes
    // when the queued message is processed on the next line.
    ASSERT_TRUE(Screen().Click("history://" + ShortDate(Today())));
    host.navigation.ProcessQueuedMessage();
    EXPECT_EQ(Screen().ClassName(), "THistoryQueryUI");
    EXPECT_TRUE(Has(Page(), "<title>List of history for " + LongDate(Today()) + "</title>"));
}

class VisitEditorTest : public VisitScreensTest {
  protected:
    // The same day that Choose types as 01/03/2011, in the form the database stores. The two have
    // to be changed together.
    static constexpr const char* Day = "2011-03-01";
    void SetUp() override {
        VisitScreensTest::SetUp();
        Loan("AB 0001/01", 8, "2011-03-01 11:00:00");                     // still out
        Returned("AB 0002/01", 6, "2011-03-01", "2011-03-05");            // already back
        Returned("AB 0003/01", 7, "2011-02-28", "2011-03-01");            // only returned
        Visit(5, Day, "STH");  // recorded at another branch
        Open(ScreenCode::EditVisits);
    }
    // Submits the form that asks for the day. An empty branch leaves the field out altogether
    // instead of sending an empty value.
    std::string Choose(const std::string& branch, const std::string& mark = "Yes") {
        std::vector<std::pair<std::string, std::string>> form = {
            {"Date to edit", "01/03/2011"}, {"Mark borrowers", mark}};
        if (!branch.empty()) form.emplace_back("Branch", branch);
        Press("Ok", form);
        return Page();
    }
    // The cast is not checked at run time, so this may be used only while the visit editor is the
    // current screen.
    auto& Editor() { return static_cast<TEditVisitUI&>(Screen()); }
};

TEST_F(VisitEditorTest, TheDayShowsVisitsAndLoansOfThatDayStillOutOrAlreadyBack) {
    EXPECT_TRUE(Has(Page(), "<title>Edit visits</title>"));
    EXPECT_TRUE(Has(Page(), "Mark members who have<br>borrowed a Toy with a visit"));
    EXPECT_TRUE(Has(Page(), "you will see a a list of members"));
    // The text has the right form but February has no 30th day, so it must be refused as a date.
    Press("Ok", {{"Date to edit", "30/02/2011"}, {"Mark borrowers", "Yes"}});
    EXPECT_TRUE(Has(Page(), "Please enter a date in the format dd/mm/yyyy")) << Page();

    const std::string page = Choose("");
    EXPECT_TRUE(Has(page, "<title>Visits for Tuesday 1st March, 2011</title>")) << page;
    struct Row {
        int member;
        bool hidden, ticked, borrowed;
    };
    // Member 5 has a stored visit but no loan. Members 6 and 8 borrowed on the day and have no
    // visit, so their ticks come from marking borrowers. Member 7 only brought a toy back, which
    // does not count as borrowing.
    const std::vector<Row> rows = {{5, true, true, false},
                                   {6, false, true, true},
                                   {7, false, false, false},
                                   {8, false, true, true}};
    for (const Row& row : rows) {
        const std::string n = std::to_string(row.member);
        // The hidden H field carries whether a visit was stored when the page was made. Saving
        // compares it with the V tick box to find what changed.
        EXPECT_TRUE(Has(page, "NAME=\"H" + n + "\" VALUE=\"" + (row.hidden ? "on" : "off") + "\""))
            << n;
        // Compares both ways, so a tick that should not be there, as for member 7, fails as well
        // as a missing one.
        EXPECT_EQ(Has(page, "name=\"V" + n + "\" CHECKED"), row.ticked) << n;
        EXPECT_EQ(Has(page, "<a href=\"member://" + n + "\">Yes</a>"), row.borrowed) << n;
    }
    EXPECT_TRUE(Has(page, "<td align=\"RIGHT\" colspan=\"4\">"));
    EXPECT_EQ(Screen().ClickAction("member"), ScreenCode::MemberLoans);

    // Without marking, only real visits are ticked.
    const std::string unmarked = (Press("Cancel", {}), Choose("", "No"));
    EXPECT_FALSE(Has(unmarked, "name=\"V8\" CHECKED"));
    EXPECT_TRUE(Has(unmarked, "name=\"V5\" CHECKED"));
}

TEST_F(VisitEditorTest, SavingWritesExactlyTheChangedTicks) {
    Choose("");
    // 5 unticked (its visit was recorded at STH), 6 and 7 ticked, 8 left as it was unticked.
    Press("Save", {{"H5", "on"}, {"H6", "off"}, {"V6", "on"}, {"H7", "off"}, {"V7", "on"},
                   {"H8", "off"}});
    EXPECT_EQ(Editor().LastSave.made, 2);
    EXPECT_EQ(Editor().LastSave.deleted, 1);
    EXPECT_EQ(Editor().LastSave.failed, 0);
    // Member 5's visit goes even though it was recorded at STH, because no branch was chosen.
    EXPECT_EQ(VisitsOf(5, Day), 0);
    EXPECT_EQ(BranchOfVisit(6, Day), "Base") << "all branches write at Base";
    EXPECT_EQ(BranchOfVisit(7, Day), "Base");
    // The page had proposed a tick for member 8 as a borrower, but what counts is the form that
    // was sent.
    EXPECT_EQ(VisitsOf(8, Day), 0);
    EXPECT_TRUE(Has(Page(), "<title>Edit visits</title>")) << "back to the form";

    // The same day again shows the result; saving it unchanged writes nothing.
    const std::string page = Choose("");
    EXPECT_TRUE(Has(page, "NAME=\"H6\" VALUE=\"on\""));
    EXPECT_TRUE(Has(page, "NAME=\"H5\" VALUE=\"off\""));
    // H and V now agree for each member sent, so nothing is made or deleted, and the two visits of
    // members 6 and 7 remain.
    Press("Save", {{"H5", "off"}, {"H6", "on"}, {"V6", "on"}, {"H7", "on"}, {"V7", "on"}});
    EXPECT_EQ(Editor().LastSave.made + Editor().LastSave.deleted, 0);
    EXPECT_EQ(Count("select count(*) from Visit"), 2);
}

TEST_F(VisitEditorTest, ABranchListsItsMembersBaseTakesThoseWithoutAndFailuresAreReported) {
    UseBranches();
    // SetUp opened the form before branches were in use, so it is opened again to take them into
    // account.
    host.navigation.GoToScreen(ScreenCode::EditVisits, "", false);
    std::string page = Choose("Base");
    // The quotes in the title may be written escaped or plain; either is accepted.
    EXPECT_TRUE(Has(page, "<title>Visits for Tuesday 1st March, 2011 at branch &quot;Base&quot;</title>") ||
                Has(page, "<title>Visits for Tuesday 1st March, 2011 at branch \"Base\"</title>"))
        << page;
    EXPECT_TRUE(Has(page, "NAME=\"H5\""));
    EXPECT_TRUE(Has(page, "NAME=\"H7\"")) << "no branch is Base";
    EXPECT_FALSE(Has(page, "NAME=\"H6\""));
    // The Base list sees member 5's visit although it was recorded at STH.
    EXPECT_TRUE(Has(page, "NAME=\"H5\" VALUE=\"on\""));

    // The trigger makes the database refuse the visit of member 8 alone. An abort in SQLite undoes
    // only the failing statement, so the other changes of the same save can stand.
    ExecSQL(
        "create trigger RefuseVisit before insert on Visit when new.MemNum = 8 "
        "begin select raise(abort, 'refused'); end");
    TRecordingApp app;
    // Three changes are sent: member 5 is deleted, member 7 is added and member 8 is refused. That
    // gives the "1 of the 3" in the message below.
    Press("Save", {{"H5", "on"}, {"H7", "off"}, {"V7", "on"}, {"H8", "off"}, {"V8", "on"}});
    EXPECT_EQ(Editor().LastSave.made, 1);
    EXPECT_EQ(Editor().LastSave.deleted, 1);
    EXPECT_EQ(Editor().LastSave.failed, 1);
    EXPECT_EQ(VisitsOf(5, Day), 0);
    EXPECT_EQ(BranchOfVisit(7, Day), "Base");
    // The failure is told once for the whole save, not once for each member.
    ASSERT_EQ(app.messages.size(), 1u);
    EXPECT_EQ(app.messages[0].second, "1 of the 3 changed visits could not be saved; the others were.");

    page = Choose("NTH");
    EXPECT_TRUE(Has(page, "NAME=\"H6\""));
    EXPECT_FALSE(Has(page, "NAME=\"H5\""));
    Press("Save", {{"H6", "off"}, {"V6", "on"}});
    // With a branch chosen, the new visit is written at that branch, unlike the save for all
    // branches, which writes at Base.
    EXPECT_EQ(BranchOfVisit(6, Day), "NTH");
}

TEST_F(VisitScreensTest, VisitsFromHistoryRefuseAReversedPeriodAndSayHowManyWereMade) {
    // Member 5 has two toys with the same two dates, which must give two visits and not four.
    // Member 6 borrowed on one day and returned on the next, which gives two more, so 4 in all.
    Returned("AB 0001/01", 5, "2011-03-01", "2011-03-08");
    Returned("AB 0002/01", 5, "2011-03-01", "2011-03-08");
    Returned("AB 0003/01", 6, "2011-04-01", "2011-04-02", 0, 0, "NTH");
    Open(ScreenCode::MakeVisitsFromHistory);
    EXPECT_TRUE(Has(Page(), "<title>Create visit records from history</title>"));
    // The proposed lower date is that of the earliest borrowing stored above.
    EXPECT_TRUE(Has(Page(), "name=\"Lower date of history\" value=\"01/03/2011\"")) << Page();
    EXPECT_TRUE(Has(Page(), "every time a Member borrowed or returned a Toy. This is a slow"));
    Press("Ok", {{"Lower date of history", "02/04/2011"}, {"Upper date of history", "01/04/2011"}});
    EXPECT_TRUE(Has(Page(), "This date must be greater than the lower date"));
    // A reversed period is refused before anything is written.
    EXPECT_EQ(Count("select count(*) from Visit"), 0);

    Press("Ok", {{"Lower date of history", "01/03/2011"}, {"Upper date of history", "30/04/2011"}});
    EXPECT_TRUE(Has(Page(), "Created 4 visit record(s).")) << Page();
    EXPECT_EQ(Count("select count(*) from Visit"), 4);
    // The visit made from a return takes its branch from the history row.
    EXPECT_EQ(BranchOfVisit(6, "2011-04-02"), "NTH");
    // Stops the test when no page was shown, because back() needs at least one entry.
    ASSERT_FALSE(host.shown.empty());
    EXPECT_TRUE(Has(host.shown.back(), "Please wait..."));
    // A second run over the same period finds a visit for each member and day and adds none, so
    // repeating it makes no duplicates.
    Press("Ok", {{"Lower date of history", "01/03/2011"}, {"Upper date of history", "30/04/2011"}});
    EXPECT_TRUE(Has(Page(), "Created 0 visit record(s).")) << Page();
}

}  // namespace
}  // namespace playdex::testing
