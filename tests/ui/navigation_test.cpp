// The screen stack, the one-slot message queue and the word table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen_table.h"
#include "base/program.h"
#include "framework/page_framework.h"
#include "pages/action_table.h"
#include "screens/base_screens.h"
#include "ui/test_host.h"

namespace playdex::testing {
namespace {

// A screen that names itself on its page and can queue a message while it is made.
class TNamedScreen : public TUI {
  public:
    // The data steers the screen: "queue" queues screen 41 while this one is still being made,
    // "refuse" makes the answer false, and other texts are only shown on the page.
    bool InitFor(std::uint8_t code, const std::string& data) override {
        code_ = code;
        data_ = data;
        if (data == "queue") Host().Navigation().QueueScreen(41, "queued");
        return data != "refuse";
    }
    bool Init(std::uint8_t code) override { return InitFor(code, ""); }
    // Clears before it appends, so the page holds one copy however often it is made. The counter
    // lets tests tell a page shown again from one made anew.
    void GenerateDocument() override {
        ++generated;
        Document.Clear();
        Document.Append("<title>screen " + std::to_string(code_) + "</title>" + data_);
    }
    int generated = 0;

  private:
    std::uint8_t code_ = 0;
    std::string data_;
};

// Throws instead of writing a page, to drive the failure path of GoToScreen.
class TFailingScreen : public TUI {
  public:
    void GenerateDocument() override { throw std::runtime_error("no page today"); }
};

class NavigationTest : public ::testing::Test {
  protected:
    // The members below are already built when this body runs, so the test screens are registered
    // after host was constructed from the factory.
    NavigationTest() {
        PageFramework() = StartPageFramework();
        for (std::uint8_t code :
             {std::uint8_t{40}, std::uint8_t{41}, std::uint8_t{42}, ScreenCode::SearchAll,
              ScreenCode::SearchToys, ScreenCode::SearchMembers})
            factory.Register(code, "TNamedScreen", [] { return std::make_unique<TNamedScreen>(); });
        factory.Register(43, "TFailingScreen", [] { return std::make_unique<TFailingScreen>(); });
    }
    std::string CurrentTitle() { return host.navigation.Current()->DocumentTitle(); }

