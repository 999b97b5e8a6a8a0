/*
 * Runs the member search and turns its rows into a list short enough to show. The criteria become
 * parameters of one stored query, in which 0 and the empty pattern stand for a criterion that was
 * not given, and the loop copies rows until the limit is reached.
 */
#include "domain/member_shortlist.h"

#include "base/text.h"
#include "db/database.h"
#include "db/sql_dialect.h"

namespace playdex {

namespace {

// The pattern of a criterion, or '' when nothing but blanks was typed.
std::string PatternOf(const std::string& typed) {
    return Trim(typed).empty() ? std::string() : ContainsPattern(typed);
}

}  // namespace

TMemberShortlist FindMemberShortlist(const TMemberCriteria& criteria) {
    TQueryPtr query = QueryLibrary().getQuery("#FINDMEMBER");
    query->SetParam("number", TSqlValue(std::int64_t{criteria.number > 0 ? criteria.number : 0}));
    query->SetParam("name", PatternOf(criteria.name));
    query->SetParam("address", PatternOf(criteria.address));
    // One more than is shown tells whether the list was cut.
    query->SetParam("maxRows", TSqlValue(std::int64_t{MemberShortlistRows + 1}));
    query->Open();
    TMemberShortlist list;
    for (query->First(); !query->Eof(); query->Next()) {
        // Arriving here with 500 rows held means a 501st matched, so the list is cut; with exactly
        // 500 matches the loop ends at Eof and cut stays false.
        if (list.rows.size() == static_cast<std::size_t>(MemberShortlistRows)) {
            list.cut = true;
            break;
        }
        TMemberShortlistRow row;
        row.number = static_cast<int>(query->FieldByName("MemNum").AsInteger());
        // The saved Name of such a member is normally the organisation, so the person is put
        // together from the parts; Trim removes the blank left when one part is empty.
        if (query->FieldByName("ListByOrg").AsBoolean()) {
            row.name = Trim(query->FieldByName("FirstName").AsString() + " " +
                            query->FieldByName("LastName").AsString());
            row.organisation = query->FieldByName("Organisation").AsString();
        } else {
            row.name = query->FieldByName("Name").AsString();
        }
        row.branch = query->FieldByName("Branch").AsString();
        list.rows.push_back(std::move(row));
    }
    QueryLibrary().close(*query);
    return list;
}

}  // namespace playdex
