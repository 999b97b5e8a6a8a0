// The member page: what it shows of a member with its children and the toys it has at home,
// editing and saving with the messages of a refused save, creating a member under a free
// number, moving between members, deleting, and how the page is opened.
#include "screens/member_page_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/domain_test_support.h"
#include "domain/fines.h"
#include "domain/member_changes.h"
#include "screens/find_member_dialog.h"
#include "screens/member_page_support.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

// These tests open the member page on a small library, press its buttons with posted fields and
// check the HTML, the stored rows and what the host recorded. NewMember and its companions write
// the rows first, since the page is built from them when it opens. MemberForm supplies a complete
// form in which a test replaces single values, and StoredMember reads the member from the database
// again, so it shows what was saved and not what the screen holds. The host object supplies the
// answers to questions and dialogs, and keeps the navigation that a click or Cancel has queued
// until it is processed.
TEST_F(MemberPageTest, ViewShowsEveryFieldEscapedWithTheChildrenAndTheLoans) {
    // The page shows a branch link here because a branch exists; the next test has none and
    // expects no such link.
    AddBranch("NTH");
    // Markup goes into nearly all the text fields, so that a field written out without escaping
    // shows up in the checks.
    TMember member = NewMember(12, "<script>alert(1)</script>", "O'Neil & Co", "NTH");
    member.Title = "Mx";
    member.JobTitle = "<i>Chief</i>";
    member.Organisation = "Tots \"R\" Us";
    member.Address = "1 <High> St\nTown";
    member.Phone1 = "0123 <1>";
    member.Phone2 = "0456";
    member.DateLeft = EncodeDate(2025, 3, 4);
    SetMemberNotes(member, "Line <one>\nLine two");
    // NewMember has already inserted the row, so this second save is what brings the fields set
    // since then, the notes included, into the database.
    ASSERT_TRUE(member.Save());
    AddChild(901, 12, "Zoé <b>", "F");
    AddChild(902, 12, "Tom", "M");
    AddToy("AB1/1", "Drum <big>");
    AddToy("PZ2/1", "Jigsaw");
    // One toy is due in three days and the other was due two days ago, to get both forms of the
    // due date: plain for the first, bold and coloured for the second.
    Lend("AB1/1", 12, IncDay(Today(), 3));
    Lend("PZ2/1", 12, IncDay(Today(), -2));

    const std::string page = Open(ScreenCode::ViewMember, "12");
    EXPECT_EQ(Screen().ClassName(), "TViewMemberUI");
    EXPECT_EQ(Screen().StatusText, "Use [PgUp] and [PgDn] to move between records.");
    // The apostrophe in O'Neil stays as it is, while < > & and the double quote must appear as
    // entities. The strings are built explicitly because some are put together from today's date,
    // and all elements of the list need one type.
    for (const std::string& text :
         {std::string("View Member 12"), std::string("<b>Number</b>"),
          std::string("<a href=\"branch://NTH\">NTH</a>"),
          std::string("<td width = \"100\" align=\"Right\"><b>Name</b></td>"),
          std::string("<td colspan=\"3\">Mx &lt;script&gt;alert(1)&lt;/script&gt; O'Neil &amp; "
                      "Co</td>"),
          std::string("&lt;i&gt;Chief&lt;/i&gt;"), std::string("Tots &quot;R&quot; Us"),
          std::string("1 &lt;High&gt; St<br/>Town"), std::string("0123 &lt;1&gt;<br/>0456"),
          std::string("Line &lt;one&gt;<br/>Line two"), std::string("<b>Date Joined</b>"),
          std::string("06/01/2020"), std::string("<b>Date Left</b>"), std::string("04/03/2025"),
          std::string("<b>Children</b>"), std::string("rowspan=\"7\""),
          std::string("<a href=\"child://901\">Zoé &lt;b&gt;</a>"),
          std::string("Female, born 02/04/2019"), std::string("value=\"Edit\""),
          std::string("value=\"Delete\""), std::string("<b>Toys borrowed</b>"),
          std::string("<a href=\"bookout://12\">Book out</a>"),
          std::string("<a href=\"loan://12\">Loan sheet</a>"),
          std::string("<a href=\"history://12\">History</a>"), std::string("&nbsp;Book in)"),
          std::string("<a href=\"toy://AB1/1\"><br/>AB1/1<br/></a>"),
          std::string("<small>Drum &lt;big&gt;</small><br/>"),
          std::string("<small>Due " + ShortDate(IncDay(Today(), 3)) + "</small>"),
          std::string("<font color=\"660000\"><b><small>Due " + ShortDate(IncDay(Today(), -2)) +
                      "</small></b></font>"),
          std::string("href=\"bookin://AB1/1\""), std::string("href=\"bookin://PZ2/1\"")})
        EXPECT_TRUE(Has(page, text)) << text;
    // The gallery's last row is filled to five cells.
    EXPECT_NE(page.find("&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td>"), std::string::npos);
    // Finding the escaped text above does not rule out that the raw text stands elsewhere on the
    // page, so its absence is checked too.
    EXPECT_FALSE(Has(page, "<script>"));
    EXPECT_FALSE(Has(page, "<i>Chief"));
    EXPECT_TRUE(Has(page, "<br/><br/>"));
}

