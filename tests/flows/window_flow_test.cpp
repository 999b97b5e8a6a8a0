// The main window driven as the shell drives it: menus, links, forms, keys, questions, dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

using nlohmann::json;

// Sends events to the window and checks what follows: the viewer's page, the messages of the push
// channel and files in the data folder. Each WindowFlow test has a program of its own, started and
// attached before it. An event that stops for a question or dialog is sent on a second thread,
// while the test's thread waits for the modal message, sends what answers it and then joins.
// WaitForPush takes the message it matched away, so a later wait for the same kind finds another
// one. The other suites start the program themselves and look at error reports, the log and
// dropped files.
class WindowFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        program = std::make_unique<TRunningPlaydex>();
        program->Attach();
    }
    // Expects 200 and gives the answer's JSON. A test in which the event is to be refused, as
    // while a question waits, calls program->Event itself.
    json Menu(const std::string& item, bool alt = false) {
        auto answer = program->Event({{"type", "menu"}, {"item", item}, {"alt", alt}});
        EXPECT_EQ(answer.status, 200) << item << " " << answer.body;
        return answer.Json();
    }
    json Click(const std::string& href) {
        auto answer = program->Event({{"type", "click"}, {"href", href}});
        EXPECT_EQ(answer.status, 200) << href << " " << answer.body;
        return answer.Json();
    }
    // Method and action choose the receiver: an empty method with action "post" goes to the
    // screen's own form handling, both empty stand for fields outside any form, and method "post"
    // makes the action a page of the framework.
    json Form(const TFormPairs& fields, const std::string& method = "",
              const std::string& action = "post") {
        auto answer = program->Form(fields, method, action);
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.Json();
    }
    std::string Panel(int index) {
        // The newest value the push channel gave for the panel.
        std::string text;
        for (const auto& message : program->PushesSoFar())
            if (message["type"] == "panel" && message["index"] == index) text = message["text"];
        return text;
    }
    std::unique_ptr<TRunningPlaydex> program;
};

TEST_F(WindowFlow, StartsOnTheWelcomePageWithTheBridgeAndTheToolbar) {
    std::string page = program->Viewer();
    EXPECT_TRUE(Has(page, "Welcome to Playdex"));
    EXPECT_TRUE(Has(page, "<script src=\"/bridge.js\"></script>"));
    EXPECT_TRUE(Has(page, "name=\"SearchText\""));
    json state = program->Post("/attach", "{}").Json();  // a second look takes the window over
    EXPECT_TRUE(state.contains("tab"));
}

TEST_F(WindowFlow, AMenuItemShowsItsScreenAndItsStatus) {
    json answer = Menu("mnuToyLabels");
    EXPECT_GT(answer["version"].get<int>(), 0);
    EXPECT_TRUE(Has(program->Viewer(), "Under Development"));
    // Back is enabled away from the welcome screen.
    program->WaitForPush([](const json& m) {
        return m["type"] == "item" && m["id"] == "mnuBack" && m["enabled"] == true;
    });
}

TEST_F(WindowFlow, TheWelcomeStatusTextReachesPanelZero) {
    Menu("mnuPause");
    program->WaitForPush([](const json& m) {
        return m["type"] == "panel" && m["index"] == 0 &&
               m["text"] ==
                   "Search for a Toy or Member by typing it's number or name in the search box "
                   "and click [Search]";
    });
}

TEST_F(WindowFlow, ALinkNavigatesAndBackReturnsToThePageUnchanged) {
    Menu("mnuTest");
    // The page says how often it was generated, so the comparison at the end shows that Back
    // restores the old page: one made anew would say 2.
    std::string bench = program->Viewer();
    ASSERT_TRUE(Has(bench, "Generated 1 time(s)."));
    Click("toys");
    EXPECT_TRUE(Has(program->Viewer(), "Choose your list of Toys"));
    Menu("mnuBack");
    EXPECT_EQ(program->Viewer(), bench);
}

