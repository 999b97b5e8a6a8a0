/*
 * Looks up toys by number or by name and returns them as plain rows ready to show. A number that
 * is not blank decides which of two named queries runs, and the name is then ignored. Both queries
 * take the same `acquired` and `maxRows` parameters, so the code after the choice is shared.
 */
#include "domain/toy_shortlist.h"

#include "base/text.h"
#include "db/database.h"
#include "db/sql_dialect.h"
#include "domain/toy_number.h"

namespace playdex {

namespace {

// A toy read without a shown number (older data) shows its stored one in the typed form.
std::string CaptionOf(const std::string& shown, const std::string& stored) {
    if (!Trim(shown).empty()) return shown;
    TToyNumber number;
    number.SetStoredText(stored);
    return number.Valid() ? number.UserText() : stored;
}

}  // namespace

TToyShortlist FindToyShortlist(const TToyCriteria& criteria) {
    const std::string number = UpperCase(Trim(criteria.number));
    TQueryPtr query;
    if (!number.empty()) {
        query = QueryLibrary().getQuery("#FINDTOYBYNUMBER");
        // Wildcards the person typed are escaped first, so only the added "%" acts as one: "ab1"
        // searches for "AB1%".
        query->SetParam("pattern", EscapeLikePattern(number) + "%");
    } else {
        query = QueryLibrary().getQuery("#FINDTOYBYNAME");
        query->SetParam("pattern", ContainsPattern(criteria.name));
    }
    // An empty string stands for any day.
    query->SetParam("acquired",
                    criteria.acquired.IsZero() ? std::string() : IsoDate(criteria.acquired));
    // One more than is shown tells whether the list was cut.
    query->SetParam("maxRows", TSqlValue(std::int64_t{ToyShortlistRows + 1}));
    query->Open();
    TToyShortlist list;
    for (query->First(); !query->Eof(); query->Next()) {
        // The query may give 1001 rows. The last of these only sets `cut` and is not added, so
        // exactly 1000 matches count as a complete list.
        if (list.rows.size() == static_cast<std::size_t>(ToyShortlistRows)) {
            list.cut = true;
            break;
        }
        TToyShortlistRow row;
        row.stored = query->FieldByName("ToyNum").AsString();
        row.caption = CaptionOf(query->FieldByName("UserToyNum").AsString(), row.stored);
        row.name = query->FieldByName("Name").AsString();
        row.branch = query->FieldByName("Branch").AsString();
        row.writtenOff = query->FieldByName("WrittenOff").AsBoolean();
        // Read only for written-off toys; the others keep the default date.
        if (row.writtenOff) row.dateWrittenOff = query->FieldByName("DateWrittenOff").AsDateTime();
        list.rows.push_back(std::move(row));
    }
    QueryLibrary().close(*query);
    return list;
}

}  // namespace playdex
