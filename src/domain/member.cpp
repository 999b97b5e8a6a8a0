/*
 * Maps a member to its row in the Members table and holds the one rule that tells current members
 * from those who left. The column list ties each stored field to the way it is written and read
 * back, and the constructor takes the table name from that list before it resets the fields. The
 * cut-off rule exists twice, as a test on a date in memory and as SQL with a bound value, and both
 * rest on the same day, so they must change together.
 */
#include "domain/member.h"

#include "base/text.h"
#include "db/database.h"
#include "db/statement.h"
#include "domain/branch.h"

namespace playdex {

TDateTime CurrentMemberCutOff() {
    return EncodeDate(1900, 1, 1);
}

bool IsCurrentMember(TDateTime dateLeft) {
    // The time of day is dropped first, so 01/01/1900 at any hour still counts as current and
    // 02/01/1900 is the first day that counts as having left.
    return DateOf(dateLeft) <= CurrentMemberCutOff();
}

std::string CurrentMemberCondition(std::string_view column) {
    return std::string(column) + " <= ?";
}

TSqlValue CurrentMemberCutOffValue() {
    return TSqlValue::Date(CurrentMemberCutOff());
}

TMember::TMember() {
    TableName = Columns().Table();
    Close();
}

std::string TMember::PersonName() const {
    std::string name;
    for (const std::string* part : {&Title, &FirstName}) {
        const std::string trimmed = Trim(*part);
        if (!trimmed.empty()) name += trimmed + " ";
    }
    name += Trim(LastName);
    // Without a last name the loop leaves a blank at the end, which this removes: "Mrs" and "Ann"
    // alone give "Mrs Ann".
    return Trim(name);
}

std::string TMember::DisplayName() const {
    if (ListByOrg && !Organisation.empty()) return Organisation;
    return PersonName();
}

bool TMember::OpenByNumber(const TMemNumber& number) {
    if (!number.Valid()) {
        // Closing here keeps a refused number from leaving the previously opened member's data in
        // the object.
        Close();
        return false;
    }
    return OpenWhere("MemNum = ?", {number.Number()});
}

bool TMember::OpenByNumber(int number) {
    return OpenByNumber(TMemNumber(number));
}

const TColumnList& TMember::Columns() const {
    // Built once, on the first call, and shared by all members, so the functions in it take the
    // member as an argument instead of capturing one.
    static const TColumnList columns =
        TColumnsOf<TMember>("Members")
            // A member without a valid number is saved without one rather than with a wrong one.
            .Column(
                "MemNum", TFieldKind::Integer,
                [](const TMember& member) {
                    return member.Number.Valid() ? TSqlValue(member.Number.Number())
                                                 : TSqlValue::Null();
                },
                [](TMember& member, const TSqlValue& value) {
                    // A stored 40000 is kept as the number but is not valid, so the next save
                    // writes null in its place.
                    member.Number.SetText(value.AsString());
                },
                [](TMember& member) { member.Number.Clear(); })
            .Text("Title", &TMember::Title)
            .Text("FirstName", &TMember::FirstName)
            .Text("LastName", &TMember::LastName)
            .Text("JobTitle", &TMember::JobTitle)
            .Text("Organisation", &TMember::Organisation)
            .Text("Address", &TMember::Address)
            .Text("Phone1", &TMember::Phone1)
            .Text("Phone2", &TMember::Phone2)
            .Date("Joined", &TMember::Joined, Today)
            .Logical("ListByOrg", &TMember::ListByOrg)
            // Written at every save for lists and searches; never read back.
            .Column("Name", TFieldKind::String,
                    [](const TMember& member) { return member.DisplayName(); })
            .Text("Branch", &TMember::Branch, BaseBranch)
            .Date("DateLeft", &TMember::DateLeft);
    return columns;
}

}  // namespace playdex