// The number of errors the welcome page shows, -1 when it shows none.
int WelcomeErrors(const std::string& page) {
    const std::string mark = "<span class=\"errors\">";
    const auto at = page.find(mark);
    // stoi reads the digits right behind the mark and stops at the first other character, so "3
    // errors" gives 3.
    return at == std::string::npos ? -1 : std::stoi(page.substr(at + mark.size()));
}

TEST_F(WindowFlow, AnUnknownWordGoesToThePageFrameworkWhichHasNotBuiltIt) {
    Menu("mnuHome");
    // The count is taken first so that errors already logged do not matter. At the end max turns
    // the -1 of a page without a count into 0, so -1 leads to 1 and 2 leads to 3.
    const int before = WelcomeErrors(program->Viewer());
    Click("noSuchAction?sort=member");
    std::string page = program->Viewer();
    EXPECT_TRUE(Has(page, "<title>Under Development</title>")) << page;
    EXPECT_TRUE(Has(page, "roadcone.png"));
    EXPECT_FALSE(Has(page, "There is no Action object registered"));
    program->WaitForPush([](const json& m) {
        return m["type"] == "panel" && m["index"] == 0 && m["text"] == "Under Development";
    });
    // The missing page is an error of the program: logged, and counted on the welcome page.
    Menu("mnuViewLog");
    // The log names the action without the query ?sort=member and with its quotes escaped. The
    // page itself must not show this message, as checked above.
    EXPECT_TRUE(Has(program->Viewer(),
                    "There is no Action object registered for action &quot;noSuchAction&quot;"));
    Menu("mnuHome");
    EXPECT_EQ(WelcomeErrors(program->Viewer()), std::max(before, 0) + 1);
}

// Print and the "print" link word both prepare the page to print, without its parts not for
// print and with its print style sheet, and the shell is told which version to print.
TEST_F(WindowFlow, PrintAndThePrintLinkServeThePageToPrint) {
    Menu("mnuTest");
    Menu("butPrint");
    json print = program->WaitForPush([](const json& m) { return m["type"] == "print"; });
    // The message names the version to fetch, and /print serves that one. The viewer's page has
    // the bridge script, the page to print must not.
    auto served = program->Get("/print?v=" + std::to_string(print["version"].get<int>()));
    EXPECT_EQ(served.status, 200);
    EXPECT_TRUE(Has(served.body, "Test bench")) << served.body.substr(0, 500);
    EXPECT_TRUE(Has(served.body, "@page{size:portrait;"));
    EXPECT_FALSE(Has(served.body, "bridge.js"));

    // A page that fails shows the error page, whose "print" link prints it and goes home.
    Click("page?name=noSuchFragment");
    std::string failed = program->Viewer();
    ASSERT_TRUE(Has(failed, "<h2>Serious Error</h2>")) << failed;
    ASSERT_TRUE(Has(failed, "To submit this as a bug please"));
    Click("print");
    // The first print message was taken away by the earlier wait, so this one can only be that of
    // the error page.
    print = program->WaitForPush([](const json& m) { return m["type"] == "print"; });
    served = program->Get("/print?v=" + std::to_string(print["version"].get<int>()));
    EXPECT_TRUE(Has(served.body, "<h2>Serious Error</h2>")) << served.body.substr(0, 500);
    EXPECT_FALSE(Has(served.body, "To submit this as a bug please"));
    EXPECT_TRUE(Has(served.body, "@bottom-right{content:\"Page \" counter(page);"));
    EXPECT_TRUE(Has(program->Viewer(), "Welcome to Playdex"));
}

TEST_F(WindowFlow, WebAndMailLinksNeverReachAScreen) {
    Menu("mnuTest");
    std::string bench = program->Viewer();
    for (const char* link :
         {"http://www.example.org/", "mailto:someone@example.org", "https://www.example.org/"}) {
        Click(link);
        program->WaitForPush(
            [&](const json& m) { return m["type"] == "open" && m["url"] == link; });
        EXPECT_EQ(program->Viewer(), bench) << link;
    }
}

