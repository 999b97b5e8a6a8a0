// The toy page's duplicate, its moves to the next and previous toy, and recovering a toy that
// was written off.
#include "screens/toy_page_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/toy_changes.h"
#include "screens/choose_toy_number_dialog.h"
#include "screens/toy_screens_support.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

class ToyPageMovesTest : public ToyScreensTest {};

TEST_F(ToyPageMovesTest, TheDuplicateNumberFollowsTheHighestCopy) {
    struct Case {
        std::vector<std::string> existing;
        std::string from, proposed;
    };
    // The copy is the part after the slash, and the proposal is the highest existing copy plus
    // one: 1, 2 and 5 give 6. Copies end at 99, so once 99 is taken the toy's own number comes
    // back, which is already in use.
    const Case cases[] = {
        {{"AB1/1"}, "AB1/1", "AB1/2"},
        {{"AB1/1", "AB1/2", "AB1/5"}, "AB1/1", "AB1/6"},  // gaps are not filled
        {{"AB1/1", "AB1/99"}, "AB1/1", "AB1/1"},          // no copy left: its own number
        {{"AB1/99"}, "AB1/99", "AB1/99"},
        {{"AB1/1", "AB2/1"}, "AB1/1", "AB1/2"},  // another number's copies do not count
    };
    for (const Case& c : cases) {
        // The cases share one database, so each starts from an empty table; copies left by an
        // earlier case would raise the proposal.
        ExecSQL("DELETE FROM Toys");
        for (const auto& typed : c.existing) AddToy(typed);
        EXPECT_EQ(ProposedDuplicateNumber(Number(c.from)).UserText(), c.proposed) << c.from;
    }
}

TEST_F(ToyPageMovesTest, DuplicateCopiesEveryFieldUnderTheConfirmedNumber) {
    TToy toy = AddToy("AB1/1", "Farm <set>", 5000);
    toy.Manufacturer = "Acme";
    toy.Price = 120000;
    SetToyNotes(toy, "Spare parts in the box");
    ASSERT_TRUE(toy.Save());
    Open(ScreenCode::ViewToy, "AB1/1");

    std::string offered;
    // Runs while Press is still working, when the dialog opens. The entry is read before OK, and
    // the cast to a reference throws if some other dialog appears.
    host.answer = [&](TModalDialog& dialog) {
        auto& numbers = dynamic_cast<TfrmToyNum&>(dialog);
        offered = numbers.EntryText();
        numbers.OkClicked();
    };
    Press("Duplicate");
    EXPECT_EQ(offered, "AB1/2");
    // The page of the copy is opened by a queued message, so it has to be followed before the page
    // is read.
    FollowQueued();
    EXPECT_TRUE(Has(Page(), "Toy AB1/2"));
    TToy copy = Stored("AB1/2");
    ASSERT_TRUE(copy.Exists);
    EXPECT_EQ(copy.Name, "Farm <set>");
    EXPECT_EQ(copy.Manufacturer, "Acme");
    EXPECT_EQ(copy.Price, 120000);
    EXPECT_EQ(copy.HireCharge, 5000);
    EXPECT_EQ(ToyNotes(copy), "Spare parts in the box");
    // The copy must be a record of its own: sharing the Oid would mean the first toy had been
    // overwritten.
    EXPECT_NE(copy.Oid, toy.Oid);
    EXPECT_TRUE(Stored("AB1/1").Exists);

    // Cancelled, nothing is made.
    host.answer = [](TModalDialog&) {};
    Open(ScreenCode::ViewToy, "AB1/1");
    Press("Duplicate");
    EXPECT_EQ(ToyRows(), 2);
}

