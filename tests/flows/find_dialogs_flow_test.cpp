// The find dialogs in the real program, opened from the test bench and driven as the shell drives
// them: the criteria and shortlist forms, a row's link, the box that says nothing was found, and
// events that name rows the shortlist does not have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

using nlohmann::json;

// Drives the find dialogs by events, from a test bench button to the text that reports the choice.
// One program and one data folder serve the whole suite, so tests share state, and lastId tells a
// new dialog from those before it. The event that opens a dialog is not answered until the dialog
// ends, so it waits on a thread while the test submits forms to the dialog. Each test must end its
// dialog and join that thread before it looks at the result.
class FindDialogsFlow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        data = new TDataFolder();
        { TRunningPlaydex first({}, data->Path()); }
        TSqliteDatabase database;
        database.Open(data->DatabaseFile());
        database.ExecScript(
            "insert into Toys (Oid, ToyNum, UserToyNum, Name, WrittenOff, DateWrittenOff, "
            "DateAcquired) values "
            "(1, 'AB 0001/01', 'AB1/1', 'Farm set', 0, '1899-12-30', '2020-03-01'), "
            "(2, 'AB 0012/01', 'AB12/1', 'Fire <engine>', 0, '1899-12-30', '2020-03-02'), "
            "(3, 'AB 0013/01', 'AB13/1', 'Old farm', 1, '2021-05-04', '2020-03-01'), "
            "(4, 'PZ 0001/01', 'PZ1/1', 'Puzzle 100%', 0, '1899-12-30', '2020-03-01');"
            "insert into Members (Oid, MemNum, Name, FirstName, LastName, Address) values "
            "(10, 12, 'Ann Smith', 'Ann', 'Smith', '12 High Street'), "
            "(11, 43, 'Sam Smithers', 'Sam', 'Smithers', 'Snakes Lane');");
        // The database object lives to the end of this function, so it is closed by hand before
        // the program starts on the same file.
        database.Close();
        program = new TRunningPlaydex({"--test-screens"}, data->Path());
        program->Attach();
    }
    static void TearDownTestSuite() {
        // The program goes first because it runs on the folder that the next line deletes.
        delete program;
        delete data;
    }

    void SetUp() override {
        // The program is shared, so each test goes back to the test bench to find its buttons,
        // whatever page the last test left.
        auto answer = program->Event({{"type", "menu"}, {"item", "mnuTest"}});
        ASSERT_EQ(answer.status, 200) << answer.body;
    }

    // Presses a test bench button that opens a dialog; the dialog's "modal" push. Each dialog
    // has an id of its own, higher than any before it.
    json Open(const std::string& button, THttpAnswer& answer, std::thread& waiting) {
        // The thread writes into answer, so the caller must keep it alive and join waiting. Until
        // then the status stays at its starting value.
        waiting = program->EventInBackground(Press(button), answer);
        json dialog = program->WaitForPush([](const json& m) {
            return m["type"] == "modal" && m["kind"] == "dialog" && m["id"].get<int>() > lastId;
        });
        lastId = dialog["id"];
        return dialog;
    }
    // A form of the dialog's page submitted; the answer to the event.
    static THttpAnswer Submit(int id, const TFormPairs& fields) {
        // The fields are a list of pairs and not an object, because a name may come twice: two
        // ticked rows are sent as row 0 and row 2.
        json pairs = json::array();
        for (const auto& [name, value] : fields) pairs.push_back(json::array({name, value}));
        return program->Event({{"type", "form"}, {"dialog", id}, {"fields", pairs}});
    }
    // The dialog's page after the event that showed it again.
    static std::string NextPage(int id) {
        // The push carries the address of the page, so the page is fetched from there and not from
        // a fixed address.
        json shown = program->WaitForPush(
            [&](const json& m) { return m["type"] == "modal" && m["id"] == id; });
        return program->Get(shown["src"].get<std::string>()).body;
    }

    static TDataFolder* data;
    static TRunningPlaydex* program;
    static int lastId;
};
TDataFolder* FindDialogsFlow::data = nullptr;
int FindDialogsFlow::lastId = 0;
TRunningPlaydex* FindDialogsFlow::program = nullptr;