TEST_F(WindowFlow, AButtonReachesTheScreensProcessForm) {
    Menu("mnuTest");
    Form({{"Name", "Ann <b>"}, {"button", "Echo"}}, "", "post");
    EXPECT_TRUE(Has(program->Viewer(), "You typed Ann &lt;b&gt;"));
}

TEST_F(WindowFlow, TheBannerSearchOutsideAnyFormSubmits) {
    Form({{"SearchText", "B12"}, {"button", "Search"}}, "", "");
    EXPECT_TRUE(Has(program->Viewer(), "Search for &quot;B12&quot; in database"));
    // Without a button and without search text nothing happens.
    int before = program->Event({{"type", "key"}, {"key", 65}}).Json()["version"];
    // Two spaces count as no search text. The key event above only serves to read the current
    // version, which must not have moved after this form.
    json answer = Form({{"SearchText", "  "}}, "", "");
    EXPECT_EQ(answer["version"].get<int>(), before);
}

TEST_F(WindowFlow, APostFormGoesToThePageFramework) {
    // A page that fails to make its answer is reported.
    Form({{"x", "1"}}, "post", "page?name=noSuchFragment");
    std::string page = program->Viewer();
    EXPECT_TRUE(Has(page, "Playdex Error Report"));
    EXPECT_TRUE(Has(page, "HTML_NOSUCHFRAGMENT")) << page;
    // The report was saved too.
    int reports = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(program->DataFolder() / "home" / "error reports"))
        reports += entry.path().extension() == ".html";
    EXPECT_EQ(reports, 1);
    // A form for a page nobody has made yet shows the page of a function not built yet.
    Form({{"x", "1"}}, "post", "noSuchAction");
    page = program->Viewer();
    EXPECT_TRUE(Has(page, "<h2>Under Development</h2>")) << page;
    EXPECT_FALSE(Has(page, "Playdex Error Report"));
}

TEST_F(WindowFlow, AQuestionInTheMiddleOfAnEventGetsItsAnswer) {
    Menu("mnuTest");
    for (const char* button : {"Yes", "No"}) {
        THttpAnswer answer;
        // The answer to this event comes only once the question is answered, so sending it on the
        // test's own thread would block here. The variable answer must outlive the thread, which
        // fills it in, and is read after join.
        auto waiting = program->EventInBackground(Press("Ask"), answer);
        json question = program->WaitForPush(
            [](const json& m) { return m["type"] == "modal" && m["kind"] == "question"; });
        EXPECT_EQ(question["text"], "Do you want to go on?");
        // While the question waits, the window takes nothing else.
        EXPECT_EQ(program->Event({{"type", "menu"}, {"item", "mnuHome"}}).status, 409);
        auto reply =
            program->Event({{"type", "answer"}, {"id", question["id"]}, {"button", button}});
        EXPECT_EQ(reply.status, 200);
        waiting.join();
        EXPECT_EQ(answer.status, 200);
        EXPECT_TRUE(Has(program->Viewer(), std::string("The answer was ") + button));
        program->WaitForPush(
            [&](const json& m) { return m["type"] == "modalclose" && m["id"] == question["id"]; });
    }
}

TEST_F(WindowFlow, AQuestionNobodyCanAnswerSaysNo) {
    Menu("mnuTest");
    // A second tab takes the window and goes away: after the timeout the answer is No.
    auto tab = program->Post("/attach", "{}").Json()["tab"].get<std::string>();
    // The event is posted by hand with the second tab's name, because program->Event would add the
    // first tab's. No push channel was opened for the second tab, so nobody can be shown the
    // question.
    json event = Press("Ask");
    event["tab"] = tab;
    auto answer = program->Post("/event", event.dump());
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(Has(program->Get("/viewer").body, "The answer was No"));
}

