// Every named statement compiled into the program must compile against a freshly created
// database, so a statement that SQLite cannot prepare fails here and not at the counter.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "base/resources.h"
#include "db/db_test_support.h"
#include "db/sqlite_engine.h"

namespace playdex::testing {
namespace {

std::string Upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(),
                                                        suffix.size(), suffix) == 0;
}

// The tables, then the kept tables with their triggers; the schema's table list is a manifest,
// not SQL.
bool IsSchemaStatement(const std::string& name) {
    return (StartsWith(name, "SQL_CREATETABLE_") && name != "SQL_CREATETABLE_MANIFEST") ||
           (StartsWith(name, "SQL_KEPT_") && !EndsWith(name, "_FILL"));
}

TEST(NamedStatements, EveryStatementCompilesAgainstTheSchema) {
    std::vector<std::pair<std::string, std::string>> schema, statements;
    for (const auto& resource : EmbeddedResources()) {
        std::string name = Upper(resource.name);
        if (!StartsWith(name, "SQL_") || name == "SQL_CREATETABLE_MANIFEST") continue;
        (IsSchemaStatement(name) ? schema : statements)
            .emplace_back(name, std::string(resource.bytes));
    }
    std::sort(schema.begin(), schema.end());

    TTempFolder folder;
    TSqliteDatabase database;
    database.Open(folder / "statements.db", true);
    for (const auto& [name, sql] : schema) {
        try {
            database.ExecScript(sql);
        } catch (const ESqliteException& e) {
            ADD_FAILURE() << name << ": " << e.EngineMessage();
        }
    }
    if (statements.empty()) GTEST_SKIP() << "the program carries no named statements yet";
    for (const auto& [name, sql] : statements) {
        if (EndsWith(name, "_FILL")) {  // a kept table's recount: a script of its own
            try {
                database.ExecScript(sql);
            } catch (const ESqliteException& e) {
                ADD_FAILURE() << name << ": " << e.EngineMessage();
            }
            continue;
        }
        TSqliteStatement statement(database);
        statement.SetSQL(sql);
        try {
            statement.Prepare();
        } catch (const ESqliteException& e) {
            ADD_FAILURE() << name << ": " << e.EngineMessage();
        } catch (const EDatabaseException& e) {
            ADD_FAILURE() << name << ": " << e.Text();
        }
    }
}

// The query plan of a statement, one step per line, as EXPLAIN QUERY PLAN gives it.
std::string QueryPlan(TSqliteDatabase& database, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(database.Handle(), ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &raw,
                           nullptr) != SQLITE_OK)
        return std::string("cannot explain: ") + sqlite3_errmsg(database.Handle());
    std::string plan;
    while (sqlite3_step(raw) == SQLITE_ROW)
        plan += reinterpret_cast<const char*>(sqlite3_column_text(raw, 3)) + std::string("\n");
    sqlite3_finalize(raw);
    return plan;
}

// A database at `file` with every table, kept table and index.
void MakeSchema(TSqliteDatabase& database, const std::filesystem::path& file) {
    database.Open(file, true);
    for (const auto& resource : EmbeddedResources())
        if (IsSchemaStatement(Upper(resource.name)))
            database.ExecScript(std::string(resource.bytes));
}

// The query plan of the named statement (resource name "SQL_..."), or why there is none.
std::string PlanOf(TSqliteDatabase& database, const std::string& name) {
    auto found = std::find_if(EmbeddedResources().begin(), EmbeddedResources().end(),
                              [&](const auto& r) { return Upper(r.name) == name; });
    if (found == EmbeddedResources().end()) {
        ADD_FAILURE() << "no statement " << name;
        return {};
    }
    return QueryPlan(database, std::string(found->bytes));
}

// The statements behind the pages shown at the counter all day read only the period they show:
// each date is found through its index, never by reading a whole table of a large library.
TEST(NamedStatements, TheCounterPagesSearchIndexesInsteadOfReadingWholeTables) {
    TTempFolder folder;
    TSqliteDatabase database;
    MakeSchema(database, folder / "plans.db");
    for (const char* name : {"SQL_ACTIVEDAYS", "SQL_ACTIVEYEARS", "SQL_DAILYEVENTS"}) {
        const std::string plan = PlanOf(database, name);
        EXPECT_NE(plan.find("USING"), std::string::npos) << name << "\n" << plan;
        for (const char* table : {"History", "Toys", "Members", "ToyLoan"})
            EXPECT_EQ(plan.find(std::string("SCAN ") + table), std::string::npos)
                << name << " reads the whole of " << table << ":\n"
                << plan;
    }
    // The loan lists find their loans through the index of what they filter on; the summary's
    // read their first rows in the order of the due-date index and stop.
    const std::pair<const char*, const char*> loanLists[] = {
        {"SQL_ONLOAN", "ToyLoan_DueBackIndex"},
        {"SQL_OVERDUE", "ToyLoan_DueBackIndex"},
        {"SQL_OVERDUECOUNT", "ToyLoan_DueBackIndex"},
        {"SQL_TOYSONLOAN", "ToyLoan_DueBackIndex"},
        {"SQL_OVERDUETOYS_1", "ToyLoan_MemNumToyNumIndex"},
        {"SQL_TOYSDUEBY_1", "ToyLoan_DueBackIndex"},
        {"SQL_TOYSDUEBY_2", "ToyLoan_DueBackIndex"},
        {"SQL_LOANSHEET_1", "ToyLoan_MemNum"},  // either index that starts with the member
        {"SQL_TOYLOANRECORD_1", "ToyLoan_ToyNumIndex"},
        {"SQL_LOANSBORROWED_2", "ToyLoan_BorrowedIndex"},
        {"SQL_LOANSBORROWED_3", "ToyLoan_BorrowedIndex"},
    };
    for (const auto& [name, index] : loanLists) {
        const std::string plan = PlanOf(database, name);
        EXPECT_NE(plan.find(std::string("INDEX ") + index), std::string::npos)
            << name << "\n" << plan;
    }
}