TEST_F(MemberPageTest, AMemberWithNothingAtHomeHasNoGalleryNorChildren) {
    NewMember(3, "Ann", "Smith");
    const std::string page = Open(ScreenCode::ViewMember, "3");
    EXPECT_TRUE(Has(page, "<b>No Toys borrowed</b>"));
    // The bracket closes straight after the History link, as the "Book in" entry appears only when
    // there is a toy to bring back.
    EXPECT_TRUE(Has(page, "<a href=\"history://3\">History</a> )"));
    // NewMember sets no leaving date, and this page then leaves the row out, unlike the record
    // cards of the member list, which show it even when empty.
    for (const char* text : {"Book in)", "bookin://", "Children", "Date Left", "branch://"})
        EXPECT_FALSE(Has(page, text)) << text;
}

TEST_F(MemberPageTest, AGalleryThatCannotBeReadSaysSoAndTheRestIsShown) {
    NewMember(3, "Ann", "Smith");
    // Renaming the table makes the reading of the loans fail while the member itself can still be
    // read.
    ExecSQL("alter table ToyLoan rename to ToyLoanElsewhere");
    const std::string page = Open(ScreenCode::ViewMember, "3");
    EXPECT_TRUE(Has(page, "<b>There was an error when listing Toys on loan</b>")) << page;
    EXPECT_TRUE(Has(page, ">Ann Smith<"));
    // A failed read must not look like a member who has borrowed nothing.
    EXPECT_FALSE(Has(page, "No Toys borrowed"));
}

TEST_F(MemberPageTest, AnOverdueToyShowsTheFineTheRuleGives) {
    // Hire charge 0.75 a day: three days late owe 2.25; a toy not yet due owes nothing.
    TUserSettings settings("GBP", 4);
    ApplyFineSettings();
    NewMember(5, "Ann", "Smith");
    // Amount counts in hundredths, so 75 is the 0.75 a day.
    AddToy("AB1/1", "Drum", Amount(75));
    AddToy("AB2/1", "Bell", Amount(75));
    Lend("AB1/1", 5, IncDay(Today(), -3));
    Lend("AB2/1", 5, IncDay(Today(), 1));
    // Another caller left the shared rule counting to another day with another hire charge.
    FineRule().AsOf = IncDay(Today(), 30);
    // If the page used these leftovers, the Drum would count 33 days at 10.00 a day and the Bell,
    // not yet due, would count as 29 days late. The page has to set the rule to today and to the
    // toy's own charge.
    FineRule().HireCharge = Amount(1000);
    const std::string page = Open(ScreenCode::ViewMember, "5");
    EXPECT_TRUE(Has(page, "<font size=\"-1\" color=\"660000\"><b>(2.25 fine)</b></font>")) << page;
    EXPECT_TRUE(Has(page, "<small>Due " + ShortDate(IncDay(Today(), 1)) + "</small>"));
}

TEST_F(MemberPageTest, TheLinksOfThePageGoWhereTheySay) {
    NewMember(3, "Ann", "Smith");
    struct Case {
        std::string link;
        std::uint8_t code;
    };
    const Case cases[] = {{"history://3", ScreenCode::MemberHistory},
                          {"loan://3", ScreenCode::MemberLoans},
                          {"bookout://3", ScreenCode::BookOut},
                          {"member://3", ScreenCode::ViewMember}};
    for (const Case& c : cases) {
        // Following a link replaces the screen, so the member page is opened again for each link.
        Open(ScreenCode::ViewMember, "3");
        EXPECT_TRUE(Screen().Click(c.link)) << c.link;
        // The click only queues the move; the screen changes when the message is processed.
        // Without a queued message there is nothing to process, hence the ASSERT.
        ASSERT_TRUE(host.navigation.HasQueuedMessage());
        host.navigation.ProcessQueuedMessage();
        // The expected class comes from the factory, by the code of the target screen, so the test
        // does not repeat the class names.
        EXPECT_EQ(Screen().ClassName(), factory.ClassNameFor(c.code)) << c.link;
    }
}

