/*
 * Checks a modal search dialog by playing the browser's part: small helpers build the posted form
 * fields, Press hands them to Submit, and the tests read back the dialog's state and the HTML of
 * its page. A search closes the dialog at once on a single hit; with several it leaves a
 * shortlist, from which a second submit or a clicked link takes a row by its zero-based index. The
 * expected counts and indexes rest on the four toys the fixture seeds. The last two tests go
 * through FindToy and FindToys, where the host's answer callback acts on the dialog while it is
 * shown.
 */
#include "screens/find_toy_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/status.h"
#include "db/database.h"
#include "domain/library_state.h"
#include "domain/toy_test_support.h"
#include "html/form_fields.h"
#include "screens/dialog_host.h"
#include "screens/find_dialogs.h"
#include "support/text_checks.h"

namespace playdex {
namespace {

using testing::Count;
using testing::Has;
using testing::TDialogHost;
using testing::ToyDatabaseTest;

// The criteria form with [Find] pressed.
TFormFields Find(const std::string& number, const std::string& name = "",
                 const std::string& date = "") {
    // All three text fields are sent even when empty, as a browser does with text inputs. The date
    // therefore goes to the single-choice form too, which the invalid date test relies on.
    TFormFields fields;
    fields.Add("txtToyNum", number);
    fields.Add("txtName", name);
    fields.Add("txtDateAcquired", date);
    fields.Add("button", "Find");
    return fields;
}

// The shortlist form with the rows marked and a button pressed.
TFormFields Marked(const std::vector<std::string>& rows, const std::string& button = "Ok") {
    // Adds one field named "row" per mark, in the order given, and none for an empty list.
    // Duplicates and odd orders can be sent this way.
    TFormFields fields;
    for (const auto& row : rows) fields.Add("row", row);
    fields.Add("button", button);
    return fields;
}

// Reads the button from the fields themselves, so the two arguments of Submit cannot disagree.
void Press(TModalDialog& dialog, const TFormFields& fields) {
    dialog.Submit(fields.Value("button"), fields);
}

class FindToyDialogTest : public ToyDatabaseTest {
  protected:
    // As a number prefix AB1 fits AB1/1, AB12/1 and AB13/1, but AB13 is written off and number
    // searches leave it out, so two remain. The update gives one acquisition date to AB1, AB13 and
    // PZ1 but not to AB12, so a search by that date alone lists three. Another toy added here can
    // shift the row counts and indexes expected below.
    void SetUp() override {
        ToyDatabaseTest::SetUp();
        // The branch list is shared state that outlives the fixture, so it is kept here and put
        // back in TearDown. While it is empty the page has no Branch column; a test that wants one
        // sets its own list.
        savedBranches_ = LibraryState().branches;
        LibraryState().branches.clear();
        AddToy("AB1", "Farm set");
        AddToy("AB12", "Fire engine", 0, "NTH");
        AddToy("AB13", "Old farm", 0, "Base", EncodeDate(2021, 5, 4));
        AddToy("PZ1", "Puzzle <b>100%</b>");
        ExecSQL(
            "update Toys set DateAcquired = '2020-03-01' where UserToyNum in "
            "('AB1/1', 'AB13/1', 'PZ1/1')");
    }
    void TearDown() override {
        LibraryState().branches = savedBranches_;
        ToyDatabaseTest::TearDown();
    }

    // The page's text after the marker, up to the end of the page.
    static std::string After(const std::string& page, const std::string& marker) {
        // The result starts with the marker itself. If the marker is not found the result is
        // empty; both finds in the button order check then give npos, and EXPECT_LT fails instead
        // of passing by accident.
        const auto at = page.find(marker);
        return at == std::string::npos ? std::string() : page.substr(at);
    }

    // GoogleTest builds a new fixture for each test, so the recorded messages and the count of
    // dialogs shown start afresh.
    TDialogHost host;

