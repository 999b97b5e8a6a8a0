// The addresses outside the program come from the system settings wherever the program shows or
// opens one, and a link or menu item whose address is empty is not shown at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/screen_table.h"
#include "base/program.h"
#include "base/settings.h"
#include "html/html_builders.h"
#include "pages/backup_page.h"
#include "pages/error_report.h"
#include "pages/pages_test_support.h"
#include "ui/error_pages.h"
#include "ui/screen_factory.h"
#include "web/downloads.h"
#include "web/event_queue.h"
#include "web/modal_loop.h"
#include "web/push_channel.h"
#include "web/viewer.h"

namespace playdex::testing {
namespace {

using nlohmann::json;

// Addresses an organisation's IT department might set, with characters that must be escaped.
TOutsideAddresses Ours() {
    // The values go by position: site, news, upgrade, mail, archiver. The news address already has
    // a query and the upgrade address has none, so both ways of adding the version are met: "&v="
    // and "?v=".
    return {"https://toys.example.org/?a=1&b=2", "https://toys.example.org/news?x=1&y=2",
            "https://toys.example.org/upgrade", "help@toys.example.org",
            "https://zip.example.org/?get=1&now=2"};
}

// Runs a real main window on a configuration of its own and reads what it pushes to the browser. A
// test calls Use() to set the addresses, then looks at the pages, the menu flags or the pushed
// messages.
class OutsideLinksTest : public PagesTest {
  protected:
    void SetUp() override {
        PagesTest::SetUp();
        // Keeps the shared configuration aside for TearDown, and does so before the window is
        // built, so that the window starts on the fresh one.
        saved = std::move(Program().systemConfig);
        Program().systemConfig = std::make_unique<TPlaydexConfig>();
        window = std::make_unique<TfrmPlaydex>(factory, viewer, push, modal, downloads);
        stream = push.Open(push.Attach());
        stream->Next(std::chrono::milliseconds(10));  // the state
    }
    void TearDown() override {
        // The window goes first, while the configuration it ran with is still in place.
        window.reset();
        Program().systemConfig = std::move(saved);
        PagesTest::TearDown();
    }
    void Use(const TOutsideAddresses& addresses) {
        Program().systemConfig->Addresses = addresses;
        // Setting the addresses alone does not tell the window; this call does, and the menu
        // items' hidden flags are expected to follow.
        window->AppConfigChange();
    }
    bool Hidden(const std::string& id) {
        // Asks the window's own tool bar and not MainMenu(), since the flags under test change
        // with the settings.
        for (const TToolButton& button : window->Toolbar())
            for (const TMenuItem& item : button.items)
                if (item.id == id) return item.hidden;
        // An unknown id fails the test, so a misspelt one cannot pass as "not hidden".
        ADD_FAILURE() << id;
        return false;
    }
    // The addresses the window asked the browser to open while choosing the item.
    std::vector<std::string> Opened(const std::string& id) {
        // Empties the stream of earlier messages, such as those from Use(), so that only what this
        // choice causes is counted.
        while (stream->Next(std::chrono::milliseconds(1))) {
        }
        TEvent event;
        event.body = {{"type", "menu"}, {"item", id}};
        window->HandleEvent(event);
        std::vector<std::string> opened;
        while (auto message = stream->Next(std::chrono::milliseconds(1))) {
            json pushed = json::parse(*message);
            // Choosing an item may push other messages too; only those of type "open" carry an
            // address to open.
            if (pushed["type"] == "open") opened.push_back(pushed["url"]);
        }
        return opened;
    }

    // Every place that shows an address, as text.
    struct Place {
        const char* name;
        std::function<std::string()> text;
    };
    // Holds functions and not finished texts, so each place is rendered when the test asks, after
    // Use() has set the addresses.
    std::vector<Place> Places() {
        return {
            {"welcome page", [this] { return Show("welcome"); }},
            {"about page", [this] { return Show("about"); }},
            {"error page",
             [] {
                 THTMLDocument page;
                 WriteErrorPage(2, "a cause", page);
                 return page.GetText();
             }},
            {"error report",
             [] { return RenderErrorReport(std::runtime_error("broken"), "report.html"); }},
            {"backup page", [] { return DatabaseSizeReport(2 * FloppyCapacity); }},
        };
    }