TEST_F(FindDialogsFlow, AToyIsFoundAndChosenByTheLinkOfItsRow) {
    THttpAnswer answer;
    std::thread waiting;
    json dialog = Open("Find toy...", answer, waiting);
    const int id = dialog["id"];
    EXPECT_EQ(dialog["title"], "Find a Toy");
    const std::string first = program->Get(dialog["src"].get<std::string>()).body;
    EXPECT_TRUE(Has(first, "name=\"txtToyNum\""));
    EXPECT_TRUE(Has(first, "<script src=\"/bridge.js\"></script>"));

    // Lower case "ab" finds the AB toys and the empty name sets no limit. The toys listed are
    // AB1/1 as row 0 and AB12/1 as row 1.
    EXPECT_EQ(Submit(id, {{"txtToyNum", "ab"}, {"txtName", ""}, {"button", "Find"}}).status, 200);
    const std::string listed = NextPage(id);
    EXPECT_TRUE(Has(listed, ">AB1/1</a>"));
    EXPECT_TRUE(Has(listed, ">AB12/1</a>"));
    EXPECT_TRUE(Has(listed, "Fire &lt;engine&gt;"));
    EXPECT_FALSE(Has(listed, "AB13/1"));  // written off

    // Rows the shortlist does not have choose nothing.
    EXPECT_EQ(Submit(id, {{"row", "7"}, {"button", "Ok"}}).status, 200);
    EXPECT_TRUE(Has(NextPage(id), "Choose a Toy from the shortlist first."));
    // The same check through a link: a negative row must bring the shortlist back and leave the
    // dialog open.
    EXPECT_EQ(program->Event({{"type", "click"}, {"dialog", id}, {"href", "choose?row=-1"}}).status,
              200);
    EXPECT_TRUE(Has(NextPage(id), ">AB12/1</a>"));
    EXPECT_EQ(answer.status, 0);  // still open

    // Rows count from zero, so row 1 is the second toy, AB12/1.
    EXPECT_EQ(program->Event({{"type", "click"}, {"dialog", id}, {"href", "choose?row=1"}}).status,
              200);
    // Joining comes before the status is read, since the thread fills the answer in.
    waiting.join();
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(Has(program->Viewer(), "The toy chosen was AB12/1"));
    // The page of a dialog that has ended can no longer be fetched.
    EXPECT_EQ(program->Get("/dialog?id=" + std::to_string(id)).status, 404);
}

TEST_F(FindDialogsFlow, SeveralToysAcquiredOnOneDayAreChosenTogether) {
    THttpAnswer answer;
    std::thread waiting;
    const int id = Open("Find toys...", answer, waiting)["id"];
    // The date is read day first, as 1 March 2020. Toys 1, 3 and 4 were acquired then and toy 2 a
    // day later, so three rows are listed. The written off AB13/1 is among them as row 1, which is
    // why rows 0 and 2 give AB1/1 and PZ1/1.
    Submit(id, {{"txtToyNum", ""},
                {"txtName", ""},
                {"txtDateAcquired", "01/03/2020"},
                {"button", "Find"}});
    const std::string listed = NextPage(id);
    EXPECT_EQ(Count(listed, "type=\"checkbox\" name=\"row\""), 3);
    Submit(id, {{"row", "0"}, {"row", "2"}, {"button", "Ok"}});
    waiting.join();
    EXPECT_TRUE(Has(program->Viewer(), "The toys chosen were AB1/1, PZ1/1"));
}

TEST_F(FindDialogsFlow, NothingFoundIsSaidInABoxOverTheDialog) {
    THttpAnswer answer;
    std::thread waiting;
    const int id = Open("Find member...", answer, waiting)["id"];
    // The Find waits while the box is shown.
    THttpAnswer found;
    // Submit would block here, as its event is not answered until the box is closed, so the event
    // is built by hand and sent from a second thread.
    json event = {
        {"type", "form"},
        {"dialog", id},
        {"fields",
         json::array({json::array({"txtMemNum", ""}), json::array({"txtName", "nobody"}),
                      json::array({"txtAddress", ""}), json::array({"button", "Find"})})}};
    std::thread finding = program->EventInBackground(event, found);
    json box = program->WaitForPush(
        [](const json& m) { return m["type"] == "modal" && m["kind"] == "message"; });
    EXPECT_EQ(box["text"], "No members meet your search.");
    EXPECT_EQ(box["level"], "information");
    // The answer names the box by its own id, not the dialog's. It lets the waiting Find go on.
    EXPECT_EQ(program->Event({{"type", "answer"}, {"id", box["id"]}, {"button", "OK"}}).status,
              200);
    finding.join();
    EXPECT_EQ(found.status, 200);
    EXPECT_TRUE(Has(NextPage(id), "name=\"txtName\" value=\"nobody\""));

    // One member found is chosen at once.
    Submit(id, {{"txtMemNum", "43"}, {"txtName", ""}, {"txtAddress", ""}, {"button", "Find"}});
    waiting.join();
    EXPECT_TRUE(Has(program->Viewer(), "The member chosen was 43"));
}

TEST_F(FindDialogsFlow, CancelGivesNoMember) {
    THttpAnswer answer;
    std::thread waiting;
    const int id = Open("Find member...", answer, waiting)["id"];
    // The name matches by part: "smith" finds both Smith and Smithers.
    Submit(id, {{"txtMemNum", ""}, {"txtName", "smith"}, {"txtAddress", ""}, {"button", "Find"}});
    EXPECT_EQ(Count(NextPage(id), "type=\"radio\" name=\"row\""), 2);
    // A row is sent along with Cancel to show that the button decides and the row is ignored.
    Submit(id, {{"row", "0"}, {"button", "Cancel"}});
    waiting.join();
    EXPECT_TRUE(Has(program->Viewer(), "No member was chosen"));
}

}  // namespace
}  // namespace playdex::testing
