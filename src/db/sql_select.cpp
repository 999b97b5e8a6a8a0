/*
 * Builds a select statement from clauses gathered piece by piece. The Add methods append to one
 * string per clause, and GetSQL and GetCountSQL put the clauses together in the order SQL demands.
 * Values for placeholders are kept in two lists, one for joins and one for conditions, so the Add
 * calls for different clauses may come in any order.
 */
#include "db/sql_select.h"

#include <typeinfo>

#include "base/class_name.h"
#include "base/text.h"

namespace playdex {

namespace {

// Blank parts are skipped, and the separator goes in only between parts: "a" and then " b " with
// "," give "a, b".
void AddPart(std::string& target, const std::string& part, const std::string& separator) {
    const std::string trimmed = Trim(part);
    if (trimmed.empty()) return;
    target = target.empty() ? trimmed : target + separator + " " + trimmed;
}

}  // namespace

// The message is returned as if it were the statement, not thrown.
std::string TSQLFactory::GetSQL() const {
    return "No override of method " + ClassNameOf(typeid(*this)) + ".GetSQL()";
}

TSQLSelect::TSQLSelect(std::string fields, std::string tables, std::string joins,
                       std::string where, std::string orderBy, std::string groupBy, bool unique,
                       bool distinct)
    : unique(unique),
      distinct(distinct),
      FFields(std::move(fields)),
      FTables(std::move(tables)),
      FJoins(std::move(joins)),
      FWhere(std::move(where)),
      FOrderBy(std::move(orderBy)),
      FGroupBy(std::move(groupBy)) {}

void TSQLSelect::AddField(const std::string& field) {
    AddPart(FFields, field, ",");
}

void TSQLSelect::AddFrom(const std::string& table) {
    AddPart(FTables, table, ",");
}

void TSQLSelect::AddJoin(const std::string& table, const std::string& condition,
                         const std::vector<TSqlValue>& values) {
    AddPart(FJoins, "left outer join " + table + " on " + condition + " ", " ");
    FJoinValues.insert(FJoinValues.end(), values.begin(), values.end());
}

// Conditions are joined without brackets, so one that holds an "or" must bring its own. A blank
// condition drops its values too, otherwise they would shift the later ones to the wrong
// placeholders.
void TSQLSelect::AddWhere(const std::string& condition, const std::vector<TSqlValue>& values) {
    AddPart(FWhere, condition, " and");
    if (!Trim(condition).empty())
        FWhereValues.insert(FWhereValues.end(), values.begin(), values.end());
}

void TSQLSelect::AddOrderBy(const std::string& order) {
    AddPart(FOrderBy, order, ",");
}

void TSQLSelect::AddGroupBy(const std::string& group) {
    AddPart(FGroupBy, group, ",");
}

void TSQLSelect::Clear() {
    *this = TSQLSelect();
}

std::string TSQLSelect::GetSQL() const {
    std::string sql = "select ";
    // SQLite has no "unique" in a select; it means what DISTINCT does.
    if (unique || distinct) sql += "distinct ";
    // No fields means all columns, but the tables have no such default and must be set before this
    // call.
    sql += FFields.empty() ? "*" : FFields;
    sql += " from " + FTables + " ";
    if (!FJoins.empty()) sql += FJoins + " ";
    if (!FWhere.empty()) sql += "where " + FWhere + " ";
    if (!FGroupBy.empty()) sql += " group by " + FGroupBy + " ";
    if (!FOrderBy.empty()) sql += " order by " + FOrderBy + " ";
    return sql;
}

// Joins and conditions stand in the same order as in GetSQL, so Values() fits this statement too,
// provided the fields, grouping and ordering hold no placeholders.
std::string TSQLSelect::GetCountSQL() const {
    std::string sql = "select count(*) from " + FTables + " ";
    if (!FJoins.empty()) sql += FJoins + " ";
    if (!FWhere.empty()) sql += "where " + FWhere + " ";
    return sql;
}

// Join values come first because the joins precede the where clause in the text, and placeholders
// are numbered from left to right.
std::vector<TSqlValue> TSQLSelect::Values() const {
    std::vector<TSqlValue> values = FJoinValues;
    values.insert(values.end(), FWhereValues.begin(), FWhereValues.end());
    return values;
}

}  // namespace playdex