TEST_F(ToyPageMovesTest, PageKeysAndLinksMoveInStoredOrder) {
    for (const char* typed : {"A1/1", "AB1/1", "AB1/2", "AB10/1", "B2/1"}) AddToy(typed);
    Open(ScreenCode::ViewToy, "AB1/1");
    // This reference is used through all the moves, so turning the page has to happen within the
    // same screen object.
    auto& screen = dynamic_cast<TViewToyUI&>(Screen());
    struct Case {
        int key;
        bool moved;
        std::string shows;
    };
    // The order is by letters, then by number, then by copy, which puts AB10/1 after AB1/2. At
    // either end the key reports false and the page stays; so does 65, which is not a page key.
    const Case cases[] = {
        {TViewToyUI::KeyPageDown, true, "AB1/2"},  {TViewToyUI::KeyPageDown, true, "AB10/1"},
        {TViewToyUI::KeyPageDown, true, "B2/1"},   {TViewToyUI::KeyPageDown, false, "B2/1"},
        {TViewToyUI::KeyPageUp, true, "AB10/1"},   {TViewToyUI::KeyPageUp, true, "AB1/2"},
        {TViewToyUI::KeyPageUp, true, "AB1/1"},    {TViewToyUI::KeyPageUp, true, "A1/1"},
        {TViewToyUI::KeyPageUp, false, "A1/1"},    {65, false, "A1/1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screen.KeyPress(c.key), c.moved) << c.shows;
        EXPECT_TRUE(Has(Page(), "<title>" + c.shows + "</title>")) << c.shows;
    }
    // The page links to its neighbours too.
    screen.KeyPress(TViewToyUI::KeyPageDown);
    EXPECT_TRUE(Has(Page(), "href=\"toy://A1/1\""));
    EXPECT_TRUE(Has(Page(), "href=\"toy://AB1/2\""));
    // Keys do nothing while editing.
    Press("Edit");
    EXPECT_FALSE(screen.KeyPress(TViewToyUI::KeyPageDown));
}

TEST_F(ToyPageMovesTest, RecoverAsksThenTakesTheToyBackIntoStock) {
    AddToy("AB1/1", "Drum", 0, "Base", EncodeDate(2025, 6, 1));
    Open(ScreenCode::ViewToy, "AB1/1");
    host.yes = false;
    // True says that the link was handled, even though the answer to the question was no and the
    // toy stays written off.
    EXPECT_TRUE(Screen().Click("recover://AB1/1"));
    EXPECT_EQ(host.questions.back(),
              "Are you sure you want to recover this Toy - it will no longer be Written Off?");
    EXPECT_TRUE(Stored("AB1/1").WrittenOff);
    FollowQueued();

    host.yes = true;
    EXPECT_TRUE(Screen().Click("recover://AB1/1"));
    FollowQueued();
    EXPECT_FALSE(Stored("AB1/1").WrittenOff);
    EXPECT_EQ(Screen().ClassName(), "TViewToyUI");
    EXPECT_FALSE(Has(Page(), "Date written off"));
    EXPECT_TRUE(Has(Page(), "Toy AB1/1"));
}

}  // namespace
}  // namespace playdex::testing

namespace playdex::testing {
namespace {

TEST_F(ToyPageMovesTest, ADuplicateThatCannotBeInsertedSaysSoAndMakesNothing) {
    AddToy("AB1/1", "Farm set");
    // The trigger makes SQLite refuse the insert with a text of its own, so the test can see that
    // the database's reason reaches the page.
    ExecSQL(
        "CREATE TRIGGER RefuseCopies BEFORE INSERT ON Toys "
        "BEGIN SELECT RAISE(ABORT, 'no copies today'); END");
    Open(ScreenCode::ViewToy, "AB1/1");
    host.answer = [](TModalDialog& dialog) { dynamic_cast<TfrmToyNum&>(dialog).OkClicked(); };
    Press("Duplicate");
    // With no copy made there is no page to move to, so nothing may be queued and the message
    // stays on the current page.
    EXPECT_FALSE(host.navigation.HasQueuedMessage());
    EXPECT_TRUE(Has(Page(), "Cannot create new toy"));
    EXPECT_TRUE(Has(Page(), "no copies today"));
    EXPECT_EQ(ToyRows(), 1);
}

}  // namespace
}  // namespace playdex::testing