    // The order of these three matters: host is built from factory, and nav refers to a member of
    // host.
    TScreenFactory factory = ProgramScreens();
    TTestHost host{factory};
    TNavigation& nav = host.navigation;
};

TEST_F(NavigationTest, GoToScreenMakesTheScreenForTheCodeAndGeneratesIt) {
    // The last argument is push: with false, the screen shown before is not kept on the stack.
    EXPECT_TRUE(nav.GoToScreen(40, "B12", false));
    EXPECT_EQ(CurrentTitle(), "screen 40");
    EXPECT_NE(nav.Current()->DocumentText().find("B12"), std::string::npos);
    EXPECT_FALSE(nav.GoToScreen(41, "refuse", false));  // Init's answer is the result
    EXPECT_EQ(CurrentTitle(), "screen 41");             // and the page is made all the same
}

TEST_F(NavigationTest, CodesAreMaskedToSevenBits) {
    // 40 + 128 = 168, and 168 & 127 = 40, a code the fixture registers.
    nav.GoToScreen(40 + 128, "", false);
    EXPECT_EQ(nav.Current()->ClassName(), "TNamedScreen");
}

TEST_F(NavigationTest, UnlistedCodesAreFrameworkPages) {
    // No class is registered for these codes, so the factory falls back to the adapter; 127 is the
    // highest code that seven bits can hold.
    for (std::uint8_t code : {ScreenCode::Exit, ScreenCode::Unknown, ScreenCode::FrameworkPage,
                              std::uint8_t{1}, std::uint8_t{58}, std::uint8_t{127}})
        EXPECT_EQ(factory.ClassNameFor(code), "TFrameworkAdapterUI") << int(code);
    EXPECT_EQ(factory.ClassNameFor(ScreenCode::Welcome), "TUIWelcome");
    EXPECT_EQ(factory.ClassNameFor(43), "TFailingScreen");
    // A second factory without the fixture's registrations, because these checks are about the
    // program's own table, where two codes may share a class.
    TScreenFactory program = ProgramScreens();
    EXPECT_EQ(program.ClassNameFor(ScreenCode::ToysOnLoan), "TUILoanList");
    EXPECT_EQ(program.ClassNameFor(ScreenCode::ToyLoans), "TUILoanList");
    EXPECT_EQ(program.ClassNameFor(ScreenCode::Help), "THelpUI");
    EXPECT_EQ(program.Create(ScreenCode::ToyLabels)->ClassName(),
              "TUnderDevelopmentUI");  // not built yet
}

TEST_F(NavigationTest, PushKeepsTheOldScreenAndBackShowsItUnchanged) {
    nav.GoToScreen(40, "first", false);
    // Kept so that the address can be compared after Back: an equal but newly made screen would
    // not pass. The cast holds because code 40 is registered as a TNamedScreen.
    auto* first = static_cast<TNamedScreen*>(nav.Current());
    nav.GoToScreen(41, "second", true);
    EXPECT_EQ(nav.StackSize(), 1u);
    ASSERT_TRUE(nav.PopScreen());
    EXPECT_EQ(nav.Current(), first);
    EXPECT_EQ(first->generated, 1);  // not made again
    EXPECT_FALSE(nav.PopScreen());
}

// Back keeps the screen it leaves, so Forward can show it again; a new screen drops that way
// forward. Each case: the steps ("go N" pushes screen N, "new N" shows it with push off), then
// the current screen and the sizes of both lists.
TEST_F(NavigationTest, ForwardShowsAgainWhatBackLeftUntilANewScreenIsShown) {
    struct Case {
        std::vector<std::string> steps;
        std::string current;
        std::size_t stack, forward;
    };
    // The number of a step is passed as data to screen 40, so it comes back as the page's text.
    // After "new 1", "go 2", "go 3", "back", screen 1 is on the stack, 2 is current and 3 waits
    // forward, which gives sizes 1 and 1.
    const Case cases[] = {
        {{"new 1", "go 2", "go 3"}, "3", 2, 0},
        {{"new 1", "go 2", "go 3", "back"}, "2", 1, 1},
        {{"new 1", "go 2", "go 3", "back", "back"}, "1", 0, 2},
        {{"new 1", "go 2", "go 3", "back", "back", "forward"}, "2", 1, 1},
        {{"new 1", "go 2", "go 3", "back", "back", "forward", "forward"}, "3", 2, 0},
        // Nothing further forward: Forward refuses and nothing changes.
        {{"new 1", "go 2", "forward"}, "2", 1, 0},
        // Back past the first screen refuses too, and keeps the way forward.
        {{"new 1", "go 2", "back", "back"}, "1", 0, 1},
        // A new screen, pushed or not, drops the way forward.
        {{"new 1", "go 2", "go 3", "back", "back", "go 4"}, "4", 1, 0},
        {{"new 1", "go 2", "go 3", "back", "new 5"}, "5", 0, 0},
        {{"new 1", "go 2", "go 3", "back", "go 4", "forward"}, "4", 2, 0},
    };
    // All cases share one navigation. Each begins with "new 1", whose push off empties what the
    // case before left in both lists.
    for (const Case& c : cases) {
        // The steps taken so far, printed with a failing check to show which case it was.
        std::string trail;
        for (const std::string& step : c.steps) {
            trail += step + "; ";
            // The answers of PopScreen and Forward are not checked here, since some cases contain
            // a refused step on purpose; the sizes and the current page show the outcome.
            if (step == "back") {
                nav.PopScreen();
            } else if (step == "forward") {
                nav.Forward();
            } else {
                // "go 4" gives push true and data "4"; "new 5" gives push false and data "5".
                bool push = step.rfind("go ", 0) == 0;
                nav.GoToScreen(40, step.substr(step.find(' ') + 1), push);
            }
        }
        EXPECT_EQ(nav.Current()->DocumentText(), "<title>screen 40</title>" + c.current) << trail;
        EXPECT_EQ(nav.StackSize(), c.stack) << trail;
        EXPECT_EQ(nav.ForwardSize(), c.forward) << trail;
    }
}

TEST_F(NavigationTest, ForwardShowsTheSameScreenItsPageUnchanged) {
    nav.GoToScreen(40, "first", false);
    nav.GoToScreen(41, "second", true);
    auto* second = static_cast<TNamedScreen*>(nav.Current());
    ASSERT_TRUE(nav.PopScreen());
    ASSERT_TRUE(nav.Forward());
    // Equal addresses show that the screen object itself came back, not a copy with the same text.
    EXPECT_EQ(nav.Current(), second);
    EXPECT_EQ(second->generated, 1);  // not made again
    EXPECT_FALSE(nav.Forward());
}

// Every change of screen is a new report for the browser; a step that was refused is none.
TEST_F(NavigationTest, TheSerialCountsEveryChangeOfScreen) {
    nav.GoToScreen(40, "1", false);
    // Read after the first screen, so the checks rest on differences and not on where the count
    // starts.
    const std::uint64_t serial = nav.Serial();
    nav.GoToScreen(40, "2", true);
    nav.PopScreen();
    nav.Forward();
    // One each for the push, the Back and the Forward.
    EXPECT_EQ(nav.Serial(), serial + 3);
    nav.Forward();  // refused: nothing forward
    nav.PopScreen();
    nav.PopScreen();  // refused: the stack is empty
    // Of the last three steps only the first PopScreen changed the screen: 3 + 1 = 4.
    EXPECT_EQ(nav.Serial(), serial + 4);
}

TEST_F(NavigationTest, PushOffEmptiesTheStack) {
    nav.GoToScreen(40, "", false);
    nav.GoToScreen(41, "", true);
    nav.GoToScreen(42, "", true);
    // Screens 40 and 41 are stacked; 42 is current and not counted.
    EXPECT_EQ(nav.StackSize(), 2u);
    nav.GoToScreen(40, "", false);
    EXPECT_TRUE(nav.StackEmpty());
}

TEST_F(NavigationTest, TheFifteenthPushCropsTheStackToTheTenNewest) {
    TLogCapture log;
    nav.GoToScreen(40, "0", false);
    for (int i = 1; i <= 14; ++i) nav.GoToScreen(40, std::to_string(i), true);
    // Screen "14" is current and "0" to "13" lie below it: 14 items, which is still not cropped.
    EXPECT_EQ(nav.StackSize(), 14u);
    EXPECT_FALSE(log.Contains("Cropping UI stack"));
    // This puts "14" on the stack as its fifteenth item. The crop drops the oldest five, "0" to
    // "4", and keeps "5" to "14".
    nav.GoToScreen(40, "15", true);
    EXPECT_EQ(nav.StackSize(), 10u);
    EXPECT_TRUE(log.Contains("Cropping UI stack from 15 down to 10 items"));
    // The newest stay, in order: popping gives 14, 13, ... 5.
    for (int expected = 14; expected >= 5; --expected) {
        ASSERT_TRUE(nav.PopScreen());
        EXPECT_EQ(nav.Current()->DocumentText(),
                  "<title>screen 40</title>" + std::to_string(expected));
    }
    EXPECT_FALSE(nav.PopScreen());
}

TEST_F(NavigationTest, ASecondQueuedMessageOverwritesTheFirstWithAWarning) {
    TLogCapture log;
    nav.GoToScreen(40, "", false);
    nav.QueueScreen(41, "old");
    nav.QueueScreen(42, "new");
    EXPECT_TRUE(log.Contains("Queued (42,\"new\") which overwrote (41,\"old\")"));
    // Only the newest message is left in the slot, so one call ends at screen 42 and leaves
    // nothing queued.
    nav.ProcessQueuedMessage();
    EXPECT_EQ(CurrentTitle(), "screen 42");
    EXPECT_FALSE(nav.HasQueuedMessage());
}

TEST_F(NavigationTest, AScreenThatQueuesWhileMadeIsDroppedNotStacked) {
    nav.GoToScreen(40, "start", false);
    nav.QueueScreen(42, "queue");  // screen 42 queues (41, "queued") while it is made
    // One call is enough for both messages: the one queued while screen 42 is made is carried out
    // before it returns.
    nav.ProcessQueuedMessage();
    EXPECT_EQ(CurrentTitle(), "screen 41");
    EXPECT_TRUE(nav.StackEmpty());  // the second navigation runs with push off
}

TEST_F(NavigationTest, AFailingPageBecomesAGenerateDocumentException) {
    TLogCapture log;
    try {
        nav.GoToScreen(43, "", false);
        // Without this, the checks in the handler would be skipped unnoticed if nothing were
        // raised.
        FAIL() << "no exception";
    } catch (const EGenerateDocumentException& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("EGenerateDocumentException: Cannot generate TFailingScreen"),
                  std::string::npos);
        // The text of the first exception has to survive in the new one, so that the cause can
        // still be read.
        EXPECT_NE(message.find("no page today"), std::string::npos);
    }
    EXPECT_TRUE(log.Contains("no page today"));
}

TEST(ClickTest, SplitLinkSeparatesWordAndData) {
    struct Case {
        const char* link;
        const char* word;
        const char* data;
    } cases[] = {{"toy://B12", "toy", "B12"}, {"home", "home", ""}, {"toys://", "toys", ""},
                 {"a://b://c", "a", "b://c"}, {"", "", ""},         {"://x", "", "x"}};
    for (const auto& c : cases) {
        std::string word, data;
        SplitLink(c.link, word, data);
        EXPECT_EQ(word, c.word) << c.link;
        EXPECT_EQ(data, c.data) << c.link;
    }
}

TEST(ClickTest, TheWordTableGivesTheScreenCodes) {
    // Several words may lead to one code: "toys" and "ltoys" both give 5, "loan" and "bookin" both
    // give 44.
    const std::pair<const char*, int> table[] = {
        {"toy", 2},        {"toys", 5},         {"toyimg", 10},    {"member", 16},
        {"loan", 44},      {"console", 93},     {"cat", 87},       {"catalogue", 12},
        {"branch", 83},    {"child", 20},       {"history", 36},   {"fee", 30},
        {"exit", 99},      {"home", 96},        {"letters", 49},   {"calendartoy", 27},
        {"loansheet", 41}, {"ltoys", 5},        {"due", 40},       {"lhistory", 36},
        {"lbranch", 82},   {"newbranch", 84},   {"visits", 64},    {"bookin", 44},
        {"bookout", 43},   {"rebook", 47},      {"bookinall", 45}, {"overdue", 39},
        {"members", 18},   {"statmem", 54},     {"stattoy", 56},   {"onloan", 38},
        {"reporttoy", 52}, {"reportmember", 53}};
    for (const auto& [word, code] : table) EXPECT_EQ(BaseScreenCodeOf(word), code) << word;
    EXPECT_EQ(BaseScreenCodeOf("Toy"), 0);  // words are case-sensitive
    // 0 means that the word has no screen code. "print" is an action that Click carries out, so it
    // has none.
    EXPECT_EQ(BaseScreenCodeOf("print"), 0);
}

// Adds nothing to the setup; it only gives the click tests a suite name of their own.
class ClickFixture : public NavigationTest {};

TEST_F(ClickFixture, ClickQueuesTheScreenAndUnknownWordsCarryTheWholeLink) {
    TLogCapture log;
    nav.GoToScreen(40, "", false);
    // Click only queues the screen; the change comes with ProcessQueuedMessage.
    EXPECT_TRUE(nav.Current()->Click("reportmember://12"));
    nav.ProcessQueuedMessage();
    EXPECT_EQ(nav.Current()->ClassName(), "TUnderDevelopmentUI");  // the member report comes later
    nav.GoToScreen(40, "", false);
    // No "://" here and no such word in the table: Click still answers true, and the log names the
    // link uncut.
    EXPECT_TRUE(nav.Current()->Click("reservation?sort=member"));
    EXPECT_TRUE(
        log.Contains("Unknown or un-handled UI type passed to "
                     "TNamedScreen.ClickAction(reservation?sort=member)"));
}

TEST_F(ClickFixture, PrintPrintsAndGoesHome) {
    nav.GoToScreen(40, "", false);
    EXPECT_TRUE(nav.Current()->Click("print"));
    // The printing happens within Click itself; no queued message has to be processed first.
    EXPECT_EQ(host.printed, 1);
}

TEST_F(ClickFixture, BaseProcessFormHandlesTheCommonButtons) {
    TLogCapture log;
    nav.GoToScreen(40, "", false);
    TUI& screen = *nav.Current();
    screen.ProcessForm("Ok", {});
    EXPECT_TRUE(nav.HasQueuedMessage());
    nav.ProcessQueuedMessage();
    EXPECT_EQ(nav.Current()->ClassName(), "TUIWelcome");

    // The search type picks the screen: toys, members, or everything.
    const std::pair<const char*, const char*> searches[] = {
        {"Toys", "screen 68"}, {"Members", "screen 69"}, {"", "screen 67"}, {"toys", "screen 67"}};
    // The type is compared exactly, so "toys" in lower case ends at the search of everything, just
    // as an empty type does.
    for (const auto& [type, title] : searches) {
        // Starting again from a screen with empty data means that "B12" on the next page can only
        // come from the search form.
        nav.GoToScreen(40, "", false);
        nav.Current()->ProcessForm("Search",
                                   TFormFields({{"searchtext", "B12"}, {"SearchType", type}}));
        nav.ProcessQueuedMessage();
        EXPECT_EQ(CurrentTitle(), title) << type;
        EXPECT_NE(nav.Current()->DocumentText().find("B12"), std::string::npos) << type;
    }

    nav.GoToScreen(40, "", false);
    nav.Current()->ProcessForm("Frobnicate", {});
    EXPECT_TRUE(log.Contains(
        "Cannot process a button called \"Frobnicate\" with object of type \"TNamedScreen\""));
    EXPECT_EQ(host.app.Help(), "Ignoring button \"Frobnicate\"");
    // Emptied first, so that the check below shows that "unknown" writes no help text, unlike
    // "Frobnicate".
    host.app.SetHelp("");
    nav.Current()->ProcessForm("unknown", {});
    EXPECT_EQ(host.app.Help(), "");
    // Neither of the two buttons may queue a screen.
    EXPECT_FALSE(nav.HasQueuedMessage());
}

}  // namespace
}  // namespace playdex::testing