    std::unique_ptr<TPlaydexConfig> saved;
    TScreenFactory factory = ProgramScreens();
    // Members are built in the order declared: `push` and `events` must stand before the viewer
    // and the modal loop that take them, and the window after everything it is given.
    TPushChannel push;
    TEventQueue events;
    TViewer viewer{push};
    TModalLoop modal{events, push};
    TDownloads downloads;
    std::unique_ptr<TfrmPlaydex> window;
    std::shared_ptr<TPushStream> stream;
};

TEST_F(OutsideLinksTest, EveryAddressShownOrOpenedComesFromItsSetting) {
    Use(Ours());
    struct Expected {
        const char* place;
        std::vector<std::string> holds;
    };
    const Expected expected[] = {
        {"welcome page",
         {"<a href=\"https://toys.example.org/news?x=1&amp;y=2&amp;v=7.0.97\">latest Playdex "
          "news</a>"}},
        {"about page",
         {"https://toys.example.org/?a=1&amp;b=2<br>",
          "<a href=\"mailto:help@toys.example.org\">help@toys.example.org</a>",
          "<a href=\"https://toys.example.org/news?x=1&amp;y=2\">latest Playdex news</a>"}},
        {"error page", {"send it to help@toys.example.org."}},
        {"error report", {"saved file to help@toys.example.org."}},
        {"backup page", {"<a href=\"https://zip.example.org/?get=1&amp;now=2\">WinZip</a>"}},
    };
    // Counts the parts looked for: 1 + 3 + 1 + 1 + 1 = 7. A place name spelt differently in the
    // two lists would otherwise skip its checks unnoticed.
    std::size_t checked = 0;
    for (const Place& place : Places()) {
        const std::string text = place.text();
        for (const Expected& e : expected)
            if (std::string(e.place) == place.name)
                for (const std::string& part : e.holds) {
                    EXPECT_TRUE(Has(text, part)) << place.name << ": " << part << "\n" << text;
                    ++checked;
                }
        // Nothing of the maker's own is left.
        EXPECT_FALSE(Has(text, "lendora.example")) << place.name;
        EXPECT_FALSE(Has(text, "winzip.com")) << place.name;
    }
    EXPECT_EQ(checked, 7u);

    EXPECT_FALSE(Hidden("mnuNews"));
    EXPECT_FALSE(Hidden("mnuUpgrade"));
    // The browser gets the plain address with "&", whereas the pages above hold it escaped as
    // "&amp;". The menu adds no version to the news address, but the welcome page does.
    EXPECT_EQ(Opened("mnuNews"), std::vector<std::string>{"https://toys.example.org/news?x=1&y=2"});
    EXPECT_EQ(Opened("mnuUpgrade"),
              std::vector<std::string>{"https://toys.example.org/upgrade?v=7.0.97"});
}

TEST_F(OutsideLinksTest, AnEmptyAddressHidesWhatWouldLeadThere) {
    Use({});
    for (const Place& place : Places()) {
        const std::string text = place.text();
        // "href=\"?" catches a version added to an empty address, which would give a link such as
        // "?v=7.0.97". The match minds case: "winzip" must be gone, yet the word "WinZip" stays in
        // the backup text.
        for (const char* gone : {"href=\"\"", "href=\"?", "mailto:", "latest Playdex news",
                                 "send it to", "saved file to", "lendora.example", "winzip"})
            EXPECT_FALSE(Has(text, gone)) << place.name << ": " << gone << "\n" << text;
    }
    // What remains still reads as a sentence.
    THTMLDocument page;
    // Writes the page with an empty cause, to check the sentence that is left when there is no
    // mail address.
    WriteErrorPage(2, "", page);
    EXPECT_TRUE(Has(page.GetText(), "and then paste this message into an email."));
    EXPECT_TRUE(Has(DatabaseSizeReport(2 * FloppyCapacity), "such as WinZip then the file"));

    // The menu items are not shown, and chosen anyway (an old page of the shell) do nothing.
    EXPECT_TRUE(Hidden("mnuNews"));
    EXPECT_TRUE(Hidden("mnuUpgrade"));
    EXPECT_TRUE(Opened("mnuNews").empty());
    EXPECT_TRUE(Opened("mnuUpgrade").empty());
    // The shell hears of it.
    Use(Ours());
    // Setting the addresses and clearing them again makes a fresh change. Opened() has already
    // emptied the stream, so a message found below comes from these two calls.
    Use({});
    bool told = false;
    while (auto message = stream->Next(std::chrono::milliseconds(1))) {
        json pushed = json::parse(*message);
        // Once true, `told` stays true, so later messages about other items cannot undo it.
        told = told ||
               (pushed["type"] == "item" && pushed["id"] == "mnuNews" && pushed["hidden"] == true);
    }
    EXPECT_TRUE(told);
}

}  // namespace
}  // namespace playdex::testing
