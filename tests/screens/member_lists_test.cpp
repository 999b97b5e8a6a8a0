// The member list (screen 18) as rows and as record cards, the removal of the members who left
// (screen 19) and the export of the members' addresses (screen 25).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/program.h"
#include "base/screen_memory.h"
#include "domain/member.h"
#include "screens/history_test_support.h"
#include "screens/member_export.h"
#include "screens/member_list_ui.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

// Each test stores members, posts a screen's form and then compares the page's HTML, the rows in
// the database or the file the host received as a download. Family builds a member that the
// fixture owns and New stores it, so a test can fill in further fields between the two steps. The
// delete and export fixtures build on the list fixture: their SetUp runs the base one first and
// then stores a fixed set of members, on which the expected counts and file contents depend.
// Members have to be stored before the form is submitted, because the result is worked out at that
// moment.
class MemberListsTest : public HistoryScreensTest {
  protected:
    // A member saved through the member class, as the member page saves one.
    TMember& Family(int number, const std::string& lastName, const std::string& branch = "Base",
                    TDateTime left = {}) {
        // Held by pointer so that the returned reference stays valid when families grows; the
        // vector moves the pointers, not the members they own.
        auto member = std::make_unique<TMember>();
        member->Number.SetNumber(number);
        member->LastName = lastName;
        member->Branch = branch;
        // An empty date, the default, means that the member has not left.
        member->DateLeft = left;
        // The record card test looks for this day as 03/02/2010, so the two must change together.
        member->Joined = EncodeDate(2010, 2, 3);
        families.push_back(std::move(member));
        return *families.back();
    }
    // A failed ASSERT returns from Save alone, not from the test that called it; the test runs on
    // with the failure recorded.
    void Save(TMember& member) { ASSERT_TRUE(member.New()); }
    // For members that need no further fields. A test that sets more calls Family, changes the
    // member and then calls Save.
    void AddFamily(int number, const std::string& lastName, const std::string& branch = "Base",
                   TDateTime left = {}) {
        Save(Family(number, lastName, branch, left));
    }
    void ListForm(const std::string& lower, const std::string& upper,
                  const std::string& printout = "List", const std::string& branch = "") {
        // Opening the screen afresh lets a test call ListForm repeatedly, whatever page the
        // previous call left behind.
        Open(ScreenCode::MemberList);
        std::vector<std::pair<std::string, std::string>> fields = {
            {"Lower Member number", lower}, {"Upper Member number", upper}, {"Printout", printout}};
        // The form has no branch field while there are no branches, so the field is posted only
        // when a test names one.
        if (!branch.empty()) fields.emplace_back("Branch", branch);
        Press("Ok", fields);
    }
    std::int64_t Rows(const std::string& sql) { return Count(sql); }

    std::vector<std::unique_ptr<TMember>> families;
};

// The member list ------------------------------------------------------------------------------

TEST_F(MemberListsTest, TheFormAsksForTheRangeAndThePrintout) {
    Open(ScreenCode::MemberList);
    EXPECT_EQ(Screen().ClassName(), "TListMemberUI");
    EXPECT_TRUE(Has(Page(), "<title>List Members</title>"));
    EXPECT_TRUE(Has(Page(), "name=\"Lower Member number\" value=\"1\""));
    // These two defaults are the full range; a list asked for with both of them carries no range
    // in its title.
    EXPECT_TRUE(Has(Page(), "name=\"Upper Member number\" value=\"32767\""));
    EXPECT_TRUE(Has(Page(), "name=\"Printout\" VALUE = \"List\" checked"));
    EXPECT_TRUE(Has(Page(), "name=\"Printout\" VALUE = \"Records\""));
    EXPECT_FALSE(Has(Page(), "ALL*")) << "no branch field without branches";
    EXPECT_EQ(Screen().ClickAction("members"), ScreenCode::MemberList);
}