TEST_F(MemberPageTest, EditAndSaveWritesEveryField) {
    NewMember(3, "Ann", "Smith");
    Open(ScreenCode::ViewMember, "3");
    Press("Edit");
    const std::string form = Page();
    EXPECT_TRUE(Has(form, "Edit Member 3"));
    for (const char* text :
         {"name=\"Title\"", "name=\"FirstName\"", "name=\"LastName\"", "name=\"JobTitle\"",
          "name=\"Organisation\"", "name=\"ListByOrg\"", "name=\"Address\"", "name=\"Phone1\"",
          "name=\"Phone2\"", "name=\"Notes\"", "name=\"Joined\"", "name=\"DateLeft\"",
          "<b>Date joined</b>", "<b>Date left</b>", "List Member as organisation",
          "value=\"Save\"", "value=\"Cancel\""})
        EXPECT_TRUE(Has(form, text)) << text;
    // The number of an existing member cannot be edited; the field belongs to the form for a new
    // member.
    EXPECT_FALSE(Has(form, "name=\"MemNum\""));

    TFormFields fields = MemberForm({{"Organisation", "Tots"}, {"DateLeft", "03/03/2025"}});
    // A browser posts a tick box only when it is ticked, so MemberForm leaves it out and a test
    // that wants it ticked adds it.
    fields.Add("ListByOrg", "on");
    Press("Save", fields);
    const TMember member = StoredMember(3);
    EXPECT_EQ(member.Title, "Mrs");
    EXPECT_EQ(member.FirstName, "Ann");
    EXPECT_EQ(member.JobTitle, "Nurse");
    EXPECT_EQ(member.Organisation, "Tots");
    EXPECT_TRUE(member.ListByOrg);
    EXPECT_EQ(member.Address, "1 High St\r\nTown");
    EXPECT_EQ(member.Phone2, "0456");
    // The posted 01/02/2024 is read day first, as 1 February and not 2 January.
    EXPECT_EQ(member.Joined, EncodeDate(2024, 2, 1));
    EXPECT_EQ(member.DateLeft, EncodeDate(2025, 3, 3));
    // A copy that may be changed, because member is const and MemberNotes is not given a const
    // one.
    TMember notes = member;
    EXPECT_EQ(MemberNotes(notes), "Likes puzzles");
    // With ListByOrg set, the Name column used for listing holds the organisation instead of Ann
    // Smith.
    EXPECT_EQ(SingleString("select Name from Members where MemNum = 3"), "Tots");
    EXPECT_TRUE(Has(Page(), "View Member 3"));

    // An empty date left makes the member current again.
    Press("Edit");
    Press("Save", MemberForm());
    EXPECT_FALSE(StoredMember(3).HasLeft());
}