  private:
    std::vector<std::string> savedBranches_;
};

TEST_F(FindToyDialogTest, TheFirstPageAsksForCriteria) {
    TfrmFindToy dialog(host.app, false, "ab");
    EXPECT_EQ(dialog.Title(), "Find a Toy");
    EXPECT_EQ(dialog.NumberText(), "AB");
    EXPECT_FALSE(dialog.OkEnabled());
    const std::string page = dialog.Page();
    for (const char* text :
         {"<title>Find a Toy</title>", ">Number</label>", ">Name</label>",
          "name=\"txtToyNum\" value=\"AB\"", "class=\"upper\"", "name=\"txtName\" value=\"\"",
          "Enter criteria above, click Find, and choose an item from the shortlist:",
          "<th>Number</th><th>Name</th><th></th></tr>", "value=\"Ok\" disabled",
          "value=\"Cancel\""})
        EXPECT_TRUE(Has(page, text)) << text;
    EXPECT_FALSE(Has(page, "Date acquired"));
    EXPECT_FALSE(Has(page, "<th>Branch</th>"));
    // Focus starts in the number field, and Enter there presses Find: the first submit button
    // of its form.
    EXPECT_EQ(Count(page, "autofocus"), 1);
    EXPECT_TRUE(Has(page,
                    "name=\"txtToyNum\" value=\"AB\" maxlength=\"12\" size=\"13\" "
                    "autocomplete=\"off\" class=\"upper\" autofocus"));
    // The criteria form comes first on the page, so the text up to the first closing tag holds
    // that form alone.
    const std::string criteria = page.substr(0, page.find("</form>"));
    EXPECT_EQ(Count(criteria, "type=\"submit\""), 1);
    EXPECT_TRUE(Has(criteria, "value=\"Find\""));
    // The shortlist's own form starts with Ok, which Enter on a row's marker presses.
    const std::string shortlist = After(page, "<form action=\"post\" class=\"shortlist\">");
    EXPECT_LT(shortlist.find("value=\"Ok\""), shortlist.find("value=\"Cancel\""));
    EXPECT_FALSE(Has(shortlist, "value=\"Find\""));
}

TEST_F(FindToyDialogTest, FindingSeveralToysListsThemAndFocusesTheFirst) {
    TfrmFindToy dialog(host.app, false);
    // The search takes the number in upper case and as a prefix: "ab1" becomes AB1 and finds AB1/1
    // and AB12/1. With two hits the dialog stays open, Ok becomes available and the focus moves
    // from the number field to the first row's link.
    Press(dialog, Find("ab1"));
    EXPECT_EQ(dialog.ModalResult, TModalResult::None);
    EXPECT_EQ(dialog.NumberText(), "AB1");
    ASSERT_EQ(dialog.Shortlist().rows.size(), 2u);  // AB13 is written off
    EXPECT_TRUE(dialog.OkEnabled());
    EXPECT_TRUE(host.messages.empty());
    const std::string page = dialog.Page();
    for (const char* text :
         {"<input type=\"radio\" name=\"row\" value=\"0\" id=\"row-0\" aria-label=\"AB1/1\" /> "
          "<a href=\"choose?row=0\" autofocus>AB1/1</a></td><td><label for=\"row-0\">Farm "
          "set</label></td><td><label for=\"row-0\"></label></td></tr>",
          "<a href=\"choose?row=1\">AB12/1</a>", "value=\"Ok\" />"})
        EXPECT_TRUE(Has(page, text)) << text;
    EXPECT_EQ(Count(page, "autofocus"), 1);
    EXPECT_FALSE(Has(page, "checkbox"));
}

TEST_F(FindToyDialogTest, ANameFindsWrittenOffToysWithTheDayTheyWentInTheLastColumn) {
    TfrmFindToy dialog(host.app, false);
    // The name matches anywhere and in either case: FARM finds "Farm set" and "Old farm". The
    // written off AB13 is included here, unlike in a number search, and its day, 4 May 2021, reads
    // 04/05/2021.
    Press(dialog, Find("", "FARM"));
    ASSERT_EQ(dialog.Shortlist().rows.size(), 2u);
    EXPECT_TRUE(Has(dialog.Page(),
                    "<a href=\"choose?row=1\">AB13/1</a></td><td><label "
                    "for=\"row-1\">Old farm</label></td><td><label "
                    "for=\"row-1\">04/05/2021</label></td></tr>"));
}

TEST_F(FindToyDialogTest, TheBranchShowsWhenTheLibraryHasBranches) {
    // Set before the dialog is built, replacing the empty list from SetUp. Each entry is a code
    // and a name joined by "="; the cell shows the code NTH, not North.
    LibraryState().branches = {"Base=None", "NTH=North"};
    TfrmFindToy dialog(host.app, false);
    Press(dialog, Find("AB1"));
    const std::string page = dialog.Page();
    EXPECT_TRUE(Has(page, "<th>Number</th><th>Name</th><th>Branch</th><th></th></tr>"));
    EXPECT_TRUE(Has(page, "Fire engine</label></td><td><label for=\"row-1\">NTH</label>"));
}

TEST_F(FindToyDialogTest, ExactlyOneToyFoundIsChosenAtOnce) {
    TfrmFindToy dialog(host.app, false);
    // The spaces around the number are ignored. No other seeded number starts with AB12, so the
    // search itself ends the dialog with Ok and no shortlist step follows.
    Press(dialog, Find(" AB12 "));
    EXPECT_EQ(dialog.ModalResult, TModalResult::Ok);
    EXPECT_EQ(dialog.Chosen(), std::vector<std::string>{"AB12/1"});
    // The same toy has two spellings: the number as shown, AB12/1, and the padded stored form, AB
    // 0012/01.
    EXPECT_EQ(dialog.NumberText(), "AB12/1");
    EXPECT_EQ(dialog.ChosenNumber().StoredText(), "AB 0012/01");
}

TEST_F(FindToyDialogTest, NothingFoundSaysSoInAnInformationBox) {
    TfrmFindToy dialog(host.app, false);
    Press(dialog, Find("AB13"));  // written off: not found by number
    EXPECT_EQ(dialog.ModalResult, TModalResult::None);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].first, TMessageKind::Information);
    EXPECT_EQ(host.messages[0].second, "No Toys meet your search.");
    EXPECT_FALSE(dialog.OkEnabled());
    EXPECT_TRUE(Has(dialog.Page(), "name=\"txtToyNum\" value=\"AB13\""));
}