TEST_F(MemberListsTest, TheWholeListHasNoRangeInItsTitleAndLinksEachMember) {
    // Stored in the order 3, 1, 2, so that the ascending order checked below cannot come from the
    // order of insertion.
    AddFamily(3, "Brown");
    // The lambda sets the organisation fields before Save stores the member. Its return type is
    // spelled out because a deduced one would give a copy, which cannot bind to the reference Save
    // takes.
    Save([&]() -> TMember& {
        TMember& org = Family(1, "Green");
        org.Organisation = "Tots <Club>";
        // With this set the member is listed under its organisation, which is why the page is
        // searched for the club and not for Green.
        org.ListByOrg = true;
        return org;
    }());
    AddFamily(2, "Smith & Sons");
    ListForm("1", "32767");
    const std::string page = Page();
    EXPECT_TRUE(Has(page, "<title>List of Members</title>")) << page;
    EXPECT_TRUE(Has(page, "<a href=\"member://1\">1</a>"));
    EXPECT_TRUE(Has(page, "Tots &lt;Club&gt;"));
    EXPECT_TRUE(Has(page, "Smith &amp; Sons"));
    // The closing quote is part of the search text so that number 1 does not match 10 or 12.
    EXPECT_LT(page.find("member://1\""), page.find("member://2\""));
    EXPECT_LT(page.find("member://2\""), page.find("member://3\""));
    auto& list = static_cast<TListMemberUI&>(Screen()).Members();
    EXPECT_EQ(list.Count, 3);
    // One statement for the whole list, its values bound.
    EXPECT_EQ(list.Query,
              "select MemNum, Name, Organisation, Branch from Members where Members.MemNum >= ? "
              "and Members.MemNum <= ? order by Members.MemNum");
    // The two values are the lower and the upper number; without a branch the statement has no
    // third condition.
    EXPECT_EQ(list.Parameters.size(), 2u);
}

TEST_F(MemberListsTest, ARangeAndABranchNarrowTheListAndItsTitle) {
    // Without this the form offers no branch field, and the branch cases below would have nothing
    // to choose from.
    UseBranches();
    AddFamily(1, "Ash", "NTH");
    AddFamily(2, "Birch", "STH");
    AddFamily(3, "Cedar", "NTH");
    // The empty branch is deliberate: this is the member expected under Base below, as nobody here
    // is stored with Base itself.
    AddFamily(4, "Dogwood", "");
    AddFamily(5, "Elm", "NTH");
    struct Case {
        std::string lower, upper, branch, title;
        std::vector<int> shown;
    };
    // Number range and branch apply together. For 2 to 4 in NTH, members 2, 3 and 4 have the
    // branches STH, NTH and none, so 3 alone remains. An upper number of 32766 drops nobody here
    // but is no longer the full range, so the title names it.
    const std::vector<Case> cases = {
        {"1", "32767", "ALL*", "List of Members", {1, 2, 3, 4, 5}},
        {"2", "4", "ALL*", "List of Members 2 to 4", {2, 3, 4}},
        {"1", "32767", "NTH", "List of Members for Branch NTH", {1, 3, 5}},
        {"2", "4", "NTH", "List of Members 2 to 4 for Branch NTH", {3}},
        // Base takes in the members with no branch.
        {"1", "32766", "Base", "List of Members 1 to 32766 for Branch Base", {4}},
        {"6", "9", "ALL*", "List of Members 6 to 9", {}},
    };
    for (const Case& c : cases) {
        ListForm(c.lower, c.upper, "List", c.branch);
        const std::string page = Page();
        EXPECT_TRUE(Has(page, "<title>" + c.title + "</title>")) << c.title;
        // All five numbers are looked up in each case, so a member listed wrongly fails the test
        // just as a missing one does.
        for (int number = 1; number <= 5; ++number) {
            const bool expected =
                std::find(c.shown.begin(), c.shown.end(), number) != c.shown.end();
            EXPECT_EQ(Has(page, "member://" + std::to_string(number) + "\""), expected)
                << c.title << " member " << number;
        }
    }
    // Still the page of the last case, 6 to 9, which matches nobody; a new last case has to be an
    // empty one too.
    EXPECT_TRUE(Has(Page(), "No members meet your criteria.")) << Page();
    // With branches the branch shows in its column.
    ListForm("2", "2", "List", "ALL*");
    EXPECT_TRUE(Has(Page(), "<td>STH</td>")) << Page();
}

