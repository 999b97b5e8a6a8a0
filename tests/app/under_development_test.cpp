// Every function that is not built yet ends on the one "Under Development" page, however it is
// reached: a menu item, a screen code without a screen, a link word, a page nobody registered.
// The main window runs with the program's screens and page framework on the real viewer and
// push channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/menus.h"
#include "app/screen_table.h"
#include "base/logging.h"
#include "base/program.h"
#include "framework/page_framework.h"
#include "pages/action_table.h"
#include "support/log_capture.h"
#include "support/text_checks.h"
#include "ui/screen_factory.h"
#include "web/downloads.h"
#include "web/event_queue.h"
#include "web/modal_loop.h"
#include "web/push_channel.h"
#include "web/viewer.h"

namespace playdex::testing {
namespace {

using nlohmann::json;

// The functions of the program that are not built yet.
const std::vector<std::string> UnbuiltMenuItems = {
    "mnuToyCatalogue",     "mnuToyLabels",     "mnuToyReport",        "mnuToyDesignReports",
    "mnuMemberReport",     "mnuMemberLetters", "mnuMemberEditLetter", "mnuMemberDesignReport",
    "mnuStatExtraField",   "mnuStatExtraMany", "mnuStatExtraHistory", "mnuStatExtraVisits",
    "mnuStatExtraCompare", "mnuPublish",       "mnuExportAtom",       "mnuExportCsv",
};
// Screen codes whose screen is not built yet; every code without a screen of its own comes on
// top (a page of the page framework, none when it is reached without one).
const std::set<int> UnbuiltScreens = {12, 13, 24, 49, 50, 51, 52, 53, 77, 78, 79, 80, 81};
// Link words of screens not built yet, then words of pages nobody registered: "console" and
// "exit" have no screen and no page, "publish" is the catalogue page still to come.
const std::vector<std::string> UnbuiltScreenWords = {"catalogue", "letters", "reporttoy",
                                                     "reportmember"};
const std::vector<std::string> MissingPageWords = {"console", "exit", "publish",
                                                   "noSuchPage?sort=member"};

class UnderDevelopmentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The program's own pictures, as the build draws them.
        savedImages = Program().folders.programImages;
        Program().folders.programImages = std::filesystem::path(PLAYDEX_BUILD_DIR) / "images";
        SetUpLogging(false, std::filesystem::temp_directory_path());
        PageFramework() = StartPageFramework();
        window = std::make_unique<TfrmPlaydex>(factory, viewer, push, modal, downloads);
        window->ShowFirstPage();
    }
    void TearDown() override {
        window.reset();
        PageFramework().reset();
        Program().folders.programImages = savedImages;
    }

    void Send(const json& body) {
        TEvent event;
        event.body = body;
        window->HandleEvent(event);
        ASSERT_TRUE(event.Answered()) << body;
    }
    // What the window shows is the one page: its title, picture and sentence, and the status.
    void ExpectTheOnePage(const std::string& what) {
        const std::string page = viewer.DocumentSource();
        EXPECT_TRUE(Has(page, "<title>Under Development</title>")) << what << "\n" << page;
        EXPECT_TRUE(Has(page, "<h2>Under Development</h2>")) << what;
        EXPECT_TRUE(Has(page, "roadcone.png")) << what;
        EXPECT_TRUE(Has(page,
                        "This function is under development.  It may be included in the next "
                        "release of Playdex."))
            << what;
        // Nothing else: no cause, no report to send, no bug.
        EXPECT_FALSE(Has(page, "The cause of this message was")) << what;
        EXPECT_FALSE(Has(page, "bug.png")) << what;
        EXPECT_FALSE(Has(page, "should be reported as a bug")) << what;
        EXPECT_EQ(window->Panels()[0], "Under Development") << what;
    }

    TScreenFactory factory = ProgramScreens();
    TPushChannel push;
    TEventQueue events;
    TViewer viewer{push};
    TModalLoop modal{events, push};
    TDownloads downloads;
    std::unique_ptr<TfrmPlaydex> window;
    std::filesystem::path savedImages;
};

