#pragma once
// The columns of a persistent class, each described once: its name in the table, the kind of
// value the class keeps there, how the value goes between the object and the row, and what Close
// puts back. The base class reads, writes, resets and sizes the columns from the description. The
// schema gives each column's width; a column the table lacks, or one the schema gives another
// kind, stops the class at its first use.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/date_time.h"
#include "db/schema.h"
#include "db/sql_value.h"

namespace playdex {

class TObjectPersistant;

// How one column goes between an object and its row.
struct TColumnBinding {
    std::string name;
    // The kind of value the class keeps in the column.
    TFieldKind kind = TFieldKind::String;
    // The most characters the column holds, from the schema; 0 for every kind but String.
    int width = 0;
    // The value to store.
    std::function<TSqlValue(const TObjectPersistant&)> get;
    // Takes the value read from the row; empty for a column that is only written.
    std::function<void(TObjectPersistant&, const TSqlValue&)> set;
    // Puts the default back; empty when Close leaves the value as it is.
    std::function<void(TObjectPersistant&)> reset;
};

// Whether a class may keep values of the kind `described` in a column the schema gives the kind
// `stored`: the same kind, or a day alone in a column of dates and times.
bool KindFits(TFieldKind described, TFieldKind stored);

// The stored form of a member's value for a column of the kind, and the member's value from a
// cell of the row. Money is stored as whole ten-thousandths, a Date as the day alone.
TSqlValue StoredValue(TFieldKind kind, const std::string& value);
TSqlValue StoredValue(TFieldKind kind, int value);
TSqlValue StoredValue(TFieldKind kind, std::int64_t value);
TSqlValue StoredValue(TFieldKind kind, bool value);
TSqlValue StoredValue(TFieldKind kind, TDateTime value);
void ReadValue(TFieldKind kind, const TSqlValue& cell, std::string& value);
void ReadValue(TFieldKind kind, const TSqlValue& cell, int& value);
void ReadValue(TFieldKind kind, const TSqlValue& cell, std::int64_t& value);
void ReadValue(TFieldKind kind, const TSqlValue& cell, bool& value);
void ReadValue(TFieldKind kind, const TSqlValue& cell, TDateTime& value);

// The described columns of one table, in the order the class writes them.
class TColumnList {
  public:
    // No table and no columns.
    TColumnList() = default;

    const std::string& Table() const { return FTable; }
    // Found without regard to case; nullptr when the class does not describe the column.
    const TColumnBinding* Find(std::string_view name) const;

    bool empty() const { return FColumns.empty(); }
    std::size_t size() const { return FColumns.size(); }
    std::vector<TColumnBinding>::const_iterator begin() const { return FColumns.begin(); }
    std::vector<TColumnBinding>::const_iterator end() const { return FColumns.end(); }

  protected:
    // Raises std::logic_error for a table the schema does not have.
    TColumnList(std::string_view table, const std::type_info& owner);
    // Takes the width from the schema. Raises std::logic_error for a column the table does not
    // have, one whose kind does not fit the schema's, and one described twice.
    void Add(TColumnBinding column);

  private:
    std::string FTable;
    const std::type_info* FOwner = nullptr;
    std::vector<TColumnBinding> FColumns;
};

// Tells Close to leave a column as it is.
struct TKeepOnClose {};
inline constexpr TKeepOnClose KeepOnClose;

// What Close puts into a member: a value (by default the empty one of its type), the value a
// function gives at the time (Today), or KeepOnClose for nothing.
template <class V>
class TColumnDefault {
  public:
    TColumnDefault() : FApply([](V& member) { member = V{}; }) {}
    template <class U>
    requires std::constructible_from<V, U> TColumnDefault(U value)
        : FApply([value = V(value)](V& member) { member = value; }) {}
    TColumnDefault(V (*make)()) : FApply([make](V& member) { member = make(); }) {}
    TColumnDefault(TKeepOnClose) {}

    const std::function<void(V&)>& Apply() const { return FApply; }

  private:
    std::function<void(V&)> FApply;
};

// The description of the class T's columns, made with one call per column:
//   TColumnsOf<TVisit>("Visit").Integer("MemNum", &TVisit::MemNum).Date("VisitDate", ...)
template <class T>
class TColumnsOf : public TColumnList {
  public:
    explicit TColumnsOf(std::string_view table) : TColumnList(table, typeid(T)) {}

    // Columns kept in a member of the class.
    TColumnsOf& Text(std::string_view name, std::string T::*member,
                     TColumnDefault<std::string> reset = {}) {
        return Member(name, TFieldKind::String, member, std::move(reset));
    }
    TColumnsOf& Memo(std::string_view name, std::string T::*member,
                     TColumnDefault<std::string> reset = {}) {
        return Member(name, TFieldKind::Memo, member, std::move(reset));
    }
    TColumnsOf& Integer(std::string_view name, int T::*member, TColumnDefault<int> reset = {}) {
        return Member(name, TFieldKind::Integer, member, std::move(reset));
    }
    // Money in whole ten-thousandths.
    TColumnsOf& Money(std::string_view name, std::int64_t T::*member,
                      TColumnDefault<std::int64_t> reset = {}) {
        return Member(name, TFieldKind::Currency, member, std::move(reset));
    }
    TColumnsOf& Logical(std::string_view name, bool T::*member, TColumnDefault<bool> reset = {}) {
        return Member(name, TFieldKind::Logical, member, std::move(reset));
    }
    // The day alone is stored; any time of day is dropped.
    TColumnsOf& Date(std::string_view name, TDateTime T::*member,
                     TColumnDefault<TDateTime> reset = {}) {
        return Member(name, TFieldKind::Date, member, std::move(reset));
    }

    // A column the class keeps in another form: `get` gives the value to store, `set` takes the
    // value read (none: the column is only written), `reset` puts the default back (none: Close
    // leaves it).
    TColumnsOf& Column(std::string_view name, TFieldKind kind,
                       std::function<TSqlValue(const T&)> get,
                       std::function<void(T&, const TSqlValue&)> set = {},
                       std::function<void(T&)> reset = {}) {
        TColumnBinding column;
        column.name = std::string(name);
        column.kind = kind;
        column.get = [get = std::move(get)](const TObjectPersistant& object) {
            return get(static_cast<const T&>(object));
        };
        if (set)
            column.set = [set = std::move(set)](TObjectPersistant& object, const TSqlValue& value) {
                set(static_cast<T&>(object), value);
            };
        if (reset)
            column.reset = [reset = std::move(reset)](TObjectPersistant& object) {
                reset(static_cast<T&>(object));
            };
        Add(std::move(column));
        return *this;
    }

  private:
    template <class V>
    TColumnsOf& Member(std::string_view name, TFieldKind kind, V T::*member,
                       TColumnDefault<V> reset) {
        std::function<void(T&)> resetMember;
        if (reset.Apply())
            resetMember = [member, apply = reset.Apply()](T& object) { apply(object.*member); };
        return Column(
            name, kind,
            [kind, member](const T& object) { return StoredValue(kind, object.*member); },
            [kind, member](T& object, const TSqlValue& value) {
                ReadValue(kind, value, object.*member);
            },
            std::move(resetMember));
    }
};

}  // namespace playdex
