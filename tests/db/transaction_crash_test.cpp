// A process killed in the middle of a write transaction leaves a sound database without any of
// that transaction's rows; one killed just after committing leaves all of them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "db/db_test_support.h"
#include "db/sqlite_engine.h"

namespace playdex::testing {
namespace {

constexpr int RowsWritten = 5000;

// In a child: writes the rows in one transaction, committing when asked, tells the parent over
// the pipe and waits to be killed. Never returns.
[[noreturn]] void WriteAndWait(const std::filesystem::path& file, bool commit, int tell) {
    try {
        TSqliteDatabase database;
        database.Open(file);
        // A tiny cache makes SQLite spill uncommitted pages into the journal before the kill.
        database.ExecScript("PRAGMA cache_size=2");
        database.StartTransaction();
        TSqliteStatement insert(database);
        insert.SetSQL("INSERT INTO Loans (Note) VALUES (:Note)");
        for (int i = 0; i < RowsWritten; ++i) {
            insert.SetParam(0, std::string(200, static_cast<char>('a' + i % 26)));
            insert.Execute();
        }
        if (commit) database.Commit();
        char ready = 'r';
        if (::write(tell, &ready, 1) != 1) ::_exit(2);
        while (true) ::pause();
    } catch (...) {
        ::_exit(3);
    }
}

std::int64_t Scalar(TSqliteDatabase& database, const std::string& sql,
                    std::string* text = nullptr) {
    TSqliteStatement query(database);
    query.SetSQL(sql);
    query.Open();
    if (!text) return query.Field(0).AsInteger();
    *text = query.Field(0).AsString();
    return 0;
}

class TransactionCrashTest : public ::testing::TestWithParam<bool> {};

TEST_P(TransactionCrashTest, KilledWriterLeavesASoundDatabase) {
    const bool commit = GetParam();
    TTempFolder folder;
    const auto file = folder / "crash.db";
    {
        TSqliteDatabase database;
        database.Open(file, true);
        database.ExecScript(
            "CREATE TABLE Loans (Oid INTEGER PRIMARY KEY, Note TEXT);"
            "INSERT INTO Loans (Note) VALUES ('before');");
    }
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        WriteAndWait(file, commit, channel[1]);
    }
    ::close(channel[1]);
    char ready = 0;
    ssize_t got = ::read(channel[0], &ready, 1);
    ::close(channel[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(got, 1) << "the writer failed before it was killed";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The killed writer's pages did reach the journal; recovery has to leave them out.
    auto journal = file;
    journal += "-wal";
    EXPECT_GT(std::filesystem::file_size(journal), 100u * 1024);

    TSqliteDatabase database;
    database.Open(file);
    std::string check;
    Scalar(database, "PRAGMA integrity_check", &check);
    EXPECT_EQ(check, "ok");
    EXPECT_EQ(Scalar(database, "SELECT count(*) FROM Loans"), commit ? RowsWritten + 1 : 1);
    EXPECT_EQ(Scalar(database, "SELECT count(*) FROM Loans WHERE Note = 'before'"), 1);
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterCommit, TransactionCrashTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Committed" : "Uncommitted"; });

}  // namespace
}  // namespace playdex::testing