TEST_F(MemberListsTest, AnUpperNumberBelowTheLowerIsRefusedAtItsField) {
    AddFamily(1, "Ash");
    // Text that is not a number counts as 0, so "2" to "x" is 2 to 0 and is refused like 5 to 4.
    for (const auto& [lower, upper] : std::vector<std::pair<std::string, std::string>>{
             {"5", "4"}, {"2", "x"}, {"32767", "1"}}) {
        ListForm(lower, upper);
        EXPECT_TRUE(Has(Page(), TListMemberUI::UpperBelowLower)) << lower << "-" << upper;
        EXPECT_FALSE(Has(Page(), "member://1")) << lower << "-" << upper;
        // "List Members" is the title of the form and "List of Members" that of the result, so
        // this shows that the form came back.
        EXPECT_TRUE(Has(Page(), "<title>List Members</title>"));
    }
    // What is not a number counts as 0, so "x" to 1 lists member 1.
    ListForm("x", "1");
    EXPECT_TRUE(Has(Page(), "List of Members 0 to 1")) << Page();
    EXPECT_TRUE(Has(Page(), "member://1\""));
}

TEST_F(MemberListsTest, RecordCardsShowEveryMemberWithChildrenAndExtraValues) {
    TMember& first = Family(1, "Ash");
    first.Title = "Mrs";
    first.FirstName = "Ann";
    // The line break is a carriage return and a line feed, yet the card must show a single <br/>
    // for the pair.
    first.Address = "1 Oak Lane\r\nLeafy <Town>";
    first.Phone1 = "0123";
    first.Phone2 = "0456";
    // Both extra values are set before Save, so the card shows what was stored with the member.
    // One has two lines and the other an ampersand, to check line breaks and escaping in these
    // values too.
    first.SetExtraFieldList("Notes", "Likes puzzles\r\nNo pets");
    first.SetExtraField("Shoe size", "12 & a half");
    Save(first);
    AddFamily(2, "Birch", "Base", EncodeDate(2020, 5, 6));
    AddFamily(3, "Cedar");
    Child(1, "Annie");
    Child(1, "Bobby");
    Child(3, "Cathy");
    // Member 3 and her child Cathy lie just outside the range 1 to 2, which shows that children
    // are picked by the members listed.
    ListForm("1", "2", "Records");
    const std::string page = Page();
    EXPECT_TRUE(Has(page, "<title>List of Members 1 to 2</title>")) << page;
    EXPECT_TRUE(Has(page, "<td width = \"100\" align=\"Right\"><b>Name</b></td>"));
    EXPECT_TRUE(Has(page, "<td colspan=\"3\">Mrs Ann Ash</td>"));
    EXPECT_TRUE(Has(page, "1 Oak Lane<br/>Leafy &lt;Town&gt;"));
    // Both telephone numbers share one cell, parted by a line break.
    EXPECT_TRUE(Has(page, "0123<br/>0456"));
    EXPECT_TRUE(Has(page, "Likes puzzles<br/>No pets"));
    EXPECT_TRUE(Has(page, "12 &amp; a half"));
    EXPECT_TRUE(Has(page, "<b>Children</b>"));
    EXPECT_TRUE(Has(page, ">Annie</a>"));
    EXPECT_TRUE(Has(page, ">Bobby</a>"));
    EXPECT_FALSE(Has(page, "Cathy")) << "member 3 is outside the range";
    // Days are written day first: 6 May 2020 becomes 06/05/2020.
    EXPECT_TRUE(Has(page, "06/05/2020")) << "the day member 2 left";
    EXPECT_TRUE(Has(page, "03/02/2010"));
    // Every card shows the notes row and the day of leaving, even when empty.
    EXPECT_EQ(playdex::testing::Count(page, "<b>Date Left</b>"), 2);
    EXPECT_EQ(playdex::testing::Count(page, ">Notes<"), 2);
    // This closing markup ends a card, so counting it counts the cards.
    EXPECT_EQ(playdex::testing::Count(page, "</table></center><br/><br/>"), 2) << page;
    EXPECT_EQ(static_cast<TListMemberUI&>(Screen()).Members().Count, 2) << page;
}