TEST_F(MemberPageTest, ARefusedSaveListsItsMessagesKeepsWhatWasTypedAndSavesNothing) {
    NewMember(3, "Ann", "Smith");
    Open(ScreenCode::ViewMember, "3");
    Press("Edit");
    struct Case {
        std::map<std::string, std::string> changed;
        std::vector<std::string> messages;
        std::string kept;  // shown again in its entry
    };
    // MemberForm posts 01/02/2024 as the day of joining, so leaving on 01/01/2024 is too early.
    // Names made of blanks count as empty. The last case is one character over the limit of 30 and
    // has a bad date as well, to show that all messages are listed together. Where the changed
    // fields are blank, the untouched job title Nurse is what must be kept.
    const Case cases[] = {
        {{{"Joined", "31/02/2024"}}, {"Date Joined must be dd/mm/yyyy"}, "31/02/2024"},
        {{{"DateLeft", "soon"}}, {"Date Left must be dd/mm/yyyy"}, "soon"},
        {{{"DateLeft", "01/01/2024"}},
         {"A member cannot leave before the date they joined."},
         "01/01/2024"},
        {{{"Title", " "}, {"FirstName", ""}, {"LastName", "  "}, {"Organisation", ""}},
         {"The Member must have a Name or be an Organisation"},
         "Nurse"},
        {{{"LastName", std::string(31, 'x')}, {"Joined", "x"}},
         {"The Last Name can be at most 30 characters long", "Date Joined must be dd/mm/yyyy"},
         std::string(31, 'x')},
    };
    // A refused save stays in the edit form, so the next case can press Save without pressing Edit
    // again.
    for (const Case& c : cases) {
        Press("Save", MemberForm(c.changed));
        const std::string page = Page();
        EXPECT_TRUE(Has(page, "Before you can save please correct these fields:")) << c.kept;
        for (const auto& message : c.messages) EXPECT_TRUE(Has(page, message)) << message;
        EXPECT_TRUE(Has(page, "value=\"" + c.kept + "\"")) << c.kept;
        const TMember stored = StoredMember(3);
        // NewMember sets no title and the form posts "Mrs" in most cases, so an empty title shows
        // that the valid fields of a refused form were not saved either.
        EXPECT_EQ(stored.Title, "");
        EXPECT_EQ(stored.LastName, "Smith");
        EXPECT_EQ(stored.Joined, EncodeDate(2020, 1, 6));
        EXPECT_FALSE(stored.HasLeft());
    }
    // Cancel reads the member back and shows it; editing again offers the stored values.
    Press("Cancel");
    EXPECT_TRUE(Has(Page(), "View Member 3"));
    EXPECT_TRUE(Has(Page(), ">Ann Smith<"));
    Press("Edit");
    EXPECT_TRUE(Has(Page(), "name=\"LastName\" value=\"Smith\""));
}

TEST_F(MemberPageTest, CreateProposesTheNextFreeNumberAndRefusesATakenOne) {
    NewMember(1, "Ann", "Smith");
    NewMember(2, "Bob", "Jones");
    NewMember(5, "Cat", "Brown");
    const std::string form = Open(ScreenCode::CreateMember);
    EXPECT_TRUE(Has(form, "Create Member"));
    // The proposal is one above the highest number, 5, and not the first gap, 3.
    EXPECT_TRUE(Has(form, "name=\"MemNum\" value=\"6\""));
    EXPECT_TRUE(Has(form, "<small>(This is next free number but you can change it)</small>"));
    // A new member gets no visible entry for the leaving date; the form carries it along as an
    // empty hidden field.
    EXPECT_TRUE(Has(form, "<INPUT TYPE=\"HIDDEN\" NAME=\"DateLeft\" VALUE=\"\" />"));
    struct Case {
        std::string typed, message;
    };
    // The numbers 0 and 32768 lie just outside the two limits. "4a" is refused as a whole and not
    // read as 4, although 4 is free.
    const Case cases[] = {{"2", "Another Member already has number 2. Choose another."},
                          {"0", "A Member number must be between 1 and 32767"},
                          {"32768", "A Member number must be between 1 and 32767"},
                          {"4a", "A Member number must be between 1 and 32767"}};
    for (const Case& c : cases) {
        Press("Save", MemberForm({{"MemNum", c.typed}, {"FirstName", "Dan"}}));
        EXPECT_TRUE(Has(Page(), c.message)) << c.typed;
        EXPECT_TRUE(Has(Page(), "name=\"MemNum\" value=\"" + c.typed + "\"")) << c.typed;
    }
    // The attempt to use number 2 must leave its owner as he was.
    EXPECT_EQ(StoredMember(2).FirstName, "Bob");
    // A free number below the proposed one is accepted too.
    Press("Save", MemberForm({{"MemNum", "4"}, {"FirstName", "Dan"}}));
    EXPECT_EQ(StoredMember(4).FirstName, "Dan");
    EXPECT_TRUE(Has(Page(), "View Member 4"));

    // Cancel leaves for the welcome page and makes nothing.
    Open(ScreenCode::CreateMember);
    Press("Cancel");
    EXPECT_TRUE(host.navigation.HasQueuedMessage());
    // The three members made at the start and number 4; the cancelled form added none.
    EXPECT_EQ(CountOf("select count(*) from Members"), 4);
}

