#pragma once
// Real database files in a temporary folder, and a database module in Program() for the tests
// of the module-level functions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "base/program.h"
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

// A fresh database module in Program(), opened on a new file in a temporary folder that the
// given statements make; the library is the module's own.
class DatabaseFixture : public ::testing::Test {
  protected:
    explicit DatabaseFixture(std::function<void(TSqliteDatabase&)> makeTables)
        : FMakeTables(std::move(makeTables)) {}
    void SetUp() override {
        DatabaseModule() = std::make_unique<Tcomponents>();
        SetQueryLibrary(&Components().queryLibrary);
        OpenDatabase(folder / "playdex.db", Components().queryPool,
                     [this](TSqliteDatabase& connection) {
                         connection.Open(connection.FileName(), true);
                         FMakeTables(connection);
                     });
    }
    void TearDown() override { DatabaseModule().reset(); }

    TSqliteDatabase& Connection() { return Components().ABSDatabase; }

    TTempFolder folder;

  private:
    std::function<void(TSqliteDatabase&)> FMakeTables;
};

// One table to work on.
class DatabaseModuleTest : public DatabaseFixture {
  protected:
    DatabaseModuleTest()
        : DatabaseFixture([](TSqliteDatabase& connection) {
              connection.ExecScript(
                  "CREATE TABLE Toys (Oid INTEGER PRIMARY KEY, ToyNum TEXT, Name TEXT);"
                  "CREATE UNIQUE INDEX Toys_ToyNum ON Toys (ToyNum);");
          }) {}
    std::int64_t ToyCount() { return CountOf("SELECT count(*) FROM Toys"); }
};

// Every table of the schema.
class SchemaDatabaseTest : public DatabaseFixture {
  protected:
    SchemaDatabaseTest()
        : DatabaseFixture([](TSqliteDatabase& connection) { CreateTables(connection.Handle()); }) {}
};

}  // namespace playdex::testing
