// The child page (view, edit, create through "Find a member", delete), the child age report and
// the list of children left without a member.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/html_escape.h"
#include "domain/child.h"
#include "domain/child_ages.h"
#include "domain/library_state.h"
#include "screens/child_age_report_ui.h"
#include "screens/child_page_ui.h"
#include "screens/find_member_dialog.h"
#include "screens/toy_screens_support.h"
#include "support/text_checks.h"
#include "ui/summary_html.h"

namespace playdex::testing {
namespace {

// Stands in for the member page and the welcome page: shows what it was opened for.
class TOpenedUI : public TUI {
  public:
    bool Init(std::uint8_t code) override { return InitFor(code, ""); }
    bool InitFor(std::uint8_t code, const std::string& data) override {
        Document.Clear();
        // The tests compare this text, for example "opened 16 12" for code 16 with data "12". With
        // empty data it ends in a space, which the expected texts must keep.
        Document.Append("opened " + std::to_string(code) + " " + data);
        return true;
    }
    // Left empty so that the text written by InitFor is not replaced when the page is generated.
    void GenerateDocument() override {}
};

// The cells of the report row whose first cell is the bold label, without their markup.
std::vector<std::string> ReportRow(const std::string& page, const std::string& label) {
    // The closing tag is part of the search, so the label "1" does not stop at "10" or "18". A
    // label that is not on the page gives an empty result, which fails a comparison with any real
    // row.
    const std::size_t at = page.find("<b>" + label + "</b>");
    if (at == std::string::npos) return {};
    const std::size_t start = page.rfind("<tr", at);
    const std::size_t end = page.find("</tr>", at);
    std::vector<std::string> cells;
    std::string cell;
    // A small scanner: inTag skips the characters of tags and inCell those between cells. From
    // <td><b>1</b></td> only the "1" is kept. Entities are not decoded.
    bool inTag = false, inCell = false;
    for (std::size_t i = start; i < end; ++i) {
        const char c = page[i];
        if (c == '<') {
            inTag = true;
            // Compares without the closing ">", so that cells with attributes are recognised too.
            if (page.compare(i, 3, "<td") == 0) {
                inCell = true;
                cell.clear();
            } else if (page.compare(i, 5, "</td>") == 0) {
                inCell = false;
                cells.push_back(cell);
            }
        } else if (c == '>') {
            inTag = false;
        } else if (!inTag && inCell) {
            cell += c;
        }
    }
    return cells;
}

class ChildrenScreensTest : public ToyScreensTest {
  protected:
    void SetUp() override {
        ToyScreensTest::SetUp();
        // The branches sit in library state that outlives a test. They are saved and emptied here,
        // so a form has no branch field unless a test sets branches itself, and TearDown puts them
        // back.
        savedBranches_ = LibraryState().branches;
        LibraryState().branches.clear();
        for (std::uint8_t code : {ScreenCode::ViewMember, ScreenCode::Welcome})
            factory.Register(code, "TOpenedUI", [] { return std::make_unique<TOpenedUI>(); });
    }
    void TearDown() override {
        LibraryState().branches = savedBranches_;
        ToyScreensTest::TearDown();
    }

