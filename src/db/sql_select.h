#pragma once
// A small builder of select statements. Parts are SQL text written by the program; values
// from outside go with the condition or join that holds their markers and are bound in the
// order the statement's text needs them (joins before the where-condition).
#include <string>
#include <vector>

#include "db/sql_value.h"

namespace playdex {

// The base of objects that give a select statement.
class TSQLFactory {
  public:
    virtual ~TSQLFactory() = default;
    // The base says that a derived class has not given one.
    virtual std::string GetSQL() const;
    // The values of the statement's markers, in text order.
    virtual std::vector<TSqlValue> Values() const { return {}; }
};

class TSQLSelect : public TSQLFactory {
  public:
    TSQLSelect() = default;
    TSQLSelect(std::string fields, std::string tables, std::string joins, std::string where,
               std::string orderBy, std::string groupBy, bool unique = false,
               bool distinct = false);

    // Each part is trimmed and an empty one ignored; a part joins what is there with its
    // separator and a blank: fields, tables, order-by and group-by ",", where " and".
    void AddField(const std::string& field);
    void AddFrom(const std::string& table);
    // Adds "left outer join " + table + " on " + condition + " ".
    void AddJoin(const std::string& table, const std::string& condition,
                 const std::vector<TSqlValue>& values = {});
    void AddWhere(const std::string& condition, const std::vector<TSqlValue>& values = {});
    void AddOrderBy(const std::string& order);
    void AddGroupBy(const std::string& group);
    void Clear();

    std::string GetSQL() const override;
    std::string GetCountSQL() const;
    std::vector<TSqlValue> Values() const override;

    const std::string& Fields() const { return FFields; }
    const std::string& Tables() const { return FTables; }
    const std::string& Joins() const { return FJoins; }
    const std::string& Where() const { return FWhere; }
    const std::string& OrderBy() const { return FOrderBy; }
    const std::string& GroupBy() const { return FGroupBy; }

    // "unique" and "distinct" written after "select"; the engine knows only DISTINCT, so
    // `unique` writes that word too.
    bool unique = false;
    bool distinct = false;

  private:
    std::string FFields;
    std::string FTables;
    std::string FJoins;
    std::string FWhere;
    std::string FOrderBy;
    std::string FGroupBy;
    std::vector<TSqlValue> FJoinValues;
    std::vector<TSqlValue> FWhereValues;
};

}  // namespace playdex