// A name search reads each row once and sorts the few it finds; walking a whole index for its
// order would read every row of the table by a search of its own.
TEST(NamedStatements, NameSearchesSortWhatTheyFindInsteadOfWalkingAnIndex) {
    TTempFolder folder;
    TSqliteDatabase database;
    MakeSchema(database, folder / "plans.db");
    for (const char* name :
         {"SQL_SEARCHWORDS", "SQL_SEARCHTOYNAME_1", "SQL_MEMBERSEARCH_1", "SQL_SEARCHCHILDNAME_1",
          "SQL_FINDTOYBYNUMBER", "SQL_FINDTOYBYNAME", "SQL_FINDMEMBER"}) {
        const std::string plan = PlanOf(database, name);
        for (const char* table : {"Toys", "Members", "Children"})
            EXPECT_EQ(plan.find(std::string("SCAN ") + table + " USING INDEX"), std::string::npos)
                << name << " walks an index of " << table << ":\n"
                << plan;
    }
}


// The history and visit lists read the loans of one member, one toy or one period through their
// indexes, never the whole of History or Visit; the member's history comes in its order.
TEST(NamedStatements, TheHistoryAndVisitListsReadThroughIndexes) {
    TTempFolder folder;
    TSqliteDatabase database;
    MakeSchema(database, folder / "plans.db");
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"SQL_HISTORYOFMEMBER_1", "History_MemNumBorrowedIndex"},
        {"SQL_HISTORYOFMEMBER_2", "History_MemNumBorrowedIndex"},
        {"SQL_HISTORYOFTOY_1", "History_ToyNumIndex"},
        {"SQL_HISTORYOFTOY_2", "History_ToyNumIndex"},
        {"SQL_HISTORYOFDAY_2", "History_BorrowedIndex"},
        {"SQL_HISTORYPERIOD_4", "History_ReturnedIndex"},
        {"SQL_OLDHISTORYCOUNT_1", "History_BorrowedIndex"},
        {"SQL_FIRSTHISTORYDAY", "History_BorrowedIndex"},
        {"SQL_VISITLIST_3", "Visit_VisitDateIndex"},
        {"SQL_VISITLISTMEMBERS_3", "Visit_VisitDateIndex"},
        {"SQL_VISITLISTCHILDREN_3", "Visit_VisitDateIndex"},
        {"SQL_VISITEDITOR_3", "History_MemNumBorrowedIndex"},
        {"SQL_CALENDARMEMBERHISTORY_3", "History_MemNumBorrowedIndex"},
        {"SQL_CALENDARMEMBERVISITS_3", "Visit_MemNumIndex"},
        {"SQL_CALENDARMEMBERLOANS_1", "ToyLoan_MemNum"},  // either index that starts with the member
        {"SQL_CALENDARTOYHISTORY_3", "History_ToyNumIndex"},
        {"SQL_CALENDARBRANCHVISITS_3", "Visit_VisitDateIndex"},
    };
    for (const auto& [name, index] : expected) {
        const std::string plan = PlanOf(database, name);
        EXPECT_NE(plan.find(index), std::string::npos) << name << "\n" << plan;
        for (const char* table : {"History", "Visit", "Toys", "ToyLoan", "Children"})
            EXPECT_EQ(plan.find(std::string("SCAN ") + table), std::string::npos)
                << name << " reads the whole of " << table << ":\n"
                << plan;
    }
    // Newest first straight from the index: no sorting of a member's whole history by date.
    EXPECT_EQ(PlanOf(database, "SQL_HISTORYOFMEMBER_2").find("TEMP B-TREE FOR ORDER BY"),
              std::string::npos);
}

// The tables by period and branch read one index alone, in the order they group by; the
// statistics lists count each member's or toy's loans in an index, never reading all History.
TEST(NamedStatements, TheStatisticsReadThroughIndexes) {
    TTempFolder folder;
    TSqliteDatabase database;
    MakeSchema(database, folder / "plans.db");
    const std::vector<std::pair<const char*, const char*>> tables = {
        {"SQL_VISITSBYBRANCH_2", "COVERING INDEX Visit_VisitDateBranchIndex"},
        {"SQL_HISTORYBYBRANCH_2", "COVERING INDEX History_BorrowedBranchIndex"},
        {"SQL_FINESBYBRANCH_2", "COVERING INDEX History_ReturnedBranchIndex"},
    };
    for (const auto& [name, index] : tables) {
        const std::string plan = PlanOf(database, name);
        EXPECT_NE(plan.find(index), std::string::npos) << name << "\n" << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << name << "\n" << plan;
    }
    const std::vector<std::pair<const char*, const char*>> lists = {
        {"SQL_MOSTACTIVEMEMBERS", "COVERING INDEX History_MemNumBorrowedIndex"},
        {"SQL_LEASTACTIVEMEMBERS", "COVERING INDEX History_MemNumIndex"},
        {"SQL_MOSTPOPULARTOYS", "COVERING INDEX History_ToyNumIndex"},
        {"SQL_LEASTPOPULARTOYS", "COVERING INDEX History_ToyNumIndex"},
    };
    for (const auto& [name, index] : lists) {
        const std::string plan = PlanOf(database, name);
        EXPECT_NE(plan.find(index), std::string::npos) << name << "\n" << plan;
        EXPECT_EQ(plan.find("SCAN History"), std::string::npos) << name << "\n" << plan;
    }
}

}  // namespace
}  // namespace playdex::testing
