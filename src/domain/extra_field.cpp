/*
 * Defines the user's extra fields: cleaning a typed name, naming the types, and loading and
 * storing a definition. The allowed codes live in the definition's memo, are unpacked on first use
 * and are packed again when the memo is stored. A flag records whether the unpacked list is the
 * one in force, and reading another row or closing resets it.
 */
#include "domain/extra_field.h"

#include <algorithm>

#include "base/text.h"
#include "db/extra_field_memo.h"
#include "db/statement.h"

namespace playdex {

namespace {

constexpr std::size_t MaxNameLength = 32;
constexpr std::string_view CodesName = "Codes";

// Plain ranges rather than isalnum, so the locale cannot let other characters through.
bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void SortWithoutCase(std::vector<std::string>& codes) {
    // Codes that differ only in case compare as equal and keep the order they were in.
    std::stable_sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
        return UpperCase(a) < UpperCase(b);
    });
}

}  // namespace

std::string ExtraFieldTypeName(TExtraFieldType type) {
    switch (type) {
        case TExtraFieldType::SingleLine:
            return "Single line";
        case TExtraFieldType::MultipleLines:
            return "Multiple lines";
        case TExtraFieldType::Code:
            return "Code";
    }
    return "Single line";
}

std::string ExtraFieldName(std::string_view typed) {
    std::string name;
    // "Shoe-  size" becomes "Shoe size": the hyphen is dropped, the first blank is kept, and the
    // second is dropped because the name already ends in one.
    for (char c : Trim(typed)) {
        if (IsNameCharacter(c))
            name += c;
        else if (c == ' ' && !name.empty() && name.back() != ' ')
            name += c;
    }
    // The cut comes before the trailing blanks are removed, because cutting at 32 can itself leave
    // a blank at the end.
    if (name.size() > MaxNameLength) name.resize(MaxNameLength);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

TExtraField::TExtraField() {
    TableName = Columns().Table();
}

const TColumnList& TExtraField::Columns() const {
    static const TColumnList columns =
        TColumnsOf<TExtraField>("ExtraField")
            .Text("Name", &TExtraField::Name)
            // The first letter of the type's name; anything unknown reads as a single line.
            .Column(
                "Type", TFieldKind::String,
                [](const TExtraField& field) {
                    // The three type names start with S, M and C, so the first letter is enough to
                    // tell them apart. Renaming a type would change what is stored.
                    return ExtraFieldTypeName(field.FieldType).substr(0, 1);
                },
                [](TExtraField& field, const TSqlValue& value) {
                    const std::string type = value.AsString();
                    const char first = type.empty() ? 'S' : type.front();
                    field.FieldType = first == 'M'   ? TExtraFieldType::MultipleLines
                                      : first == 'C' ? TExtraFieldType::Code
                                                     : TExtraFieldType::SingleLine;
                },
                [](TExtraField& field) { field.FieldType = TExtraFieldType::SingleLine; })
            .Text("Object", &TExtraField::Object);
    return columns;
}

std::vector<std::string>& TExtraField::CodeList() {
    // The flag, not an empty list, tells whether the memo has been read, since a field may have no
    // codes. The caller gets the list itself, so changes made through it are stored later.
    if (!FCodesMade) {
        FCodes = GetExtraFieldList(CodesName);
        FCodesMade = true;
    }
    return FCodes;
}

void TExtraField::SetCodeList(std::vector<std::string> codes) {
    FCodes = std::move(codes);
    FCodesMade = true;
}

std::string TExtraField::StoredExtraFields() const {
    TExtraFieldMemo memo(ExtraFieldsMemo());
    // When the list was never unpacked, the codes come straight from the memo, so storing an
    // untouched definition keeps them. Sorting works on a copy and leaves the order in memory
    // alone.
    std::vector<std::string> codes = FCodesMade ? FCodes : ValueItems(memo.Value(CodesName));
    SortWithoutCase(codes);
    memo.SetValue(CodesName, codes.empty() ? "" : ListValue(codes));
    return memo.Text();
}

bool TExtraField::ReadFields(const TStatement& row) {
    TObjectExtPersistant::ReadFields(row);
    // Without this reset, codes from the row read before would be written into this row's memo.
    FCodes.clear();
    FCodesMade = false;
    return true;
}

void TExtraField::Close() {
    TObjectExtPersistant::Close();
    FCodes.clear();
    FCodesMade = false;
}

bool TExtraField::Open(const std::string& name) {
    return OpenWhere("UPPER(Name) = ?", {UpperCase(Trim(name))});
}

}  // namespace playdex
