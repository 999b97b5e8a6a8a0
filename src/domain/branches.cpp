/*
 * Keeps the list of branches as "code=name" lines in the library state and counts or moves the
 * records of a branch. LoadBranches fills the list, and the code, choice and in-use functions all
 * read it through BranchLines, which supplies the Base line while the list is empty. BranchExists,
 * AnyBranches and BranchCounts ask the database instead, so they do not depend on the last load.
 */
#include "domain/branches.h"

#include <exception>

#include "base/comma_text.h"
#include "base/logging.h"
#include "base/program.h"
#include "db/database.h"
#include "domain/branch.h"
#include "domain/library_state.h"

namespace playdex {

namespace {

const std::string BaseLine = std::string(BaseBranch) + "=None";

std::int64_t CountRows(const std::string& table, const TBranchCondition& condition) {
    return QueryLibrary().getIntegerWithParameters(
        "select count(*) from " + table + " where " + condition.sql, condition.values);
}

}  // namespace

void LoadBranches() {
    try {
        // Built apart and moved into the state at the end, so an exception halfway leaves the
        // former list whole.
        std::vector<std::string> lines{BaseLine};
        TQueryPtr query = QueryLibrary().getQueryWithParameters("#BRANCHES", {});
        query->Open();
        for (query->First(); !query->Eof(); query->Next())
            lines.push_back(query->FieldByName("Code").AsString() + "=" +
                            query->FieldByName("Name").AsString());
        LibraryState().branches = std::move(lines);
    } catch (const std::exception& e) {
        Logger().warn("Cannot check branches");
        Logger().error(e);
    }
}

std::vector<std::string> BranchLines() {
    const auto& lines = LibraryState().branches;
    return lines.empty() ? std::vector<std::string>{BaseLine} : lines;
}

std::vector<std::string> BranchCodes() {
    std::vector<std::string> codes;
    for (const auto& line : BranchLines()) codes.push_back(line.substr(0, line.find('=')));
    return codes;
}

std::vector<std::string> BranchChoices() {
    std::vector<std::string> choices{std::string(AllBranches)};
    for (auto& code : BranchCodes()) choices.push_back(std::move(code));
    return choices;
}

std::string BranchCodesText() {
    return CommaText(BranchCodes());
}

bool BranchesInUse() {
    // The Base line counts as one, so a second line means a real branch.
    return BranchLines().size() > 1;
}

bool BranchExists(const std::string& code) {
    TBranch branch;
    return branch.Open(code);
}

bool AnyBranches() {
    return CountOf("select count(*) from Branch") > 0;
}

TBranchCounts BranchCounts(const std::string& code) {
    const TBranchCondition condition = BranchCondition(code);
    return {CountRows("Toys", condition), CountRows("Members", condition)};
}

std::int64_t MoveBranch(const std::string& from, const std::string& to) {
    // "Base" is let through separately, as its small letters fail IsBranchCode.
    if (to != BaseBranch && !IsBranchCode(to)) {
        Logger().warn("Cannot move branch \"" + from + "\" to \"" + to +
                      "\", which is not a branch code");
        return -1;
    }
    const TBranchCondition condition = BranchCondition(from);
    // Values go in marker order: the new branch for "set" first, then those of the condition.
    // Moving "Base" to "NTH" binds "NTH", "Base".
    std::vector<TSqlValue> values{to};
    values.insert(values.end(), condition.values.begin(), condition.values.end());

    TTransaction transaction;
    // Counted before the updates, because afterwards the moved rows no longer match the condition
    // for `from`.
    const TBranchCounts counts = BranchCounts(from);
    const std::int64_t toys =
        ExecObjectSQL("update Toys set Branch = ? where " + condition.sql, values);
    const std::int64_t members =
        ExecObjectSQL("update Members set Branch = ? where " + condition.sql, values);
    // Returning without Commit gives up both updates, so toys and members do not end up in
    // different branches.
    if (toys < 0 || members < 0) return -1;  // rolled back
    transaction.Commit();
    Logger().info("Moved " + std::to_string(toys) + " toys and " + std::to_string(members) +
                  " members from branch \"" + from + "\" to \"" + to + "\"");
    return counts.toys + counts.members;
}

}  // namespace playdex
