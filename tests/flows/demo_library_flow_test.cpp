// The demo library offered on the first page of a new library, loaded in the real program
// through its link and its Yes/No question, into the real database file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "db/sqlite_engine.h"
#include "db/statement.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

using nlohmann::json;

// Loads the demo library through its link on the welcome page and checks both the page and the row
// counts. The click is not answered until the box it brings up is, so it is sent from a second
// thread while the test's own thread waits for the box and presses a button. Follow does this for
// a single box, and the test of a failing write does it by hand for two. Offers tells whether the
// link is on a page, which is how the tests see if the program takes the library for empty.
bool Offers(const std::string& page) {
    return Has(page, "<a href=\"loadDemoLibrary\">Load the demo library</a>");
}

class DemoLibraryFlow : public ::testing::Test {
  protected:
    std::int64_t Count(const std::string& sql) const { return dataFolder.Count(sql); }
    // The table name goes into the SQL as it stands, so it must be a plain name written in the
    // test.
    std::int64_t Rows(const std::string& table) const {
        return Count("SELECT count(*) FROM " + table);
    }
    void Write(const std::string& sql) const { dataFolder.Write(sql); }

    // Follows the offer's link and answers the box that the program shows with `button`; the
    // box as it was shown.
    static json Follow(TRunningPlaydex& program, const std::string& kind,
                       const std::string& button) {
        // Filled by the second thread, so it may be read only after the join below.
        THttpAnswer clicked;
        std::thread waiting =
            program.EventInBackground({{"type", "click"}, {"href", "loadDemoLibrary"}}, clicked);
        // Waits for a box of the kind expected, so a question where a message should come is not
        // taken for it. The id in the box ties the answer to it.
        json box = program.WaitForPush(
            [&](const json& m) { return m["type"] == "modal" && m["kind"] == kind; });
        auto reply = program.Event({{"type", "answer"}, {"id", box["id"]}, {"button", button}});
        EXPECT_EQ(reply.status, 200) << reply.body;
        // Joining here means that the click has been dealt with to its end when Follow returns, so
        // callers can look at the page and the tables at once.
        waiting.join();
        EXPECT_EQ(clicked.status, 200) << clicked.body;
        return box;
    }

    TDataFolder dataFolder;
};

TEST_F(DemoLibraryFlow, ANewLibraryIsOfferedTheDemoLibraryAndYesLoadsIt) {
    TRunningPlaydex program({}, dataFolder.Path());
    program.Attach();
    std::string page = program.Viewer();
    EXPECT_TRUE(Offers(page)) << page;
    EXPECT_TRUE(Has(page, "fills this empty library with made-up toys, members and loans"));

    const json question = Follow(program, "question", "Yes");
    EXPECT_TRUE(Has(question["text"].get<std::string>(), "demo library")) << question;
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "<title>Welcome to Playdex!</title>"));
    EXPECT_FALSE(Offers(page)) << page;
    EXPECT_TRUE(Has(page, "href=\"toys://BAB\"")) << page;
    EXPECT_TRUE(Has(page, "href=\"branch://NTH\""));
    EXPECT_TRUE(Has(page, "href=\"lhistory://"));
    // The counts need only be above zero, so the demo library can grow or shrink without a change
    // here.
    EXPECT_GT(Rows("Toys"), 0);
    EXPECT_GT(Rows("Members"), 0);
    EXPECT_GT(Rows("History"), 0);

    // The library is the program's own from now on: home shows it, and a second start too.
    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuHome"}}).status, 200);
    EXPECT_FALSE(Offers(program.Viewer()));
    // The first program must have ended, with exit code 0, before another one starts on the same
    // folder. What the second shows then comes from the database file.
    EXPECT_EQ(program.Stop(), 0);
    TRunningPlaydex again({}, dataFolder.Path());
    again.Attach();
    page = again.Viewer();
    EXPECT_FALSE(Offers(page));
    EXPECT_TRUE(Has(page, "href=\"toys://BAB\""));
}

