/*
 * Ties an object to one row of ToyCategory and answers questions about the toys of a category.
 * Toys are found by the start of ToyNum, using the padded code, so "AB " does not also match toys
 * of "ABC". The suggestion first tries the number after the highest one and looks for gaps only
 * when 9999 is taken. It reserves nothing: the suggested number is merely free at the time of the
 * queries.
 */
#include "domain/toy_category.h"

#include "base/text.h"
#include "db/database.h"
#include "domain/categories.h"
#include "domain/toy_number.h"
#include "domain/user_notices.h"

namespace playdex {

// A virtual call in a constructor runs this class's own Close, so TableName is set and the fields
// are emptied here even for a derived object.
TToyCategory::TToyCategory() {
    TableName = "ToyCategory";
    Close();
}

void TToyCategory::GetFields(TFieldValues& fields) const {
    fields.push_back({"Category", Category});
    fields.push_back({"Name", Name});
    fields.push_back({"Notes", Notes});
}

bool TToyCategory::ReadFields(const TStatement& row) {
    Category = row.FieldByName("Category").AsString();
    Name = row.FieldByName("Name").AsString();
    Notes = row.FieldByName("Notes").AsString();
    return true;
}

int TToyCategory::FieldWidth(std::string_view name) const {
    if (SameText(name, "Category")) return 3;
    return TObjectPersistant::FieldWidth(name);
}

void TToyCategory::Close() {
    TObjectPersistant::Close();
    Category.clear();
    Name.clear();
    Notes.clear();
}

bool TToyCategory::Open(const std::string& code) {
    return OpenWhere("Category = ?", {code});
}

std::int64_t TToyCategory::ToyCount() const {
    return CategoryToyCount(Category);
}

bool TToyCategory::Delete() {
    if (ToyCount() > 0) return false;
    return TObjectPersistant::Delete();
}

std::int64_t CategoryToyCount(std::string_view code) {
    return QueryLibrary().getIntegerWithParameters(
        "SELECT count(ToyNum) AS num FROM Toys WHERE ToyNum LIKE ? ESCAPE '\\'",
        {LikePrefixPattern(PadCategory(code))});
}

namespace {

// The item number of a stored toy number; 0 for none.
int ItemNumberOf(const std::string& stored) {
    // Empty or malformed text leaves the number invalid and gives 0, which is why a category
    // without toys is offered number 1.
    TToyNumber number;
    number.SetStoredText(stored);
    return number.ItemNumber();
}

// The lowest item number from 1 to 9999 that no toy of the category has; 10000 for none.
int LowestFreeNumber(const std::string& padded) {
    // substr counts from 1, so "AB 0012/01" gives "0012". The zero padding makes text order the
    // same as number order, which the search below needs.
    TQueryPtr query = QueryLibrary().getQueryWithParameters(
        "SELECT DISTINCT substr(ToyNum, 4, 4) AS Item FROM Toys WHERE ToyNum LIKE ? ESCAPE '\\' "
        "ORDER BY Item",
        {LikePrefixPattern(padded)});
    query->Open();
    int wanted = 1;
    // Items come in rising order, and `wanted` moves on only when it is met. Items 1, 2, 4 raise
    // it to 3, and then 4 is larger and ends the search with 3. A full category ends it at 10000.
    for (query->First(); !query->Eof() && wanted <= 9999; query->Next()) {
        int item = 0;
        try {
            item = std::stoi(query->FieldByName("Item").AsString());
        } catch (const std::exception&) {
            // In a for loop this still runs Next, so an unreadable row is passed over and does not
            // stop the search.
            continue;  // not a stored toy number
        }
        if (item > wanted) break;
        if (item == wanted) ++wanted;
    }
    return wanted;
}

}  // namespace

std::string SuggestToyNumber(std::string_view category) {
    TProgramBusy busy;
    const std::string code = Trim(category);
    const std::string padded = PadCategory(code);
    const std::string pattern = LikePrefixPattern(padded);
    // max compares text, which finds the highest number only because stored numbers are
    // zero-padded.
    int next = ItemNumberOf(QueryLibrary().getStringWithParameters(
                   "SELECT max(ToyNum) FROM Toys WHERE ToyNum LIKE ? ESCAPE '\\'", {pattern})) +
               1;
    if (next > 9999) {
        const std::string below = QueryLibrary().getStringWithParameters(
            "SELECT max(ToyNum) FROM Toys WHERE ToyNum LIKE ? ESCAPE '\\' AND ToyNum < ?",
            {pattern, padded + "9999/01"});
        // With 0041 as the highest number below 9999 this gives 42. With 9998 it gives 9999, which
        // is already taken, so the gap search follows.
        next = below.empty() ? 0 : ItemNumberOf(below) + 1;
        // Nothing below 9999, or everything right below it taken: the lowest gap, if any.
        if (next < 1 || next >= 9999) next = LowestFreeNumber(padded);
    }
    // Uses the code without its padding, since this is the typed form.
    return code + std::to_string(next) + "/1";
}

}  // namespace playdex
