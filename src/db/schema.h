#pragma once
// The eleven tables of the database: every column with its type and, for text, the width the
// program allows (SQLite stores text of any length, so saving checks widths against these), the
// statements that make the tables (compiled-in resources, one per table, in the order a manifest
// gives), and the making of a new database file.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/backup.h"
#include "db/db_exceptions.h"

struct sqlite3;

namespace playdex {

// What a column held in the old database. Integers, object ids, booleans (0/1) and money (a count
// of ten-thousandths) are stored as INTEGER; text, memos and dates (ISO 8601, the zero date as
// "1899-12-30") as TEXT.
enum class TFieldKind { LargeInt, Integer, Currency, Logical, String, Memo, Date, DateTime };

struct TColumnDef {
    std::string_view name;
    TFieldKind kind;
    int width = 0;  // the most characters a String column holds; 0 for the other kinds
};

struct TIndexDef {
    std::string_view name;  // unique in the whole database
    bool unique = false;
    std::vector<std::string_view> columns;
};

struct TTableDef {
    std::string_view name;          // as the statements spell it: "Toys"
    std::string_view manifestName;  // as the manifest lists it: "TOYS"
    std::vector<TColumnDef> columns;
    std::vector<TIndexDef> indexes;
};

// "INTEGER" or "TEXT".
std::string_view SqlType(TFieldKind kind);

// Every table in the order of creation.
const std::vector<TTableDef>& SchemaTables();
std::vector<std::string> TableNames();
// Found without regard to case; nullptr when there is none.
const TTableDef* FindTable(std::string_view table);
const TColumnDef* FindColumn(std::string_view table, std::string_view column);

// The most characters the column may hold, 0 when it has no limit (every column but String).
// Throws std::invalid_argument for a table or column the schema does not have.
int MaxWidth(std::string_view table, std::string_view column);

struct TWidthViolation {
    std::string column;
    int width = 0;           // allowed
    std::size_t length = 0;  // given, in characters
    friend bool operator==(const TWidthViolation&, const TWidthViolation&) = default;
};
// The values (column, UTF-8 text) longer than their column allows, in the order given. Throws
// std::invalid_argument for an unknown table or column.
std::vector<TWidthViolation> CheckWidths(
    std::string_view table,
    const std::vector<std::pair<std::string_view, std::string_view>>& values);

// Where the statements come from: the compiled-in resources unless a caller gives another source.
using TResourceLookup = std::function<std::optional<std::string_view>(std::string_view name)>;

// The names of the tables in the order of creation, separated by commas, blanks allowed.
inline constexpr std::string_view ManifestResourceName = "SQL_CREATETABLE_MANIFEST";
// "SQL_CREATETABLE_" + the manifest line trimmed and in upper case: " VISIT" gives
// "SQL_CREATETABLE_VISIT".
std::string CreateTableResourceName(std::string_view manifestLine);
// The manifest's names as lines, untrimmed (" VISIT"). Throws EMissingRCDATAResource.
std::vector<std::string> ReadManifest(const TResourceLookup& resources = {});

// Runs every table's statements, in the manifest's order, and then those of the kept tables,
// inside one transaction: either all tables are made or none. A failing or missing statement raises ECannotCreateTableException whose
// text is the manifest line, a line break and the statement. The transaction is this function's
// own, so the connection must not be inside one already.
void CreateTables(sqlite3* connection, const TResourceLookup& resources = {});

// The schema's tables the database lacks, in the order of creation.
std::vector<std::string> MissingTables(sqlite3* connection);

// Makes the indexes of the schema that a database made by an older version lacks, on the tables
// it has; each one made is logged. One that cannot be made is logged and left out: it only makes
// some pages slower.
void AddMissingIndexes(sqlite3* connection);

// A small table of counts that a page shows every time it is drawn, kept in step with the rows it
// counts by triggers on their table, so that it changes in the same transaction as they do. Its
// statements are two compiled-in resources: "SQL_KEPT_" + name makes the table and its triggers,
// the same + "_FILL" counts it again from the rows.
struct TKeptTableDef {
    std::string_view name;                   // "LoansPerYear"
    std::vector<std::string_view> triggers;  // every trigger that keeps it
};
const std::vector<TKeptTableDef>& KeptTables();
// "SQL_KEPT_" + the name in upper case.
std::string KeptResourceName(const TKeptTableDef& table);

// Makes and fills, each in a transaction of its own, every kept table that the database lacks or
// that lacks one of its triggers (a database made by an older version, or one whose counts were
// thrown away to be made again); each one made is logged.
void AddMissingKeptTables(sqlite3* connection);
// Counts every kept table again from its rows, in one transaction.
void RecountKeptTables(sqlite3* connection);

// Makes a new database with every table at `file`. An existing file is first backed up with the
// label "[Before being replaced by new database at <time>]"; one too damaged for SQLite to copy
// has its bytes copied under that name instead. The tables are built in a new file beside the
// target (file + ".new"), which takes the target's name only when complete, so a failure leaves
// whatever was there untouched. No connection may have the old file open.
// A table that cannot be made raises ECannotCreateTableException; any other failure
// ECannotCreateDatabaseException "Database creation failed" with the failure as cause.
void CreateDatabaseFile(const std::filesystem::path& file, const TBackupOptions& backup = {},
                        const TResourceLookup& resources = {});

}  // namespace playdex
