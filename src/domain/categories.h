#pragma once
// The toy categories in memory: one line "code=name" per category, in code order, read from the
// database at start-up and again whenever categories change, so that choosers and checks need no
// query. Also the small rules about category codes and the toy-number patterns made from them.
#include <string>
#include <string_view>
#include <vector>

#include "db/sql_value.h"

namespace playdex {

// The marker that means every category (and, for branches, every branch).
inline constexpr std::string_view AllMarker = "ALL*";

// A piece of a where-condition with the values of its markers, in text order.
struct TSqlCondition {
    std::string text;
    std::vector<TSqlValue> values;
    bool Empty() const { return text.empty(); }
};

// Refills the list from the database, with the busy cursor. Never raises: a failure is logged
// and the list keeps what it got.
void LoadCategories();

// Whether the trimmed code is one of the list's codes (letter case ignored).
bool CategoryExists(std::string_view code);
std::vector<std::string> CategoryCodes();
std::vector<std::string> CategoryNames();
// "AB - Animals" lines for choosers.
std::vector<std::string> CategoryChoices();
// The code of a chooser line: the text before " - ", trimmed.
std::string CategoryFromChoice(std::string_view choice);
// Category AB "Animals", or Category AB [record deleted] for a code not in the list.
std::string CategoryCaption(std::string_view code);

// 1 to 3 characters, each a capital letter A to Z.
bool IsCategoryCode(std::string_view text);
// The code trimmed and padded with spaces to 3 characters, as stored toy numbers begin.
std::string PadCategory(std::string_view code);
// A LIKE pattern for texts that begin with `prefix`: "%", "_" and "\" in it are escaped, so it
// must be used with ESCAPE '\'.
std::string LikePrefixPattern(std::string_view prefix);
// The toys of a category: the stored numbers that begin with the padded code, as a range
// (" ToyNum >= ? AND ToyNum < ? ") that the index on ToyNum answers; empty for AllMarker. A code
// of no category matches no toy: "AB" never takes in the toys of "ABC".
TSqlCondition CategoryCondition(std::string_view code);

}  // namespace playdex
