// The tool bar and its menus: every item does what its caption says.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/menus.h"
#include "framework/dispatcher.h"
#include "pages/action_table.h"
#include "ui/screen_codes.h"

namespace playdex::testing {
namespace {

// Checks the tables that MainMenu() and ViewerMenu() return, without a window or a browser. Find
// looks up one item by the id of its button and its exact caption, and the tests compare the
// item's command, code, flags and data with values written out here. Other tests walk the whole
// bar to check ids, hidden entries and the grouping by lines. A changed caption, id or order in
// the tables therefore has to be changed here too. Find returns a pointer into the bar it is
// given, so that bar must outlive the result.
const TMenuItem* Find(const std::vector<TToolButton>& bar, const std::string& caption,
                      const std::string& menu) {
    for (const auto& button : bar)
        if (button.id == menu)
            for (const auto& item : button.items)
                if (item.caption == caption) return &item;
    // Most callers dereference the result at once, so a wrong caption or menu id there ends in a
    // null access and not in a readable failure.
    return nullptr;
}

// Compares a sample of items with the screen code, push flag and always flag they must carry.
// Captions match to the letter: "List " of butBranches keeps its trailing blank, and "Create" is a
// different item from "Create...".
TEST(MenusTest, ItemsCarryTheirScreenCodes) {
    auto bar = MainMenu();
    struct Case {
        const char* menu;
        const char* caption;
        std::uint8_t code;
        bool push, always;
    } cases[] = {{"butToys", "Create...", ScreenCode::CreateToy, false, true},
                 {"butToys", "Write off", ScreenCode::WriteOffToy, false, false},
                 {"butToys", "Print report", ScreenCode::ToyReport, false, false},
                 {"butMembers", "Create", ScreenCode::CreateMember, false, true},
                 {"butMembers", "Create child...", ScreenCode::CreateChild, true, false},
                 {"butToyLoan", "List for toy...", ScreenCode::ToyLoans, false, false},
                 {"butHistory", "List visits", ScreenCode::VisitList, false, false},
                 {"cmdStats", "by visits", ScreenCode::ExtraFieldStatsByVisits, false, false},
                 {"butBranches", "List ", ScreenCode::BranchList, false, true},
                 {"butTools", "Options...", ScreenCode::Options, true, false},
                 {"butTools", "Profile database", ScreenCode::DatabaseProfile, false, false}};
    for (const auto& c : cases) {
        const TMenuItem* item = Find(bar, c.caption, c.menu);
        // ASSERT and not EXPECT, because the lines below dereference the item.
        ASSERT_NE(item, nullptr) << c.caption;
        EXPECT_EQ(item->command, TMenuCommand::Screen) << c.caption;
        EXPECT_EQ(item->code, c.code) << c.caption;
        EXPECT_EQ(item->push, c.push) << c.caption;
        EXPECT_EQ(item->always, c.always) << c.caption;
    }
    // "Edit visits" stands outside the cases because its command is PauseThenScreen, while the
    // loop demands Screen of each case.
    const TMenuItem* visits = Find(bar, "Edit visits", "butHistory");
    EXPECT_EQ(visits->command, TMenuCommand::PauseThenScreen);
    EXPECT_EQ(visits->code, ScreenCode::EditVisits);
    EXPECT_EQ(Find(bar, "Reservations", "butToyLoan")->data, "reservation");
    EXPECT_EQ(Find(bar, "View log...", "butHelp")->data, "viewlog");
    EXPECT_EQ(Find(bar, "Create...", "butToys")->shortcut, "F9");
}

// A Page item names its action in `data`. The test looks each name up in a registry filled by
// RegisterActions, so a misspelt or unregistered action shows here.
TEST(MenusTest, EveryPageAMenuShowsIsRegistered) {
    TFrameworkRegistry registry;
    RegisterActions(registry);
    int pages = 0;
    for (const auto& button : MainMenu())
        for (const auto& item : button.items)
            if (item.command == TMenuCommand::Page) {
                ++pages;
                EXPECT_TRUE(registry.actionRegistry().hasKey(item.data)) << item.data;
            }
    // Without the count the test would also pass if no item had the Page command. Adding or
    // removing a page item means changing this number.
    EXPECT_EQ(pages, 5);
}

TEST(MenusTest, IdsAreUniqueAndHiddenItemsAreThoseOfTheTable) {
    auto bar = MainMenu();
    // Buttons and items share one set of ids, so an item may not reuse the id of a button either.
    // `hidden` collects captions, so two hidden entries with the same caption would count as one.
    std::set<std::string> ids, hidden;
    for (const auto& button : bar) {
        // insert() gives false in `second` when the id is already in the set, which makes the
        // duplicate fail under its own name.
        EXPECT_TRUE(ids.insert(button.id).second) << button.id;
        if (button.hidden) hidden.insert(button.caption);
        for (const auto& item : button.items) {
            EXPECT_TRUE(ids.insert(item.id).second) << item.id;
            if (item.hidden) hidden.insert(item.caption);
        }
    }
    EXPECT_EQ(hidden,
              (std::set<std::string>{"Snap", "Recover", "Manage branches...", "Database Timings",
                                     "Locate database...", "Recover backup", "Test",
                                     "Import data...", "Import old data..."}));
}

// Each row of the menu table that names several items is a group of its own, set off by a line;
// single rows that follow each other stay together.
TEST(MenusTest, LinesSetOffTheGroupsOfTheMenuTable) {
    using Groups = std::vector<std::vector<std::string>>;
    // Keyed by button id, with one inner list for each group between two lines. Hidden items are
    // left out, and the order of groups and captions counts.
    const std::map<std::string, Groups> expected = {
        {"butToys",
         {{"View...", "View calendar", "Create..."},
          {"Write off", "Renumber", "Delete"},
          {"List", "Stock check report", "Invoice report", "Written off audit report"},
          {"Picture catalogue"},
          {"Print labels", "Print report", "Change hire charge"},
          {"List categories", "Create category"},
          {"Design reports", "Extra fields"}}},
        {"butMembers",
         {{"View...", "View calendar"},
          {"Create", "Create child..."},
          {"List", "Print report", "Print letters", "Edit letter", "Export to file"},
          {"Create Fee", "List collected fees", "List unpaid fees"},
          {"Design report", "Extra fields"}}},
        {"butToyLoan",
         {{"List toys due back this week", "List overdue toys", "List toys on loan",
           "List for dates"},
          {"List for member...", "List for toy..."},
          {"Book in", "Book out", "Re-book"},
          {"Reservations"}}},
        {"butHistory",
         {{"View for toy...", "View for member...", "List history"},
          {"Edit visits", "List visits"}}},
        {"cmdStats",
         {{"Most active members", "Least active members", "Most popular toys",
           "Least popular toys in stock"},
          {"Fines collected", "History (toys borrowed)", "Visits", "Child age report"},
          {"Extra field statistics report", "(many)", "by history", "by visits",
           "Extra field comparison report"}}},
        {"butBranches", {{"List ", "Create"}, {"View calendar", "Move branch to branch"}}},
        {"butTools",
         {{"Backup data", "Profile database", "&Pause"},
          {"Delete old history records", "Delete members who have left", "Delete written off toys"},
          {"Make visits from history", "Set Extra Field", "Toy thumbnails...", "Printer setup...",
           "Options..."}}},
        {"mnuPublishCatalogue",
         {{"Publish your catalogue..."},
          {"Export toys to atom feed (.xml)", "Export toys to spreadsheet (.csv)"}}},
        {"butHelp",
         {{"User Guide"},
          {"Functions of Playdex", "Publish your catalogue"},
          {"Latest news...", "Check for upgrades...", "View log..."},
          {"Logs...", "Error reports..."},
          {"About"}}},
    };
    int menus = 0;
    for (const TToolButton& button : MainMenu()) {
        // A button without a menu has no groups to compare and needs no row in `expected`.
        if (button.items.empty()) continue;
        ++menus;
        // Starts with one empty group, and each separator opens the next: the items A, line, B
        // give {{A}, {B}}. A line at the start or end of a menu, or two in a row, leaves an empty
        // group and fails the comparison. So does a group whose items are all hidden.
        Groups groups(1);
        for (const TMenuItem& item : button.items) {
            if (item.separator) {
                // A line does nothing and is always drawn.
                EXPECT_EQ(item.command, TMenuCommand::None) << item.id;
                EXPECT_EQ(item.caption, "") << item.id;
                EXPECT_FALSE(item.hidden) << item.id;
                groups.emplace_back();
            } else if (!item.hidden) {
                groups.back().push_back(item.caption);
            }
        }
        const auto wanted = expected.find(button.id);
        // Stops here for a menu missing from `expected`, since the next line dereferences the
        // iterator.
        ASSERT_NE(wanted, expected.end()) << button.id;
        EXPECT_EQ(groups, wanted->second) << button.id;
    }
    // The loop finds menus that `expected` lacks; this count finds rows of `expected` whose menu
    // is gone from the bar.
    EXPECT_EQ(menus, static_cast<int>(expected.size()));
}

// The vocabulary is given as singular and plural and changes the bar in place. "View for toy..."
// becomes "View for Item...", and "List toys due back this week" becomes "List Items due back this
// week".
TEST(MenusTest, AnotherVocabularyRenamesTheLentItems) {
    auto bar = MainMenu();
    ApplyVocabularyToMenu(bar, "Item", "Items");
    // Goes by position, so a button inserted among the first four breaks this line even when the
    // renaming works.
    EXPECT_EQ(bar[3].caption, "Items");
    EXPECT_NE(Find(bar, "List Items due back this week", "butToyLoan"), nullptr);
    EXPECT_NE(Find(bar, "Most popular Items", "cmdStats"), nullptr);
    EXPECT_NE(Find(bar, "View for Item...", "butHistory"), nullptr);
    EXPECT_NE(Find(bar, "Export Items to atom feed (.xml)", "mnuPublishCatalogue"), nullptr);
    EXPECT_NE(Find(bar, "Delete written off Items", "butTools"), nullptr);
    // The Toys and Members menus keep their items' captions.
    EXPECT_NE(Find(bar, "List categories", "butToys"), nullptr);
}

TEST(MenusTest, TheViewerMenuHasItsItemsInOrder) {
    const auto items = ViewerMenu();
    std::vector<std::string> shown, hidden;
    // The conditional picks one of the two vectors itself, not a copy, so push_back fills the
    // chosen one and each keeps the order of the menu.
    for (const auto& item : items) (item.hidden ? hidden : shown).push_back(item.caption);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "&Copy selected text (Ctrl-C)", "Copy &all (Ctrl-A Ctrl-C)",
                         "Choose &Font...", "&Refresh document (F5)", "&Save document...",
                         "Save document with &pictures...", "&Export data in document..."}));
    EXPECT_EQ(hidden, (std::vector<std::string>{"Show &XHTML", "&Load document..."}));
    // The indexes below count hidden items as well. Seven shown and two hidden make nine, so index
    // 8 is the last item.
    EXPECT_EQ(items[5].hint, "This only works for toy picture catalogues");
    // The shell copies for the two copy items; "Load document" does nothing.
    EXPECT_EQ(items[0].browser, "copy");
    EXPECT_EQ(items[1].browser, "copyall");
    // The items after the first two must leave `browser` empty.
    for (std::size_t i = 2; i < items.size(); ++i) EXPECT_EQ(items[i].browser, "") << i;
    EXPECT_EQ(items[8].command, TMenuCommand::None);
    // No id is also one of the tool bar's.
    std::set<std::string> ids;
    // Fills the set with the tool bar's ids first. The viewer's ids must then all be new, which
    // also catches an id used twice within the viewer menu.
    for (const auto& button : MainMenu()) {
        ids.insert(button.id);
        for (const auto& item : button.items) ids.insert(item.id);
    }
    for (const auto& item : items) EXPECT_TRUE(ids.insert(item.id).second) << item.id;
}

}  // namespace
}  // namespace playdex::testing
