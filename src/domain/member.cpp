#include "domain/member.h"

#include <stdexcept>
#include <typeinfo>

#include "base/class_name.h"
#include "base/text.h"
#include "db/database.h"
#include "db/sql_select.h"
#include "db/sqlite_engine.h"
#include "domain/branch.h"

namespace playdex {

TDateTime CurrentMemberCutOff() {
    return EncodeDate(1900, 1, 1);
}

bool IsCurrentMember(TDateTime dateLeft) {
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
    return Trim(name);
}

std::string TMember::DisplayName() const {
    if (ListByOrg && !Organisation.empty()) return Organisation;
    return PersonName();
}

bool TMember::OpenByNumber(const TMemNumber& number) {
    if (!number.Valid()) {
        Close();
        return false;
    }
    return OpenWhere("MemNum = ?", {number.Number()});
}

bool TMember::OpenByNumber(int number) {
    return OpenByNumber(TMemNumber(number));
}

const TColumnList& TMember::Columns() const {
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

TMemberFactory::TMemberFactory(const std::string& condition, const std::vector<TSqlValue>& values) {
    TSQLSelect select;
    select.AddFrom("Members");
    select.AddWhere(condition, values);
    select.AddOrderBy("MemNum");
    FQuery = QueryLibrary().getQueryWithParameters(select.GetSQL(), select.Values());
    FQuery->Open();
}

int TMemberFactory::Count() const {
    return static_cast<int>(FQuery->RecordCount());
}

std::unique_ptr<TMember> TMemberFactory::getMember(int i) {
    if (i < 0 || i >= Count())
        throw std::out_of_range(ClassNameOf(typeid(*this)) + ".getMember(" + std::to_string(i) +
                                ") must be between 0 and " + std::to_string(Count()));
    FQuery->First();
    FQuery->MoveBy(i);
    auto member = std::make_unique<TMember>();
    member->OpenRecord(*FQuery);
    member->TimeStamp = FQuery->FieldByName("SaveTimeStamp").AsDateTime();
    return member;
}

int TMemberFactory::IndexOf(int memberNumber) {
    if (!FQuery->Locate("MemNum", TSqlValue(memberNumber))) return -1;
    return static_cast<int>(FQuery->RecNo() - 1);
}

}  // namespace playdex
