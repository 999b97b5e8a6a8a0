// The database module: opening and creating the file, transactions that only their starter
// ends, the statement and named-query functions, the mapping of engine errors and the messages.
#include "db/database.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/logging.h"
#include "db/db_test_support.h"
#include "support/log_capture.h"

namespace playdex::testing {
namespace {

// Runs the action and returns a copy of the E it throws, so a test can look at it afterwards. A
// class derived from E matches too, but the copy is cut down to E. Any other standard exception is
// recorded as a failure and thrown on, because there is no E to return.
template <class E>
E Caught(const std::function<void()>& action) {
    try {
        action();
    } catch (const E& e) {
        return e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "wrong exception: " << e.what();
        throw;
    }
    ADD_FAILURE() << "nothing was thrown";
    throw std::logic_error("nothing was thrown");
}

// An exception_ptr can't be looked into directly, so the cause is thrown again and its class read
// in the handler. The exception must have a cause, since rethrowing a null pointer is undefined.
std::string CauseClass(const ENestedException& e) {
    try {
        std::rethrow_exception(e.Cause());
    } catch (const std::exception& cause) {
        return ExceptionClassName(cause);
    }
    return {};
}

// Opens the same file twice, each time with a fresh module. The creator runs only the first time,
// and the second log lacks the first-run line.
TEST(DatabaseModule, OpenDatabaseCreatesAMissingFileOnceAndSaysSo) {
    TTempFolder folder;
    auto file = folder / "Playdex(v70).db";
    DatabaseModule() = std::make_unique<Tcomponents>();
    int created = 0;
    auto create = [&](TSqliteDatabase& connection) {
        ++created;
        // The connection arrives with its file name already set but not yet open, so the creator
        // can open it by that name.
        EXPECT_EQ(connection.FileName(), file);
        connection.Open(connection.FileName(), true);
        connection.ExecScript("CREATE TABLE Toys (Oid INTEGER PRIMARY KEY)");
        connection.Close();  // the module opens it again
    };
    {
        TLogCapture log;
        OpenDatabase(file, Components().queryPool, create);
        EXPECT_EQ(log.LevelLines(),
                  (std::vector<std::string>{
                      "INFO  This is the first time Playdex has run and there is no database at: " +
                          file.string(),
                      "INFO  Using Database file: " + file.string()}));
    }
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(Components().ABSDatabase.IsOpen());
    EXPECT_EQ(Components().queryPool.count(), 4u);
    CloseDatabase();
    EXPECT_FALSE(Components().ABSDatabase.IsOpen());

    // A fresh module stands for the next run of the program; the file is still on disk, so the
    // count of creations stays at 1.
    DatabaseModule() = std::make_unique<Tcomponents>();
    {
        TLogCapture log;
        OpenDatabase(file, Components().queryPool, create);
        EXPECT_EQ(log.LevelLines(),
                  (std::vector<std::string>{"INFO  Using Database file: " + file.string()}));
    }
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(Components().ABSDatabase.IsOpen());
    DatabaseModule().reset();

    // With the module gone, Components() reports it by an exception instead of giving a reference
    // to nothing.
    EXPECT_THROW(Components(), EDatabaseAssertion);
}

TEST(DatabaseModule, WithoutACreatorAMissingFileBecomesAnEmptyDatabase) {
    TTempFolder folder;
    DatabaseModule() = std::make_unique<Tcomponents>();
    OpenDatabase(folder / "empty.db", Components().queryPool);
    EXPECT_TRUE(std::filesystem::exists(folder / "empty.db"));
    SetQueryLibrary(&Components().queryLibrary);
    // sqlite_master has one row for each table, index, view and trigger, so 0 means nothing was
    // made in the file.
    EXPECT_EQ(CountOf("SELECT count(*) FROM sqlite_master"), 0);
    DatabaseModule().reset();
}

// Making a module does not choose its library, which is why the fixture calls SetQueryLibrary
// straight after making one.
TEST(DatabaseModule, QueryLibraryMustBeSet) {
    DatabaseModule() = std::make_unique<Tcomponents>();
    EXPECT_THROW(QueryLibrary(), EDatabaseAssertion);
    DatabaseModule().reset();
}

TEST_F(DatabaseModuleTest, CloseFailureIsLoggedAndShutdownGoesOn) {
    // A statement made behind the module's back keeps SQLite from closing.
    sqlite3_stmt* stray = nullptr;
    // Prepared through the raw handle, so the module does not know of the statement and can't
    // finalize it before closing.
    ASSERT_EQ(sqlite3_prepare_v2(Connection().Handle(), "SELECT 1", -1, &stray, nullptr),
              SQLITE_OK);
    {
        TLogCapture log;
        EXPECT_NO_THROW(CloseDatabase());
        ASSERT_EQ(log.LevelLines().size(), 2u);
        EXPECT_EQ(log.LevelLines()[0], "ERROR Error while stopping database:");
        // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
        // engine's own wording open.
        EXPECT_EQ(log.LevelLines()[1].rfind("ERROR ESqliteException: ", 0), 0u)
            << log.LevelLines()[1];
    }
    // The stray statement has to go first. The second close then succeeds, which shows that the
    // failed one left a connection that can still be closed.
    sqlite3_finalize(stray);
    CloseDatabase();
    EXPECT_FALSE(Connection().IsOpen());
}

// BeginTransaction returns true only to the call that really began the transaction. The caller
// hands that flag back when it commits or rolls back, and a false flag makes either call do
// nothing and return false.
TEST_F(DatabaseModuleTest, OnlyTheCodeThatBeganATransactionEndsIt) {
    // The outer unit of work.
    bool outer = BeginTransaction();
    ASSERT_TRUE(outer);
    ExecSQL("INSERT INTO Toys (ToyNum) VALUES ('outer')");
    {
        // An inner unit that follows the usual pattern: begin, work, commit.
        bool inner = BeginTransaction();
        EXPECT_FALSE(inner);
        ExecSQL("INSERT INTO Toys (ToyNum) VALUES ('inner')");
        EXPECT_FALSE(CommitTransaction(inner));
        EXPECT_TRUE(Connection().InTransaction()) << "the inner unit ended its caller's work";
        // Nor does a failing inner unit roll its caller back.
        EXPECT_FALSE(RollbackTransaction(inner));
        EXPECT_TRUE(Connection().InTransaction());
    }
    EXPECT_EQ(ToyCount(), 2);
    // The inner row goes as well, although its unit asked for a commit: the count falls from 2 to
    // 0 because both rows were in the one outer transaction.
    EXPECT_TRUE(RollbackTransaction(outer));
    EXPECT_FALSE(Connection().InTransaction());
    EXPECT_EQ(ToyCount(), 0);
    // A true flag alone is not enough; without a running transaction the commit returns false.
    EXPECT_FALSE(CommitTransaction(true));  // nothing running
}

TEST_F(DatabaseModuleTest, TransactionGuardRollsBackUnlessCommitted) {
    try {
        // The guard is destroyed while the exception unwinds the block, so the rollback is over
        // before the handler is entered.
        TTransaction work;
        EXPECT_TRUE(work.Began());
        ExecSQL("INSERT INTO Toys (ToyNum) VALUES (:ToyNum)", {"A1"});
        throw std::runtime_error("the work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(Connection().InTransaction());
    EXPECT_EQ(ToyCount(), 0);

    {
        TTransaction outer;
        // A1 can be used again only because the first insert was rolled back; the unique index on
        // ToyNum would refuse it otherwise.
        ExecSQL("INSERT INTO Toys (ToyNum) VALUES (:ToyNum)", {"A1"});
        {
            TTransaction inner;  // abandoned without committing
            EXPECT_FALSE(inner.Began());
            ExecSQL("INSERT INTO Toys (ToyNum) VALUES (:ToyNum)", {"A2"});
        }
        EXPECT_TRUE(Connection().InTransaction());
        // Commits both rows. The abandoned inner guard had not begun the transaction, so its end
        // left A2 in place, and the count below is 2.
        outer.Commit();
    }
    EXPECT_EQ(ToyCount(), 2);
}

TEST_F(DatabaseModuleTest, ObjectStatementsBindValuesAndLetEngineErrorsThrough) {
    // The values carry no names and are bound in the order of the parameters: 1 to :Oid, T1 to
    // :ToyNum, Ball to :Name. The result is the number of rows changed.
    EXPECT_EQ(ExecObjectSQL("INSERT INTO Toys (Oid, ToyNum, Name) VALUES (:Oid, :ToyNum, :Name)",
                            {1, "T1", "Ball"}),
              1);
    EXPECT_EQ(ExecObjectSQL("UPDATE Toys SET Name = :Name", {"Bat"}), 1);
    // Oid 1 is taken while T2 is new, so only the primary key can fail. The executing functions
    // let the engine's exception out as it is, with its kind.
    auto error = Caught<ESqliteException>([] {
        ExecSQL("INSERT INTO Toys (Oid, ToyNum) VALUES (:Oid, :ToyNum)", {1, "T2"});
    });
    EXPECT_EQ(error.Kind(), TDatabaseErrorKind::PrimaryKey);

    EXPECT_TRUE(OpenObjectQuery("SELECT Name FROM Toys WHERE Oid = :Oid", {1}));
    EXPECT_EQ(ObjectQuery().Field(0).AsString(), "Bat");
    EXPECT_EQ(SingleString("SELECT Name FROM Toys"), "Bat");
    EXPECT_EQ(SizeOfResult("SELECT * FROM Toys"), 1);
    EXPECT_EQ(RunQuery("SELECT ToyNum FROM Toys")->Field(0).AsString(), "T1");

    // The opening functions, unlike the executing ones, wrap the engine's error: the text is a
    // message, a line break and the SQL, and the original stays reachable as the cause.
    auto object = Caught<EDatabaseException>([] { OpenObjectQuery("SELECT * FROM Nowhere"); });
    EXPECT_EQ(object.Text(), "Cannot open SQLOB query\r\nSELECT * FROM Nowhere");
    EXPECT_EQ(CauseClass(object), "ESqliteException");
    auto collection =
        Caught<EDatabaseException>([] { OpenCollectionQuery("SELECT * FROM Nowhere"); });
    EXPECT_EQ(collection.Text(), "Cannot open qPersistantCollection\r\nSELECT * FROM Nowhere");
    // The result is a reference to the module's own statement, so the caller does not own it. It
    // opens normally here although the attempt just before it failed.
    TStatement& toys = OpenCollectionQuery("SELECT Oid FROM Toys");
    EXPECT_EQ(&toys, &Components().qPersistantCollection);
    EXPECT_EQ(toys.RecordCount(), 1);
}

TEST_F(DatabaseModuleTest, RegisteredQueriesOpenAndTimeThemselves) {
    ExecSQL("INSERT INTO Toys (Oid, ToyNum, Name) VALUES (1, 'T1', 'Ball'), (2, 'T2', 'Bat')");
    // SQL text can be given where a query name is expected, and it then runs as it stands.
    auto all = OpenRegisteredQuery("SELECT Name FROM Toys ORDER BY Oid");
    EXPECT_EQ(all->RecordCount(), 2);
    auto one = OpenRegisteredQueryWithParameters("SELECT Name FROM Toys WHERE Oid = :Oid", {2});
    EXPECT_EQ(one->Field(0).AsString(), "Bat");
    EXPECT_TRUE(all->IsOpen()) << "a later request closed an earlier result set";
    // Closing also drops the prepared statement, not just the result set, as the two checks below
    // show.
    CloseRegisteredQuery(*one);
    EXPECT_FALSE(one->IsOpen());
    EXPECT_FALSE(one->IsPrepared());

    const auto& timings = Components().queryTimes.Measurements();
    // The measurements are kept by SQL text, and here they stand in the order in which the queries
    // were first opened.
    EXPECT_EQ(timings[0].sql, "SELECT Name FROM Toys ORDER BY Oid");
    EXPECT_EQ(timings[0].count, 1u);
    EXPECT_EQ(timings[1].sql, "SELECT Name FROM Toys WHERE Oid = :Oid");

    auto missing = Caught<EQueryNotRegisteredException>([] { GetRegisteredQuery("#NoSuchList"); });
    EXPECT_EQ(missing.Text(), "#NoSuchList");
    EXPECT_EQ(CauseClass(missing), "EQueryLibraryException");
    auto broken =
        Caught<ECannotOpenDatasetException>([] { OpenRegisteredQuery("SELECT * FROM Nowhere"); });
    // The SQL appears twice because it served as the query's name too: first as the name, then as
    // the text that failed.
    EXPECT_EQ(broken.Text(), "Query name: SELECT * FROM Nowhere\r\nSELECT * FROM Nowhere");
    EXPECT_THROW(OpenRegisteredQueryWithParameters("SELECT :a", {1, 2}),
                 ETooManyParametersException);
}

// Each case holds a real or hand-made exception, which is passed to the mapping and compared by
// class, text and cause.
TEST_F(DatabaseModuleTest, EngineErrorsAreMappedByWhatTheyMean) {
    ExecSQL("INSERT INTO Toys (Oid, ToyNum) VALUES (1, 'T1')");
    // Keeps whatever is thrown with its full type, without having to name it. If nothing is thrown
    // the pointer is null, which the ASSERT_TRUE in the loop below reports.
    auto failure = [](const std::function<void()>& action) {
        try {
            action();
        } catch (...) {
            return std::current_exception();
        }
        return std::exception_ptr();
    };
    struct Case {
        std::string name;
        std::exception_ptr error;
        std::string mappedClass;
        std::string text;
    };
    // The elements are evaluated from first to last on one connection, so their order counts. For
    // the primary key case Oid 1 is taken and T2 is new; for the unique case Oid 2 is new and T1
    // is taken, so each breaks just one constraint.
    const std::vector<Case> cases = {
        {"primary key", failure([] { ExecSQL("INSERT INTO Toys (Oid, ToyNum) VALUES (1, 'T2')"); }),
         "EPrimaryKeyException", "UNIQUE constraint failed: Toys.Oid"},
        {"unique", failure([] { ExecSQL("INSERT INTO Toys (Oid, ToyNum) VALUES (2, 'T1')"); }),
         "EUniqueConstraintException", "UNIQUE constraint failed: Toys.ToyNum"},
        {"read-only", failure([] {
             // This setting stays on for the connection, so cases that need to reach a constraint
             // by writing must come earlier. The later ones fail while opening or parsing, or are
             // made by hand.
             Components().ABSDatabase.ExecScript("PRAGMA query_only=1");
             ExecSQL("DELETE FROM Toys");
         }),
         "ECannotWriteToDatabaseException", "attempt to write a readonly database"},
        {"cannot open", failure([] { TSqliteDatabase().Open("/nonexistent-folder/playdex.db"); }),
         "ECannotWriteToDatabaseException",
         "unable to open database file: /nonexistent-folder/playdex.db"},
        {"i/o", std::make_exception_ptr(ESqliteException(SQLITE_IOERR_WRITE, "disk I/O error")),
         "ECannotWriteToDatabaseException", "disk I/O error"},
        {"syntax", failure([] { ExecSQL("SELEC 1"); }), "EDatabaseException",
         "near \"SELEC\": syntax error"},
        {"not the engine", std::make_exception_ptr(std::runtime_error("boom")),
         "EDatabaseException", "Database Error: boom"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.error) << c.name;
        try {
            RaiseMappedDatabaseError(c.error);
        } catch (const EDatabaseException& e) {
            // The handler catches the base class, so the class name is what tells the mapped
            // exceptions apart.
            EXPECT_EQ(e.ClassName(), c.mappedClass) << c.name;
            EXPECT_EQ(e.Text(), c.text) << c.name;
            // Two exception_ptr values are equal only when they refer to the same exception
            // object, so this shows that the original is carried along and not made anew.
            EXPECT_EQ(e.Cause(), c.error) << c.name;
        }
    }
}

// The caller gives only the action, such as "save the toy", worded to follow "whilst trying to".
TEST(DatabaseMessages, TextsForTheUser) {
    EXPECT_EQ(DatabaseErrorText("save the toy"),
              "There was a database error whilst trying to save the toy.  Please try the action "
              "again, but if the problem persists then report it as a bug.");
    EXPECT_EQ(InternalErrorText("save the toy"),
              "There was an internal error whilst trying to save the toy.  Please report it as a "
              "bug.");
    EXPECT_EQ(DateFormatErrorText(), "Please type a date in the format of dd/mm/yyyy");
}

TEST(DatabaseExceptions, SqlTextFollowsTheMessageOnItsOwnLine) {
    EXPECT_EQ(EDatabaseException("Cannot count", "SELECT 1", nullptr).Text(),
              "Cannot count\r\nSELECT 1");
    // Without SQL there is no trailing line break.
    EXPECT_EQ(EDatabaseException("Cannot count", "", nullptr).Text(), "Cannot count");
    // what() puts the class name before the message, while Text() gives the message alone.
    EXPECT_EQ(std::string(EPrimaryKeyException("dup").what()), "EPrimaryKeyException: dup");
    EXPECT_EQ(ExceptionClassName(ETooManyParametersException("x")), "ETooManyParametersException");
    // Going through a reference to the common base makes the cast a check at run time; the pointer
    // form gives null, not an exception, when the class is not derived as expected.
    EXPECT_NE(dynamic_cast<const EQueryLibraryException*>(
                  &static_cast<const ENestedException&>(ETooManyParametersException("x"))),
              nullptr);
    EXPECT_NE(dynamic_cast<const EQueryFactoryException*>(
                  &static_cast<const ENestedException&>(EQueryNotRegisteredException("x"))),
              nullptr);
}

}  // namespace
}  // namespace playdex::testing
