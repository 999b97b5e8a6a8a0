/*
 * Drives the dialog for finding a member without a window: the tests build the forms a browser
 * would send, submit them and look at the shortlist, the result and the page. A search with one
 * hit closes the dialog at once; with several hits a row must be marked or its link clicked. The
 * last test goes through FindMember, where the host's answer plays the person.
 */
#include "screens/find_member_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/status.h"
#include "db/database.h"
#include "domain/domain_test_support.h"
#include "domain/member.h"
#include "html/form_fields.h"
#include "screens/dialog_host.h"
#include "screens/find_dialogs.h"
#include "support/text_checks.h"

namespace playdex {
namespace {

using testing::DomainDatabaseTest;
using testing::Has;
using testing::TDialogHost;

// The criteria form with [Find] pressed.
TFormFields Find(const std::string& number, const std::string& name = "",
                 const std::string& address = "") {
    TFormFields fields;
    fields.Add("txtMemNum", number);
    fields.Add("txtName", name);
    fields.Add("txtAddress", address);
    // The button travels as a field of the form, and Press reads it from there.
    fields.Add("button", "Find");
    return fields;
}

// The shortlist form with the rows marked and a button pressed.
TFormFields Marked(const std::vector<std::string>& rows, const std::string& button = "Ok") {
    TFormFields fields;
    for (const auto& row : rows) fields.Add("row", row);
    fields.Add("button", button);
    return fields;
}

// Hands over the button's name as the action, together with the form it was taken from.
void Press(TModalDialog& dialog, const TFormFields& fields) {
    dialog.Submit(fields.Value("button"), fields);
}

// Three members, added out of order and listed as 7, 12, 43. Two last names contain "smith", so
// that search gives row 0 for number 12 and row 1 for number 43. Paul is listed by his
// organisation, whose name needs escaping.
class FindMemberDialogTest : public DomainDatabaseTest {
  protected:
    void SetUp() override {
        DomainDatabaseTest::SetUp();
        Add(12, "Ann", "Smith", "", false, "12 High Street", "NTH");
        Add(7, "Paul", "Dupont", "Acme <Toys>", true, "3 Low Road");
        Add(43, "Sam", "Smithers", "", false, "Snakes Lane");
    }

    void Add(int number, const std::string& first, const std::string& last,
             const std::string& organisation, bool byOrganisation, const std::string& address,
             const std::string& branch = "Base") {
        TMember member;
        member.Number.SetNumber(number);
        member.Title = "Mx";
        member.FirstName = first;
        member.LastName = last;
        member.Organisation = organisation;
        member.ListByOrg = byOrganisation;
        member.Address = address;
        member.Branch = branch;
        ASSERT_TRUE(member.New());
    }

    TDialogHost host;
};

TEST_F(FindMemberDialogTest, TheFirstPageAsksForCriteria) {
    TfrmFindMember dialog(host.app, "12");
    EXPECT_EQ(dialog.Title(), "Find a member");
    EXPECT_FALSE(dialog.OkEnabled());
    const std::string page = dialog.Page();
    for (const char* text :
         {"<title>Find a member</title>", ">Number</label>", ">Name</label>", ">Address</label>",
          "name=\"txtMemNum\" value=\"12\" maxlength=\"6\" size=\"7\" autocomplete=\"off\" "
          "autofocus",
          "name=\"txtName\" value=\"\"", "name=\"txtAddress\" value=\"\"",
          "Enter criteria above, click Find, and choose a member from the shortlist:",
          "<th>Number</th><th>Name</th><th>Organisation</th><th>Branch</th></tr>",
          "value=\"Ok\" disabled", "value=\"Cancel\""})
        EXPECT_TRUE(Has(page, text)) << text;
    EXPECT_EQ(testing::Count(page, "autofocus"), 1);
    // The page has two forms, and this takes the first. Find must be its single submit button, so
    // that pressing Enter in a criterion searches.
    const std::string criteria = page.substr(0, page.find("</form>"));
    EXPECT_EQ(testing::Count(criteria, "type=\"submit\""), 1);
    EXPECT_TRUE(Has(criteria, "value=\"Find\""));
}

TEST_F(FindMemberDialogTest, RowsShowTheOrganisationOfMembersListedByIt) {
    TfrmFindMember dialog(host.app);
    Press(dialog, Find("", "", ""));
    ASSERT_EQ(dialog.Shortlist().rows.size(), 3u);
    EXPECT_TRUE(dialog.OkEnabled());
    const std::string page = dialog.Page();
    // Paul appears without his title and with his organisation, while Ann has "Mx" and an empty
    // organisation. The focus moves from the number field to the first row.
    for (const char* text :
         {"<a href=\"choose?row=0\" autofocus>7</a></td><td><label for=\"row-0\">Paul "
          "Dupont</label></td><td><label for=\"row-0\">Acme &lt;Toys&gt;</label></td><td><label "
          "for=\"row-0\">Base</label></td></tr>",
          "<a href=\"choose?row=1\">12</a></td><td><label for=\"row-1\">Mx Ann "
          "Smith</label></td><td><label for=\"row-1\"></label></td><td><label "
          "for=\"row-1\">NTH</label></td></tr>",
          "<a href=\"choose?row=2\">43</a>"})
        EXPECT_TRUE(Has(page, text)) << text;
}

TEST_F(FindMemberDialogTest, TheCriteriaGivenMustAllHold) {
    TfrmFindMember dialog(host.app);
    // Part of a name is enough and case is ignored, so Smith and Smithers both match and the
    // dialog stays open. Adding "high" leaves just Ann, and a single hit is chosen without Ok.
    Press(dialog, Find("", "smith"));
    EXPECT_EQ(dialog.Shortlist().rows.size(), 2u);
    EXPECT_EQ(dialog.ModalResult, TModalResult::None);
    Press(dialog, Find("", "smith", "high"));
    EXPECT_EQ(dialog.ModalResult, TModalResult::Ok);
    EXPECT_EQ(dialog.Chosen(), 12);
    EXPECT_EQ(dialog.NumberText(), "12");
}

TEST_F(FindMemberDialogTest, TheNumberCountsOnlyAboveZero) {
    // Such a number is ignored and the name alone decides. If "7.5" or "-7" were read as 7, Paul
    // would be required to match "smith" and nothing would be found.
    for (const std::string number : {"0", "-7", "abc", " ", "7.5"}) {
        TfrmFindMember dialog(host.app);
        Press(dialog, Find(number, "smith"));
        EXPECT_EQ(dialog.Shortlist().rows.size(), 2u) << number;
    }
    TfrmFindMember dialog(host.app);
    Press(dialog, Find(" 43 "));
    EXPECT_EQ(dialog.ModalResult, TModalResult::Ok);
    EXPECT_EQ(dialog.Chosen(), 43);
}

TEST_F(FindMemberDialogTest, NothingFoundSaysSoInAnInformationBox) {
    TfrmFindMember dialog(host.app);
    // Number 12 and "low" each match a member, but not the same one.
    Press(dialog, Find("12", "", "low"));
    EXPECT_EQ(dialog.ModalResult, TModalResult::None);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].first, TMessageKind::Information);
    EXPECT_EQ(host.messages[0].second, "No members meet your search.");
    EXPECT_TRUE(Has(dialog.Page(), "name=\"txtAddress\" value=\"low\""));
}

