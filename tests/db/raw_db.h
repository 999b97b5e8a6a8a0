/*
 * Opens one SQLite handle for each object, creating the file if it is absent, and runs SQL text
 * through it. Try hands back the result code for tests that expect a refusal, while Exec and Rows
 * report an unexpected error as a test failure and carry on. The handle is public so that a test
 * can pass it to the functions it is testing.
 */
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace playdex::testing {

// A plain SQLite connection of the tests' own, for making and looking into database files
// without the program's engine layer.
class TRawDb {
  public:
    explicit TRawDb(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr),
                  SQLITE_OK);
        sqlite3_extended_result_codes(handle, 1);
        // Wait up to five seconds for another connection's lock before giving up with a busy
        // error.
        sqlite3_busy_timeout(handle, 5000);
    }
    ~TRawDb() { sqlite3_close_v2(handle); }
    TRawDb(const TRawDb&) = delete;
    TRawDb& operator=(const TRawDb&) = delete;

    // SQLITE_OK or the extended code of the failure.
    int Try(const std::string& sql) {
        return sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
                   ? SQLITE_OK
                   : sqlite3_extended_errcode(handle);
    }
    void Exec(const std::string& sql) {
        EXPECT_EQ(Try(sql), SQLITE_OK) << sql << ": " << sqlite3_errmsg(handle);
    }
    // Every row, its columns joined by "|".
    std::vector<std::string> Rows(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(handle);
        std::vector<std::string> rows;
        // A statement that failed to prepare is null, so the loop is skipped and the result is
        // empty.
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // SQLite owns this text only until the next step, so it is copied into the row at
                // once. A null pointer means SQL NULL, written as the word NULL.
                const unsigned char* text = sqlite3_column_text(statement, i);
                row += (i > 0 ? "|" : "") +
                       std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "NULL");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }

    sqlite3* handle = nullptr;
};

}  // namespace playdex::testing
