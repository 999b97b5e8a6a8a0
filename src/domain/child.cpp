/*
 * Maps a Children row to a child object and back, and works out ages in whole years. The column
 * list gives each column a way to be read from the object, set from a row and reset. The two sex
 * functions translate between the word held in memory and the single letter stored, so code that
 * reads the table directly can use the same translation.
 */
#include "domain/child.h"

#include "base/anniversary.h"
#include "base/text.h"
#include "db/database.h"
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

// The difference in years counts only once the anniversary is reached. Born 15 June 2020 and asked
// on 14 June 2024: 2024 - 2020 gives 4, the anniversary is still a day off, so the age is 3.
int AgeInYears(TDateTime dateOfBirth, TDateTime on) {
    if (DateOf(dateOfBirth).IsZero()) return 0;
    int birthYear, year, month, day;
    DecodeDate(dateOfBirth, birthYear, month, day);
    DecodeDate(on, year, month, day);
    int age = year - birthYear;
    if (DateOf(on) < AnniversaryIn(dateOfBirth, year)) --age;
    // A birth later than `on` gives a negative difference, reported as 0.
    return age < 0 ? 0 : age;
}

TChild::TChild() {
    TableName = Columns().Table();
}

int TChild::Age() const {
    return AgeInYears(DateOfBirth, Today());
}

const TColumnList& TChild::Columns() const {
    // Built on the first call and shared by every child, so the functions in it take the child as
    // an argument and hold none themselves.
    static const TColumnList columns =
        TColumnsOf<TChild>("Children")
            // Read as a member number: anything else reads as 0.
            .Column(
                "MemNum", TFieldKind::Integer, [](const TChild& child) { return child.MemNum; },
                [](TChild& child, const TSqlValue& value) {
                    TMemNumber number;
                    number.SetText(value.AsString());
                    child.MemNum = number.Number();
                },
                [](TChild& child) { child.MemNum = 0; })
            .Text("Name", &TChild::Name)
            .Date("DateOfBirth", &TChild::DateOfBirth)
            .Memo("Notes", &TChild::Notes)
            // The word in memory, its letter in the row.
            .Column(
                "Sex", TFieldKind::String, [](const TChild& child) { return SexLetter(child.Sex); },
                [](TChild& child, const TSqlValue& value) {
                    child.Sex = SexWord(value.AsString());
                },
                [](TChild& child) { child.Sex = SexUnknown; });
    return columns;
}

}  // namespace playdex
