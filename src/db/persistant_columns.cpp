/*
 * Checks the columns a persistent class describes against the schema and converts values between
 * members and cells. The TColumnList constructor checks the table and Add checks each column, so a
 * wrong description raises std::logic_error before the column joins the list. The StoredValue and
 * ReadValue overloads are chosen by the member's C++ type, and look at the kind only where one
 * type has two forms.
 */
#include "db/persistant_columns.h"

#include <stdexcept>

#include "base/class_name.h"
#include "base/text.h"

namespace playdex {

namespace {

// DateTime leaves the switch for the return at the end, so every path returns a text. There is no
// default case, which lets a compiler warn when a new kind is not handled here.
std::string KindName(TFieldKind kind) {
    switch (kind) {
        case TFieldKind::LargeInt:
            return "LargeInt";
        case TFieldKind::Integer:
            return "Integer";
        case TFieldKind::Currency:
            return "Currency";
        case TFieldKind::Logical:
            return "Logical";
        case TFieldKind::String:
            return "String";
        case TFieldKind::Memo:
            return "Memo";
        case TFieldKind::Date:
            return "Date";
        case TFieldKind::DateTime:
            break;
    }
    return "DateTime";
}

}  // namespace

bool KindFits(TFieldKind described, TFieldKind stored) {
    // The exception works one way only: a described Date fits a stored DateTime, but a described
    // DateTime does not fit a stored Date.
    return described == stored || (described == TFieldKind::Date && stored == TFieldKind::DateTime);
}

// Keeping a pointer to the type_info is enough, since it lives until the program ends.
TColumnList::TColumnList(std::string_view table, const std::type_info& owner)
    : FTable(table), FOwner(&owner) {
    if (FindTable(table) == nullptr)
        throw std::logic_error(ClassNameOf(owner) + " keeps its columns in the table " + FTable +
                               ", which the schema does not have");
}

const TColumnBinding* TColumnList::Find(std::string_view name) const {
    for (const TColumnBinding& column : FColumns)
        if (SameText(column.name, name)) return &column;
    return nullptr;
}

void TColumnList::Add(TColumnBinding column) {
    const TColumnDef* def = FindColumn(FTable, column.name);
    if (def == nullptr)
        throw std::logic_error(ClassNameOf(*FOwner) + " describes the column " + column.name +
                               ", which the table " + FTable + " does not have");
    if (!KindFits(column.kind, def->kind))
        throw std::logic_error(ClassNameOf(*FOwner) + " keeps " + KindName(column.kind) +
                               " values in the column " + FTable + "." + column.name +
                               ", which the schema makes " + KindName(def->kind));
    // Find ignores case, so "memnum" after "MemNum" counts as the same column.
    if (Find(column.name) != nullptr)
        throw std::logic_error(ClassNameOf(*FOwner) + " describes the column " + column.name +
                               " twice");
    // Replaces any width the caller filled in, so the schema is the one source of it.
    column.width = def->width;
    FColumns.push_back(std::move(column));
}

TSqlValue StoredValue(TFieldKind, const std::string& value) {
    return value;
}

TSqlValue StoredValue(TFieldKind, int value) {
    return value;
}

TSqlValue StoredValue(TFieldKind kind, std::int64_t value) {
    // The same number means different things by kind: 125000 is 12.5 in a Currency column and
    // 125000 in a LargeInt one.
    return kind == TFieldKind::Currency ? TSqlValue::Currency(value) : TSqlValue(value);
}

TSqlValue StoredValue(TFieldKind, bool value) {
    return TSqlValue::Boolean(value);
}

TSqlValue StoredValue(TFieldKind kind, TDateTime value) {
    return kind == TFieldKind::Date ? TSqlValue::Date(value) : TSqlValue::DateTime(value);
}

void ReadValue(TFieldKind, const TSqlValue& cell, std::string& value) {
    value = cell.AsString();
}

void ReadValue(TFieldKind, const TSqlValue& cell, int& value) {
    value = static_cast<int>(cell.AsInteger());
}

void ReadValue(TFieldKind kind, const TSqlValue& cell, std::int64_t& value) {
    value = kind == TFieldKind::Currency ? cell.AsCurrency() : cell.AsInteger();
}

void ReadValue(TFieldKind, const TSqlValue& cell, bool& value) {
    value = cell.AsBoolean();
}

// No kind is needed here, as AsDateTime is used for both a day alone and a full date and time.
void ReadValue(TFieldKind, const TSqlValue& cell, TDateTime& value) {
    value = cell.AsDateTime();
}

}  // namespace playdex
