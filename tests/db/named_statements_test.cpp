// Every named statement compiled into the program must compile against a freshly created
// database, so a statement that SQLite cannot prepare fails here and not at the counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// The schema's table list is a manifest, not SQL.
bool IsSchemaStatement(const std::string& name) {
    return StartsWith(name, "SQL_CREATETABLE_") && name != "SQL_CREATETABLE_MANIFEST";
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

}  // namespace
}  // namespace playdex::testing