TEST_F(FindToyDialogTest, OkTakesTheMarkedRowAndOnlyARowOfTheShortlist) {
    TfrmFindToy dialog(host.app, false);
    // Leaves two rows, 0 for AB1/1 and 1 for AB12/1, so "2" below is the first index past the end.
    Press(dialog, Find("AB"));
    Press(dialog, Marked({}));
    EXPECT_EQ(dialog.ModalResult, TModalResult::None);
    EXPECT_EQ(dialog.Note(), "Choose a Toy from the shortlist first.");
    EXPECT_TRUE(Has(dialog.Page(), "Choose a Toy from the shortlist first."));
    // A refused row must leave the dialog open, which is also why one dialog can serve the whole
    // loop. The values cover an index past the end, a negative one, text that is not a whole
    // number, a number too large for 32 bits and an empty string.
    for (const std::string bad : {"2", "-1", "x", "1.0", "99999999999", ""}) {
        Press(dialog, Marked({bad}));
        EXPECT_EQ(dialog.ModalResult, TModalResult::None) << bad;
    }
    // With two rows sent to the single-choice form the first one counts: row 1 is AB12/1, and row
    // 0 is ignored.
    Press(dialog, Marked({"1", "0"}));
    EXPECT_EQ(dialog.ModalResult, TModalResult::Ok);
    EXPECT_EQ(dialog.Chosen(), std::vector<std::string>{"AB12/1"});
    EXPECT_EQ(dialog.NumberText(), "AB12/1");
}

TEST_F(FindToyDialogTest, ARowsLinkChoosesItAndCloses) {
    TfrmFindToy dialog(host.app, false);
    Press(dialog, Find("AB"));
    // The link's row goes through the same kind of checks as a posted one: past the end, empty,
    // trailing text and a different link are all ignored, and the dialog stays open.
    for (const std::string bad : {"choose?row=5", "choose?row=", "choose?row=1x", "other", ""}) {
        dialog.Click(bad);
        EXPECT_EQ(dialog.ModalResult, TModalResult::None) << bad;
    }
    dialog.Click("choose?row=0");
    EXPECT_EQ(dialog.ModalResult, TModalResult::Ok);
    EXPECT_EQ(dialog.Chosen(), std::vector<std::string>{"AB1/1"});
}

TEST_F(FindToyDialogTest, CancelEmptiesTheNumber) {
    // The dialog starts with a number and also gets a shortlist with a marked row, so the empty
    // results below show that Cancel drops all of it.
    TfrmFindToy dialog(host.app, false, "AB1");
    Press(dialog, Find("AB"));
    Press(dialog, Marked({"0"}, "Cancel"));
    EXPECT_EQ(dialog.ModalResult, TModalResult::Cancel);
    EXPECT_EQ(dialog.NumberText(), "");
    EXPECT_TRUE(dialog.Chosen().empty());
}