TEST_F(MemberPageTest, NextProposesTheNumberOfTheChosenBranchAndKeepsWhatWasTyped) {
    AddBranch("NTH");
    NewMember(1, "Ann", "Smith");
    NewMember(20, "Bob", "Jones", "NTH");
    // The branch the host works in is the one the new form starts with, so it is set before the
    // screen opens.
    host.branch = "NTH";
    const std::string form = Open(ScreenCode::CreateMember);
    EXPECT_TRUE(Has(form, "name=\"MemNum\" value=\"21\""));
    EXPECT_TRUE(Has(form, "value=\"Next\""));
    EXPECT_TRUE(Has(form, "click [Next] to find the next free number in that branch"));
    Press("Next", MemberForm({{"Branch", "Base"}, {"MemNum", "99"}, {"LastName", "Kept"}}));
    // The highest number in Base is 1, so 2 is proposed. The 20 in use in NTH does not count, and
    // the typed 99 is replaced, while the typed last name stays.
    EXPECT_TRUE(Has(Page(), "name=\"MemNum\" value=\"2\""));
    EXPECT_TRUE(Has(Page(), "name=\"LastName\" value=\"Kept\""));
    // Next only looks up a number; it does not check the form as Save does.
    EXPECT_FALSE(Has(Page(), "Before you can save"));
    Press("Save", MemberForm({{"Branch", "Base"}, {"MemNum", "2"}}));
    EXPECT_EQ(StoredMember(2).Branch, "Base");
}

TEST_F(MemberPageTest, PageKeysMoveByMemberNumber) {
    // The gaps between the numbers show that the keys go to the next stored member and not to the
    // next number.
    for (int number : {2, 7, 30}) NewMember(number, "A", "Member" + std::to_string(number));
    Open(ScreenCode::ViewMember, "7");
    auto& screen = MemberScreen();
    struct Case {
        int key;
        bool moved;
        std::string shows;
    };
    // Each case starts where the one before it ended: from 7 down to 30, no further, back to 7 and
    // 2, and no further. At either end, or on another key, KeyPress returns false and the page
    // stays as it is, so the order of the cases matters.
    const Case cases[] = {
        {TViewMemberUI::KeyPageDown, true, "View Member 30"},
        {TViewMemberUI::KeyPageDown, false, "View Member 30"},
        {TViewMemberUI::KeyPageUp, true, "View Member 7"},
        {TViewMemberUI::KeyPageUp, true, "View Member 2"},
        {TViewMemberUI::KeyPageUp, false, "View Member 2"},
        {65, false, "View Member 2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screen.KeyPress(c.key), c.moved) << c.shows;
        EXPECT_TRUE(Has(Page(), c.shows)) << c.shows;
    }
    Press("Edit");
    // While the form is being edited the page keys do not move to another member.
    EXPECT_FALSE(screen.KeyPress(TViewMemberUI::KeyPageDown));
}

TEST_F(MemberPageTest, AMemberWithToysOnLoanCannotBeDeleted) {
    NewMember(4, "Ann", "Smith");
    AddToy("AB1/1", "Drum");
    Lend("AB1/1", 4, IncDay(Today(), 3));
    Open(ScreenCode::ViewMember, "4");
    Press("Delete");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0], "You cannot delete this Member because they have toys on loan.");
    // The loan is found before the question is put, so the user is not asked about a deletion that
    // cannot happen.
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(StoredMember(4).Exists);
}

TEST_F(MemberPageTest, ALoanMadeWhileTheQuestionWasOpenStillRefusesTheDeletion) {
    NewMember(4, "Ann", "Smith");
    AddChild(950, 4, "Tom", "M");
    AddToy("AB1/1", "Drum");
    Open(ScreenCode::ViewMember, "4");
    // Another computer lends a toy while the question is on the screen.
    host.app.OnAskUser = [&](const std::string& text) {
        // This handler takes the place of the host's own, so it records the question itself. It
        // then makes the loan and answers yes, all while the Delete button is still being handled.
        host.questions.push_back(text);
        Lend("AB1/1", 4, IncDay(Today(), 3));
        return true;
    };
    Press("Delete");
    // The question was asked because there was no loan at that point; the refusal below therefore
    // comes from a second look at the loans after the answer.
    ASSERT_EQ(host.questions.size(), 1u);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0], "You cannot delete this Member because they have toys on loan.");
    EXPECT_TRUE(StoredMember(4).Exists);
    // The child is still there, so the refusal came before anything was deleted.
    EXPECT_EQ(CountOf("select count(*) from Children"), 1);
    EXPECT_TRUE(Has(Page(), "View Member 4"));
}

