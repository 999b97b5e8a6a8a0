// The tool bar and its menus: every item does what its caption says.
#include <gtest/gtest.h>

#include <set>

#include "app/menus.h"
#include "framework/dispatcher.h"
#include "pages/action_table.h"
#include "ui/screen_codes.h"

namespace playdex::testing {
namespace {

const TMenuItem* Find(const std::vector<TToolButton>& bar, const std::string& caption,
                      const std::string& menu) {
    for (const auto& button : bar)
        if (button.id == menu)
            for (const auto& item : button.items)
                if (item.caption == caption) return &item;
    return nullptr;
}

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
        ASSERT_NE(item, nullptr) << c.caption;
        EXPECT_EQ(item->command, TMenuCommand::Screen) << c.caption;
        EXPECT_EQ(item->code, c.code) << c.caption;
        EXPECT_EQ(item->push, c.push) << c.caption;
        EXPECT_EQ(item->always, c.always) << c.caption;
    }
    const TMenuItem* visits = Find(bar, "Edit visits", "butHistory");
    EXPECT_EQ(visits->command, TMenuCommand::PauseThenScreen);
    EXPECT_EQ(visits->code, ScreenCode::EditVisits);
    EXPECT_EQ(Find(bar, "Reservations", "butToyLoan")->data, "reservation");
    EXPECT_EQ(Find(bar, "View log...", "butHelp")->data, "viewlog");
    EXPECT_EQ(Find(bar, "Create...", "butToys")->shortcut, "F9");
}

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
    EXPECT_EQ(pages, 5);
}

TEST(MenusTest, IdsAreUniqueAndHiddenItemsAreThoseOfTheTable) {
    auto bar = MainMenu();
    std::set<std::string> ids, hidden;
    for (const auto& button : bar) {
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

TEST(MenusTest, AnotherVocabularyRenamesTheLentItems) {
    auto bar = MainMenu();
    ApplyVocabularyToMenu(bar, "Item", "Items");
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
    for (const auto& item : items) (item.hidden ? hidden : shown).push_back(item.caption);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "&Copy selected text (Ctrl-C)", "Copy &all (Ctrl-A Ctrl-C)",
                         "Choose &Font...", "&Refresh document (F5)", "&Save document...",
                         "Save document with &pictures...", "&Export data in document..."}));
    EXPECT_EQ(hidden, (std::vector<std::string>{"Show &XHTML", "&Load document..."}));
    EXPECT_EQ(items[5].hint, "This only works for toy picture catalogues");
    // The shell copies for the two copy items; "Load document" does nothing.
    EXPECT_EQ(items[0].browser, "copy");
    EXPECT_EQ(items[1].browser, "copyall");
    for (std::size_t i = 2; i < items.size(); ++i) EXPECT_EQ(items[i].browser, "") << i;
    EXPECT_EQ(items[8].command, TMenuCommand::None);
    // No id is also one of the tool bar's.
    std::set<std::string> ids;
    for (const auto& button : MainMenu()) {
        ids.insert(button.id);
        for (const auto& item : button.items) ids.insert(item.id);
    }
    for (const auto& item : items) EXPECT_TRUE(ids.insert(item.id).second) << item.id;
}

}  // namespace
}  // namespace playdex::testing
