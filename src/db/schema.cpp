/*
 * Holds the database schema as C++ tables of columns and indexes, and makes or completes SQLite
 * databases to match it. The schema is built once and shared by the name lookups, the width checks
 * and the functions that compare a database with it. Creating tables does not read those column
 * lists: it runs SQL text found by resource name, in the order the manifest gives, so a change to
 * a column has to be made in both places. A new database file is built under a temporary name,
 * closed, and then renamed over the target once the old file has been backed up. SQL runs through
 * one helper that returns the engine's failure instead of throwing it, so that each caller can
 * wrap, log or rethrow it.
 */
#include "db/schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "base/date_time.h"
#include "base/file_helpers.h"
#include "base/folders.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/resources.h"
#include "base/text.h"
#include "db/database_files.h"
#include "db/sqlite_engine.h"

namespace playdex {

namespace fs = std::filesystem;

namespace {

using K = TFieldKind;

// The width is counted in characters, and CheckWidths compares against it. It has to be above 0,
// because 0 means no limit there.
TColumnDef Text(std::string_view name, int width) {
    return {name, K::String, width};
}
// For the kinds without a width: the 0 makes CheckWidths pass over the column.
TColumnDef Of(std::string_view name, TFieldKind kind) {
    return {name, kind, 0};
}

// Every table begins with the object id, the time of the last save and who saved it.
TTableDef Table(std::string_view name, std::string_view manifestName,
                std::vector<TColumnDef> columns, std::vector<TIndexDef> indexes) {
    // The definitions keep string_views, not copies, so every name passed in must outlive the
    // schema. The string literals used in MakeSchema do.
    std::vector<TColumnDef> all = {Of("Oid", K::LargeInt), Of("SaveTimeStamp", K::DateTime),
                                   Text("SavedByUser", 20)};
    all.insert(all.end(), columns.begin(), columns.end());
    return {name, manifestName, std::move(all), std::move(indexes)};
}

// The order here is the order of TableNames and MissingTables. The index definitions are used by
// AddMissingIndexes, which puts their column names into SQL as they stand, so each must be a real
// column of its table.
std::vector<TTableDef> MakeSchema() {
    return {
        Table("History", "HISTORY",
              {Text("ToyNum", 10), Of("MemNum", K::Integer), Of("Borrowed", K::DateTime),
               Of("Returned", K::DateTime), Of("DaysOverdue", K::Integer),
               Of("FinePaid", K::Currency), Text("FinePaidCur", 3), Text("Branch", 4)},
              {{"History_ToyNumIndex", false, {"ToyNum", "Borrowed"}},
               {"History_MemNumIndex", false, {"MemNum"}},
               {"History_MemNumBorrowedIndex", false, {"MemNum", "Borrowed"}},
               {"History_BorrowedIndex", false, {"Borrowed"}},
               {"History_ReturnedIndex", false, {"Returned"}},
               // The tables by period and branch read these alone, in their order.
               {"History_BorrowedBranchIndex", false, {"Borrowed", "Branch"}},
               {"History_ReturnedBranchIndex",
                false,
                {"Returned", "Branch", "FinePaidCur", "FinePaid"}}}),
        Table("Visit", "VISIT",
              {Of("VisitDate", K::Date), Of("MemNum", K::Integer), Text("Branch", 4)},
              {{"Visit_MemNumIndex", true, {"MemNum", "VisitDate"}},
               {"Visit_VisitDateIndex", false, {"VisitDate"}},
               {"Visit_VisitDateBranchIndex", false, {"VisitDate", "Branch"}}}),
        Table("Branch", "BRANCH",
              {Text("Code", 4), Text("Name", 50), Text("Address", 200), Text("Phone1", 30),
               Text("ContactName", 50), Of("LowMemNum", K::Integer), Of("HighMemNum", K::Integer)},
              {{"Branch_CodeIndex", true, {"Code"}}}),
        Table("Children", "CHILDREN",
              {Of("MemNum", K::Integer), Text("Name", 50), Of("DateOfBirth", K::Date),
               Text("Sex", 1), Of("Notes", K::Memo)},
              {{"Children_MemNumIndex", false, {"MemNum"}}}),
        Table("ExtraField", "EXTRAFIELD",
              {Text("Name", 32), Text("Object", 6), Text("Type", 1), Of("ExtraFields", K::Memo)},
              {}),
        Table("MemberFee", "MEMBERFEE",
              {Of("MemberOid", K::LargeInt), Of("FeeAmount", K::Currency), Text("FeeAmountCur", 3),
               Of("DateStart", K::Date), Of("DateEnd", K::Date), Text("Notes", 128)},
              {{"MemberFee_MemberOidIndex", false, {"MemberOid"}},
               {"MemberFee_DateStartIndex", false, {"DateStart"}},
               {"MemberFee_DateEndIndex", false, {"DateEnd"}}}),
        // Name holds title, first and last name together, so it is wider than the old 50.
        Table("Members", "MEMBERS",
              {Of("MemNum", K::Integer), Text("Branch", 4), Text("Name", 72), Text("Title", 10),
               Text("FirstName", 30), Text("LastName", 30), Text("JobTitle", 50),
               Text("Organisation", 50), Text("Address", 200), Text("Phone1", 30),
               Text("Phone2", 30), Of("Joined", K::Date), Of("ExtraFields", K::Memo),
               Of("ListByOrg", K::Logical), Of("DateLeft", K::Date)},
              {{"Members_MemNumIndex", true, {"MemNum"}},
               {"Members_JoinedIndex", false, {"Joined"}},
               {"Members_DateLeftIndex", false, {"DateLeft"}}}),
        Table("Reservation", "RESERVATION",
              {Text("stockItem", 10), Of("memberNumber", K::Integer),
               Of("reservedFrom", K::DateTime), Of("reservedTo", K::DateTime)},
              {{"Reservation_ToyNumIndex", false, {"stockItem"}},
               {"Reservation_MemNumIndex", false, {"memberNumber"}}}),
        Table("ToyCategory", "TOYCATEGORY",
              {Text("Category", 3), Text("Name", 50), Text("Notes", 255)},
              {{"ToyCategory_CategoryIndex", true, {"Category"}}}),
        // A toy is out at most once: its number is unique here.
        Table("ToyLoan", "TOYLOAN",
              {Text("ToyNum", 10), Of("MemNum", K::Integer), Of("Borrowed", K::DateTime),
               Of("DueBack", K::DateTime)},
              {{"ToyLoan_ToyNumIndex", true, {"ToyNum"}},
               {"ToyLoan_MemNumIndex", false, {"MemNum"}},
               {"ToyLoan_BorrowedIndex", false, {"Borrowed"}},
               {"ToyLoan_DueBackIndex", false, {"DueBack", "ToyNum"}},
               // The overdue list in its order, every column of the loan at hand: it stops at the rows it
               // shows.
               {"ToyLoan_MemNumToyNumIndex",
                false,
                {"MemNum", "ToyNum", "DueBack", "Borrowed"}}}),
        Table("Toys", "TOYS",
              {Text("ToyNum", 10),
               Of("WrittenOff", K::Logical),
               Of("Created", K::Date),
               Text("UserToyNum", 10),
               Text("Branch", 4),
               Text("Name", 80),
               Text("Manufacturer", 35),
               Text("AcquiredFrom", 35),
               Of("DateAcquired", K::Date),
               Text("HowAcquired", 1),
               Of("Price", K::Currency),
               Text("PriceCur", 3),
               Of("DiscountPrice", K::Currency),
               Text("DiscountPriceCur", 3),
               Of("MaintenanceCost", K::Currency),
               Text("MaintenanceCostCur", 3),
               Of("HireCharge", K::Currency),
               Text("HireChargeCur", 3),
               Of("NumTimesBorrowed", K::Integer),
               Of("DateWrittenOff", K::Date),
               Of("ExtraFields", K::Memo)},
              {{"Toys_ToyNumIndex", true, {"ToyNum"}},
               {"Toys_UserToyNumIndex", true, {"UserToyNum"}},
               {"Toys_DateAcquiredIndex", false, {"DateAcquired"}},
               {"Toys_DateWrittenOffIndex", false, {"DateWrittenOff"}}}),
    };
}

// Turns the nullptr of FindColumn into an exception, for callers to whom an unknown name is a
// programming error. The reference stays valid because the schema is never rebuilt.
const TColumnDef& RequireColumn(std::string_view table, std::string_view column) {
    const TColumnDef* found = FindColumn(table, column);
    if (found == nullptr)
        throw std::invalid_argument("No column " + std::string(column) + " in table " +
                                    std::string(table));
    return *found;
}

// An empty std::function counts as false, so the default argument {} selects the compiled-in
// resources. The result may refer to the caller's own object, so it must not be kept beyond the
// call that was given it.
const TResourceLookup& Lookup(const TResourceLookup& given) {
    static const TResourceLookup compiledIn = [](std::string_view name) {
        return FindResource(name);
    };
    return given ? given : compiledIn;
}

// The engine's own words for a failure, as the cause of the program's exception.
std::exception_ptr EngineFailure(sqlite3* connection, const char* message) {
    // The error code, and the text when no message is given, describe the connection's latest
    // call. This must therefore run before anything else uses the connection, a ROLLBACK included.
    return std::make_exception_ptr(
        ESqliteException(sqlite3_extended_errcode(connection),
                         message != nullptr ? message : sqlite3_errmsg(connection)));
}

// Runs the SQL; gives the engine's failure, or nothing when it succeeded.
std::exception_ptr Run(sqlite3* connection, const std::string& sql) {
    // sqlite3_exec takes several statements separated by semicolons and stops at the first that
    // fails. Those before it stay in effect unless a transaction around them is rolled back.
    char* message = nullptr;
    if (sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return nullptr;
    // The exception is built before the message is freed, since it reads that text.
    std::exception_ptr failure = EngineFailure(connection, message);
    sqlite3_free(message);
    return failure;
}


// A file left by an earlier attempt that died is cleared away; anything else in the way stops the
// creation rather than being deleted.
void ClearBuildingPlace(const fs::path& building) {
    std::error_code error;
    // symlink_status looks at the link itself, not at what it points to. A symbolic link here,
    // even a dangling one, is thus seen as something other than a regular file and stops the
    // creation.
    const fs::file_status status = fs::symlink_status(building, error);
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw std::system_error(std::make_error_code(std::errc::file_exists),
                                "Cannot build the new database at " + building.string());
    RemoveDatabaseFiles(building);
}

// Leaves a complete, closed database at the given path or throws. Removing a half-made file is
// left to CreateDatabaseFile.
void BuildTables(const fs::path& building, const TResourceLookup& resources) {
    ReserveDatabaseFile(building);
    sqlite3* raw = nullptr;
    // With SQLITE_OPEN_NOFOLLOW SQLite refuses to open the database through a symbolic link.
    const int rc =
        sqlite3_open_v2(building.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // SQLite usually hands back a connection even when opening fails, and it still has to be
    // closed. It is therefore owned before the result is looked at.
    std::unique_ptr<sqlite3, TConnectionCloser> connection(raw);
    if (rc != SQLITE_OK) {
        // There is no connection only when SQLite could not allocate one. The message then has to
        // come from the result code alone.
        if (raw == nullptr) throw ESqliteException(rc, sqlite3_errstr(rc));
        std::rethrow_exception(EngineFailure(raw, nullptr));
    }
    // A string in double quotes is an error, not an identifier that happens to be missing.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_extended_result_codes(raw, 1);
    // This has to come before CreateTables, because SQLite does not let the setting change inside
    // a transaction.
    if (std::exception_ptr failure = Run(raw, "PRAGMA synchronous=FULL"))
        std::rethrow_exception(failure);
    CreateTables(raw, resources);
    // Closed by hand because a unique_ptr would drop the result. The file is renamed next, so it
    // must no longer be open.
    if (sqlite3_close(connection.release()) != SQLITE_OK)
        throw EDatabaseException("Cannot close the new database " + building.string());
}


// A new database is often wanted because the old one is damaged, and a damaged file gives no
// sound backup. No connection has it open now, so its bytes are copied as they are instead, rather
// than refusing to replace it or losing it.
std::optional<fs::path> KeepOldDatabase(const fs::path& file, const std::string& label,
                                        const TBackupOptions& options) {
    // Only a failed SQLite backup leads to the plain copy. Any other exception, or one thrown by
    // the copy itself, goes on to CreateDatabaseFile and ends the work before the old file is
    // replaced.
    try {
        return MakeBackupOfFile(file, label, options);
    } catch (const EBackupDatabaseException& e) {
        Logger().warn(
            "The database could not be backed up through SQLite; copying its file as it is");
        Logger().error(e);
        // The copy goes to the folder in the options, or to the program's backup folder when that
        // is empty. Its name is made from options.when, which the caller must have set.
        const fs::path folder = options.folder.empty() ? Program().folders.backup : options.folder;
        const fs::path target = folder / BackupFileName(label, options.when);
        MakePrivateFolder(folder);
        CopyFileOver(file, target);
        return target;
    }
}

}  // namespace

// Every kind is listed and there is no default, so a compiler can warn when a new kind is added
// without a choice here.
std::string_view SqlType(TFieldKind kind) {
    switch (kind) {
        case K::LargeInt:
        case K::Integer:
        case K::Currency:
        case K::Logical:
            return "INTEGER";
        case K::String:
        case K::Memo:
        case K::Date:
        case K::DateTime:
            break;
    }
    return "TEXT";
}

const std::vector<TTableDef>& SchemaTables() {
    // Built on the first call and kept until the program ends. Pointers and references into it,
    // such as those FindTable gives, stay valid between calls.
    static const std::vector<TTableDef> tables = MakeSchema();
    return tables;
}

std::vector<std::string> TableNames() {
    std::vector<std::string> names;
    for (const TTableDef& table : SchemaTables()) names.emplace_back(table.name);
    return names;
}

const TTableDef* FindTable(std::string_view table) {
    for (const TTableDef& candidate : SchemaTables())
        if (SameText(candidate.name, table)) return &candidate;
    return nullptr;
}

// An unknown table and an unknown column both give nullptr; a caller who must tell them apart asks
// FindTable first.
const TColumnDef* FindColumn(std::string_view table, std::string_view column) {
    const TTableDef* found = FindTable(table);
    if (found == nullptr) return nullptr;
    for (const TColumnDef& candidate : found->columns)
        if (SameText(candidate.name, column)) return &candidate;
    return nullptr;
}

// For example, Name in Toys gives 80, while Price in Toys gives 0.
int MaxWidth(std::string_view table, std::string_view column) {
    return RequireColumn(table, column).width;
}

// Only the columns passed in are checked, and a column given twice is judged twice. One unknown
// column throws, and the violations found before it are lost with it.
std::vector<TWidthViolation> CheckWidths(
    std::string_view table,
    const std::vector<std::pair<std::string_view, std::string_view>>& values) {
    std::vector<TWidthViolation> violations;
    for (const auto& [column, value] : values) {
        const TColumnDef& def = RequireColumn(table, column);
        if (def.width == 0) continue;
        const std::size_t length = CharacterCount(value);
        // A text of exactly the allowed width passes. For Sex in Children, whose width is 1, "F"
        // is accepted and "FF" is reported as width 1, length 2. The name reported is the schema's
        // spelling, whatever case the caller used.
        if (length > static_cast<std::size_t>(def.width))
            violations.push_back({std::string(def.name), def.width, length});
    }
    return violations;
}

std::string CreateTableResourceName(std::string_view manifestLine) {
    // Trimming is needed because ReadManifest leaves the blanks around a name in place.
    return "SQL_CREATETABLE_" + UpperCase(Trim(manifestLine));
}

std::vector<std::string> ReadManifest(const TResourceLookup& resources) {
    const std::optional<std::string_view> text = Lookup(resources)(ManifestResourceName);
    if (!text)
        throw EMissingRCDATAResource("Name of resource: " + std::string(ManifestResourceName));
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits at commas and line ends. "TOYS, VISIT" has 11 characters: the first piece ends at 4
    // and start becomes 5; the second finds no separator, ends at 11 and moves start to 12, which
    // ends the loop.
    while (start <= text->size()) {
        std::size_t end = text->find_first_of(",\r\n", start);
        if (end == std::string_view::npos) end = text->size();
        const std::string_view line = text->substr(start, end - start);
        // Blank pieces are dropped, so a trailing comma, an empty line or the gap between the two
        // characters of a CR LF pair gives no table.
        if (!Trim(line).empty()) lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

// The trigger names must be exactly those that the table's resource creates. AddMissingKeptTables
// looks for each of them, so a listed trigger that the statements do not make would have the table
// rebuilt on every call.
const std::vector<TKeptTableDef>& KeptTables() {
    static const std::vector<TKeptTableDef> tables = {
        {"LoansPerYear", {"LoansPerYear_Insert", "LoansPerYear_Delete", "LoansPerYear_Update"}},
    };
    return tables;
}

// LoansPerYear gives "SQL_KEPT_LOANSPERYEAR".
std::string KeptResourceName(const TKeptTableDef& table) {
    return "SQL_KEPT_" + UpperCase(table.name);
}

void CreateTables(sqlite3* connection, const TResourceLookup& resources) {
    const TResourceLookup& lookup = Lookup(resources);
    // The manifest is read before the transaction begins, so a missing one throws
    // EMissingRCDATAResource with nothing to roll back.
    const std::vector<std::string> lines = ReadManifest(lookup);
    // IMMEDIATE takes the write lock now rather than at the first write. A failure here is thrown
    // outside the try block, so a transaction that this function did not begin is never rolled
    // back by it.
    if (std::exception_ptr failure = Run(connection, "BEGIN IMMEDIATE"))
        throw ECannotCreateTableException("Cannot begin making the tables", failure);
    try {
        for (const std::string& line : lines) {
            const std::string name = CreateTableResourceName(line);
            const std::optional<std::string_view> statement = lookup(name);
            if (!statement)
                throw ECannotCreateTableException(
                    line,
                    std::make_exception_ptr(EMissingRCDATAResource("Name of resource: " + name)));
            // Copied into a string because sqlite3_exec needs text that ends in a zero character,
            // which a string_view does not promise.
            const std::string sql(*statement);
            Logger().debug(sql);
            if (std::exception_ptr failure = Run(connection, sql))
                throw ECannotCreateTableException(line, sql, failure);
        }
        // The kept counts of a new database start empty, like its tables.
        for (const TKeptTableDef& table : KeptTables()) {
            // Only the statements that make the table and its triggers run here, without the
            // "_FILL" ones, as there are no rows to count yet.
            const std::string name = KeptResourceName(table);
            const std::optional<std::string_view> statement = lookup(name);
            if (!statement)
                throw ECannotCreateTableException(
                    std::string(table.name),
                    std::make_exception_ptr(EMissingRCDATAResource("Name of resource: " + name)));
            const std::string sql(*statement);
            if (std::exception_ptr failure = Run(connection, sql))
                throw ECannotCreateTableException(std::string(table.name), sql, failure);
        }
        // Inside the try block, because a COMMIT that fails can leave the transaction open, and it
        // must then be rolled back.
        if (std::exception_ptr failure = Run(connection, "COMMIT"))
            throw ECannotCreateTableException("Cannot commit the new tables", failure);
    } catch (...) {
        // The transaction may already be gone (a failed COMMIT can end it).
        if (sqlite3_get_autocommit(connection) == 0) Run(connection, "ROLLBACK");
        throw;
    }
}

namespace {

// The names of the database's objects of one kind ("table", "index").
std::vector<std::string> SchemaObjectNames(sqlite3* connection, const char* type) {
    // The names include those that SQLite makes for itself, such as automatic indexes. That does
    // no harm, as callers only ask whether a given name is present.
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection, "SELECT name FROM sqlite_master WHERE type = ?", -1, &raw,
                           nullptr) != SQLITE_OK)
        std::rethrow_exception(EngineFailure(connection, nullptr));
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    // SQLITE_STATIC means that SQLite does not copy the text, so it must last until the statement
    // is finalized at the end of this function.
    sqlite3_bind_text(raw, 1, type, -1, SQLITE_STATIC);
    std::vector<std::string> names;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    // A read that breaks off must not return a partial list: the callers would take the names not
    // yet read as missing and try to make them.
    if (rc != SQLITE_DONE) std::rethrow_exception(EngineFailure(connection, nullptr));
    return names;
}

// Case is ignored because SQLite ignores it in the names of tables, indexes and triggers.
bool HasName(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& present) { return SameText(present, name); });
}

}  // namespace

namespace {

// The suffix is empty for the statements that make the table, or "_FILL" for those that count it.
// These come from the compiled-in resources; a caller cannot give another source as it can for
// CreateTables.
std::string KeptStatement(const TKeptTableDef& table, std::string_view suffix) {
    const std::string name = KeptResourceName(table) + std::string(suffix);
    const std::optional<std::string_view> statement = FindResource(name);
    if (!statement) throw EMissingRCDATAResource("Name of resource: " + name);
    return std::string(*statement);
}

// Runs the statements as one transaction of their own; throws the engine's failure.
void RunAsOne(sqlite3* connection, const std::string& sql) {
    // When a statement fails, sqlite3_exec stops before the COMMIT and the transaction is still
    // open. The connection must not be inside a transaction when this is called: the BEGIN would
    // fail, and the ROLLBACK would end the caller's own transaction.
    if (std::exception_ptr failure = Run(connection, "BEGIN IMMEDIATE;\n" + sql + ";\nCOMMIT")) {
        if (sqlite3_get_autocommit(connection) == 0) Run(connection, "ROLLBACK");
        std::rethrow_exception(failure);
    }
}

}  // namespace

void AddMissingKeptTables(sqlite3* connection) {
    const std::vector<std::string> tables = SchemaObjectNames(connection, "table");
    const std::vector<std::string> triggers = SchemaObjectNames(connection, "trigger");
    for (const TKeptTableDef& table : KeptTables()) {
        // The table alone is not enough. Without one of its triggers some changes would have gone
        // uncounted, so its numbers cannot be relied on and it is made anew.
        const bool whole =
            HasName(tables, table.name) &&
            std::all_of(table.triggers.begin(), table.triggers.end(),
                        [&](std::string_view trigger) { return HasName(triggers, trigger); });
        if (whole) continue;
        std::string sql;
        // The triggers are dropped by name because they belong to the table whose rows are
        // counted, so dropping the kept table would leave them behind. IF EXISTS is needed since
        // any part of the set may be absent.
        for (std::string_view trigger : table.triggers)
            sql += "DROP TRIGGER IF EXISTS " + std::string(trigger) + ";\n";
        sql += "DROP TABLE IF EXISTS " + std::string(table.name) + ";\n";
        // Both resources are fetched before anything runs, so a missing one throws while the old
        // table is still in place. Filling within the same transaction leaves no moment at which
        // another connection sees the table empty.
        sql += KeptStatement(table, "") + ";\n" + KeptStatement(table, "_FILL");
        RunAsOne(connection, sql);
        Logger().info("Made the table " + std::string(table.name));
    }
}

// Makes no table; AddMissingKeptTables does that. The "_FILL" statements run here on tables that
// may already hold counts, and there on one just made, so they have to suit both.
void RecountKeptTables(sqlite3* connection) {
    std::string sql;
    for (const TKeptTableDef& table : KeptTables()) sql += KeptStatement(table, "_FILL") + ";\n";
    RunAsOne(connection, sql);
}

void AddMissingIndexes(sqlite3* connection) {
    const std::vector<std::string> tables = SchemaObjectNames(connection, "table");
    const std::vector<std::string> indexes = SchemaObjectNames(connection, "index");
    for (const TTableDef& table : SchemaTables()) {
        // An index on a missing table could only fail. MissingTables is what reports such tables.
        if (!HasName(tables, table.name)) continue;
        for (const TIndexDef& index : table.indexes) {
            // Only the name is compared. An index whose columns or uniqueness change in the schema
            // keeps its old form in existing databases unless it also gets a new name.
            if (HasName(indexes, index.name)) continue;
            std::string columns;
            for (std::string_view column : index.columns)
                columns += (columns.empty() ? "" : ", ") + std::string(column);
            // The first index of History gives "CREATE INDEX History_ToyNumIndex ON History
            // (ToyNum, Borrowed)".
            const std::string sql = std::string("CREATE ") + (index.unique ? "UNIQUE " : "") +
                                    "INDEX " + std::string(index.name) + " ON " +
                                    std::string(table.name) + " (" + columns + ")";
            // Each index is made by a statement of its own, so one failure does not stop the rest.
            // A unique index fails when the rows already hold duplicates, for example two members
            // with the same MemNum.
            if (std::exception_ptr failure = Run(connection, sql)) {
                Logger().warn("Cannot add the index " + std::string(index.name) + ":");
                Logger().error(failure);
            } else {
                Logger().info("Added the index " + std::string(index.name));
            }
        }
    }
}

// Looks at names only: a table that is present but lacks a column is not listed, and neither are
// the kept tables.
std::vector<std::string> MissingTables(sqlite3* connection) {
    const std::vector<std::string> present = SchemaObjectNames(connection, "table");
    std::vector<std::string> missing;
    for (const TTableDef& table : SchemaTables())
        if (!HasName(present, table.name)) missing.emplace_back(table.name);
    return missing;
}

void CreateDatabaseFile(const fs::path& file, const TBackupOptions& backup,
                        const TResourceLookup& resources) {
    // The suffix follows the whole name, so "toys.db" is built as "toys.db.new". Being in the same
    // folder, it can take the target's name by a rename instead of a copy.
    const fs::path building = file.string() + ".new";
    try {
        std::error_code error;
        if (fs::exists(file, error)) {
            Logger().warn("Making a backup of " + file.string());
            TBackupOptions options = backup;
            // The time is fixed once, so that the label and the name of the backup file carry the
            // same one.
            if (options.when.IsZero()) options.when = Now();
            const std::string label = "[Before being replaced by new database at " +
                                      FormatDateTime(BackupTimeFormat, options.when) + "]";
            const std::optional<fs::path> made = KeepOldDatabase(file, label, options);
            Logger().info("Made backup " + (made ? made->string() : std::string()));
        }
        Logger().info("Creating new database: " + file.string());
        ClearBuildingPlace(building);
        BuildTables(building, resources);
        // A journal left beside the old file would be taken by SQLite as belonging to the new one
        // and could be played back into it. It goes only after the backup, which may need it to
        // read the old database, and before the new file takes the name.
        RemoveJournalFiles(file);
        fs::rename(building, file);
        // The rename changes the folder, not the file, so the folder has to reach the disk as well
        // for the new name to outlast a power cut.
        SyncFolder(file.parent_path());
        Logger().info("Created database " + file.string());
    } catch (const ECannotCreateTableException& e) {
        Logger().error(e);
        RemoveDatabaseFiles(building);
        throw;
    } catch (const std::exception& e) {
        Logger().error(e);
        RemoveDatabaseFiles(building);
        // The failure being handled travels along as the cause, since the text alone says nothing
        // about what went wrong.
        throw ECannotCreateDatabaseException("Database creation failed", std::current_exception());
    }
}

}  // namespace playdex
