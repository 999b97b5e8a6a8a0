// The branch page (create under a typed code, refused saves, delete only an unused branch, never
// Base), moving every toy and member of one branch to another after a Yes, and the branch and
// category lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/branch.h"
#include "domain/branches.h"
#include "html/html_text.h"
#include "screens/toy_screens_support.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

// The keys must match the entry names on the branch page. The three optional values are still
// added when empty, so a save sends blanks for them instead of leaving the fields out.
TFormFields BranchForm(const std::string& code, const std::string& name,
                       const std::string& address = "", const std::string& contact = "",
                       const std::string& phone = "") {
    TFormFields fields;
    fields.Add("Branch", code);
    fields.Add("Name", name);
    fields.Add("Address", address);
    fields.Add("ContactName", contact);
    fields.Add("Phone1", phone);
    return fields;
}

// The codes go in unchecked, so a test can send one the form does not offer, such as ZZZ.
TFormFields MoveForm(const std::string& from, const std::string& to) {
    TFormFields fields;
    fields.Add("From Branch", from);
    fields.Add("To Branch", to);
    return fields;
}

// Opens the branch again on each call, so a check sees the stored row and not what the page holds.
// Without a row, Exists is false; test it before relying on the other fields.
TBranch StoredBranch(const std::string& code) {
    TBranch branch;
    branch.Open(code);
    return branch;
}