TEST_F(UnderDevelopmentTest, TheTablesNameEveryFunctionNotBuiltYet) {
    std::set<int> unbuilt;
    for (int code = 0; code < 128; ++code)
        if (factory.Create(static_cast<std::uint8_t>(code))->ClassName() == "TUnderDevelopmentUI")
            unbuilt.insert(code);
    unbuilt.erase(ScreenCode::UnderDevelopment);
    EXPECT_EQ(unbuilt, UnbuiltScreens);

    const std::set<std::string> listed(UnbuiltMenuItems.begin(), UnbuiltMenuItems.end());
    std::set<std::string> found;
    for (const TToolButton& button : MainMenu())
        for (const TMenuItem& item : button.items) {
            using C = TMenuCommand;
            const bool screen = item.command == C::Screen || item.command == C::PauseThenScreen ||
                                item.command == C::PictureCatalogue;
            const std::uint8_t code =
                item.command == C::PictureCatalogue ? ScreenCode::PictureCatalogue : item.code;
            if ((screen && unbuilt.count(code)) || item.command == C::PublishCatalogue ||
                item.command == C::ExportAtom || item.command == C::ExportCsv) {
                found.insert(item.id);
                EXPECT_FALSE(item.hidden) << item.id;
            }
        }
    EXPECT_EQ(found, listed);

    std::set<std::string> words;
    for (const auto& [word, code] : BaseScreenWords()) {
        if (unbuilt.count(code)) words.insert(word);
        // A word of the table whose code has no screen goes to the page framework with no page.
        if (factory.ClassNameFor(code) == "TFrameworkAdapterUI") {
            EXPECT_TRUE(std::count(MissingPageWords.begin(), MissingPageWords.end(), word)) << word;
        }
    }
    EXPECT_EQ(words, std::set<std::string>(UnbuiltScreenWords.begin(), UnbuiltScreenWords.end()));
}

TEST_F(UnderDevelopmentTest, EveryUnbuiltMenuItemShowsTheOnePage) {
    for (const std::string& id : UnbuiltMenuItems) {
        Send({{"type", "menu"}, {"item", "mnuHome"}});
        Send({{"type", "menu"}, {"item", id}});
        ExpectTheOnePage(id);
        // No message box instead of, or beside, the page.
        EXPECT_TRUE(push.State()["modal"].is_null()) << id;
    }
}

TEST_F(UnderDevelopmentTest, EveryScreenCodeWithoutAScreenShowsTheOnePage) {
    std::set<int> codes = UnbuiltScreens;
    for (int code = 0; code < 128; ++code)
        if (factory.ClassNameFor(static_cast<std::uint8_t>(code)) == "TFrameworkAdapterUI")
            codes.insert(code);
    EXPECT_GT(codes.size(), UnbuiltScreens.size() + 20);
    for (int code : codes) {
        window->Navigation().GoToScreen(static_cast<std::uint8_t>(code), "", false);
        window->ShowCurrentScreen();
        ExpectTheOnePage("code " + std::to_string(code));
    }
}

TEST_F(UnderDevelopmentTest, EveryUnbuiltLinkWordShowsTheOnePage) {
    std::vector<std::string> words = UnbuiltScreenWords;
    words.insert(words.end(), MissingPageWords.begin(), MissingPageWords.end());
    for (const std::string& word : words) {
        Send({{"type", "menu"}, {"item", "mnuHome"}});
        Send({{"type", "click"}, {"href", word}});
        ExpectTheOnePage(word);
    }
}

// A page nobody registered is a fault of the program: logged as an error, which the welcome
// page counts, however the page was asked for.
TEST_F(UnderDevelopmentTest, AMissingPageIsLoggedAndCountedAsAnError) {
    const json ways[] = {
        {{"type", "click"}, {"href", "noSuchPage?sort=member"}},
        {{"type", "form"},
         {"action", "noSuchPage"},
         {"method", "post"},
         {"fields", json::array({json::array({"x", "1"})})}},
        {{"type", "click"}, {"href", "console"}},
    };
    for (const json& way : ways) {
        TLogCapture log;
        const int errors = ErrorCounter().totalErrors();
        Send(way);
        ExpectTheOnePage(way.dump());
        EXPECT_EQ(ErrorCounter().totalErrors(), errors + 1) << way;
        EXPECT_TRUE(ErrorCounter().hasNew()) << way;
        EXPECT_TRUE(log.Has(LevelError, "There is no Action object registered for action")) << way;
    }
    // A screen not built yet is a plan, not a fault: nothing is logged as an error.
    const int errors = ErrorCounter().totalErrors();
    Send({{"type", "menu"}, {"item", "mnuToyLabels"}});
    ExpectTheOnePage("mnuToyLabels");
    EXPECT_EQ(ErrorCounter().totalErrors(), errors);
}

}  // namespace
}  // namespace playdex::testing
