/*
 * Holds the toy categories as "code=name" lines and turns category codes into captions, choices
 * and SQL conditions. LoadCategories refills the shared list in the library state, and the lookups
 * and choosers read that list without a query. The code rules, padding and conditions at the end
 * work on their arguments alone.
 */
#include "domain/categories.h"

#include "base/logging.h"
#include "base/program.h"
#include "base/text.h"
#include "db/database.h"
#include "domain/library_state.h"
#include "domain/user_notices.h"

namespace playdex {

namespace {

std::string CodeOf(const std::string& line) {
    return line.substr(0, line.find('='));
}

// Splits at the first "=", so a name may contain one: "AB=Big=Small" gives "Big=Small".
std::string NameOf(const std::string& line) {
    const std::size_t equals = line.find('=');
    return equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

// The line of the code, or nullptr.
const std::string* FindCategory(std::string_view code) {
    // Returns a pointer into the shared list, so it must not be kept across a LoadCategories,
    // which clears that list.
    const std::string trimmed = Trim(code);
    if (trimmed.empty()) return nullptr;
    for (const auto& line : LibraryState().categories)
        if (SameText(CodeOf(line), trimmed)) return &line;
    return nullptr;
}

}  // namespace

void LoadCategories() {
    TProgramBusy busy;
    auto& list = LibraryState().categories;
    list.clear();
    try {
        TQueryPtr query = OpenRegisteredQuery("#CATEGORIES");
        for (query->First(); !query->Eof(); query->Next())
            list.push_back(Trim(query->FieldByName("Category").AsString()) + "=" +
                           query->FieldByName("Name").AsString());
    } catch (const std::exception& e) {
        Logger().warn("Cannot check toy categories");
        Logger().error(e.what());
    }
}

bool CategoryExists(std::string_view code) {
    return FindCategory(code) != nullptr;
}

std::vector<std::string> CategoryCodes() {
    std::vector<std::string> codes;
    for (const auto& line : LibraryState().categories) codes.push_back(CodeOf(line));
    return codes;
}

std::vector<std::string> CategoryNames() {
    std::vector<std::string> names;
    for (const auto& line : LibraryState().categories) names.push_back(NameOf(line));
    return names;
}

std::vector<std::string> CategoryChoices() {
    std::vector<std::string> choices;
    for (const auto& line : LibraryState().categories)
        choices.push_back(CodeOf(line) + " - " + NameOf(line));
    return choices;
}

// Undoes a line of CategoryChoices. The first " - " decides, so "AB - Farm - Small" gives "AB";
// text without one is returned whole, trimmed.
std::string CategoryFromChoice(std::string_view choice) {
    return Trim(choice.substr(0, choice.find(" - ")));
}

std::string CategoryCaption(std::string_view code) {
    const std::string* line = FindCategory(code);
    if (!line) return "Category " + std::string(code) + " [record deleted]";
    return "Category " + std::string(code) + " \"" + NameOf(*line) + "\"";
}

bool IsCategoryCode(std::string_view text) {
    if (text.empty() || text.size() > 3) return false;
    for (char c : text)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

// "AB" becomes "AB " with one space; a code longer than 3 characters is not cut.
std::string PadCategory(std::string_view code) {
    std::string padded = Trim(code);
    if (padded.size() < 3) padded.append(3 - padded.size(), ' ');
    return padded;
}

std::string LikePrefixPattern(std::string_view prefix) {
    std::string pattern;
    for (char c : prefix) {
        // The backslash is escaped as well, since it is the escape character itself: "A_1" becomes
        // "A\_1%".
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

TSqlCondition CategoryCondition(std::string_view code) {
    // The result has no text and no values, so a caller has to test Empty() before putting it
    // after "where" or "and".
    if (code == AllMarker) return {};
    const std::string prefix = PadCategory(code);
    // The first text after every text that begins with the prefix: its last byte raised by one
    // (bytes 0xFF, which no text of ours ends in, are dropped first).
    std::string after = prefix;
    while (!after.empty() && static_cast<unsigned char>(after.back()) == 0xFF) after.pop_back();
    // With no byte left to raise there is no upper bound, so the lower one stands alone.
    if (after.empty()) return {" ToyNum >= ? ", {prefix}};
    // For "AB" the prefix is "AB " and the space (0x20) is raised to "!" (0x21), giving the range
    // "AB " up to but not including "AB!". "AB 12" falls inside and "ABC1" outside, as "C" sorts
    // after "!". This relies on the column being compared byte by byte.
    after.back() = static_cast<char>(static_cast<unsigned char>(after.back()) + 1);
    return {" ToyNum >= ? AND ToyNum < ? ", {prefix, after}};
}

}  // namespace playdex
