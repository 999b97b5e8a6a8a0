// The search box as a volunteer uses it: a number opens its record, one match opens at once,
// several are listed with their count, nothing typed explains what to type, and a long result
// says it was cut.
#include <gtest/gtest.h>

#include <string>

#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

using nlohmann::json;

// Searches through a live program whose one database and one tab are shared by the tests below.
// The suite setup lets the program create its database, fills it directly through SQLite, then
// starts the program again and attaches once. A test submits the search form of the page shown and
// reads the viewer page that follows. The match count travels separately, as a status message on
// the push channel.
class SearchFlow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        data = new TDataFolder();
        { TRunningPlaydex first({}, data->Path()); }
        // The first program has already ended with its block, so the rows are added while no
        // program has the database in use.
        TSqliteDatabase database;
        database.Open(data->DatabaseFile());
        // Dupont stands in toy 2, member 8 and child 5, which makes the three matches expected
        // below, while Smith stands in one record only.
        database.ExecScript(
            "insert into Toys (Oid, ToyNum, UserToyNum, Name) values "
            "(1, 'AB 0012/01', 'AB12', 'Farm <big>'), (2, 'AB 0013/01', 'AB13', 'Dupont''s "
            "farm');"
            "insert into Members (Oid, MemNum, Name, FirstName, LastName) values "
            "(3, 7, 'Ann Smith', 'Ann', 'Smith'), (4, 8, 'Paul Dupont', 'Paul', 'Dupont');"
            "insert into Children (Oid, MemNum, Name) values (5, 8, 'Zoé Dupont');");
        // Makes 101 toys, one more than a result shows. Their Oids run from 101 to 201, clear of
        // toys 1 and 2. The last four characters of '000' and the number pad it: 7 gives 0007 and
        // 101 gives 0101.
        database.ExecScript(
            "insert into Toys (Oid, ToyNum, UserToyNum, Name) "
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 101) "
            "select 100 + i, 'Z  ' || substr('000' || i, -4) || '/01', 'Z' || i, 'Ball' from n");
        database.Close();
        program = new TRunningPlaydex({"--test-screens"}, data->Path());
        program->Attach();
    }
    static void TearDownTestSuite() {
        // The program has to stop before the folder it works in is removed.
        delete program;
        delete data;
    }

    // Types the text in the search box of the page shown and clicks [Search].
    static std::string Search(const std::string& text) {
        auto answer = program->Form({{"SearchText", text}, {"button", "Search"}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        return program->Viewer();
    }
    // Waits for the status line to say the text; raises when it never does.
    static void WaitForStatus(const std::string& text) {
        program->WaitForPush([&](const json& m) {
            // The type is tested first because other kinds of message need not have an index or a
            // text.
            return m["type"] == "panel" && m["index"] == 0 && m["text"] == text;
        });
    }

    static TDataFolder* data;
    static TRunningPlaydex* program;
};
TDataFolder* SearchFlow::data = nullptr;
TRunningPlaydex* SearchFlow::program = nullptr;

TEST_F(SearchFlow, ANumberOpensItsRecord) {
    EXPECT_TRUE(Has(Search("ab12"), "Toy AB12/1"));
    // The spaces are ignored, and 7 is the member's number, not the row's Oid, which is 3.
    EXPECT_TRUE(Has(Search(" 7 "), "View Member 7"));
}

TEST_F(SearchFlow, OneMatchOpensAndSeveralAreListed) {
    EXPECT_TRUE(Has(Search("SMITH"), "View Member 7"));
    EXPECT_TRUE(Has(Search("zoé"), "Record screen 20 for 5"));

    const std::string page = Search("dupont");
    EXPECT_TRUE(Has(page, "Search for &quot;dupont&quot; in database")) << page;
    // The links carry the toy's user number and the member's number, but the child's Oid.
    EXPECT_TRUE(Has(page, "toy://AB13"));
    EXPECT_TRUE(Has(page, "member://8"));
    EXPECT_TRUE(Has(page, "child://5"));
    WaitForStatus("Number of matches : 3");
}

TEST_F(SearchFlow, NamesAreShownEscaped) {
    // Two toys have farm in their names, so the result is a list; a single match would open its
    // record instead.
    const std::string page = Search("farm");
    EXPECT_TRUE(Has(page, "<span class=\"highlight\">Farm</span> &lt;big&gt;")) << page;
    EXPECT_FALSE(Has(page, "Farm</span> <big>"));
}

TEST_F(SearchFlow, NothingTypedSaysWhatToType) {
    EXPECT_TRUE(Has(Search("   "),
                    "Please type the number of a Toy or Member, or a word from a name, in the "
                    "search box in the top right corner and then click [Search]"));
}

TEST_F(SearchFlow, ATextTooLongToSearchForIsRefusedAndStaysInTheBox) {
    const std::string refused = "Please search for at most 200 characters.";
    const std::string longest(200, 'x');
    const std::string searched = Search(longest);
    EXPECT_TRUE(Has(searched, "No matches.")) << searched;
    EXPECT_FALSE(Has(searched, refused));
    // One character over the limit and far over it: 201 and 60000.
    for (const std::string& typed : {longest + "x", std::string(60000, 'x')}) {
        SCOPED_TRACE(typed.size());
        const std::string page = Search(typed);
        EXPECT_TRUE(Has(page, refused));
        EXPECT_TRUE(Has(page, "name=\"SearchText\" value=\"" + typed + "\""));
        EXPECT_FALSE(Has(page, "No matches."));
    }
}

TEST_F(SearchFlow, ALongResultSaysItWasCut) {
    const std::string page = Search("ball");
    EXPECT_TRUE(Has(page, "Only the first 100 of 101 items are shown.")) << page.substr(0, 400);
    // The status line counts the items shown, not the 101 found.
    WaitForStatus("Number of matches : 100");
}

}  // namespace
}  // namespace playdex::testing
