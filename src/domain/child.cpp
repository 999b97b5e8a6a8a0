#include "domain/child.h"

#include <stdexcept>
#include <typeinfo>

#include "base/class_name.h"
#include "base/text.h"
#include "db/database.h"
#include "db/sql_select.h"
#include "db/statement.h"
#include "domain/member_number.h"

namespace playdex {

std::string SexWord(std::string_view storedLetter) {
    if (storedLetter == "M") return SexMale;
    if (storedLetter == "F") return SexFemale;
    return SexUnknown;
}

std::string SexLetter(std::string_view word) {
    if (SameText(word, SexMale)) return "M";
    if (SameText(word, SexFemale)) return "F";
    return "U";
}

int AgeInYears(TDateTime dateOfBirth, TDateTime on) {
    if (DateOf(dateOfBirth).IsZero()) return 0;
    int birthYear, birthMonth, birthDay, year, month, day;
    DecodeDate(dateOfBirth, birthYear, birthMonth, birthDay);
    DecodeDate(on, year, month, day);
    if (birthMonth == 2 && birthDay == 29 && !IsLeapYear(year)) {
        birthMonth = 3;
        birthDay = 1;
    }
    int age = year - birthYear;
    if (month < birthMonth || (month == birthMonth && day < birthDay)) --age;
    return age < 0 ? 0 : age;
}

TChild::TChild() {
    TableName = "Children";
}

int TChild::Age() const {
    return AgeInYears(DateOfBirth, Today());
}

void TChild::GetFields(TFieldValues& fields) const {
    fields.push_back({"MemNum", MemNum});
    fields.push_back({"Name", Name});
    fields.push_back({"DateOfBirth", TSqlValue::Date(DateOfBirth)});
    fields.push_back({"Notes", Notes});
    fields.push_back({"Sex", SexLetter(Sex)});
}

bool TChild::ReadFields(const TStatement& row) {
    TMemNumber number;
    number.SetText(row.FieldByName("MemNum").AsString());
    MemNum = number.Number();
    Name = row.FieldByName("Name").AsString();
    DateOfBirth = row.FieldByName("DateOfBirth").AsDateTime();
    Notes = row.FieldByName("Notes").AsString();
    Sex = SexWord(row.FieldByName("Sex").AsString());
    return true;
}

void TChild::Close() {
    TObjectPersistant::Close();
    MemNum = 0;
    Name.clear();
    DateOfBirth = TDateTime();
    Notes.clear();
    Sex = SexUnknown;
}

TChildFactory::TChildFactory(const std::string& condition, const std::vector<TSqlValue>& values) {
    TSQLSelect select;
    select.AddFrom("Children");
    select.AddWhere(condition, values);
    select.AddOrderBy("MemNum");
    FQuery = QueryLibrary().getQueryWithParameters(select.GetSQL(), select.Values());
    FQuery->Open();
}

int TChildFactory::Count() const {
    return static_cast<int>(FQuery->RecordCount());
}

std::unique_ptr<TChild> TChildFactory::getChild(int i) {
    if (i < 0 || i >= Count())
        throw std::out_of_range(ClassNameOf(typeid(*this)) + ".getChild(" + std::to_string(i) +
                                ") must be between 0 and " + std::to_string(Count()));
    FQuery->First();
    FQuery->MoveBy(i);
    auto child = std::make_unique<TChild>();
    child->OpenRecord(*FQuery);
    child->TimeStamp = FQuery->FieldByName("SaveTimeStamp").AsDateTime();
    return child;
}

int TChildFactory::IndexOf(int memberNumber) {
    if (!FQuery->Locate("MemNum", TSqlValue(memberNumber))) return -1;
    return static_cast<int>(FQuery->RecNo() - 1);
}

}  // namespace playdex