TEST_F(FindMemberDialogTest, OkLinksAndCancel) {
    TfrmFindMember dialog(host.app);
    Press(dialog, Find("", "smith"));
    // There are two rows, so row 5 does not exist and counts as no choice.
    Press(dialog, Marked({"5"}));
    EXPECT_EQ(dialog.ModalResult, TModalResult::None);
    EXPECT_EQ(dialog.Note(), "Choose a member from the shortlist first.");
    // With several rows marked, the first one sent wins, not the lowest: row 1 is number 43.
    Press(dialog, Marked({"1", "0"}));
    EXPECT_EQ(dialog.ModalResult, TModalResult::Ok);
    EXPECT_EQ(dialog.Chosen(), 43);

    TfrmFindMember linked(host.app);
    Press(linked, Find("", "smith"));
    linked.Click("choose?row=0");
    EXPECT_EQ(linked.ModalResult, TModalResult::Ok);
    EXPECT_EQ(linked.Chosen(), 12);

    TfrmFindMember cancelled(host.app, "12");
    Press(cancelled, Find("", "smith"));
    // Cancel drops the marked row and also the number 12 the dialog was opened with.
    Press(cancelled, Marked({"0"}, "Cancel"));
    EXPECT_EQ(cancelled.ModalResult, TModalResult::Cancel);
    EXPECT_EQ(cancelled.Chosen(), 0);
    EXPECT_EQ(cancelled.NumberText(), "0");
}

TEST_F(FindMemberDialogTest, TextLongerThanAFieldTakesIsRefusedWithAMessage) {
    TfrmFindMember dialog(host.app);
    Press(dialog, Find("1234567"));
    EXPECT_EQ(dialog.Note(), "Please type at most 6 characters in Number.");
    Press(dialog, Find("", "", std::string(60000, '%')));
    EXPECT_EQ(dialog.Note(), "Please type at most 100 characters in Address.");
    EXPECT_TRUE(host.messages.empty());
    // The length is checked before searching, so there is neither a shortlist nor a box saying
    // nothing was found.
    EXPECT_EQ(dialog.Shortlist().rows.size(), 0u);
}

TEST_F(FindMemberDialogTest, ALongShortlistSaysItWasCut) {
    // Makes 501 members, one more than the shortlist takes. Their numbers start at 1001, clear of
    // the three from SetUp.
    ExecSQL(
        "insert into Members (Oid, MemNum, Name, LastName) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 501) "
        "select 1000 + i, 1000 + i, 'Ball', 'Ball' from n");
    TfrmFindMember dialog(host.app);
    Press(dialog, Find("", "ball"));
    EXPECT_EQ(dialog.Shortlist().rows.size(), 500u);
    EXPECT_TRUE(Has(dialog.Page(), "Only the first 500 members found are shown."));
}

TEST_F(FindMemberDialogTest, FindMemberGivesTheChosenNumberOrZero) {
    host.answer = [](TModalDialog& dialog) {
        EXPECT_TRUE(Has(dialog.Page(), "name=\"txtMemNum\" value=\"7\""));
        // The search leaves the number empty, since the 7 filled in at the start would exclude
        // both Smiths.
        Press(dialog, Find("", "smith"));
        Press(dialog, Marked({"1"}));
    };
    TMemNumber number(7);
    EXPECT_TRUE(FindMember(host, number));
    EXPECT_EQ(number.Number(), 43);

    host.answer = [](TModalDialog& dialog) { Press(dialog, Marked({}, "Cancel")); };
    EXPECT_FALSE(FindMember(host, number));
    // The number passed in is overwritten on cancel as well, so the 43 is gone. A caller who needs
    // the old number must keep a copy.
    EXPECT_EQ(number.Number(), 0);

    // With no answer the host itself reports a cancel, with the same outcome.
    host.answer = nullptr;
    number.SetNumber(12);
    EXPECT_FALSE(FindMember(host, number));
    EXPECT_EQ(number.Number(), 0);
    EXPECT_EQ(host.shown, 3);
}

}  // namespace
}  // namespace playdex