TEST_F(WindowFlow, ADialogHandlesItsOwnEventsAndReturnsItsResult) {
    Menu("mnuTest");
    THttpAnswer answer;
    auto waiting = program->EventInBackground(Press("Dialog"), answer);
    json dialog = program->WaitForPush(
        [](const json& m) { return m["type"] == "modal" && m["kind"] == "dialog"; });
    int id = dialog["id"];
    EXPECT_TRUE(Has(program->Get(dialog["src"].get<std::string>()).body, "name=\"Name\""));
    program->Event({{"type", "click"}, {"dialog", id}, {"href", "second"}});
    // A new page of the dialog comes as another modal message with the same id; the first one is
    // already gone from those waiting.
    json second =
        program->WaitForPush([&](const json& m) { return m["type"] == "modal" && m["id"] == id; });
    EXPECT_TRUE(
        Has(program->Get(second["src"].get<std::string>()).body, "second page of the dialog"));
    program->Event({{"type", "click"}, {"dialog", id}, {"href", "first"}});
    // The first page is shown again before this, as it has the Name field. The inner lists are
    // made with json::array because plain braces around pairs whose first part is text would be
    // read as an object, with names as keys, and not as a list of pairs.
    program->Event(
        {{"type", "form"},
         {"dialog", id},
         {"fields", json::array({json::array({"Name", "Bob"}), json::array({"button", "OK"})})}});
    waiting.join();
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(Has(program->Viewer(), "The dialog said OK to Bob"));
    EXPECT_EQ(program->Get("/dialog?id=" + std::to_string(id)).status, 404);
}

TEST_F(WindowFlow, StatusAndPercentageChangeWhileALongEventRuns) {
    Menu("mnuTest");
    THttpAnswer answer;
    auto waiting = program->EventInBackground(Press("Long"), answer);
    // The wait page and the progress arrive while the event is still running.
    program->WaitForPush([](const json& m) { return m["type"] == "busy" && m["on"] == true; });
    // Step 10 of 20 is 50%, so this message and the text below belong to the same moment. By then
    // the thread must not have written answer, whose status starts at 0.
    json half = program->WaitForPush([](const json& m) {
        return m["type"] == "panel" && m["index"] == 1 && m["text"] == "50%";
    });
    EXPECT_EQ(answer.status, 0);  // not answered yet
    program->WaitForPush([](const json& m) {
        return m["type"] == "panel" && m["index"] == 0 && m["text"] == "Working on step 10 of 20";
    });
    waiting.join();
    EXPECT_TRUE(Has(program->Viewer(), "The long task has finished"));
}

TEST_F(WindowFlow, KeysRefreshAndChangeTheFontSize) {
    Menu("mnuTest");
    ASSERT_TRUE(Has(program->Viewer(), "Generated 1 time(s)."));
    program->Event({{"type", "key"}, {"key", 116}});
    EXPECT_TRUE(Has(program->Viewer(), "Generated 2 time(s)."));
    // Key 187 with ctrl enlarges and 189 shrinks. Fifteen presses are to run into the limits, 20pt
    // above and 8pt below; the refresh before each check has the page made with the new size.
    for (int i = 0; i < 15; ++i) program->Event({{"type", "key"}, {"key", 187}, {"ctrl", true}});
    program->Event({{"type", "key"}, {"key", 116}});
    EXPECT_TRUE(Has(program->Viewer(), "font-size:20pt"));
    for (int i = 0; i < 15; ++i) program->Event({{"type", "key"}, {"key", 189}, {"ctrl", true}});
    program->Event({{"type", "key"}, {"key", 116}});
    EXPECT_TRUE(Has(program->Viewer(), "font-size:8pt"));
}

