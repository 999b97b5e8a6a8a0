/*
 * Saves an object through its registered properties and a named INSERT statement, then reads the
 * row back. RegisterGadget lists the properties of TMutableGadget on top of those of
 * TPersistantObject, while the fixture creates the table and installs a query library that
 * supplies the statement. InsertObject("Gadget") uses SQL_INSERTGADGET and fills its parameters
 * from the properties, so the names in the registration and in the statement must agree.
 */
#include "db/persistant_object.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "base/host.h"
#include "base/property_registry.h"
#include "db/db_test_support.h"
#include "pages/error_report.h"

namespace playdex {
namespace {

// A library whose named statements the test gives.
class TStatementsLibrary : public TQueryLibrary {
  public:
    using TQueryLibrary::TQueryLibrary;
    std::map<std::string, std::string> statements;

  protected:
    std::string resourceText(const std::string& resource) const override {
        // Statements given by the test win; a name that is not in the map falls back to the base
        // class.
        auto found = statements.find(resource);
        return found != statements.end() ? found->second : TQueryLibrary::resourceText(resource);
    }
};

// A mutable form: it stamps itself when made.
class TMutableGadget : public TPersistantObject {
  public:
    TMutableGadget() { StampNew(); }
    std::string label;
    int count = 0;
    TDateTime due;
    bool fragile = false;
};

void RegisterGadget() {
    // The base class is registered first, because Inherit below needs the entry that Find looks
    // up.
    TPersistantObject::RegisterProperties();
    PropertyRegistry()
        .Register<TMutableGadget>("TMutableGadget")
        .Inherit<TPersistantObject>(*PropertyRegistry().Find<TPersistantObject>())
        .Field("label", &TMutableGadget::label)
        .Field("count", &TMutableGadget::count)
        .Field("due", &TMutableGadget::due)
        .Field("fragile", &TMutableGadget::fragile);
}

class PersistantObjectTest : public testing::DatabaseModuleTest {
  protected:
    void SetUp() override {
        // The base set-up runs first, since the steps below use Connection() and Components().
        DatabaseModuleTest::SetUp();
        RegisterGadget();
        Connection().ExecScript(
            "CREATE TABLE Gadget (Oid INTEGER PRIMARY KEY, SaveTimeStamp TEXT, SavedByUser TEXT,"
            " Label TEXT, Count INTEGER, Due TEXT, Fragile INTEGER)");
        library = std::make_unique<TStatementsLibrary>(&Components().queryPool);
        // Each parameter is F followed by a property name, so label fills :Flabel. The Oid, time
        // stamp and user come from the inherited properties.
        library->statements["SQL_INSERTGADGET"] =
            "INSERT INTO Gadget (Oid, SaveTimeStamp, SavedByUser, Label, Count, Due, Fragile) "
            "VALUES (:FOid, :FSaveTimestamp, :FSavedByUser, :Flabel, :Fcount, :Fdue, :Ffragile)";
        SetQueryLibrary(library.get());
    }

    std::unique_ptr<TStatementsLibrary> library;
};

TEST_F(PersistantObjectTest, AMutableObjectStampsItselfAndSavesEveryProperty) {
    TMutableGadget gadget;
    EXPECT_GT(gadget.oid(), 0);
    EXPECT_EQ(gadget.savedByUser(), SessionUserName());
    // Both kinds of quote would break the SQL if the value were pasted into its text.
    gadget.label = "O'Brien's \"box\"";
    gadget.count = 7;
    gadget.due = EncodeDate(2012, 2, 29);
    gadget.fragile = true;
    gadget.InsertObject("Gadget");

    auto row = QueryLibrary().getOpenDataSet("SELECT * FROM Gadget");
    ASSERT_EQ(row->RecordCount(), 1);
    EXPECT_EQ(row->FieldByName("Oid").AsInteger(), gadget.oid());
    EXPECT_EQ(row->FieldByName("Label").AsString(), gadget.label);
    EXPECT_EQ(row->FieldByName("Count").AsInteger(), 7);
    EXPECT_EQ(row->FieldByName("Due").AsDateTime(), gadget.due);
    EXPECT_TRUE(row->FieldByName("Fragile").AsBoolean());
    EXPECT_EQ(row->FieldByName("SavedByUser").AsString(), SessionUserName());
    // A day counts as 1.0, so 1.0 / 86400 allows a difference of one second between the stored
    // stamp and the one in memory.
    EXPECT_NEAR(row->FieldByName("SaveTimeStamp").AsDateTime().value, gadget.saveTimestamp().value,
                1.0 / 86400);
}

TEST_F(PersistantObjectTest, AFailedSaveNamesTheClassAndKeepsTheCause) {
    TMutableGadget gadget;
    gadget.InsertObject("Gadget");
    // The same object again: its Oid is taken, so it is saved under a fresh one.
    const std::int64_t first = gadget.oid();
    gadget.InsertObject("Gadget");
    EXPECT_NE(gadget.oid(), first);
    EXPECT_EQ(CountOf("SELECT count(*) FROM Gadget"), 2);

    try {
        // The test gives no statement for this table, so the save fails; the error must name the
        // class and carry the underlying failure as its cause.
        gadget.InsertObject("NoSuchTable");
        FAIL() << "saved without a statement";
    } catch (const ESaveObjectException& e) {
        EXPECT_EQ(e.Text(), "Cannot save object TMutableGadget");
        EXPECT_TRUE(e.Cause());
    }
}

}  // namespace
}  // namespace playdex