TEST_F(MemberListsTest, TheFormComesBackWithTheValuesLastUsed) {
    TTempFolder folder;
    TUserSettings settings;
    // The screen memory belongs to the shared program object, so it is set aside here and put back
    // once the second page has been read.
    auto saved = std::move(Program().screenMemory);
    Program().screenMemory = std::make_unique<TScreenMemory>(folder.Path() / "user.ini");
    AddFamily(7, "Ash");
    ListForm("5", "9", "Records");
    EXPECT_TRUE(Has(Page(), "List of Members 5 to 9"));
    // Nothing is posted this time, so the 5, the 9 and Records on this page can come only from the
    // remembered values.
    Open(ScreenCode::MemberList);
    // Copied as text, so the checks can run after the program has its own memory back.
    const std::string page = Page();
    Program().screenMemory = std::move(saved);
    EXPECT_TRUE(Has(page, "name=\"Lower Member number\" value=\"5\"")) << page;
    EXPECT_TRUE(Has(page, "name=\"Upper Member number\" value=\"9\""));
    EXPECT_TRUE(Has(page, "name=\"Printout\" VALUE = \"Records\" checked"));
}

// Delete members who have left -----------------------------------------------------------------

class DeleteLeftTest : public MemberListsTest {
  protected:
    // The members surround the year 2020 that most tests ask about: 1 has not left, 2 left before
    // it, 3 within it, 4 on its last day, and 5 within it but with a toy still on loan. Five
    // children are spread over four of them, so that removals show up in both tables.
    void SetUp() override {
        MemberListsTest::SetUp();
        AddFamily(1, "Current");
        AddFamily(2, "LeftEarly", "Base", EncodeDate(2019, 3, 1));
        AddFamily(3, "LeftInRange", "Base", EncodeDate(2020, 6, 15));
        AddFamily(4, "LeftOnLastDay", "Base", EncodeDate(2020, 12, 31));
        AddFamily(5, "LeftWithLoan", "Base", EncodeDate(2020, 7, 1));
        Child(1, "Kid1");
        Child(3, "Kid3");
        Child(3, "Kid3b");
        Child(4, "Kid4");
        Child(5, "Kid5");
        Loan("AB 0001/01", 5, "2020-05-05");
        Open(ScreenCode::DeleteMembersWhoLeft);
    }
    // Posts to the form already on the screen, which SetUp opened; it does not open the screen
    // again.
    void Ask(const std::string& from, const std::string& to) {
        Press("Ok", {{"Members who have left after", from}, {"and before", to}});
    }
    std::int64_t Members() { return Rows("select count(*) from Members"); }
    std::int64_t Children() { return Rows("select count(*) from Children"); }
};

TEST_F(DeleteLeftTest, TheCountIsAskedFirstAndNoChangesNothing) {
    EXPECT_TRUE(Has(Page(), "<title>Delete members who have left</title>"));
    EXPECT_TRUE(Has(Page(), "name=\"and before\" value=\"" + ShortDate(Today()) + "\""));
    // Has to exist before Ask, as it gives the answer to the question and keeps the questions and
    // messages for the checks.
    TRecordingApp app;
    app.answer = false;
    Ask("01/01/2020", "31/12/2020");
    // Members 3 and 4 make up the two: the last day counts as inside the range, and member 5 is
    // left out before the question because of the loan.
    ASSERT_EQ(app.questions, std::vector<std::string>{"Are you sure you want to delete 2 Members?"});
    EXPECT_EQ(Members(), 5);
    EXPECT_EQ(Children(), 5);
    EXPECT_TRUE(Has(Page(), "<title>Delete members who have left</title>"));
}