TEST_F(WindowFlow, TheHelpMenuOpensTheUserGuideAndItsLinks) {
    Menu("mnuUserGuide");
    std::string page = program->Viewer();
    // The base address makes the guide's relative links resolve under /userguide/, though the page
    // is shown as the viewer's.
    EXPECT_TRUE(Has(page, "<base href=\"/userguide/\" />"));
    Click("PlaydexFunctions.html");
    EXPECT_TRUE(Has(program->Viewer(), "<title>"));
    EXPECT_NE(program->Viewer(), page);
}

TEST_F(WindowFlow, HelpPagesOutsideTheGuideAreNotRead) {
    Menu("mnuUserGuide");
    // The link climbs out of the guide's folder. It must end in the page for missing help files,
    // which tells a refusal from a file that was read and shown.
    Click("../../../../etc/passwd");
    std::string page = program->Viewer();
    EXPECT_FALSE(Has(page, "root:"));
    EXPECT_TRUE(Has(page, "Help files are missing"));
}

TEST_F(WindowFlow, SaveOffersTheDocumentAsADownload) {
    Menu("mnuTest");
    Form({{"button", "Download"}}, "", "post");
    json offer = program->WaitForPush([](const json& m) { return m["type"] == "download"; });
    auto file = program->Get(offer["url"].get<std::string>());
    EXPECT_EQ(file.status, 200);
    EXPECT_TRUE(Has(file.body, "Test bench"));
    EXPECT_TRUE(
        Has(file.headers["content-disposition"], "attachment; filename=\"Test bench.html\""));
}

TEST_F(WindowFlow, TheProgramStopsCleanlyOnSigterm) {
    // Stop gives -1 when it had to kill the program, so 0 means that it ended by itself within the
    // 30 seconds allowed.
    EXPECT_EQ(program->Stop(), 0);
}

TEST_F(WindowFlow, AQuestionWaitingAtShutdownDoesNotHoldTheProgram) {
    Menu("mnuTest");
    THttpAnswer answer;
    auto waiting = program->EventInBackground(Press("Ask"), answer);
    // Waiting for the modal message makes sure that the question is open when SIGTERM arrives.
    program->WaitForPush([](const json& m) { return m["type"] == "modal"; });
    EXPECT_EQ(program->Stop(), 0);
    // The thread has to be joined whatever came of its event: destroying a joinable std::thread
    // ends the test program.
    waiting.join();
}

}  // namespace
}  // namespace playdex::testing

namespace playdex::testing {
namespace {

// Gives the text of each file in the folder. The order of a directory_iterator is unspecified, so
// callers must not rely on which report comes first.
std::vector<std::string> ErrorReports(const TRunningPlaydex& program) {
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(program.DataFolder() / "home" / "error reports")) {
        std::ifstream in(entry.path());
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

TEST(ErrorReportFlow, AnExceptionInAScreenShowsAndSavesTheReport) {
    TRunningPlaydex program;
    program.Attach();
    program.Event({{"type", "menu"}, {"item", "mnuTest"}});
    program.Event(Press("Throw"));
    program.Event(Press("Throw"));  // a second report in the same second keeps the first
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "Playdex Error Report"));
    EXPECT_TRUE(Has(page, "A problem thrown by the test bench"));
    auto reports = ErrorReports(program);
    ASSERT_EQ(reports.size(), 2u);
    for (const auto& report : reports)
        EXPECT_TRUE(Has(report, "A problem thrown by the test bench"));
}

TEST(ErrorReportFlow, AFatalSignalLeavesAReport) {
    TRunningPlaydex program;
    program.Attach();
    program.Event({{"type", "menu"}, {"item", "mnuTest"}});
    EXPECT_THROW(program.Event(Press("Crash")), std::runtime_error);  // the program is gone
    // 128 plus the signal's number is the usual way to report a death by signal; SIGSEGV is 11 on
    // Linux, which makes 139. Stop has to work on a program that has already ended.
    EXPECT_EQ(program.Stop(), 128 + SIGSEGV);
    auto reports = ErrorReports(program);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(Has(reports[0], "fatal error (Segmentation fault)"));
    EXPECT_TRUE(Has(reports[0], "Dispatching") || Has(reports[0], "Show document") ||
                Has(reports[0], "<tr>"));
}

}  // namespace
}  // namespace playdex::testing