    void AddMemberIn(int number, const std::string& lastName, const TSqlValue& branch) {
        // The Oid is derived from the number, 9012 for member 12, so each number can be added only
        // once per test. The branch is a TSqlValue so that null can be stored as well as text.
        ExecSQL("INSERT INTO Members (Oid, MemNum, LastName, Branch) VALUES (?,?,?,?)",
                {9000 + number, number, lastName, branch});
    }
    // A child written straight into the table, so that odd sexes and dates can be made too.
    void AddChildRow(int member, const std::string& name, TDateTime born, const TSqlValue& sex) {
        // The counter is raised before use, so the first child gets Oid 7001. Nothing checks that
        // the member exists, which is how orphans are made.
        ExecSQL("INSERT INTO Children (Oid, MemNum, Name, DateOfBirth, Sex) VALUES (?,?,?,?,?)",
                {++childOid_, member, name, TSqlValue::Date(born), sex});
    }
    TChild AddChild(int member, const std::string& name, TDateTime born, const std::string& sex,
                    const std::string& notes = "") {
        TChild child;
        child.MemNum = member;
        child.Name = name;
        child.DateOfBirth = born;
        child.Sex = sex;
        child.Notes = notes;
        // Saves through the domain class, as the program does. Tests use the Oid of the returned
        // child to open its page.
        EXPECT_TRUE(child.New());
        return child;
    }
    static TChild Stored(const std::string& oid) {
        // Reads the row into a fresh object, so the checks see what is in the database and not
        // what a screen holds. After a delete, Exists is false.
        TChild child;
        child.Oid = oid;
        child.OpenOid();
        return child;
    }
    // Chooses the member of the number in "Find a member".
    void ChooseMember(int number) {
        // Only stores the answer; it runs when the screen shows its dialog, so this must be called
        // before the page is opened. The number is captured by value because the lambda outlives
        // this call.
        host.answer = [number](TModalDialog& dialog) {
            // Casting to a reference throws if some other dialog is shown, so the test cannot pass
            // with the wrong one.
            auto& find = dynamic_cast<TfrmFindMember&>(dialog);
            TFormFields fields;
            fields.Add("txtMemNum", std::to_string(number));
            find.Submit("Find", fields);
            // The search was by member number, so the wanted member is the first row, index 0.
            find.RowsChosen({0});
        };
    }
    // The page the screen queued, once opened.
    std::string Queued() {
        // Returns words instead of failing, so a comparison in the test shows that no page was
        // queued.
        if (!host.navigation.HasQueuedMessage()) return "nothing queued";
        host.navigation.ProcessQueuedMessage();
        return Page();
    }

    int childOid_ = 7000;