TEST_F(FindToyDialogTest, TheMultiSelectFormTakesADateAndSeveralRows) {
    TfrmFindToy dialog(host.app, true);
    std::string page = dialog.Page();
    EXPECT_TRUE(Has(page, ">Date acquired</label>"));
    EXPECT_TRUE(Has(page, "placeholder=\"dd/mm/yyyy\""));
    EXPECT_TRUE(Has(
        page, "Enter criteria above, click Find, choose items(s) with [ctrl]/[shift] + click:"));

    // A date alone is enough for a search. It is shown again with two-digit day and month, so
    // 1/3/2020 comes back as 01/03/2020.
    Press(dialog, Find("", "", "1/3/2020"));
    EXPECT_EQ(dialog.DateText(), "01/03/2020");
    ASSERT_EQ(dialog.Shortlist().rows.size(), 3u);  // AB1, AB13 (written off), PZ1
    page = dialog.Page();
    EXPECT_TRUE(Has(page, "name=\"txtDateAcquired\" value=\"01/03/2020\""));
    EXPECT_EQ(Count(page, "type=\"checkbox\" name=\"row\""), 3);
    EXPECT_FALSE(Has(page, "type=\"radio\""));

    // The date restricts a number search too.
    Press(dialog, Find("AB", "", "2020-03-01"));
    EXPECT_EQ(dialog.ModalResult, TModalResult::Ok);  // AB1 alone
    EXPECT_EQ(dialog.Chosen(), std::vector<std::string>{"AB1/1"});

    // A second dialog is needed because the first has already closed with Ok.
    TfrmFindToy several(host.app, true);
    Press(several, Find("", "", "01/03/2020"));
    // The rows are 0 for AB1, 1 for AB13 and 2 for PZ1. The choice keeps the order in which rows
    // were sent and drops the repeated 2, giving PZ1/1 and then AB1/1.
    Press(several, Marked({"2", "0", "2"}));
    EXPECT_EQ(several.ModalResult, TModalResult::Ok);
    EXPECT_EQ(several.Chosen(), (std::vector<std::string>{"PZ1/1", "AB1/1"}));
}

TEST_F(FindToyDialogTest, AnInvalidDateIsClearedAndTheSearchRunsWithoutIt) {
    TfrmFindToy dialog(host.app, true);
    // 31 February has the right form but is no day of the calendar, so the field is emptied and
    // the name alone decides the result.
    Press(dialog, Find("", "f", "31/02/2020"));
    EXPECT_EQ(dialog.DateText(), "");
    EXPECT_EQ(dialog.Shortlist().rows.size(), 3u);  // Farm set, Fire engine, Old farm
    EXPECT_EQ(dialog.Note(),
              "Please type the date acquired as dd/mm/yyyy; the search was made "
              "without it.");
    EXPECT_TRUE(Has(dialog.Page(), "name=\"txtDateAcquired\" value=\"\""));
    // The single form has no date: one sent anyway is not read.
    TfrmFindToy single(host.app, false);
    // No toy was given this date, so the two farm toys show that the field was ignored.
    Press(single, Find("", "farm", "01/01/1990"));
    EXPECT_EQ(single.Shortlist().rows.size(), 2u);
}

TEST_F(FindToyDialogTest, TextLongerThanAFieldTakesIsRefusedWithAMessage) {
    TfrmFindToy dialog(host.app, false);
    // One character past the limit of 100. The search does not run at all, so there is no
    // shortlist and no message box, only the note.
    Press(dialog, Find("", std::string(101, 'x')));
    EXPECT_EQ(dialog.Note(), "Please type at most 100 characters in Name.");
    EXPECT_EQ(dialog.Shortlist().rows.size(), 0u);
    EXPECT_TRUE(host.messages.empty());
    Press(dialog, Find(std::string(13, 'A')));
    EXPECT_EQ(dialog.Note(), "Please type at most 12 characters in Number.");
    // Exactly 100 characters are accepted. The earlier note goes away and the search runs; its box
    // is the only one recorded, so neither refused text led to a search.
    Press(dialog, Find("", std::string(100, 'x')));
    EXPECT_EQ(dialog.Note(), "");
    EXPECT_EQ(host.messages.size(), 1u);  // nothing found
}

