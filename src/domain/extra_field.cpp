#include "domain/extra_field.h"

#include <algorithm>

#include "base/text.h"
#include "db/extra_field_memo.h"
#include "db/statement.h"

namespace playdex {

namespace {

constexpr std::size_t MaxNameLength = 32;
constexpr std::string_view CodesName = "Codes";

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void SortWithoutCase(std::vector<std::string>& codes) {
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
    for (char c : Trim(typed)) {
        if (IsNameCharacter(c))
            name += c;
        else if (c == ' ' && !name.empty() && name.back() != ' ')
            name += c;
    }
    if (name.size() > MaxNameLength) name.resize(MaxNameLength);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

TExtraField::TExtraField() {
    TableName = "ExtraField";
}

std::vector<std::string>& TExtraField::CodeList() {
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

std::string TExtraField::MemoWithCodes() const {
    TExtraFieldMemo memo(ExtraFieldsMemo());
    std::vector<std::string> codes = FCodesMade ? FCodes : ValueItems(memo.Value(CodesName));
    SortWithoutCase(codes);
    memo.SetValue(CodesName, codes.empty() ? "" : ListValue(codes));
    return memo.Text();
}

void TExtraField::GetFields(TFieldValues& fields) const {
    fields.push_back({"Name", Name});
    fields.push_back({"Type", ExtraFieldTypeName(FieldType).substr(0, 1)});
    fields.push_back({"Object", Object});
    fields.push_back({"ExtraFields", MemoWithCodes()});
}

bool TExtraField::ReadFields(const TStatement& row) {
    TObjectExtPersistant::ReadFields(row);
    Name = row.FieldByName("Name").AsString();
    Object = row.FieldByName("Object").AsString();
    const std::string type = row.FieldByName("Type").AsString();
    const char first = type.empty() ? 'S' : type.front();
    FieldType = first == 'M'   ? TExtraFieldType::MultipleLines
                : first == 'C' ? TExtraFieldType::Code
                               : TExtraFieldType::SingleLine;
    FCodes.clear();
    FCodesMade = false;
    return true;
}

void TExtraField::Close() {
    TObjectExtPersistant::Close();
    Name.clear();
    Object.clear();
    FieldType = TExtraFieldType::SingleLine;
    FCodes.clear();
    FCodesMade = false;
}

bool TExtraField::Open(const std::string& name) {
    return OpenWhere("UPPER(Name) = ?", {UpperCase(Trim(name))});
}

}  // namespace playdex