  private:
    std::vector<std::string> savedBranches_;
};

TEST_F(ChildrenScreensTest, ViewShowsEveryFieldEscapedWithTheLongDateAndTheAge) {
    AddMemberIn(12, "Jones", "Base");
    const TDateTime born = EncodeDate(2020, 3, 1);
    const TChild child = AddChild(12, "<Ann> & 'Bo'", born, SexFemale, "Likes <b>drums</b>\nShy");
    const std::string page = Open(ScreenCode::ViewChild, child.Oid);
    EXPECT_EQ(Screen().ClassName(), "TViewChildUI");
    // Worked out from today's date with the program's own function, so the expected age stays
    // right as the years pass.
    const std::string age = std::to_string(AgeInYears(born, Today()));
    // The apostrophes in the name stay as they are, while <, > and & are escaped. The line break
    // in the notes becomes <br/>, and the sex appears as its stored letter.
    for (const std::string& text : std::vector<std::string>{
             "<title>Child &lt;Ann&gt; &amp; 'Bo'</title>", "Child &lt;Ann&gt; &amp; 'Bo'",
          "<b>Member</b>", "<a href=\"member://12\">12</a>", "<b>Date of birth</b>",
          "1<SUP>st</SUP> March, 2020<br/>(" + age + " years old)", "<b>Sex</b>", ">F<",
          "Likes &lt;b&gt;drums&lt;/b&gt;<br/>Shy", "value=\"Edit\"", "value=\"Delete\""})
        EXPECT_TRUE(Has(page, text)) << text;
    EXPECT_FALSE(Has(page, "<Ann>"));
    EXPECT_FALSE(Has(page, "<b>drums"));

    // The link word "child" opens the same page.
    host.navigation.GoToScreen(ScreenCode::Welcome, "", false);
    // The welcome page was opened in between, so the child page seen below can only come from this
    // click. Click queues the page and FollowQueued opens it.
    ASSERT_TRUE(Screen().Click("child://" + child.Oid));
    FollowQueued();
    EXPECT_TRUE(Has(Page(), "<a href=\"member://12\">12</a>"));
}

TEST_F(ChildrenScreensTest, AChildBornTodayShowsNoAgeAndAnUnknownOidShowsNoRecord) {
    const TChild child = AddChild(12, "Baby", Today(), SexMale);
    const std::string page = Open(ScreenCode::ViewChild, child.Oid);
    EXPECT_TRUE(Has(page, LongDateHTML(Today())));
    // An age of zero is left out altogether instead of being shown as "0 years old".
    EXPECT_FALSE(Has(page, "years old"));
    EXPECT_TRUE(Has(page, ">M<"));
    // A number without a record, plain words, a piece of SQL and empty data must all end in the
    // same message, not in an error or in some other child's page.
    for (const char* data : {"99999", "abc", "' or 1=1 --", ""})
        EXPECT_TRUE(Has(Open(ScreenCode::ViewChild, data), "No record has this number")) << data;
}

TEST_F(ChildrenScreensTest, ARefusedSaveSaysWhyKeepsWhatWasTypedAndChangesNothing) {
    // Computed from today, so it is in the future whenever the test runs. It is the first date
    // that must be refused; the saving test below shows that today itself is accepted.
    const std::string tomorrow = ShortDate(IncDay(Today(), 1));
    struct Case {
        std::string name, date, message;
    };
    // A name of spaces counts as no name. 31/02/2020 has the form of a date but no such day
    // exists, so it gets the same message as "soon" and an empty entry.
    const Case cases[] = {
        {"", "01/02/2020", TViewChildUI::NameMessage},
        {"   ", "01/02/2020", TViewChildUI::NameMessage},
        {"Ann", "31/02/2020", TViewChildUI::DateMessage},
        {"Ann", "soon", TViewChildUI::DateMessage},
        {"Ann", "", TViewChildUI::DateMessage},
        {"Ann", tomorrow, TViewChildUI::FutureDateMessage},
    };
    const TChild child = AddChild(12, "Bo", EncodeDate(2019, 5, 6), SexMale, "Old notes");
    for (const auto& c : cases) {
        // Opens the page again for each case, so that nothing typed in the previous one is left on
        // the form.
        Open(ScreenCode::ViewChild, child.Oid);
        Press("Edit");
        TFormFields fields;
        fields.Add("Name", c.name);
        fields.Add("DateOfBirth", c.date);
        // The other fields are valid and differ from the stored ones, so a save that wrote part of
        // the form would show up in the checks below.
        fields.Add("Sex", "Female");
        fields.Add("Notes", "New notes");
        Press("Save", fields);
        const std::string page = Page();
        EXPECT_TRUE(Has(page, "Before you can save please correct these fields")) << c.date;
        EXPECT_TRUE(Has(page, "<li>" + HTMLEscape(c.message))) << c.name << "|" << c.date;
        // The date goes back into its field just as it was typed, even when it cannot be read as a
        // date.
        EXPECT_TRUE(Has(page, "name=\"DateOfBirth\" value=\"" + HTMLEscape(c.date) + "\""))
            << c.date;
        EXPECT_TRUE(Has(page, "New notes"));
        // Nothing is queued after a refusal, so the user stays on the form.
        EXPECT_FALSE(host.navigation.HasQueuedMessage());
        const TChild stored = Stored(child.Oid);
        EXPECT_EQ(stored.Name, "Bo");
        EXPECT_EQ(stored.DateOfBirth, EncodeDate(2019, 5, 6));
        EXPECT_EQ(stored.Sex, SexMale);
        EXPECT_EQ(stored.Notes, "Old notes");
    }
}

TEST_F(ChildrenScreensTest, SavingWritesEveryFieldAndOpensTheMembersPage) {
    const TChild child = AddChild(12, "Bo", EncodeDate(2019, 5, 6), SexMale);
    Open(ScreenCode::ViewChild, child.Oid);
    Press("Edit");
    const std::string page = Page();
    // The stored date fills the field in the short form with the day first: 6 May 2019 becomes
    // 06/05/2019.
    for (const char* text : {"name=\"Name\" value=\"Bo\"", "name=\"DateOfBirth\" value=\"06/05/2019\"",
                             "name=\"Sex\"", ">Female<", ">Unknown<", "name=\"Notes\"",
                             "value=\"Save\"", "value=\"Cancel\""})
        EXPECT_TRUE(Has(page, text)) << text;
    TFormFields fields;
    fields.Add("Name", "Bea <B>");
    fields.Add("DateOfBirth", ShortDate(Today()));
    fields.Add("Sex", "Female");
    fields.Add("Notes", "One\r\nTwo");
    Press("Save", fields);
    const TChild stored = Stored(child.Oid);
    EXPECT_EQ(stored.Name, "Bea <B>");
    EXPECT_EQ(stored.DateOfBirth, Today());
    EXPECT_EQ(stored.Sex, SexFemale);
    EXPECT_EQ(stored.Notes, "One\r\nTwo");
    // The form sends the word "Female" but the column must hold the letter F, so this looks at the
    // table directly instead of through TChild.
    EXPECT_EQ(QueryLibrary().getIntegerWithParameters(
                  "select count(*) from Children where Sex = 'F' and Oid = ?", {child.Oid}),
              1);
    // The member's number is passed on as data. Member 12 has no record in this test; the page is
    // opened all the same.
    EXPECT_EQ(Queued(), "opened 16 12");

    // A sex that is not offered is kept as unknown.
    Open(ScreenCode::ViewChild, child.Oid);
    Press("Edit");
    fields = {};
    fields.Add("Name", "Bea");
    fields.Add("DateOfBirth", "01/01/2020");
    fields.Add("Sex", "Dragon");
    Press("Save", fields);
    EXPECT_EQ(Stored(child.Oid).Sex, SexUnknown);
}

TEST_F(ChildrenScreensTest, CreatingAChildAsksWhoseChildItIs) {
    AddMemberIn(12, "Jones", "Base");
    ChooseMember(12);
    const std::string page = Open(ScreenCode::CreateChild);
    // The dialog is shown while the page is being opened, before any form appears.
    EXPECT_EQ(host.dialogs, 1);
    // A new child's date of birth starts as today's date.
    EXPECT_TRUE(Has(page, "name=\"DateOfBirth\" value=\"" + ShortDate(Today()) + "\""));
    EXPECT_TRUE(Has(page, "value=\"Save\""));

    // Refused first, then saved: one child, of member 12.
    TFormFields fields;
    fields.Add("DateOfBirth", ShortDate(Today()));
    fields.Add("Sex", "Male");
    // No name is sent, so this save must be refused. The later count of zero shows that the row is
    // not created until a save succeeds.
    Press("Save", fields);
    EXPECT_TRUE(Has(Page(), TViewChildUI::NameMessage));
    EXPECT_EQ(Rows("select count(*) from Children"), 0);
    // The same fields are sent again with the name added, so the second try differs from the first
    // only in what was missing. The member chosen in the dialog has to survive the refusal.
    fields.Add("Name", "Sam");
    Press("Save", fields);
    EXPECT_EQ(Rows("select count(*) from Children where MemNum = 12 and Name = 'Sam' and "
                   "Sex = 'M'"),
              1);
    EXPECT_EQ(Queued(), "opened 16 12");
}

TEST_F(ChildrenScreensTest, CancellingFindAMemberCreatesNothing) {
    AddMemberIn(12, "Jones", "Base");
    // No answer was set for the dialog, so it closes without a choice and the screen treats that
    // as cancelled.
    const std::string page = Open(ScreenCode::CreateChild);
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_TRUE(Has(page, "Cancelled."));
    // Without a member there is no member page to return to, so the welcome page opens with empty
    // data.
    EXPECT_EQ(Queued(), "opened 96 ");
    EXPECT_EQ(Rows("select count(*) from Children"), 0);

    // Cancel on the new child's form creates nothing either.
    ChooseMember(12);
    Open(ScreenCode::CreateChild);
    Press("Cancel");
    // Cancelling goes to the welcome page even though member 12 was chosen.
    EXPECT_EQ(Queued(), "opened 96 ");
    EXPECT_EQ(Rows("select count(*) from Children"), 0);
}

TEST_F(ChildrenScreensTest, DeletingAsksThenOpensTheMembersPage) {
    const TChild child = AddChild(12, "Bo", EncodeDate(2019, 5, 6), SexMale);
    Open(ScreenCode::ViewChild, child.Oid);
    // host.yes is the reply given to questions. After a "no" the child must still exist and the
    // page must stay open, so that Delete can be pressed again below.
    host.yes = false;
    Press("Delete");
    EXPECT_TRUE(Stored(child.Oid).Exists);
    EXPECT_FALSE(host.navigation.HasQueuedMessage());
    host.yes = true;
    Press("Delete");
    EXPECT_EQ(host.questions.back(), "Are you sure you want to delete?");
    EXPECT_TRUE(Has(Page(), "Deleted."));
    EXPECT_FALSE(Stored(child.Oid).Exists);
    // The member's number must still be known after the child's row is gone, since it says which
    // page to open.
    EXPECT_EQ(Queued(), "opened 16 12");
}

class ChildAgeReportTest : public ChildrenScreensTest {
  protected:
    void SetUp() override {
        ChildrenScreensTest::SetUp();
        AddMemberIn(1, "Base member", "Base");
        AddMemberIn(2, "North member", "NTH");
        AddMemberIn(3, "No branch", TSqlValue::Null());
        AddMemberIn(4, "Empty branch", "");
        // Ages count on AsOf, 15 June 2026. It is a member with an initializer, so it is set
        // before SetUp runs although it is declared further down.
        AddChildRow(1, "Born today", AsOf, "F");
        AddChildRow(1, "One and a day", EncodeDate(2025, 6, 14), "M");
        // Together with the next row this tests the birthday itself: born on 15 June 2008 the
        // child is 18 on AsOf, born one day later still 17.
        AddChildRow(1, "Exactly 18", EncodeDate(2008, 6, 15), "M");
        AddChildRow(2, "18 tomorrow", EncodeDate(2008, 6, 16), "U");
        // An empty sex, a null one and "U" all count as unknown. At 19, this is the youngest child
        // that belongs in "Over 18".
        AddChildRow(2, "Exactly 19", EncodeDate(2007, 6, 15), "");
        AddChildRow(3, "Grown up", EncodeDate(1990, 1, 1), "F");
        // Born on 29 February, the child is 10 on AsOf.
        AddChildRow(4, "No sex", EncodeDate(2016, 2, 29), TSqlValue::Null());
        // Not counted: born later, no date of birth, no member.
        AddChildRow(1, "Not born yet", EncodeDate(2026, 6, 16), "M");
        AddChildRow(1, "No birthday", TDateTime(), "M");
        AddChildRow(99, "Orphan", EncodeDate(2020, 1, 1), "F");
    }
    // Runs the report for the branch (none: the form has no branch field) on the day AsOf.
    std::string Report(const std::string& branch = "") {
        Open(ScreenCode::ChildAgeReport);
        auto& report = dynamic_cast<TChildAgeReportUI&>(Screen());
        // Must be set after the screen is opened and before Ok is pressed, because the counting
        // runs on Ok.
        report.AsOf = AsOf;
        TFormFields fields;
        if (!branch.empty()) fields.Add("Branch", branch);
        Press("Ok", fields);
        return Page();
    }

