// The query pool and the query library on a real database: statements by text and by name,
// parameters by position, results owned by their caller and every failure's message.
#include "db/query_library.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/resources.h"
#include "db/db_test_support.h"

namespace playdex::testing {
namespace {

// Named statements of the tests' own; any other name is looked up among the real resources.
class TTestLibrary : public TQueryLibrary {
  public:
    using TQueryLibrary::TQueryLibrary;

  protected:
    // Keys are resource names as resourceName builds them, so "#TwoMarkers" is looked up here as
    // SQL_TWOMARKERS.
    std::string resourceText(const std::string& resource) const override {
        static const std::map<std::string, std::string> statements = {
            {"SQL_NEXTMEMBERNUMBER",
             "SELECT coalesce(max(Oid), 0) + 1 FROM Toys WHERE Oid < :Limit"},
            {"SQL_TWOMARKERS", "SELECT :a, :a"},
        };
        auto found = statements.find(resource);
        return found != statements.end() ? found->second : TQueryLibrary::resourceText(resource);
    }
};

class QueryLibraryTest : public ::testing::Test {
  protected:
    // Oids run from 1 to 3 and 'Ball' occurs twice; the counts and next numbers expected in the
    // tests depend on these rows.
    void SetUp() override {
        database.Open(folder / "library.db", true);
        database.ExecScript(
            "CREATE TABLE Toys (Oid INTEGER PRIMARY KEY, Name TEXT);"
            "INSERT INTO Toys VALUES (1, 'Ball'), (2, 'Bat'), (3, 'Ball');");
        // The pool is given addresses of the fixture's own statements, so the array must outlive
        // each use of the pool.
        for (auto& entry : entries) pool.add(&entry);
    }

    // Gives "Class: text" of the exception, so that one comparison checks both the class and the
    // message. An exception outside the ENestedException family is not caught and fails the test.
    std::string ErrorText(const std::function<void()>& action) {
        try {
            action();
        } catch (const ENestedException& e) {
            return e.ClassName() + ": " + e.Text();
        }
        return "(nothing thrown)";
    }
    // Looks one level below the exception thrown. Use it only for failures that carry a cause,
    // because rethrow_exception needs a non-null pointer.
    std::string CauseText(const std::function<void()>& action) {
        try {
            action();
        } catch (const ENestedException& e) {
            try {
                std::rethrow_exception(e.Cause());
            } catch (const ENestedException& cause) {
                // A nested cause gives its class and text, while another standard exception gives
                // its class name alone.
                return cause.ClassName() + ": " + cause.Text();
            } catch (const std::exception& cause) {
                return ExceptionClassName(cause);
            }
        }
        return "(nothing thrown)";
    }

