#pragma once
// The program's database file: where it lives, making a new one, and opening, checking and
// reopening the connection to it.
#include <filesystem>
#include <string>
#include <vector>

namespace playdex {

class TSqliteDatabase;

inline constexpr const char* DatabaseFileBaseName = "Playdex(v70).abs";

// The data files folder + "Playdex(v70).abs".
std::filesystem::path DatabaseFileName();
// True when the connection is open or the file exists.
bool DatabaseExists();

// Closes the connection (finalising every statement) and makes a new database with every table
// at the connection's file, backing up any file already there. The connection is left closed.
// Raises ECannotCreateTableException or ECannotCreateDatabaseException.
void CreateDatabaseWithTables(TSqliteDatabase& connection);
// The same for the program's connection at DatabaseFileName().
void CreateDatabaseWithTables();

// Start-up: the database module's connection opened on DatabaseFileName(), which is made with
// its tables when missing, then checked (CheckDatabaseTables).
void OpenProgramDatabase();
// Raises EDatabaseException naming the tables the open database lacks, if any.
void CheckDatabaseTables();
// Pause: closes the connection, finalising every statement, and opens it again.
void ReopenDatabase();

}  // namespace playdex
