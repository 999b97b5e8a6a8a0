// Iterators over real query rows, repeated by a template.
#include <gtest/gtest.h>

#include "db/db_test_support.h"
#include "framework/context.h"
#include "framework/iterators.h"
#include "framework/template_engine.h"

namespace playdex::testing {
namespace {

// The block reads the current toy through ${toys.name}.
class TToyRows : public TResultSetIterator {
  public:
    using TResultSetIterator::TResultSetIterator;
    // Reads the row the query stands on at the moment of the call, so the same property gives a
    // new value after each next().
    std::string name() const { return dataSet().FieldByName("Name").AsString(); }
};

// Returns the exception's own text, or an empty string when the call ends normally, so a missing
// exception fails the comparison.
std::string Message(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

class ToyRowsTest : public DatabaseModuleTest {
  protected:
    void SetUp() override {
        DatabaseModuleTest::SetUp();
        // Must come before the registration below, which dereferences the entry found for
        // TResultSetIterator.
        PublishIteratorProperties();
        // The property registry outlives a single test, so the class is registered only the first
        // time.
        if (!PropertyRegistry().Find<TToyRows>())
            PropertyRegistry()
                .Register<TToyRows>("TToyRows")
                .Inherit<TResultSetIterator>(*PropertyRegistry().Find<TResultSetIterator>())
                .Property("name", &TToyRows::name);
        int n = 0;
        // The numbers B1 to B3 follow the order of this list, and Rows() sorts by them. The second
        // name contains markup characters to show that values are escaped.
        for (const char* name : {"Abacus", "Bear & <Bird>", "Crane"})
            ExecSQL("INSERT INTO Toys (Oid, ToyNum, Name) VALUES (?, ?, ?)",
                    {TSqlValue(++n), TSqlValue("B" + std::to_string(n)), TSqlValue(name)});
    }
    // The condition is joined to the SQL as it stands, so it has to begin with a space.
    std::unique_ptr<TToyRows> Rows(const std::string& where = "") {
        return std::make_unique<TToyRows>(QueryLibrary().getQueryWithParameters(
            "SELECT Name FROM Toys" + where + " ORDER BY ToyNum", {}));
    }
    // The context takes over the rows under the name "toys", which the template must use. The
    // repetition count follows the bar, so "|3" means three rows were written.
    std::string Render(std::unique_ptr<TIterator> rows, const std::string& text) {
        TContext context;
        context.putObject("toys", std::move(rows));
        TNullIncludeDispatcher none;
        std::string output;
        TParsedTemplate(&text, "toys", &none).generate(context, output);
        return output + "|" + context.getValue("foreachCount");
    }
};

TEST_F(ToyRowsTest, EachRowIsOneRepetition) {
    EXPECT_EQ(Render(Rows(), "#<tr id=\"toys\">\n<td>${toys.name}</td></tr>"),
              "<tr>\n<td>Abacus</td></tr><tr>\n<td>Bear &amp; &lt;Bird&gt;</td></tr>"
              "<tr>\n<td>Crane</td></tr>|3");
    // With no rows the whole block disappears, its tags included, and the count is 0.
    EXPECT_EQ(Render(Rows(" WHERE Name = 'none'"), "#<tr id=\"toys\">\n<td>${toys.name}</td></tr>"),
              "|0");
}

TEST_F(ToyRowsTest, AMaximumSizeEndsTheListEarly) {
    auto rows = Rows();
    // The limit stops the list after Bear, although Crane is still in the query.
    rows->maxSize = 2;
    EXPECT_EQ(Render(std::move(rows), "#<ul id=\"toys\">\n${toys.name};${toys.maxSize}</ul>"),
              "<tr>\nAbacus;2</tr><tr>\nBear &amp; &lt;Bird&gt;;2</tr>|2");
}

TEST_F(ToyRowsTest, TheQueryIsClosedAtTheEndOfTheList) {
    auto rows = Rows();
    // Opens the query. After three calls of next() the rows are used up and the query is closed
    // without a call from the test.
    rows->first();
    EXPECT_TRUE(rows->dataSet().IsOpen());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(rows->hasMoreItemsInList());
        rows->next();
    }
    EXPECT_FALSE(rows->hasMoreItemsInList());
    EXPECT_FALSE(rows->dataSet().IsOpen());
}

TEST_F(ToyRowsTest, AQueryThatCannotOpenIsNamedInTheMessage) {
    auto rows = std::make_unique<TToyRows>(QueryLibrary().getQueryWithParameters(
        "SELECT Nothing FROM Toys WHERE Oid = ?", {TSqlValue(1)}));
    // Making the iterator does not run the query, so the unknown column is noticed only here.
    std::string message = Message([&] { rows->first(); });
    // Checks only how the message begins, since the database's own wording follows it.
    EXPECT_EQ(message.rfind("EOpenIteratorDataSetException: Cannot open TToyRows with SQL \"SELECT "
                            "Nothing FROM Toys WHERE Oid = ?\" and 1 parameters ",
                            0),
              0u)
        << message;
    EXPECT_EQ(Message([] { TToyRows none(nullptr); }), "EAssertionFailed: DataSet is nil");
    EXPECT_EQ(Message([] { TViewFeeder none(nullptr, nullptr); }),
              "EViewFeederCreateException: Iterator is nil");
}

}  // namespace
}  // namespace playdex::testing