TEST_F(DeleteLeftTest, YesRemovesTheMembersWithTheirChildrenAndSkipsThoseWithLoans) {
    // The answer is left at its default, which is yes, so the deletion goes ahead.
    TRecordingApp app;
    Ask("01/01/2020", "31/12/2020");
    ASSERT_EQ(app.questions.size(), 1u);
    EXPECT_EQ(Rows("select count(*) from Members where MemNum in (3, 4)"), 0);
    EXPECT_EQ(Rows("select count(*) from Members where MemNum in (1, 2, 5)"), 3);
    EXPECT_EQ(Rows("select count(*) from Children where MemNum in (3, 4)"), 0);
    // Of the five children, Kid3, Kid3b and Kid4 go with their parents, which leaves Kid1 and
    // Kid5.
    EXPECT_EQ(Children(), 2) << "the children of 1 and 5 stay";
    ASSERT_FALSE(app.messages.empty());
    EXPECT_EQ(app.messages.back().second, "Members deleted");
    EXPECT_TRUE(Has(Page(), "Deleted 2 Members who left between 01/01/2020 and 31/12/2020."))
        << Page();
    EXPECT_TRUE(Has(Page(), "1 Members who left between these dates still have Toys on loan and "
                            "were not deleted."));
}

TEST_F(DeleteLeftTest, CurrentMembersAreNeverRemovedWhateverTheDays) {
    TRecordingApp app;
    // The range reaches far back, yet member 1 with an empty leaving date is neither counted nor
    // removed. The one member counted is 2, who left on 1 March 2019.
    Ask("01/01/1899", "31/12/2019");
    ASSERT_EQ(app.questions, std::vector<std::string>{"Are you sure you want to delete 1 Members?"});
    EXPECT_EQ(Rows("select count(*) from Members where MemNum = 1"), 1);
    EXPECT_EQ(Rows("select count(*) from Members where MemNum = 2"), 0);
}

TEST_F(DeleteLeftTest, NothingToRemoveIsSaidAtTheSecondDateWithoutAQuestion) {
    TRecordingApp app;
    Ask("01/01/2021", "31/12/2021");
    EXPECT_TRUE(Has(Page(), "No members left between these dates")) << Page();
    // Only the member with a loan left then: refused, with the reason.
    Ask("01/07/2020", "01/07/2020");
    // Both dates take in their own day, so a range of the single day 1 July 2020 still finds
    // member 5.
    EXPECT_TRUE(Has(Page(), "Every one of the 1 Members who left between these dates has Toys on "
                            "loan"))
        << Page();
    // Dates that do not read.
    Ask("", "31/12/2020");
    // Written in the right form, but February has no 31st day, so it is refused just like the
    // empty date.
    Ask("01/01/2020", "31/02/2020");
    // Checked once for all four requests above: none of them got as far as a question.
    EXPECT_TRUE(app.questions.empty());
    EXPECT_EQ(Members(), 5);
    EXPECT_EQ(Children(), 5);
}

// Export members -------------------------------------------------------------------------------

class ExportMembersTest : public MemberListsTest {
  protected:
    void SetUp() override {
        MemberListsTest::SetUp();
        // The comma and the quotes are here to check the quoting of the exported file; the line
        // breaks in the job title and the address serve the same end.
        TMember& first = Family(1, "Smith, \"JJ\"");
        first.Title = "Mrs";
        first.FirstName = "Jo";
        first.JobTitle = "Head\r\nCook";
        first.Address = "1 High St\r\nTown \"North\", East";
        first.Phone1 = "01 234";
        Save(first);
        TMember& seven = Family(2, "Seven");
        seven.Organisation = "Lines Ltd";
        // Seven lines for the five address columns of the file: a to e are exported, f and g are
        // not.
        seven.Address = "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng";
        seven.Phone2 = "999";
        Save(seven);
        TMember& two = Family(3, "Two", "NTH");
        // A line feed without a carriage return must split the address as well.
        two.Address = "x\ny";
        Save(two);
        AddFamily(4, "Gone", "Base", EncodeDate(2020, 1, 2));
        AddFamily(5, "GoneNorth", "NTH", EncodeDate(2021, 1, 2));
    }
    std::string Export(const std::string& file, const std::string& which,
                       const std::string& branch = "") {
        Open(ScreenCode::ExportMembers);
        std::vector<std::pair<std::string, std::string>> fields = {{"Filename", file},
                                                                   {"Members", which}};
        if (!branch.empty()) fields.emplace_back("Branch", branch);
        // Comparing the number of downloads before and after keeps a file from an earlier call
        // from being returned as the result of this one.
        const std::size_t before = host.downloads.size();
        Press("Ok", fields);
        if (host.downloads.size() != before + 1) return "no download";
        return host.downloads.back().second;
    }
};

