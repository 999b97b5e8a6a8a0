#pragma once
// The pieces shared by the code that copies, checks and replaces database files beside the
// program's own connection: connections of their own, the rows of a check, and files put on the
// disk or cleared away with the journals SQLite keeps beside them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace playdex {

// What stopped the work on a file, in SQLite's or the system's words; each caller turns it into
// its own exception.
struct TDatabaseFileFailure {
    std::string text;
};

struct TConnectionCloser {
    void operator()(sqlite3* connection) const;
};
using TOwnedConnection = std::unique_ptr<sqlite3, TConnectionCloser>;

// A connection to the file with SQLite's open flags, extended result codes and a busy timeout;
// a file that is to be created is made private first.
TOwnedConnection OpenDatabaseFile(const std::filesystem::path& file, int flags);
// The first column of every row the statement gives (a pragma's answer).
std::vector<std::string> TextRows(sqlite3* connection, const char* sql);

// The journal, write-ahead log and shared-memory files SQLite keeps beside a database; the old
// ones would be replayed into a new file that takes the database's name.
void RemoveJournalFiles(const std::filesystem::path& file);
// The file itself and those journals; only plain files and links (never what a link points to).
void RemoveDatabaseFiles(const std::filesystem::path& file);
// The file's pages on the disk (a failure is raised).
void SyncFile(const std::filesystem::path& file);
// A rename inside the folder made to survive a power cut (as far as the system allows).
void SyncFolder(const std::filesystem::path& folder);

}  // namespace playdex