namespace playdex::testing {
namespace {

TEST(ViewLogFlow, TheLogShowsItsRowsEscaped) {
    TRunningPlaydex program;
    program.Attach();
    // An unknown link is written to the log with its text, so script sent as a link would run in
    // the log page if its rows were not escaped.
    program.Event({{"type", "click"}, {"href", "<script>alert(1)</script>"}});
    program.Event({{"type", "menu"}, {"item", "mnuViewLog"}});
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "<TITLE>View log</TITLE>"));
    EXPECT_TRUE(Has(page, "<H1>View log</H1>"));
    EXPECT_TRUE(Has(page, "Starting Playdex!"));
    EXPECT_TRUE(Has(page, "ClickAction(&lt;script&gt;alert(1)&lt;/script&gt;)"));
    EXPECT_FALSE(Has(page, "<script>alert"));
}

}  // namespace
}  // namespace playdex::testing

namespace playdex::testing {
namespace {

TEST(DropFlow, DroppedFilesAreUploadsUnderGeneratedNames) {
    TRunningPlaydex program;
    program.Attach();
    auto uploads = program.DataFolder() / "home" / "uploads";
    // The first name climbs two folders: from home/uploads it would land in the data folder
    // itself, which is where the test looks for notes.DOC afterwards.
    auto answer = program.PostForm("/drop", {{"tab", program.Tab()}},
                                   {{"file", "../../notes.DOC", "a"}, {"file", "b.txt", "b"}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    // Both files are counted under the extension of the first, in lower case: notes.DOC and b.txt
    // give 2 and .doc.
    program.WaitForPush([](const json& m) {
        return m["type"] == "panel" && m["index"] == 0 &&
               m["text"] == "Ignoring the 2 file(s) dropped with extension \".doc\"";
    });
    EXPECT_FALSE(std::filesystem::exists(program.DataFolder() / "notes.DOC"));
    EXPECT_TRUE(std::filesystem::is_empty(uploads));  // kept only while the drop was handled

    // Text files are dropped silently; another tab's drop is refused.
    EXPECT_EQ(
        program.PostForm("/drop", {{"tab", program.Tab()}}, {{"file", "list.CSV", "x"}}).status,
        200);
    EXPECT_EQ(program.PostForm("/drop", {{"tab", "someone"}}, {{"file", "x.doc", "x"}}).status,
              409);
    EXPECT_TRUE(std::filesystem::is_empty(uploads));
}

// Over the loopback a compressed page only costs time: pages, scripts and answers go out as
// they are, with their length, whatever encodings the browser offers.
TEST_F(WindowFlow, PagesGoOutUncompressedWithTheirLength) {
    THeaders headers = program->DefaultHeaders();
    headers.push_back("Accept-Encoding: gzip, deflate, br");
    for (const char* path : {"/viewer", "/shell.js", "/shell.css"}) {
        const THttpAnswer answer = program->Get(path, headers);
        EXPECT_EQ(answer.status, 200) << path;
        EXPECT_EQ(answer.headers.count("content-encoding"), 0u) << path;
        // ASSERT stops the test when the header is missing, as at() below would throw. The answer
        // is const, so operator[], which may insert, cannot be used.
        ASSERT_EQ(answer.headers.count("content-length"), 1u) << path;
        EXPECT_EQ(answer.headers.at("content-length"), std::to_string(answer.body.size())) << path;
    }
    EXPECT_TRUE(Has(program->Get("/viewer", headers).body, "Welcome to Playdex"));
}

}  // namespace
}  // namespace playdex::testing
