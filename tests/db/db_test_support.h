#pragma once
// Real database files in a temporary folder, and a database module in Program() for the tests
// of the module-level functions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/program.h"
#include "db/database.h"
#include "db/schema.h"

namespace playdex::testing {

class TTempFolder {
  public:
    TTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "playdex-db-XXXXXX");
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    const std::filesystem::path& Path() const { return FPath; }
    std::filesystem::path operator/(const std::string& name) const { return FPath / name; }

  private:
    std::filesystem::path FPath;
};

// A fresh database module in Program(), opened on a new file in a temporary folder with one
// table to work on; the library is the module's own.
class DatabaseModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Program().database = std::make_unique<Tcomponents>();
        SetQueryLibrary(&Components().queryLibrary);
        OpenDatabase(folder / "playdex.db", Components().queryPool,
                     [](TSqliteDatabase& connection) {
                         connection.Open(connection.FileName(), true);
                         connection.ExecScript(
                             "CREATE TABLE Toys (Oid INTEGER PRIMARY KEY, ToyNum TEXT, Name TEXT);"
                             "CREATE UNIQUE INDEX Toys_ToyNum ON Toys (ToyNum);");
                     });
    }
    void TearDown() override { Program().database.reset(); }

    TSqliteDatabase& Connection() { return Components().ABSDatabase; }
    std::int64_t ToyCount() { return CountOf("SELECT count(*) FROM Toys"); }

    TTempFolder folder;
};

// A fresh database module in Program(), opened on a new file that holds every table of the
// schema.
class SchemaDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Program().database = std::make_unique<Tcomponents>();
        SetQueryLibrary(&Components().queryLibrary);
        OpenDatabase(folder / "playdex.db", Components().queryPool,
                     [](TSqliteDatabase& connection) {
                         connection.Open(connection.FileName(), true);
                         CreateTables(connection.Handle());
                     });
    }
    void TearDown() override { Program().database.reset(); }

    TSqliteDatabase& Connection() { return Components().ABSDatabase; }

    TTempFolder folder;
};

}  // namespace playdex::testing