// Compares exactly, so finding "WST" after "wst " was typed also proves that the list has the code
// in capitals.
bool Listed(const std::string& code) {
    const auto codes = BranchCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The library has the branches NTH and STH besides Base.
class BranchScreensTest : public ToyScreensTest {
  protected:
    // LoadBranches comes last, once both rows are stored, so that what it loads can include NTH
    // and STH.
    void SetUp() override {
        ToyScreensTest::SetUp();
        AddBranch("NTH", "North");
        AddBranch("STH", "South");
        LoadBranches();
    }
    // Stores the row directly, past the checks of the page, which is how a test can make a branch
    // coded "Base". A failed ASSERT leaves only this helper: the failure is recorded, but the
    // calling test runs on.
    static void AddBranch(const std::string& code, const std::string& name) {
        TBranch branch;
        branch.Code = code;
        branch.Name = name;
        ASSERT_TRUE(branch.New());
    }
    // The branch is set by a second statement after the member is stored. An empty string gives a
    // member with no branch, which the move test counts under Base.
    void AddMemberAt(int number, const std::string& branch) {
        AddMember(number, "Member " + std::to_string(number));
        ExecSQL("UPDATE Members SET Branch = ? WHERE MemNum = ?", {branch, number});
    }
    // A table name cannot be a bound parameter, so it is joined into the SQL and must be a fixed
    // name from the test. The match is exact: rows with an empty branch are not counted for
    // "Base".
    std::int64_t InBranch(const std::string& table, const std::string& branch) {
        return Rows("SELECT count(*) FROM " + table + " WHERE Branch = ?", {branch});
    }
};

// One branch is followed through create, view, print and edit. Each part works on the page the one
// before it left open, so the order matters.
TEST_F(BranchScreensTest, ACodeTypedInSmallLettersIsStoredInCapitalsAndShownEverywhere) {
    const std::string form = Open(ScreenCode::CreateBranch);
    EXPECT_EQ(Screen().ClassName(), "TViewBranchUI");
    for (const char* text :
         {"name=\"Branch\"", "maxlength=\"4\"", "size=\"5\"",
          "&nbsp;<i>Branch code can be 1 to 4 letters</i>", "name=\"Name\"",
          "<textarea name=\"Address\"", "name=\"ContactName\"", "name=\"Phone1\"",
          "value=\"Save\"", "value=\"Cancel\"", "<b>Branch</b>", "<b>Contact</b>",
          "<b>Phone Number</b>"})
        EXPECT_TRUE(Has(form, text)) << text;

    // "wst " uses all 4 characters the entry allows; the blank is dropped and the letters raised,
    // giving WST. The markup in the name and the line break in the address show whether text is
    // stored raw and escaped only when drawn.
    Press("Save", BranchForm("wst ", "West & <b>", "1 High St\r\nTown", "Ann", "0123"));
    const TBranch stored = StoredBranch("WST");
    ASSERT_TRUE(stored.Exists);
    EXPECT_EQ(stored.Name, "West & <b>");
    EXPECT_EQ(stored.Address, "1 High St\r\nTown");
    EXPECT_EQ(stored.ContactName, "Ann");
    EXPECT_EQ(stored.Phone1, "0123");
    // Every branch field offers it at once.
    EXPECT_TRUE(Listed("WST"));

    const std::string page = Page();
    for (const char* text : {"<b>Branch WST</b>", "West &amp; &lt;b&gt;", "1 High St<br/>Town",
                             "value=\"Edit\"", "value=\"Delete\""})
        EXPECT_TRUE(Has(page, text)) << text;
    // The buttons must drop out of the printed copy while the branch's own data, here the phone
    // number, stays.
    const std::string printed = RemoveNotForPrint(page);
    EXPECT_FALSE(Has(printed, "value=\"Edit\""));
    EXPECT_TRUE(Has(printed, "0123"));

    // Edited, the code stays as it was.
    Press("Edit");
    EXPECT_FALSE(Has(Page(), "name=\"Branch\""));
    // The form sends a code although the edit page has no entry for it. That code must be ignored:
    // WST gets the new name and no EST row appears.
    Press("Save", BranchForm("EST", "West"));
    EXPECT_EQ(StoredBranch("WST").Name, "West");
    EXPECT_FALSE(StoredBranch("EST").Exists);
}

TEST_F(BranchScreensTest, ARefusedNewBranchSaysWhyAndKeepsWhatWasTyped) {
    struct Case {
        std::string code, name, message;
    };
    // "nth" is raised to NTH before the lookup, so the message names NTH while the entry still
    // shows "nth" as typed. The quotes in the messages are written as the escaped page has them.
    const Case cases[] = {
        {"WST", "", "Please type a name"},
        {"nth", "North again", "A Branch already exists with the code &quot;NTH&quot;"},
        {"W1", "West", "A branch code must be 1 to 4 uppercase letters"},
        {"WESTS", "West", "A branch code must be 1 to 4 uppercase letters"},
        {"", "West", "A branch code must be 1 to 4 uppercase letters"},
        {"WST", std::string(51, 'x'), "The Name can be at most 50 characters long"},
    };
    Open(ScreenCode::CreateBranch);
    // The page is opened once for all cases, so each refused save must leave a form that can take
    // the next one.
    for (const Case& c : cases) {
        Press("Save", BranchForm(c.code, c.name));
        const std::string page = Page();
        EXPECT_TRUE(Has(page, "<li>" + c.message)) << c.code << " " << c.name;
        EXPECT_TRUE(Has(page, "name=\"Branch\" value=\"" + c.code + "\"")) << c.code;
        // The 2 rows are NTH and STH; Base has no row of its own in this test.
        EXPECT_EQ(Rows("SELECT count(*) FROM Branch"), 2) << c.code;
    }
    EXPECT_EQ(StoredBranch("NTH").Name, "North");

    // Widths count characters, as the save does: fifty accented letters are a name that fits.
    std::string accented;
    // Each letter is two bytes in UTF-8, so the fifty make 100 bytes. A limit counted in bytes
    // would refuse this name.
    for (int i = 0; i < 50; ++i) accented += "\xC3\xA9";
    // The 51-letter name goes first because its refusal keeps the form open for the 50-letter one,
    // which is then saved.
    Press("Save", BranchForm("WST", accented + "\xC3\xA9"));
    EXPECT_TRUE(Has(Page(), "<li>The Name can be at most 50 characters long"));
    Press("Save", BranchForm("WST", accented));
    EXPECT_EQ(StoredBranch("WST").Name, accented);
}

TEST_F(BranchScreensTest, OnlyABranchWithoutToysOrMembersIsDeletedAndBaseNever) {
    // NTH gets toys but no members, while EST below gets one of each, so the two refusals must
    // give different reasons.
    AddToy("AB1/1", "Drum", 0, "NTH");
    AddToy("AB2/1", "Bell", 0, "NTH");
    AddToy("AB3/1", "Ball", 0, "NTH", EncodeDate(2020, 1, 1));  // written off: it counts
    struct Case {
        std::string code, reason;
    };
    AddBranch("EST", "East");
    AddMemberAt(7, "EST");
    AddToy("AB4/1", "Kite", 0, "EST");
    const Case kept[] = {
        {"NTH", "You cannot delete this Branch because it has Toys."},
        {"EST", "You cannot delete this Branch because it has Toys and Members."},
    };
    for (const Case& c : kept) {
        // Cleared for each case, so that the count of one box below belongs to this Delete alone.
        host.boxes.clear();
        Open(ScreenCode::ViewBranch, c.code);
        Press("Delete");
        ASSERT_EQ(host.boxes.size(), 1u) << c.code;
        EXPECT_EQ(host.boxes[0], c.reason);
        EXPECT_TRUE(StoredBranch(c.code).Exists);
    }
    // A Base row in the table (brought from an older file) stays, with or without records.
    AddBranch("Base", "Main");
    // No toy or member was put in Base here, so the refusal must come from the code itself and not
    // from a count of records.
    host.boxes.clear();
    Open(ScreenCode::ViewBranch, "Base");
    Press("Delete");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_TRUE(Has(host.boxes[0], "You cannot delete the Base Branch")) << host.boxes[0];
    EXPECT_TRUE(StoredBranch("Base").Exists);

    host.boxes.clear();
    // Small letters must find STH too. The deletion relies on the host answering Yes, as this test
    // never sets host.yes.
    Open(ScreenCode::ViewBranch, "sth");
    Press("Delete");
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(host.questions.back(), "Are you sure you want to delete?");
    EXPECT_FALSE(StoredBranch("STH").Exists);
    EXPECT_FALSE(Listed("STH"));
}

TEST_F(BranchScreensTest, MovingABranchAsksFirstThenMovesEveryToyAndMember) {
    // Base should count 2 toys (one marked Base, one blank) and 1 member (number 3, blank). Member
    // 4 is in NTH and must stay there.
    AddToy("AB1/1", "Drum", 0, "Base");
    AddToy("AB2/1", "Bell", 0, "");
    AddMemberAt(3, "");
    AddMemberAt(4, "NTH");
    const std::string form = Open(ScreenCode::MoveBranch);
    EXPECT_EQ(Screen().ClassName(), "TBranchToBranchUI");
    EXPECT_TRUE(Has(form, "Move Toys and Members between Branches"));
    EXPECT_TRUE(Has(form, "You are asked to confirm after you click [Ok]."));

    Press("Ok", MoveForm("NTH", "NTH"));
    EXPECT_TRUE(Has(Page(), "You have chosen the same Branch"));
    Press("Ok", MoveForm("NTH", "ZZZ"));  // not offered
    EXPECT_TRUE(Has(Page(), "Please choose one of the choices"));
    // Both refusals have to come before the question is asked.
    EXPECT_TRUE(host.questions.empty());

    // No moves nothing.
    host.yes = false;
    Press("Ok", MoveForm("Base", "STH"));
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], "Move 2 Toys and 1 Members from Branch Base to STH?");
    EXPECT_EQ(InBranch("Toys", "STH") + InBranch("Members", "STH"), 0);
    // The form is still there after No, so the next Ok needs no new Open.
    EXPECT_TRUE(Has(Page(), "name=\"From Branch\""));

    // Yes moves the records with no branch too.
    host.yes = true;
    Press("Ok", MoveForm("Base", "STH"));
    EXPECT_TRUE(Has(Page(), "Moved 3 records from Branch Base to STH"));
    EXPECT_EQ(InBranch("Toys", "STH"), 2);
    EXPECT_EQ(InBranch("Members", "STH"), 1);
    EXPECT_EQ(InBranch("Members", "NTH"), 1);

    // Nothing left to move: said, and no question.
    Open(ScreenCode::MoveBranch);
    Press("Ok", MoveForm("Base", "NTH"));
    // Still the two questions from the No and the Yes above.
    EXPECT_EQ(host.questions.size(), 2u);
    EXPECT_EQ(host.boxes.back(), "There are no Toys or Members in Branch Base.");

    // A branch deleted after the form was drawn is refused, not moved into.
    Open(ScreenCode::MoveBranch);
    // The row goes by SQL while the drawn form still offers NTH, so Ok has to check the table
    // again before it moves anything.
    ExecSQL("DELETE FROM Branch WHERE Code = 'NTH'");
    Press("Ok", MoveForm("STH", "NTH"));
    EXPECT_TRUE(Has(Page(), "There is no Branch NTH any more"));
    EXPECT_EQ(InBranch("Toys", "STH"), 2);
}