TEST_F(MemberPageTest, DeletingAMemberDeletesItsChildrenAndKeepsItsHistory) {
    NewMember(4, "Ann", "Smith");
    NewMember(5, "Bob", "Jones");
    AddChild(950, 4, "Tom", "M");
    AddChild(951, 4, "Zoe", "F");
    // A child of another member, which must survive the deletion.
    AddChild(952, 5, "Sam", "M");
    AddToy("AB1/1", "Drum");
    AddHistory("AB1/1", 4, EncodeDate(2025, 1, 1));
    Open(ScreenCode::ViewMember, "4");
    // First the answer is No, and nothing may change. The page stays open, so Delete can be
    // pressed again with Yes.
    host.yes = false;
    Press("Delete");
    EXPECT_TRUE(StoredMember(4).Exists);
    host.yes = true;
    Press("Delete");
    EXPECT_EQ(host.questions.back(), "Are you sure you want to delete?");
    EXPECT_TRUE(Has(Page(), "Deleted."));
    EXPECT_FALSE(StoredMember(4).Exists);
    EXPECT_EQ(CountOf("select count(*) from Children where MemNum = 4"), 0);
    EXPECT_EQ(CountOf("select count(*) from Children where MemNum = 5"), 1);
    // The loan history outlives the member it refers to.
    EXPECT_EQ(CountOf("select count(*) from History"), 1);
}

TEST_F(MemberPageTest, OpeningByNumberBadNumberOrFindAMember) {
    NewMember(8, "Paul", "Dupont");
    struct Case {
        std::string data, shows;
    };
    // Blanks around the number are ignored. 9 is a valid number that nobody has, "abc<b>" is no
    // number and must be escaped in the message, and 40000 is above the highest number allowed,
    // 32767.
    const Case cases[] = {
        {"8", "View Member 8"},
        {" 8 ", "View Member 8"},
        {"9", "Error when opening trying to open Member &quot;9&quot;."},
        {"abc<b>", "Error when opening trying to open Member &quot;abc&lt;b&gt;&quot;."},
        {"40000", "Error when opening trying to open Member &quot;40000&quot;."}};
    for (const Case& c : cases) {
        const std::string page = Open(ScreenCode::ViewMember, c.data);
        EXPECT_TRUE(Has(page, c.shows)) << c.data << page;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the expected text begins with "Error".
        if (c.shows.rfind("Error", 0) == 0) {
            EXPECT_TRUE(Has(page, "Serious Error")) << c.data;
        }
    }

    // Without a number "Find a member" is asked first; cancelled, the welcome page follows.
    Open(ScreenCode::ViewMember);
    // The count of one also shows that the failed openings above did not bring up the dialog.
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_TRUE(Has(Page(), "Cancelled."));
    // The welcome page is on its way.
    EXPECT_TRUE(host.navigation.HasQueuedMessage());

    // Chosen there, the member is shown.
    host.answer = [](TModalDialog& dialog) {
        // The dialog is answered in two steps: Find fills its list with the members matching
        // number 8, and Ok then takes row 0, the first of them. The order matters, as there is no
        // row to choose before the search.
        TFormFields find;
        find.Add("txtMemNum", "8");
        dialog.Submit("Find", find);
        TFormFields chosen;
        chosen.Add("row", "0");
        dialog.Submit("Ok", chosen);
    };
    EXPECT_TRUE(Has(Open(ScreenCode::ViewMember), "View Member 8"));
}

TEST_F(MemberPageTest, SearchingForANumberOrOneMemberOpensItsPage) {
    NewMember(8, "Paul", "Dupont");
    NewMember(9, "Ann", "Smith");
    // Both a number and a last name typed in lower case lead to Paul Dupont; Ann Smith is there so
    // that the search has someone to leave out.
    for (const char* searched : {"8", "dupont"}) {
        Open(ScreenCode::SearchAll, searched);
        // The search does not show the member itself but queues the move to the member page, so
        // the class is checked after the move.
        FollowQueued();
        EXPECT_EQ(Screen().ClassName(), "TViewMemberUI") << searched;
        EXPECT_TRUE(Has(Page(), "View Member 8")) << searched;
    }
}

}  // namespace
}  // namespace playdex::testing
