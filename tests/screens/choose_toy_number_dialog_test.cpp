/*
 * Drives the toy number dialog by submitting its buttons with form fields and reading back the
 * entry, messages and page. Check parses what was typed, Suggest proposes the next number of a
 * category, and Ok looks the number up in the database and then closes the dialog or warns. The
 * last tests go through ChooseToyNumber, with a host that answers the dialog. The fixture's toys
 * and categories decide which numbers count as free.
 */
#include "screens/choose_toy_number_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/status.h"
#include "base/text.h"
#include "domain/library_state.h"
#include "domain/toy_test_support.h"
#include "html/form_fields.h"
#include "html/html_text.h"
#include "screens/dialog_host.h"
#include "ui/screen.h"

namespace playdex {
namespace {

using testing::TDialogHost;
using testing::ToyDatabaseTest;

// Holds the two fields that the dialog's form sends. An empty category means that none was picked.
TFormFields Form(const std::string& entry, const std::string& category = "") {
    TFormFields fields;
    fields.Add("txtToyNum", entry);
    fields.Add("cboCategory", category);
    return fields;
}

class ChooseToyNumberTest : public ToyDatabaseTest {
  protected:
    void SetUp() override {
        ToyDatabaseTest::SetUp();
        AddCategory("AB", "Activity boards");
        AddCategory("PZ", "Puzzles");
        AddToy("AB1");
        AddToy("AB2");
        // The date marks this toy as written off. It still occupies its number: PZ3 is refused and
        // the next suggestion is PZ4.
        AddToy("PZ3", "Gone", 0, "Base", EncodeDate(2020, 1, 1));
        // Must come after the categories are added, because the dialog offers the list held in
        // LibraryState and not the table itself.
        LoadCategories();
    }
};

TEST_F(ChooseToyNumberTest, AValidNumberIsShownAndNothingIsSuggested) {
    TToyNumber given;
    given.SetUserText("AB9");
    // A valid number takes precedence over the last category, so "PZ" is neither selected nor used
    // for a suggestion.
    TfrmToyNum dialog(given, "PZ");
    EXPECT_EQ(dialog.Title(), "Choose a new Toy number");
    EXPECT_EQ(dialog.EntryText(), "AB9/1");
    EXPECT_EQ(dialog.SelectedChoice(), "");
    EXPECT_EQ(dialog.ErrorLabel(), "");
    EXPECT_TRUE(dialog.OkEnabled());
    const std::string page = dialog.Page();
    // The text "value=\"Ok\" />" also shows that the button is enabled, since a disabled one has
    // more between the value and the end of the tag.
    for (const char* text :
         {"Choose the new number", "Type the new number :",
          "Or let Playdex suggest an available number", "Choose a category :", "name=\"txtToyNum\"",
          "value=\"AB9/1\"", "id=\"lblToyNumError\"", "name=\"cboCategory\"",
          ">AB - Activity boards<", ">PZ - Puzzles<", "value=\"Ok\" />", "value=\"Cancel\""})
        EXPECT_NE(page.find(text), std::string::npos) << text;
}

TEST_F(ChooseToyNumberTest, WithoutANumberTheLastCategorysSuggestionIsTaken) {
    TfrmToyNum dialog(TToyNumber(), "AB");
    EXPECT_EQ(dialog.SelectedChoice(), "AB - Activity boards");
    // AB1 and AB2 exist, so the next number is 3, shown with "/1" added.
    EXPECT_EQ(dialog.EntryText(), "AB3/1");
    EXPECT_TRUE(dialog.OkEnabled());

    // "A" is a category only when followed by " -": nothing is picked for it.
    TfrmToyNum none(TToyNumber(), "A");
    EXPECT_EQ(none.SelectedChoice(), "");
    EXPECT_EQ(none.EntryText(), "");
    // An empty entry keeps Ok disabled but shows no error yet.
    EXPECT_FALSE(none.OkEnabled());
    EXPECT_NE(none.Page().find("value=\"Ok\" disabled"), std::string::npos);
}

TEST_F(ChooseToyNumberTest, TypingParsesAndLeavingShowsTheMessage) {
    TfrmToyNum dialog(TToyNumber(), "");
    struct TCase {
        std::string typed;
        bool ok;
        std::string error;
    };
    // All cases run on one dialog, so "pz4/2" after a bad entry also shows that the old message is
    // cleared.
    const std::vector<TCase> cases = {
        {"ab12", true, ""},
        {"AB12345", false, "Number after the category must be between 1-9999"},
        {"ABCD1", false, "Toy category must be 1, 2 or 3 letters"},
        {"pz4/2", true, ""},
        {"AB1//2", false, "Only one \"/\" is allowed"},
    };
    for (const auto& c : cases) {
        dialog.Submit("Check", Form(c.typed));
        EXPECT_EQ(dialog.OkEnabled(), c.ok) << c.typed;
        EXPECT_EQ(dialog.ErrorLabel(), c.error) << c.typed;
        // While typing, the entry is only put in capitals: "ab12" becomes "AB12" and gets no "/1".
        EXPECT_EQ(dialog.EntryText(), UpperCase(c.typed));
        EXPECT_EQ(dialog.ModalResult, TModalResult::None);
    }
    // Ok with a number that is not valid only says why.
    dialog.Submit("Ok", Form("AB0"));
    EXPECT_EQ(dialog.ModalResult, TModalResult::None);
    EXPECT_EQ(dialog.ErrorLabel(), "Number after the category must be between 1-9999");
}

TEST_F(ChooseToyNumberTest, PickingACategorySuggestsItsNextNumber) {
    TfrmToyNum dialog(TToyNumber(), "");
    dialog.Submit("Suggest", Form("junk", "PZ - Puzzles"));
    EXPECT_EQ(dialog.SelectedChoice(), "PZ - Puzzles");
    // The suggestion replaces the "junk" that was typed, and its error with it.
    EXPECT_EQ(dialog.EntryText(), "PZ4/1");
    EXPECT_EQ(dialog.ErrorLabel(), "");
    EXPECT_TRUE(dialog.OkEnabled());
    // Only offered choices are taken.
    dialog.Submit("Suggest", Form("PZ4/1", "ZZ - Not offered"));
    // A choice that is not in the list is ignored: the earlier category and number stay.
    EXPECT_EQ(dialog.SelectedChoice(), "PZ - Puzzles");
    EXPECT_EQ(dialog.EntryText(), "PZ4/1");
}

TEST_F(ChooseToyNumberTest, OkWarnsAndStaysOpenUnlessTheNumberIsFree) {
    // A loan without a toy. The number is written in its stored form, "AB 0007/01", which is AB7/1
    // to the user.
    ExecSQL("INSERT INTO ToyLoan (Oid, ToyNum, MemNum) VALUES (1, 'AB 0007/01', 12)");
    struct TCase {
        std::string typed;
        std::string warning;
    };
    // These are all well-formed numbers, so they pass the parser and are refused only by the
    // lookups that Ok makes.
    const std::vector<TCase> refused = {
        {"AB1", "A Toy already exists with that number!  Choose another."},
        {"PZ3", "A Toy already exists with that number!  Choose another."},  // written off
        {"QQ1",
         "You do not have a Toy category \"QQ\"!  You must create a new category before "
         "you can use it."},
        {"AB7",
         "Although there is no Toy numbered AB7/1 at present, it is recorded as being on "
         "loan.  You must book in the Toy before you can reuse the number."},
    };
    TfrmToyNum dialog(TToyNumber(), "");
    for (const auto& c : refused) {
        dialog.Submit("Ok", Form(c.typed));
        EXPECT_EQ(dialog.ModalResult, TModalResult::None) << c.typed;
        EXPECT_EQ(dialog.Warning(), c.warning);
        // The page holds the escaped warning, which matters for the one with quotes around the
        // category.
        EXPECT_NE(dialog.Page().find(HTMLEscape(c.warning)), std::string::npos) << c.typed;
    }
    // Check removes the warning left by the previous Ok.
    dialog.Submit("Check", Form("AB3"));
    EXPECT_EQ(dialog.Warning(), "");
    dialog.Submit("Ok", Form("ab3/2"));
    EXPECT_EQ(dialog.ModalResult, TModalResult::Ok);
    // A confirmed number is kept in the padded form, so "ab3/2" becomes "AB 0003/02".
    EXPECT_EQ(dialog.Number().StoredText(), "AB 0003/02");
}

TEST_F(ChooseToyNumberTest, HostileEntriesAreEscapedAndMatchNothing) {
    TfrmToyNum dialog(TToyNumber(), "");
    const std::string hostile = "\"><script>x</script>";
    dialog.Submit("Check", Form(hostile));
    const std::string page = dialog.Page();
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    // The entry is put in capitals before it is escaped, hence SCRIPT. The check above looks for
    // the lower-case tag.
    EXPECT_NE(page.find("&quot;&gt;&lt;SCRIPT&gt;"), std::string::npos);
    // "%" is not accepted as part of a number, so the dialog stays open.
    dialog.Submit("Ok", Form("AB%"));
    EXPECT_EQ(dialog.ModalResult, TModalResult::None);
}

TEST_F(ChooseToyNumberTest, ChoosingGivesTheConfirmedNumber) {
    TDialogHost host;
    host.answer = [](TModalDialog& dialog) { dialog.Submit("Ok", Form("ab3")); };
    TToyNumber number;
    // The number is filled in only when the dialog closes with Ok.
    EXPECT_TRUE(ChooseToyNumber(host, number, "AB"));
    EXPECT_EQ(number.UserText(), "AB3/1");

    host.answer = [](TModalDialog& dialog) { dialog.Submit("Cancel", Form("ab4")); };
    TToyNumber kept;
    kept.SetUserText("AB9");
    EXPECT_FALSE(ChooseToyNumber(host, kept, "AB"));
    // "ab4" was typed before cancelling, but the caller's number must stay as it was.
    EXPECT_EQ(kept.UserText(), "AB9/1");
    EXPECT_EQ(host.shown, 2);
}

TEST_F(ChooseToyNumberTest, WithoutCategoriesNoDialogIsShown) {
    // Changes the shared library state; SetUp loads the categories again for the next test.
    LibraryState().categories.clear();
    TDialogHost host;
    std::vector<std::string> told;
    host.app.OnShowMessage = [&](TMessageKind kind, const std::string& text) {
        EXPECT_EQ(kind, TMessageKind::Information);
        told.push_back(text);
    };
    TToyNumber number;
    EXPECT_FALSE(ChooseToyNumber(host, number, "AB"));
    // The user gets a message instead of the dialog, and the caller gets false, just as after
    // Cancel.
    EXPECT_EQ(host.shown, 0);
    EXPECT_EQ(told, (std::vector<std::string>{
                        "You cannot create any Toys until you have created a category to hold "
                        "them."}));
}

}  // namespace
}  // namespace playdex