TEST_F(BranchScreensTest, TheBranchAndCategoryListsLinkToTheirRecords) {
    AddToy("AB1/1", "Drum", 0, "NTH");
    std::string page = Open(ScreenCode::BranchList);
    EXPECT_EQ(Screen().ClassName(), "TListBranchUI");
    EXPECT_TRUE(Has(page, "List of branches"));
    EXPECT_TRUE(Has(page, "href=\"branch://NTH\""));
    // Click only queues the new screen; FollowQueued has to run before Screen() is the branch
    // page.
    ASSERT_TRUE(Screen().Click("branch://NTH"));
    FollowQueued();
    EXPECT_EQ(Screen().ClassName(), "TViewBranchUI");
    EXPECT_TRUE(Has(Page(), "<b>Branch NTH</b>"));

    page = Open(ScreenCode::CategoryList);
    EXPECT_EQ(Screen().ClassName(), "TListCategoryUI");
    EXPECT_TRUE(Has(page, "href=\"cat://AB\""));
    EXPECT_TRUE(Has(page, "href=\"toys://AB\""));
    // Asks which screen a link of this kind leads to, without opening it.
    EXPECT_EQ(Screen().ClickAction("toys"), ScreenCode::ToyList);
}

}  // namespace
}  // namespace playdex::testing
