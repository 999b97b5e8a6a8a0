// The viewer's pop-up menu driven as the shell drives it: the menu in the window's state, the
// copy items' outcome in the status bar, the export of a page without a table, the page source
// of a program started -debug, and the hidden items that do nothing.
#include <gtest/gtest.h>

#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

using nlohmann::json;

class ViewerMenuFlow : public ::testing::Test {
  protected:
    void Start(std::vector<std::string> arguments = {}) {
        program = std::make_unique<TRunningPlaydex>(std::move(arguments));
        state = program->Attach();
    }
    THttpAnswer Menu(const std::string& item, const std::string& copy = "") {
        json event = {{"type", "menu"}, {"item", item}};
        if (!copy.empty()) event["copy"] = copy;
        return program->Event(event);
    }
    std::unique_ptr<TRunningPlaydex> program;
    json state;
};

TEST_F(ViewerMenuFlow, TheMenuComesWithTheStateAndTheCopyItemsSayHowTheCopyWent) {
    Start();
    ASSERT_EQ(state["popup"]["id"], "mnuBrowserPopup");
    std::vector<std::string> shown;
    for (const auto& item : state["popup"]["items"])
        if (!item["hidden"].get<bool>()) shown.push_back(item["caption"]);
    EXPECT_EQ(shown.size(), 7u);
    EXPECT_EQ(state["popup"]["items"][0]["browser"], "copy");
    EXPECT_EQ(state["popup"]["items"][1]["browser"], "copyall");

    // Each outcome changes what the status bar says, so each reaches the shell.
    const struct {
        const char* item;
        const char* copy;
        const char* help;
    } cases[] = {
        {"mnuBrowserCopy", "copied", "Copied your choice to the clipboard"},
        {"mnuBrowserCopy", "empty", "Nothing to copy"},
        {"mnuBrowserCopy", "refused", "The browser did not let Playdex use the clipboard"},
        {"mnuBrowserCopyAll", "empty", "Nothing to copy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Menu(c.item, c.copy).status, 200);
        program->WaitForPush([&](const json& m) {
            return m["type"] == "panel" && m["index"] == 0 && m["text"] == c.help;
        });
    }
    // Copy all that copied leaves the help text as it was and its own status cleared.
    EXPECT_EQ(Menu("mnuBrowserCopyAll", "copied").status, 200);
    const json after = program->Attach();
    EXPECT_EQ(after["panels"][0], "Nothing to copy");
    EXPECT_EQ(after["panels"][3], "");
    // The outcome is text; anything else is refused before the window sees it.
    EXPECT_EQ(program->Event({{"type", "menu"}, {"item", "mnuBrowserCopy"}, {"copy", 1}}).status,
              400);

    // Hidden items do nothing unless the program was started to show the page source.
    const std::string page = program->Viewer();
    for (const char* hidden : {"mnuBrowserXHTML", "mnuBrowserLoad"}) {
        auto answer = Menu(hidden);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(program->Viewer(), page) << hidden;
    }
}

TEST_F(ViewerMenuFlow, APageWithoutATableSaysSoInAMessageBox) {
    Start();
    // The test bench's record screen has a page without a table.
    EXPECT_EQ(program->Event({{"type", "click"}, {"href", "child://7"}}).status, 200);
    const std::string page = program->Viewer();
    ASSERT_TRUE(Has(page, "<title>Record</title>"));
    ASSERT_FALSE(Has(page, "<table"));
    THttpAnswer answer;
    auto waiting =
        program->EventInBackground({{"type", "menu"}, {"item", "mnuBrowserExport"}}, answer);
    json box = program->WaitForPush([](const json& m) { return m["type"] == "modal"; });
    EXPECT_EQ(box["text"],
              "I could not write any data to Record.csv because There are no tables to export "
              "from the document.");
    program->WaitForPush([](const json& m) {
        return m["type"] == "panel" && m["index"] == 0 && m["text"] == "Exporting to Record.csv";
    });
    program->Event({{"type", "answer"}, {"id", box["id"]}, {"button", "OK"}});
    waiting.join();
    EXPECT_EQ(answer.status, 200);
    program->WaitForPush(
        [](const json& m) { return m["type"] == "panel" && m["index"] == 0 && m["text"] == ""; });
    for (const auto& message : program->PushesSoFar())
        EXPECT_NE(message["type"], "download") << message.dump();
}

TEST_F(ViewerMenuFlow, ADebugStartShowsThePageSourceOneTagALine) {
    Start({"-debug"});
    bool shown = false;
    for (const auto& item : state["popup"]["items"])
        if (item["id"] == "mnuBrowserXHTML") shown = !item["hidden"].get<bool>();
    EXPECT_TRUE(shown);
    Menu("mnuToyLabels");
    EXPECT_EQ(Menu("mnuBrowserXHTML").status, 200);
    const std::string source = program->Viewer();
    EXPECT_TRUE(Has(source,
                    "<pre>&lt;html&gt;\n&lt;head&gt;\n&lt;title&gt;Under Development&lt;/title&gt;"
                    "\n&lt;meta  name="))
        << source.substr(0, 2000);
    EXPECT_TRUE(Has(source, "under development"));
    EXPECT_FALSE(Has(source, "&gt;&lt;"));
}

}  // namespace
}  // namespace playdex::testing
