#include "domain/member.h"

#include <stdexcept>
#include <typeinfo>

#include "base/class_name.h"
#include "base/text.h"
#include "db/database.h"
#include "db/sql_select.h"
#include "db/statement.h"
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
    TableName = "Members";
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

void TMember::GetFields(TFieldValues& fields) const {
    // A member without a valid number is saved without one rather than with a wrong one.
    fields.push_back({"MemNum", Number.Valid() ? TSqlValue(Number.Number()) : TSqlValue::Null()});
    fields.push_back({"Title", Title});
    fields.push_back({"FirstName", FirstName});
    fields.push_back({"LastName", LastName});
    fields.push_back({"JobTitle", JobTitle});
    fields.push_back({"Organisation", Organisation});
    fields.push_back({"Address", Address});
    fields.push_back({"Phone1", Phone1});
    fields.push_back({"Phone2", Phone2});
    fields.push_back({"Joined", TSqlValue::Date(Joined)});
    fields.push_back({"ExtraFields", ExtraFieldsMemo()});
    fields.push_back({"ListByOrg", TSqlValue::Boolean(ListByOrg)});
    fields.push_back({"Name", DisplayName()});
    fields.push_back({"Branch", Branch});
    fields.push_back({"DateLeft", TSqlValue::Date(DateLeft)});
}

bool TMember::ReadFields(const TStatement& row) {
    Number.SetText(row.FieldByName("MemNum").AsString());
    Title = row.FieldByName("Title").AsString();
    FirstName = row.FieldByName("FirstName").AsString();
    LastName = row.FieldByName("LastName").AsString();
    JobTitle = row.FieldByName("JobTitle").AsString();
    Organisation = row.FieldByName("Organisation").AsString();
    Address = row.FieldByName("Address").AsString();
    Phone1 = row.FieldByName("Phone1").AsString();
    Phone2 = row.FieldByName("Phone2").AsString();
    Joined = row.FieldByName("Joined").AsDateTime();
    ListByOrg = row.FieldByName("ListByOrg").AsBoolean();
    Branch = row.FieldByName("Branch").AsString();
    DateLeft = row.FieldByName("DateLeft").AsDateTime();
    return TObjectExtPersistant::ReadFields(row);
}

int TMember::FieldWidth(std::string_view name) const {
    for (const char* column : {"FirstName", "LastName", "Phone1", "Phone2"})
        if (SameText(name, column)) return 30;
    if (SameText(name, "Title") || SameText(name, "Joined")) return 10;
    if (SameText(name, "JobTitle") || SameText(name, "Organisation")) return 50;
    if (SameText(name, "Address")) return 200;
    return TObjectExtPersistant::FieldWidth(name);
}

void TMember::Close() {
    TObjectExtPersistant::Close();
    Number.Clear();
    Title.clear();
    FirstName.clear();
    LastName.clear();
    JobTitle.clear();
    Organisation.clear();
    Address.clear();
    Phone1.clear();
    Phone2.clear();
    Joined = Today();
    ListByOrg = false;
    Branch = std::string(BaseBranch);
    DateLeft = TDateTime();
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