TEST_F(DemoLibraryFlow, AnsweringNoChangesNothing) {
    TRunningPlaydex program({}, dataFolder.Path());
    program.Attach();
    Follow(program, "question", "No");
    const std::string page = program.Viewer();
    EXPECT_TRUE(Offers(page)) << page;
    // The tables are checked one by one, so a failure names the one that was written to.
    for (const char* table : {"Branch", "ToyCategory", "Toys", "Members", "Children", "MemberFee",
                              "ToyLoan", "History", "Visit"})
        EXPECT_EQ(Rows(table), 0) << table;
}

TEST_F(DemoLibraryFlow, ALibraryThatHasAToyIsNotOfferedIt) {
    { TRunningPlaydex first({}, dataFolder.Path()); }
    // A single toy, with no member or loan, is enough for the library not to count as empty.
    Write(
        "INSERT INTO Toys (Oid, ToyNum, UserToyNum, Name) VALUES (1, 'AB 0001/01', 'AB1/1', "
        "'Ark')");
    TRunningPlaydex program({}, dataFolder.Path());
    program.Attach();
    const std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "<title>Welcome to Playdex!</title>"));
    EXPECT_FALSE(Offers(page)) << page;
}

TEST_F(DemoLibraryFlow, ALibraryThatGainedAMemberSinceThePageWasShownIsRefused) {
    TRunningPlaydex program({}, dataFolder.Path());
    program.Attach();
    ASSERT_TRUE(Offers(program.Viewer()));
    // Written straight into the file while the page with the offer is still up, so the link is
    // followed on an outdated page. The program has to look at the tables again at the click.
    Write("INSERT INTO Members (Oid, MemNum, Name, LastName) VALUES (1, 5, 'Ann Jones', 'Jones')");
    // No question comes this time: the box is a message with an OK button, and waiting for that
    // kind is itself part of the check.
    const json message = Follow(program, "message", "OK");
    EXPECT_EQ(message["level"], "warning") << message;
    EXPECT_TRUE(Has(message["text"].get<std::string>(), "Nothing was changed.")) << message;
    EXPECT_FALSE(Offers(program.Viewer()));
    // The one member is the row written above, so nothing was added to it or taken away.
    EXPECT_EQ(Rows("Members"), 1);
    EXPECT_EQ(Rows("Toys"), 0);
}

TEST_F(DemoLibraryFlow, AWriteTheDatabaseRefusesIsShownAndNothingIsLoaded) {
    TRunningPlaydex program({}, dataFolder.Path());
    program.Attach();
    // The trigger makes any insert into Visit fail, which breaks the load from inside the database
    // after the user has said Yes.
    Write(
        "CREATE TRIGGER NoVisits BEFORE INSERT ON Visit BEGIN "
        "SELECT RAISE(ABORT, 'visits are refused today'); END");
    THttpAnswer clicked;
    // Follow answers one box and then waits for the click to end. Here the same click brings up a
    // question and then a message, so both are answered before the join.
    std::thread waiting =
        program.EventInBackground({{"type", "click"}, {"href", "loadDemoLibrary"}}, clicked);
    json question = program.WaitForPush(
        [](const json& m) { return m["type"] == "modal" && m["kind"] == "question"; });
    program.Event({{"type", "answer"}, {"id", question["id"]}, {"button", "Yes"}});
    json message = program.WaitForPush(
        [](const json& m) { return m["type"] == "modal" && m["kind"] == "message"; });
    EXPECT_EQ(message["level"], "error") << message;
    EXPECT_TRUE(Has(message["text"].get<std::string>(), "visits are refused today")) << message;
    program.Event({{"type", "answer"}, {"id", message["id"]}, {"button", "OK"}});
    waiting.join();
    EXPECT_EQ(clicked.status, 200);
    // The offer is still there because the library is still empty, and the load can be tried
    // again.
    EXPECT_TRUE(Offers(program.Viewer()));
    EXPECT_EQ(Rows("Toys"), 0);
    EXPECT_EQ(Rows("Members"), 0);
    // Empty tables besides Visit show that the failure undoes the load as a whole and does not
    // leave part of the demo library behind.
    EXPECT_EQ(Rows("ToyCategory"), 0);
}

}  // namespace
}  // namespace playdex::testing
