/*
 * Exercises the life of objects stored as table rows: inserting, opening, saving, deleting and
 * importing them, keeping extra values in a memo, and reading many through a collection. Two small
 * classes supply what the base class needs: a table name, GetFields for writing and ReadFields for
 * reading. Oid and Exists tie an object to its row; New and the opening calls set them, while
 * Delete and a failed opening clear them. The tests run against a database with the real schema,
 * so column widths apply.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "db/db_test_support.h"
#include "db/object_persistant.h"
#include "db/persistant_collection.h"
#include "db/sql_select.h"

namespace playdex {
namespace {

using testing::SchemaDatabaseTest;

// A persistent class over the table of toy categories, as the domain classes are written.
class TTestCategory : public TObjectPersistant {
  public:
    // The base class builds its statements for the table named here, so the name must be set
    // before the object is opened or saved.
    TTestCategory() { TableName = "ToyCategory"; }

    std::string Category;
    std::string Name;
    std::string Notes;
    // Set to refuse saving.
    bool invalid = false;

    // The names are columns of the table and must match those ReadFields asks for, or a value
    // would be written and not read back.
    void GetFields(TFieldValues& fields) const override {
        fields.push_back({"Category", Category});
        fields.push_back({"Name", Name});
        fields.push_back({"Notes", Notes});
    }
    bool ReadFields(const TStatement& row) override {
        Category = row.FieldByName("Category").AsString();
        Name = row.FieldByName("Name").AsString();
        Notes = row.FieldByName("Notes").AsString();
        // Lets a test store an ordinary row that fails on reading. The throw comes after the
        // members are filled.
        if (Name == "unreadable") throw std::runtime_error("cannot read this one");
        return true;
    }
    bool Valid() const override { return !invalid; }
    // Clears the members of this class as well as those of the base, so a failed opening leaves
    // nothing of the row read before.
    void Close() override {
        TObjectPersistant::Close();
        Category.clear();
        Name.clear();
        Notes.clear();
    }
    // The key is bound to the placeholder and never becomes part of the SQL text.
    bool Open(const std::string& key) override { return OpenWhere("Category = ?", {key}); }
};

// A class with the memo of extra values, over the table of extra field definitions.
class TTestDefinition : public TObjectExtPersistant {
  public:
    TTestDefinition() { TableName = "ExtraField"; }
    std::string Name;
    void GetFields(TFieldValues& fields) const override {
        fields.push_back({"Name", Name});
        // The extra values are kept as one text in a single column; ReadFields below leaves
        // reading it to the base class.
        fields.push_back({"ExtraFields", ExtraFieldsMemo()});
    }
    bool ReadFields(const TStatement& row) override {
        Name = row.FieldByName("Name").AsString();
        return TObjectExtPersistant::ReadFields(row);
    }
};

// Builds the object in memory only; it has no row until New is called.
TTestCategory Category(const std::string& code, const std::string& name,
                       const std::string& notes = "") {
    TTestCategory category;
    category.Category = code;
    category.Name = name;
    category.Notes = notes;
    return category;
}

class PersistentObjectsTest : public SchemaDatabaseTest {
  protected:
    std::int64_t Rows() { return CountOf("SELECT count(*) FROM ToyCategory"); }
};

TEST_F(PersistentObjectsTest, AwkwardTextRoundTripsUnchanged) {
    // Each text has its own trap: quotes of both kinds, a word that is also a column name, digits
    // whose leading zero a number would lose, SQL commands, and letters outside ASCII.
    const std::vector<std::string> texts = {"O'Brien's", "say \"hi\"", "Name", "0123",
                                            "a = b; DROP TABLE ToyCategory; --", "ünïcödé"};
    int n = 0;
    for (const auto& text : texts) {
        // The codes run from C0 to C5, within the three characters the column holds.
        TTestCategory saved = Category("C" + std::to_string(n++), text, text);
        ASSERT_TRUE(saved.New());
        TTestCategory loaded;
        loaded.Oid = saved.Oid;
        ASSERT_TRUE(loaded.OpenOid()) << text;
        EXPECT_EQ(loaded.Name, text);
        EXPECT_EQ(loaded.Notes, text);
        EXPECT_TRUE(loaded.Exists);
        EXPECT_NEAR(loaded.TimeStamp.value, saved.TimeStamp.value, 1.0 / 86400);
    }
    EXPECT_EQ(Rows(), static_cast<std::int64_t>(texts.size()));
}

TEST_F(PersistentObjectsTest, NewInsertsAnotherRowEvenForAnObjectThatHasOne) {
    TTestCategory category = Category("A", "Animals");
    ASSERT_TRUE(category.New());
    const std::string first = category.Oid;
    category.Category = "B";
    // The object moves on to the new row with a new Oid; the first row stays in the table, which
    // gives two rows.
    ASSERT_TRUE(category.New());
    EXPECT_NE(category.Oid, first);
    EXPECT_TRUE(category.Exists);
    EXPECT_EQ(Rows(), 2);
    EXPECT_TRUE(category.ObjectExisits(first));
    EXPECT_TRUE(category.ObjectExisits(category.Oid));
}

TEST_F(PersistentObjectsTest, OpeningByConditionKeyOrOid) {
    ASSERT_TRUE(Category("PZ", "Puzzles").New());
    TTestCategory category;
    EXPECT_TRUE(category.Open("PZ"));
    EXPECT_EQ(category.Name, "Puzzles");

    // The object still holds Puzzles from the opening above, so this also shows that a search
    // without a match empties it.
    EXPECT_FALSE(category.OpenWhere("Category = ?", {"XX"}));
    EXPECT_FALSE(category.Exists);
    EXPECT_EQ(category.Oid, "");
    EXPECT_EQ(category.Name, "");

    // An Oid from outside is a number or nothing.
    for (const std::string hostile : {"1 OR 1=1", "\" OR \"\"=\"", "-1", ""}) {
        category.Oid = hostile;
        EXPECT_FALSE(category.OpenOid()) << hostile;
        EXPECT_FALSE(category.ObjectExisits(hostile)) << hostile;
        EXPECT_EQ(category.Oid, "");
    }
}

TEST_F(PersistentObjectsTest, SaveUpdatesTheRowAndLoadReadsItAgain) {
    TTestCategory category = Category("A", "Animals");
    ASSERT_TRUE(category.New());
    category.Name = "Animal toys";
    const TDateTime moment = EncodeDate(2011, 3, 7);
    // The given moment is stored in place of the current time. It is a midnight with no fraction
    // of a second, so the stamp can be compared exactly below.
    ASSERT_TRUE(category.SaveWithTimestamp(moment));

    TTestCategory other;
    ASSERT_TRUE(other.Open("A"));
    EXPECT_EQ(other.Name, "Animal toys");
    EXPECT_EQ(other.TimeStamp, moment);

    other.Name = "changed in memory";
    // Load reads the row of the object's own Oid again and drops changes that were not saved.
    ASSERT_TRUE(other.Load());
    EXPECT_EQ(other.Name, "Animal toys");
}

TEST_F(PersistentObjectsTest, SaveRefusesWhatItCannotStore) {
    TTestCategory unsaved = Category("A", "Animals");
    try {
        // The data is valid here, so the missing row alone causes the refusal; the next case has a
        // row and invalid data.
        unsaved.Save();
        FAIL() << "saved an object with no row";
    } catch (const ENestedException& e) {
        EXPECT_EQ(e.Text(),
                  "save an instance of TTestCategory which was not assigned to a record in the "
                  "database.");
    }

    TTestCategory category = Category("A", "Animals");
    ASSERT_TRUE(category.New());
    category.invalid = true;
    try {
        category.Save();
        FAIL() << "saved invalid data";
    } catch (const ENestedException& e) {
        EXPECT_EQ(e.Text(), "save an instance of TTestCategory which contains invalid data.");
    }

    // The column Category holds three characters; nothing is changed.
    category.invalid = false;
    category.Category = "ABCD";
    // Four characters are one too many. The check stops the save with an exception instead of
    // cutting the text short.
    EXPECT_THROW(category.Save(), EFieldTooLongException);
    TTestCategory tooLong = Category("WXYZ", "x");
    EXPECT_THROW(tooLong.New(), EFieldTooLongException);
    // A refused New leaves the object without a row, and the count below still shows the one from
    // before.
    EXPECT_FALSE(tooLong.Exists);
    EXPECT_EQ(Rows(), 1);
    // Three characters of any script fit.
    TTestCategory threeLetters = Category("ÄÖÜ", "umlauts");
    // The width counts characters, not bytes: these three letters take six bytes in UTF-8.
    EXPECT_TRUE(threeLetters.New());

    // A row deleted behind the object's back is not reported as saved.
    TTestCategory gone;
    ASSERT_TRUE(gone.Open("ÄÖÜ"));
    ExecSQL("DELETE FROM ToyCategory WHERE Category = ?", {"ÄÖÜ"});
    EXPECT_THROW(gone.Save(), ENestedException);
    // Save raises an exception for the missing row, while Load reports it by returning false.
    EXPECT_FALSE(gone.Load());
}

TEST_F(PersistentObjectsTest, DeleteForgetsTheRow) {
    TTestCategory category = Category("A", "Animals");
    ASSERT_TRUE(category.New());
    // Copied before the deletion, because Delete empties the object's Oid.
    const std::string oid = category.Oid;
    EXPECT_TRUE(category.Delete());
    EXPECT_FALSE(category.Exists);
    EXPECT_EQ(category.Oid, "");
    EXPECT_FALSE(category.ObjectExisits(oid));
    EXPECT_EQ(Rows(), 0);
}

TEST_F(PersistentObjectsTest, ImportKeepsTheGivenOidOnce) {
    TTestCategory category = Category("A", "Animals");
    const TDateTime stamp = EncodeDate(2004, 5, 1);
    // Import keeps the Oid and time stamp it is given, where New makes its own. A second import
    // into the same object is refused, even with another Oid, and adds no row.
    category.NewImport("123456789", stamp);
    EXPECT_TRUE(category.Exists);
    try {
        category.NewImport("987654321", stamp);
        FAIL() << "imported twice";
    } catch (const ENestedException& e) {
        EXPECT_EQ(e.Text(), "TTestCategory.New() was called twice.");
    }
    TTestCategory loaded;
    loaded.Oid = "123456789";
    ASSERT_TRUE(loaded.OpenOid());
    EXPECT_EQ(loaded.TimeStamp, stamp);
    EXPECT_EQ(Rows(), 1);
}

// Makes the next insert into ToyCategory find its Oid taken: a trigger puts a row with that
// Oid in first, once. The failed insert takes the trigger's row with it.
int clashCalls = 0;
void ClashOnce(sqlite3_context* context, int, sqlite3_value**) {
    // Answers 1 on the first call and 0 afterwards, and counts the calls so that the test can tell
    // how many inserts were tried.
    sqlite3_result_int(context, clashCalls++ == 0 ? 1 : 0);
}

TEST_F(PersistentObjectsTest, AnOidThatClashesIsReplacedByAFreshOne) {
    ASSERT_EQ(sqlite3_create_function(Connection().Handle(), "clash_once", 0, SQLITE_UTF8,
                                      nullptr, ClashOnce, nullptr, nullptr),
              SQLITE_OK);
    // The first insert of A gets 1 from clash_once, so the squatter takes its Oid and the insert
    // fails. The second try, under a fresh Oid, gets 0 and goes through: two calls, one row left.
    // The test on 'SQ' keeps the squatter's own insert from setting off the trigger.
    Connection().ExecScript(
        "CREATE TEMP TRIGGER Clash BEFORE INSERT ON main.ToyCategory "
        "WHEN NEW.Category <> 'SQ' AND clash_once() BEGIN "
        "INSERT INTO ToyCategory (Oid, Category, Name) VALUES (NEW.Oid, 'SQ', 'squatter'); END;");
    // The counter is a global, so it is reset for the clash to happen whenever the test runs.
    clashCalls = 0;
    TTestCategory category = Category("A", "Animals");
    ASSERT_TRUE(category.New());
    EXPECT_EQ(clashCalls, 2);
    EXPECT_EQ(Rows(), 1);
    TTestCategory loaded;
    ASSERT_TRUE(loaded.Open("A"));
    EXPECT_EQ(loaded.Oid, category.Oid);
}

TEST_F(PersistentObjectsTest, ExtraValuesAreKeptInTheMemo) {
    TTestDefinition definition;
    definition.Name = "Colours";
    definition.SetExtraFieldList("Codes", "Red\r\nDark Blue\r\n");
    // The memo holds one name=value entry per line, so the line break inside this value is turned
    // into a space. The list above becomes a single line too, marked [*], with quotes around the
    // item that contains a space.
    definition.SetExtraField("Note", "line one\nline two");
    ASSERT_TRUE(definition.New());

    TTestDefinition loaded;
    loaded.Oid = definition.Oid;
    ASSERT_TRUE(loaded.OpenOid());
    EXPECT_EQ(loaded.ExtraFieldsText, "Codes=[*]Red,\"Dark Blue\"\r\nNote=line one line two\r\n");
    // Names of extra values are found without regard to case.
    EXPECT_TRUE(loaded.IsExtraFieldList("codes"));
    EXPECT_EQ(loaded.GetExtraFieldList("Codes"), (std::vector<std::string>{"Red", "Dark Blue"}));
    EXPECT_EQ(loaded.GetExtraField("Codes"), "Red\r\nDark Blue\r\n");
    EXPECT_EQ(loaded.ExtraFieldsText, "");  // the list is now the only copy
    // Setting an empty value clears the entry; after the save and reload it reads as empty while
    // Note is still there.
    loaded.SetExtraField("Codes", "");
    ASSERT_TRUE(loaded.Save());
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.GetExtraField("Note"), "line one line two");
    EXPECT_EQ(loaded.GetExtraField("Codes"), "");
    loaded.Close();
    EXPECT_EQ(loaded.ExtraFieldsMemo(), "");
}

TEST_F(PersistentObjectsTest, ACollectionGivesEachRowThenAnUnassignedObject) {
    for (const char* code : {"A", "B", "C"}) ASSERT_TRUE(Category(code, code).New());
    TSQLSelect select;
    select.AddFrom("ToyCategory");
    // No row has the code Z, so the condition lets all three through while still passing a bound
    // value from the select to the collection.
    select.AddWhere("Category <> ?", {"Z"});
    select.AddOrderBy("Category");
    TPersistantCollection collection;
    collection.Execute(select.GetSQL(), select.Values());
    TTestCategory category;
    std::string seen;
    while (!collection.Eof()) {
        collection.GetNextObject(category);
        EXPECT_TRUE(category.Exists);
        seen += category.Category;
    }
    EXPECT_EQ(seen, "ABC");
    // Past the last row the position is -1, and a further call hands back an emptied object
    // instead of raising an error.
    EXPECT_EQ(collection.Position(), -1);
    collection.GetNextObject(category);
    EXPECT_FALSE(category.Exists);
    EXPECT_EQ(category.Oid, "");

    // The same collection can be executed again; a result without rows is at its end at once.
    collection.Execute("SELECT * FROM ToyCategory WHERE Category = ?", {"none"});
    EXPECT_TRUE(collection.Eof());
}

TEST_F(PersistentObjectsTest, ARowThatCannotBeReadNamesItsOidAndReadingGoesOn) {
    TTestCategory bad = Category("A", "unreadable");
    ASSERT_TRUE(bad.New());
    ASSERT_TRUE(Category("B", "fine").New());
    TPersistantCollection collection;
    // The order puts the unreadable row first, so that a good one is left to read after it.
    collection.Execute("SELECT * FROM ToyCategory ORDER BY Category");
    TTestCategory category;
    try {
        collection.GetNextObject(category);
        FAIL() << "read an unreadable row";
    } catch (const ECollectionGet& e) {
        // The exception carries the Oid of the row and the text of the original error, so a caller
        // can report the row and go on.
        EXPECT_EQ(e.Oid(), bad.Oid);
        EXPECT_EQ(e.Text(), "cannot read this one");
    }
    // The failed row counts as read: the position is on it, and the next call moves on to B
    // instead of trying it again.
    EXPECT_EQ(collection.Position(), 0);
    collection.GetNextObject(category);
    EXPECT_EQ(category.Category, "B");
    EXPECT_TRUE(collection.Eof());
}

}  // namespace
}  // namespace playdex
