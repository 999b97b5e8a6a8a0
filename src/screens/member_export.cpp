/*
 * Turns the members table into export text and typed text into a download name. MembersExportText
 * builds one statement from the chosen group and branch, then writes the header and a line for
 * each row in the header's column order. Its text cells pass through QuotedExportValue.
 * ExportFileName works on its own and touches no data.
 */
#include "screens/member_export.h"

#include <vector>

#include "base/comma_text.h"
#include "base/text.h"
#include "db/database.h"
#include "db/query_library.h"
#include "db/statement.h"
#include "domain/branch.h"
#include "domain/member.h"

namespace playdex {

namespace {

constexpr const char* LineEnd = "\r\n";
// Matches the columns Address1 to Address5 of the header, so the two must change together.
constexpr std::size_t AddressLines = 5;

}  // namespace

// The text 5" doll becomes "5"" doll", and an empty value becomes a pair of quotes.
std::string QuotedExportValue(std::string_view value) {
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string MembersExportText(TMembersToExport which, const std::string& branch, int* count) {
    // The cut-off value comes first because its condition is the first in the statement. The
    // branch values are appended after it, in the same order as their SQL.
    std::vector<TSqlValue> values{CurrentMemberCutOffValue()};
    std::string sql =
        "select MemNum, Title, FirstName, LastName, JobTitle, Organisation, Address, Phone1, "
        "Phone2 from Members where ";
    sql += which == TMembersToExport::Active ? CurrentMemberCondition() : "DateLeft > ?";
    if (!branch.empty() && branch != AllBranches) {
        const TBranchCondition condition = BranchCondition(branch);
        sql += " and " + condition.sql;
        values.insert(values.end(), condition.values.begin(), condition.values.end());
    }
    sql += " order by MemNum";

    std::string text = std::string(MemberExportHeader) + LineEnd;
    TQueryPtr members = QueryLibrary().getQueryWithParameters(sql, values);
    members->Open();
    int written = 0;
    for (members->First(); !members->Eof(); members->Next()) {
        text += members->FieldByName("MemNum").AsString();
        for (const char* column : {"Title", "FirstName", "LastName", "JobTitle", "Organisation"})
            text += "," + QuotedExportValue(members->FieldByName(column).AsString());
        std::vector<std::string> address = SplitLines(members->FieldByName("Address").AsString());
        // Gives each member exactly five address cells: two lines are padded with three empty
        // ones, and of seven lines the last two are dropped.
        address.resize(AddressLines);
        for (const std::string& line : address) text += "," + QuotedExportValue(line);
        text += "," + QuotedExportValue(members->FieldByName("Phone1").AsString());
        text += "," + QuotedExportValue(members->FieldByName("Phone2").AsString());
        text += LineEnd;
        ++written;
    }
    // Set only after the last row, so a failure on the way leaves the caller's number untouched.
    if (count) *count = written;
    return text;
}

// For example, C:\lists\a?b.txt first loses everything up to the last backslash, then the question
// mark, and becomes ab.txt.
std::string ExportFileName(std::string_view typed, const std::string& fallback) {
    const std::size_t separator = typed.find_last_of("/\\:");
    const std::string_view last =
        separator == std::string_view::npos ? typed : typed.substr(separator + 1);
    std::string name;
    for (char c : last) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127 || std::string_view("<>\"|?*").find(c) != std::string_view::npos)
            continue;
        name += c;
    }
    // Trimming comes after the unwanted characters are gone, since their removal can bare spaces
    // at the ends. An empty result also meets the test below and gives the fallback.
    name = Trim(name);
    // Names made only of dots ("." and "..") are folders, not files.
    if (name.find_first_not_of('.') == std::string::npos) return fallback;
    return name;
}

}  // namespace playdex