    // The order of declaration matters: members are destroyed in reverse, so the library, pool and
    // statements go before the database they use, and the folder goes last, after the file in it
    // is closed.
    TTempFolder folder;
    TSqliteDatabase database;
    // Four entries, so that the six queries opened in one test below have to go round the pool
    // again.
    TSqliteStatement entries[4] = {TSqliteStatement(database), TSqliteStatement(database),
                                   TSqliteStatement(database), TSqliteStatement(database)};
    TQueryPool pool;
    TTestLibrary library{&pool};
};

// The leading "#" is dropped, the rest is put in capitals and "SQL_" goes in front. The "#" is
// also what tells a statement's name from SQL text.
TEST_F(QueryLibraryTest, ResourceNamesOfStatements) {
    EXPECT_EQ(library.resourceName("#NextMemberNumber"), "SQL_NEXTMEMBERNUMBER");
    EXPECT_EQ(library.resourceName("toys"), "SQL_TOYS");
    EXPECT_TRUE(IsStatementName("#x"));
    EXPECT_FALSE(IsStatementName("SELECT 1"));
}

TEST_F(QueryLibraryTest, ResultSetsBelongToTheirCallerWhateverComesLater) {
    std::vector<TQueryPtr> open;
    for (int i = 1; i <= 6; ++i)
        open.push_back(library.getOpenDataSet("SELECT " + std::to_string(i) + " AS n"));
    // The fifth and sixth drew the first and second pool entries again; nothing was closed.
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(open[i - 1]->IsOpen()) << i;
        EXPECT_EQ(open[i - 1]->Field(0).AsInteger(), i);
    }
    // With four entries, the fifth result was drawn from entry 0 and shares that entry's database.
    EXPECT_EQ(&open[4]->Database(), &database);
    // The entry itself was never opened: the caller gets a statement of its own, which is why
    // drawing the same entry again cannot close an earlier result.
    EXPECT_FALSE(entries[0].IsOpen());
}

// The limit is exclusive. With 10 the highest Oid is 3 and the answer 4; with 2 only Oid 1 counts
// and the answer is 2.
TEST_F(QueryLibraryTest, ValuesAreBoundByPositionAndCounted) {
    EXPECT_EQ(library.getIntegerWithParameters("#NextMemberNumber", {10}), 4);
    EXPECT_EQ(library.getIntegerWithParameters("#NextMemberNumber", {2}), 2);
    // The marker :a stands twice in the SQL and counts as two positions, each taking its own
    // value.
    auto twice = library.getQueryWithParameters("#TwoMarkers", {"x", "y"});
    twice->Open();
    EXPECT_EQ(twice->Field(0).AsString(), "x");
    EXPECT_EQ(twice->Field(1).AsString(), "y");

    EXPECT_EQ(ErrorText([&] {
                  library.getQueryWithParameters("#NextMemberNumber", {1, 2});
              }),
              "ETooManyParametersException: #NextMemberNumber takes 1 and we were passed 2");
    // The repeated :a needs two values, so a single "x" is one too few.
    EXPECT_EQ(ErrorText([&] { library.getQueryWithParameters("#TwoMarkers", {"x"}); }),
              "ETooFewParametersException: #TwoMarkers takes 2 and we were passed only 1");
    // A named statement with markers cannot be opened without values at all.
    EXPECT_EQ(CauseText([&] { library.getInteger("#NextMemberNumber"); }),
              "ETooFewParametersException: #NextMemberNumber takes 1 and we were passed only 0");
    // SQL text written in code may leave markers unset (NULL).
    auto text = library.getQueryWithParameters("SELECT :a, :b", {"x"});
    text->Open();
    EXPECT_TRUE(text->Field(1).IsNull());
}

// Covers the calls that reduce a result to a number, a text or a list, and the one that changes
// rows.
TEST_F(QueryLibraryTest, OneValueAndListResults) {
    EXPECT_EQ(library.sizeOfResultSet("SELECT * FROM Toys"), 3);
    EXPECT_EQ(library.getInteger("SELECT count(*) FROM Toys WHERE Name = 'Ball'"), 2);
    EXPECT_EQ(library.getStringWithParameters("SELECT Name FROM Toys WHERE Oid = :Oid", {2}),
              "Bat");
    EXPECT_EQ(library.getSingleString("SELECT Name FROM Toys ORDER BY Oid"), "Ball");
    // No matching row gives an empty text, not an exception, so the result alone cannot tell a
    // missing row from an empty name.
    EXPECT_EQ(library.getSingleString("SELECT Name FROM Toys WHERE Oid = 99"), "");
    EXPECT_EQ(library.getResultSet("SELECT Name FROM Toys ORDER BY Oid"),
              (std::vector<std::string>{"Ball", "Bat", "Ball"}));
    EXPECT_EQ(library.runQuery("SELECT Name FROM Toys")->RecordCount(), 3);
    // Values go by position: "Ball!" to :Name and "Ball" to :Old. The result is the number of rows
    // changed, here Oids 1 and 3.
    EXPECT_EQ(
        library.updateDatabase("UPDATE Toys SET Name = :Name WHERE Name = :Old", {"Ball!", "Ball"}),
        2);
    auto query = library.getOpenDataSet("SELECT * FROM Toys");
    library.close(*query);
    EXPECT_FALSE(query->IsOpen());
    // Closing through the library also clears the statement's SQL, so the query needs new text
    // before it is used again.
    EXPECT_EQ(query->SQL(), "");
}

TEST_F(QueryLibraryTest, EachOperationSaysWhatFailed) {
    const std::string bad = "SELECT * FROM Nowhere";
    struct Case {
        std::function<void()> action;
        std::string text;
    };
    // Each call gets the same SQL on a table that does not exist, so only the wording of the
    // operation differs.
    const std::vector<Case> cases = {
        {[&] { library.sizeOfResultSet(bad); }, "Cannot count size of result set"},
        {[&] { library.getInteger(bad); }, "Cannot count records that match query"},
        {[&] { library.getIntegerWithParameters(bad, {}); },
         "Cannot count records that match query"},
        {[&] { library.getStringWithParameters(bad, {}); }, "Cannot get field[0] from query"},
        {[&] { library.getSingleString(bad); }, "Cannot get single result string from query"},
        {[&] { library.getResultSet(bad); }, "Cannot get list of result set from query"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorText(c.action), "EDatabaseException: " + c.text + "\r\n" + bad);
        // rfind with position 0 tests for a prefix, which leaves the rest of the engine's message
        // free to vary.
        EXPECT_EQ(CauseText(c.action).rfind("ESqliteException: no such table: Nowhere", 0), 0u);
    }
    // getOpenDataSet reports with its own class and the bare SQL, without an operation's wording
    // or a line break.
    EXPECT_EQ(ErrorText([&] { library.getOpenDataSet(bad); }), "EQueryLibraryException: " + bad);
    const std::string run = ErrorText([&] { library.runQuery(bad); });
    // runQuery has no wording of its own: its message starts with the class and text of the
    // exception that getOpenDataSet would raise, then ends with the SQL.
    EXPECT_EQ(run.rfind("EDatabaseException: EQueryLibraryException: " + bad, 0), 0u) << run;
    // The last two characters before the SQL must be the line break, hence the extra 2 in the
    // offset.
    EXPECT_EQ(run.substr(run.size() - bad.size() - 2), "\r\n" + bad);

    // The cause's class name stands in for a missing text.
    EXPECT_EQ(ErrorText([] {
                  RaiseDatabaseError("", std::make_exception_ptr(EQueryError("x")), "SELECT 1");
              }),
              "EDatabaseException: EQueryError\r\nSELECT 1");
}

TEST_F(QueryLibraryTest, AMissingResourceIsNamed) {
    // The plain library, without the tests' own statements, so the lookup goes to the embedded
    // resources alone.
    TQueryLibrary real(&pool);
    EXPECT_EQ(ErrorText([&] { real.getQuery("#NoSuchStatement"); }),
              "EQueryLibraryException: Cannot set SQL on query from query pool");
    EXPECT_EQ(CauseText([&] { real.getQuery("#NoSuchStatement"); }),
              "EMissingRCDATAResource: Name of resource: SQL_NOSUCHSTATEMENT");
    // Both readers throw for an unknown name; neither returns an empty result that could pass for
    // an empty resource.
    EXPECT_THROW(ReadResourceText("SQL_NOSUCHSTATEMENT"), EMissingRCDATAResource);
    EXPECT_THROW(ReadResourceStream("SQL_NOSUCHSTATEMENT"), EMissingRCDATAResource);
}

TEST_F(QueryLibraryTest, ResourcesReadWhole) {
    const auto& all = EmbeddedResources();
    ASSERT_FALSE(all.empty());
    const auto& first = all.front();
    std::string name(first.name);
    EXPECT_EQ(ReadResourceText(name), std::string(first.bytes));
    auto stream = ReadResourceStream(name);
    // Stream iterators over the buffer copy each character, where formatted reading would skip
    // white space and hide a difference.
    std::string read((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    EXPECT_EQ(read, std::string(first.bytes));
}

// The two entries differ in database and in read-only setting, so each query shows which entry it
// came from. The third call goes back to the first entry.
TEST_F(QueryLibraryTest, PoolHandsOutItsEntriesInTurn) {
    TSqliteDatabase other;
    other.Open(folder / "other.db", true);
    TSqliteStatement writer(database);
    TSqliteStatement reader(other, true);
    TQueryPool mixed;
    mixed.add(&writer);
    mixed.add(&reader);
    std::vector<std::pair<TConnection*, bool>> given;
    for (int i = 0; i < 3; ++i) {
        auto query = mixed.getQueryFromPool();
        // Only the address and the flag are kept, because the query is released at the end of each
        // turn.
        given.emplace_back(&query->Database(), query->ReadOnly());
    }
    EXPECT_EQ(given, (std::vector<std::pair<TConnection*, bool>>{
                         {&database, false}, {&other, true}, {&database, false}}));
}

TEST_F(QueryLibraryTest, EmptyAndBrokenPools) {
    TQueryPool empty;
    // The pool's own exception has no text, hence the trailing blank after the colon. The library
    // checks for an empty pool first and raises a different class.
    EXPECT_EQ(ErrorText([&] { empty.getQueryFromPool(); }), "EQueryPoolIsEmptyException: ");
    TQueryLibrary emptyLibrary(&empty);
    EXPECT_EQ(ErrorText([&] { emptyLibrary.getQuery("SELECT 1"); }),
              "EDatabaseAssertion: query library has empty query pool");
    TQueryPool broken;
    // A null entry is accepted when added and is refused only when its turn comes to be handed
    // out.
    broken.add(nullptr);
    TQueryLibrary brokenLibrary(&broken);
    EXPECT_EQ(ErrorText([&] { brokenLibrary.getQuery("SELECT 1"); }),
              "EQueryLibraryException: Cannot get query from query pool");
    EXPECT_EQ(CauseText([&] { brokenLibrary.getQuery("SELECT 1"); }),
              "EDatabaseAssertion: Pool[0 / 0] has nil query");
    // A null pool is refused in the constructor, so no library exists without one.
    EXPECT_EQ(ErrorText([] { TQueryLibrary none(nullptr); }),
              "EQueryLibraryException: QueryLibrary must be given a queryPool");
}

}  // namespace
}  // namespace playdex::testing