    const TDateTime AsOf = EncodeDate(2026, 6, 15);
};

TEST_F(ChildAgeReportTest, CountsEveryChildByAgeAndSex) {
    const std::string page = Report();
    EXPECT_TRUE(Has(page, "<title>Child Age Report</title>"));
    EXPECT_FALSE(Has(page, "for Branch"));
    using Row = std::vector<std::string>;
    EXPECT_EQ(ReportRow(page, "Age"), (Row{"Age", "Female", "Male", "Unknown", "Total"}));
    EXPECT_EQ(ReportRow(page, "0..1"), (Row{"0..1", "1", "0", "0", "1"}));
    EXPECT_EQ(ReportRow(page, "1"), (Row{"1", "0", "1", "0", "1"}));
    // Ages without a child keep their row, filled with zeros, as the row for 5 shows below.
    EXPECT_EQ(ReportRow(page, "10"), (Row{"10", "0", "0", "1", "1"}));
    EXPECT_EQ(ReportRow(page, "17"), (Row{"17", "0", "0", "1", "1"}));
    EXPECT_EQ(ReportRow(page, "18"), (Row{"18", "0", "1", "0", "1"}));
    // "Grown up", a girl, and "Exactly 19", whose sex is unknown. The child of exactly 18 is not
    // here but in the row above.
    EXPECT_EQ(ReportRow(page, "Over 18"), (Row{"Over 18", "1", "0", "1", "2"}));
    EXPECT_EQ(ReportRow(page, "5"), (Row{"5", "0", "0", "0", "0"}));
    // Ten children were added and three are not counted, which leaves 7: two girls, two boys and
    // three unknown.
    EXPECT_EQ(ReportRow(page, "Totals :"), (Row{"Totals :", "2", "2", "3", "7"}));
    EXPECT_FALSE(Has(page, "18+"));
    // Every group has its row, in order.
    std::size_t at = 0;
    for (int group = 1; group <= 18; ++group) {
        // Each search starts where the previous label was found, so a row that is out of order is
        // not found and the test stops.
        const std::size_t next = page.find("<b>" + std::to_string(group) + "</b>", at);
        ASSERT_NE(next, std::string::npos) << group;
        at = next;
    }
    EXPECT_LT(at, page.find("<b>Over 18</b>"));
}

TEST_F(ChildAgeReportTest, ABranchCountsItsMembersChildrenAndBaseTakesThoseWithoutABranch) {
    // The part before "=" is what the form sends and what the report title shows.
    LibraryState().branches = {"Base=None", "NTH=North"};
    using Row = std::vector<std::string>;
    std::string page = Report("NTH");
    EXPECT_TRUE(Has(page, "Child Age Report for Branch NTH"));
    // Member 2 has two children, one aged 17 and one aged 19, both of unknown sex.
    EXPECT_EQ(ReportRow(page, "Totals :"), (Row{"Totals :", "0", "0", "2", "2"}));
    EXPECT_EQ(ReportRow(page, "Over 18"), (Row{"Over 18", "0", "0", "1", "1"}));

    page = Report("Base");
    EXPECT_TRUE(Has(page, "Child Age Report for Branch Base"));
    // Base takes member 1 and also members 3 and 4, whose branch is null or empty. That is the 7
    // of the full report less the 2 of NTH.
    EXPECT_EQ(ReportRow(page, "Totals :"), (Row{"Totals :", "2", "2", "1", "5"}));

    // With branches on offer, "ALL*" gives the same totals as the form without a branch field.
    page = Report("ALL*");
    EXPECT_EQ(ReportRow(page, "Totals :"), (Row{"Totals :", "2", "2", "3", "7"}));

    // A branch that is not offered is refused on the form.
    page = Report("XYZ");
    EXPECT_FALSE(Has(page, "Totals :"));
    EXPECT_TRUE(Has(page, TUserInput::ChoiceError));
}

TEST_F(ChildAgeReportTest, TheBranchIsBoundAsAValue) {
    // Pasted into the SQL between double quotes, this text would make the condition true for every
    // row. As a bound value it is just a branch that no member has, so the total is 0.
    const TChildAgeCounts none = CountChildrenByAge("\" or 1=1 or Branch = \"", AsOf);
    EXPECT_EQ(none.GrandTotal(), 0);
    const TChildAgeCounts north = CountChildrenByAge("NTH", AsOf);
    EXPECT_EQ(north.GrandTotal(), 2);
    // The first index is the age group and the second the sex. Ages up to 18 have their own
    // groups, and OverAgeGroup collects the rest.
    EXPECT_EQ(north.counts[17][TChildAgeCounts::Unknown], 1);
    EXPECT_EQ(north.counts[TChildAgeCounts::OverAgeGroup][TChildAgeCounts::Unknown], 1);
}

TEST_F(ChildrenScreensTest, TheOrphansListShowsTheChildrenWithoutAMember) {
    AddMemberIn(12, "Jones", "Base");
    AddChild(12, "Has a home", EncodeDate(2020, 1, 1), SexMale);
    // Members 77 and 78 have no record. That is what makes their children orphans, not an empty
    // member number.
    const TChild orphan = AddChild(77, "<Lost> & found", EncodeDate(2021, 1, 1), SexMale);
    AddChild(78, "Another", EncodeDate(2021, 1, 1), SexFemale);
    const std::string page = Open(ScreenCode::ChildList);
    EXPECT_EQ(Screen().ClassName(), "TListChildrenUI");
    // This list writes the sex as a word, where the child page shows the letter.
    for (const std::string& text : std::vector<std::string>{
             "List of children with not attached to a Member",
          "<a href=\"child://" + orphan.Oid + "\">&lt;Lost&gt; &amp; found</a>",
          "<i>Male</i>", "<i>Female</i>", "<a href=\"member://77\">77 (unknown)</a>",
          "Another"})
        EXPECT_TRUE(Has(page, text)) << text;
    EXPECT_FALSE(Has(page, "Has a home"));
    EXPECT_FALSE(Has(page, "<Lost>"));

    ExecSQL("delete from Children", {});
    const std::string empty = Open(ScreenCode::ChildList);
    EXPECT_FALSE(Has(empty, "child://"));
    // A list without children is a normal result and must not be reported as an error.
    EXPECT_NE(Screen().StatusText, "Error");
}

}  // namespace
}  // namespace playdex::testing
