/*
 * Start-up opens the shared connection with a callback that can create the file, refuses a
 * database with tables missing, and only then adds indexes and further tables. Creating closes the
 * connection first and leaves it to others to open it. No state is kept here: the program's
 * connection lives in the database module.
 */
#include "db/database_file.h"

#include <system_error>

#include "base/logging.h"
#include "base/program.h"
#include "db/database.h"
#include "db/schema.h"

namespace playdex {

std::filesystem::path DatabaseFileName() {
    return Program().folders.dataFiles / DatabaseFileBaseName;
}

bool DatabaseExists() {
    // The module is tested first because the connection is reached through it; without one,
    // Components() is not called.
    if (DatabaseModule() && Components().ABSDatabase.IsOpen()) return true;
    // With an error code, a path that cannot be examined counts as absent instead of raising.
    std::error_code ignored;
    return std::filesystem::exists(DatabaseFileName(), ignored);
}

void CreateDatabaseWithTables(TSqliteDatabase& connection) {
    if (connection.IsOpen()) {
        Logger().info("Closing existing database connection");
        connection.Close();
    }
    CreateDatabaseFile(connection.FileName());
}

void CreateDatabaseWithTables() {
    TSqliteDatabase& connection = Components().ABSDatabase;
    connection.SetFileName(DatabaseFileName());
    CreateDatabaseWithTables(connection);
}

void OpenProgramDatabase() {
    Tcomponents& module = Components();
    SetQueryLibrary(&module.queryLibrary);
    OpenDatabase(DatabaseFileName(), module.queryPool,
                 [](TSqliteDatabase& connection) { CreateDatabaseWithTables(connection); });
    // A missing table stops start-up here, before the two calls below add anything.
    CheckDatabaseTables();
    AddMissingIndexes(Components().ABSDatabase.Handle());
    AddMissingKeptTables(Components().ABSDatabase.Handle());
}

void CheckDatabaseTables() {
    TSqliteDatabase& connection = Components().ABSDatabase;
    const std::vector<std::string> missing = MissingTables(connection.Handle());
    if (missing.empty()) return;
    std::string names;
    // Missing tables A and B give "A, B": the first name gets no separator.
    for (const auto& table : missing) names += (names.empty() ? "" : ", ") + table;
    throw EDatabaseException("The database " + connection.FileName().string() +
                             " lacks these tables: " + names +
                             ". Make a new database, or restore a backup, to use Playdex.");
}

void ReopenDatabase() {
    TSqliteDatabase& connection = Components().ABSDatabase;
    connection.Close();
    connection.Open();
}

}  // namespace playdex