TEST_F(ExportMembersTest, TheFileHoldsTheActiveMembersByteForByte) {
    Open(ScreenCode::ExportMembers);
    EXPECT_TRUE(Has(Page(), "<title>Export Members records</title>"));
    EXPECT_TRUE(Has(Page(), "name=\"Filename\" value=\"members.txt\""));
    EXPECT_TRUE(Has(Page(), "name=\"Members\" VALUE = \"Active\" checked"));
    // The number stands bare and the other values are quoted, even when empty. A quote inside a
    // value is doubled, so Smith, "JJ" becomes "Smith, ""JJ""". The break in the job title stays
    // inside its quotes, while the address is cut at its breaks into columns.
    const std::string expected =
        "Member,Salute,FirstName,LastName,JobTitle,Org,Address1,Address2,Address3,Address4,"
        "Address5,Phone1,Phone2\r\n"
        "1,\"Mrs\",\"Jo\",\"Smith, \"\"JJ\"\"\",\"Head\r\nCook\",\"\",\"1 High St\","
        "\"Town \"\"North\"\", East\",\"\",\"\",\"\",\"01 234\",\"\"\r\n"
        "2,\"\",\"\",\"Seven\",\"\",\"Lines Ltd\",\"a\",\"b\",\"c\",\"d\",\"e\",\"\",\"999\"\r\n"
        "3,\"\",\"\",\"Two\",\"\",\"\",\"x\",\"y\",\"\",\"\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(Export("members.txt", "Active"), expected);
    EXPECT_EQ(host.downloads.back().first, "members.txt");
    EXPECT_TRUE(Has(Page(), "Exported 3 Members to members.txt."));
}

TEST_F(ExportMembersTest, LeftMembersAndABranchAreChosenByTheForm) {
    const std::string header =
        "Member,Salute,FirstName,LastName,JobTitle,Org,Address1,Address2,Address3,Address4,"
        "Address5,Phone1,Phone2\r\n";
    const std::string gone =
        "4,\"\",\"\",\"Gone\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    const std::string goneNorth =
        "5,\"\",\"\",\"GoneNorth\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(Export("left.txt", "Left"), header + gone + goneNorth);
    // Called after the first export, which therefore covers both members who left; from here on
    // the form has a branch to choose.
    UseBranches();
    EXPECT_EQ(Export("left.txt", "Left", "NTH"), header + goneNorth);
    EXPECT_EQ(Export("left.txt", "Left", "Base"), header + gone);
    const std::string active = Export("a.txt", "Active", "NTH");
    EXPECT_EQ(active, header + "3,\"\",\"\",\"Two\",\"\",\"\",\"x\",\"y\",\"\",\"\",\"\",\"\",\"\"\r\n");
    // A choice that was not offered gives no file.
    EXPECT_EQ(Export("a.txt", "Everyone"), "no download");
}

TEST_F(ExportMembersTest, TheDownloadKeepsOnlyAPlainFileName) {
    // What follows the last slash, backslash or drive colon is kept, then outer blanks and
    // characters such as < | > ? are dropped: "  <my|file>?.txt " gives myfile.txt. When no usable
    // name is left, as for "c:\temp\" or "..", the default members.txt is used.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"c:\\members.txt", "members.txt"},
        {"C:\\Users\\me\\out.csv", "out.csv"},
        {"../../etc/passwd", "passwd"},
        {"d:list.txt", "list.txt"},
        {"  <my|file>?.txt ", "myfile.txt"},
        {"", "members.txt"},
        {"c:\\temp\\", "members.txt"},
        {"..", "members.txt"},
    };
    for (const auto& [typed, expected] : names) {
        Export(typed, "Active");
        EXPECT_EQ(host.downloads.back().first, expected) << typed;
    }
}

}  // namespace
}  // namespace playdex::testing