TEST_F(FindToyDialogTest, TypedTextAndNamesAreEscaped) {
    TfrmFindToy dialog(host.app, false);
    // The number is put in upper case before it is shown, hence SCRIPT in the escaped value below.
    Press(dialog, Find("\"><script>", "<b>"));
    std::string page = dialog.Page();
    EXPECT_FALSE(Has(page, "<script>"));
    EXPECT_TRUE(Has(page, "value=\"&quot;&gt;&lt;SCRIPT&gt;\""));
    EXPECT_TRUE(Has(page, "value=\"&lt;b&gt;\""));
    // The percent sign is searched for as a plain character. Taken as an SQL wildcard it would fit
    // all four toys, and the dialog would stay open with a shortlist.
    Press(dialog, Find("", "%"));
    EXPECT_EQ(dialog.ModalResult, TModalResult::Ok);  // only the puzzle's name holds "%"
    EXPECT_EQ(dialog.Chosen(), std::vector<std::string>{"PZ1/1"});
}

TEST_F(FindToyDialogTest, ALongShortlistSaysItWasCut) {
    // Adds 1001 toys, one more than the list shows. Taking the last four characters of '000' and
    // the counter pads it: 7 gives 0007 and 1001 gives 1001. Oids start at 101.
    ExecSQL(
        "insert into Toys (Oid, ToyNum, UserToyNum, Name) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1001) "
        "select 100 + i, 'Z  ' || substr('000' || i, -4) || '/01', 'Z' || i || '/1', 'Ball' "
        "from n");
    TfrmFindToy dialog(host.app, false);
    Press(dialog, Find("Z"));
    EXPECT_EQ(dialog.Shortlist().rows.size(), 1000u);
    EXPECT_TRUE(Has(dialog.Page(), "Only the first 1000 Toys found are shown."));
    // As a prefix this fits Z99 and Z990 to Z999, 11 toys, so the sentence about the cut must
    // disappear from the same dialog.
    Press(dialog, Find("Z99"));
    EXPECT_FALSE(Has(dialog.Page(), "Only the first"));
}

TEST_F(FindToyDialogTest, FindToyGivesTheChosenNumberOrEmptiesIt) {
    // The callback does the user's part while the dialog is up, so it must press a button that
    // closes it for a number to be chosen. The number passed in, typed as ab1, already stands in
    // the field as AB1/1.
    host.answer = [](TModalDialog& dialog) {
        EXPECT_TRUE(Has(dialog.Page(), "name=\"txtToyNum\" value=\"AB1/1\""));
        Press(dialog, Find("AB"));
        Press(dialog, Marked({"1"}));
    };
    TToyNumber number;
    number.SetUserText("ab1");
    EXPECT_TRUE(FindToy(host, number));
    EXPECT_EQ(number.UserText(), "AB12/1");

    // Cancel changes the caller's number too: it ends up empty and invalid instead of keeping
    // AB12/1.
    host.answer = [](TModalDialog& dialog) { Press(dialog, Marked({}, "Cancel")); };
    EXPECT_FALSE(FindToy(host, number));
    EXPECT_FALSE(number.Valid());
    EXPECT_EQ(number.UserText(), "");

    // A browser that went away: nothing chosen.
    host.answer = nullptr;
    // The cancelled call left the number empty, so it is filled again; otherwise the check that
    // this call empties it would prove nothing.
    number.SetUserText("AB1");
    EXPECT_FALSE(FindToy(host, number));
    EXPECT_FALSE(number.Valid());
    EXPECT_EQ(host.shown, 3);
}

TEST_F(FindToyDialogTest, FindToysGivesEveryNumberChosen) {
    host.answer = [](TModalDialog& dialog) {
        Press(dialog, Find("", "", "01/03/2020"));
        // Of the rows AB1, AB13 and PZ1 the middle one is left out.
        Press(dialog, Marked({"0", "2"}));
    };
    EXPECT_EQ(FindToys(host), (std::vector<std::string>{"AB1/1", "PZ1/1"}));
    host.answer = [](TModalDialog& dialog) {
        Press(dialog, Find("", "", "01/03/2020"));
        // Rows are marked here as well, so the empty result comes from Cancel and not from a lack
        // of marks.
        Press(dialog, Marked({"0", "2"}, "Cancel"));
    };
    EXPECT_TRUE(FindToys(host).empty());
}

}  // namespace
}  // namespace playdex
