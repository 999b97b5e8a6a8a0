#pragma once
// The members' addresses as a text file for other programs: a header line, then one line per
// member, lines ended by CR LF. Every value but the member number is in double quotes (a double
// quote inside doubled), so that a comma, a quote or a line break in a value stays in its cell.
#include <string>
#include <string_view>

namespace playdex {

// Which members go into the file.
enum class TMembersToExport { Active, Left };

inline constexpr std::string_view MemberExportHeader =
    "Member,Salute,FirstName,LastName,JobTitle,Org,Address1,Address2,Address3,Address4,Address5,"
    "Phone1,Phone2";

// The whole file for the members (of the branch, or of every branch for "" or "ALL*"), by
// member number; `count`, when given, gets how many members it holds. Engine failures reach the
// caller.
std::string MembersExportText(TMembersToExport which, const std::string& branch,
                              int* count = nullptr);

// The value in double quotes, each double quote inside doubled.
std::string QuotedExportValue(std::string_view value);

// A plain file name for the download made of what was typed: the part after the last folder
// or drive separator, without characters a file name cannot hold; `fallback` when nothing is
// left.
std::string ExportFileName(std::string_view typed, const std::string& fallback);

}  // namespace playdex
