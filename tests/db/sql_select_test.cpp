/*
 * Checks the exact text that a select builder puts together from separately added parts, blanks
 * included. Parts may be added in any order, because the builder writes the clauses in SQL order
 * and gathers the bound values to match the markers. A cleared builder can be used again for
 * another statement.
 */
#include "db/sql_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace playdex {
namespace {

TEST(SqlSelect, ConditionAndOrderGiveTheStatementWithItsBlanks) {
    TSQLSelect select;
    select.AddFrom("Members");
    // The order is added before the condition on purpose, yet it is written last. Condition and
    // order each bring their own blanks, hence the two spaces between them, and the count
    // statement leaves the order out.
    select.AddOrderBy("MemNum");
    select.AddWhere("DateLeft > 100");
    EXPECT_EQ(select.GetSQL(), "select * from Members where DateLeft > 100  order by MemNum ");
    EXPECT_EQ(select.GetCountSQL(), "select count(*) from Members where DateLeft > 100 ");
}

TEST(SqlSelect, PartsAreTrimmedJoinedAndEmptyOnesIgnored) {
    TSQLSelect select;
    select.AddField(" Name ");
    select.AddField("");
    select.AddField("MemNum");
    select.AddFrom("Members");
    select.AddFrom("   ");
    select.AddWhere("MemNum > ?", {10});
    select.AddWhere(" ");
    select.AddWhere("Branch = ?", {"B1"});
    select.AddJoin("Children", "Children.MemNum = Members.MemNum and Children.Sex = ?", {"F"});
    select.AddGroupBy("Name");
    select.AddGroupBy("MemNum");
    select.AddOrderBy("Name");
    EXPECT_EQ(select.GetSQL(),
              "select Name, MemNum from Members left outer join Children on Children.MemNum = "
              "Members.MemNum and Children.Sex = ? where MemNum > ? and Branch = ?  group by "
              "Name, MemNum  order by Name ");
    // Values follow the markers in the text: the join's before the condition's.
    EXPECT_EQ(select.Values(), (std::vector<TSqlValue>{"F", 10, "B1"}));
    // Clear must drop the values along with the text, or the next statement would carry three
    // values and no markers.
    select.Clear();
    select.AddFrom("Toys");
    EXPECT_EQ(select.GetSQL(), "select * from Toys ");
    EXPECT_TRUE(select.Values().empty());
}

TEST(SqlSelect, UniqueAndDistinctWriteDistinctOnce) {
    TSQLSelect select("Category", "Toys", "", "", "", "", true, false);
    EXPECT_EQ(select.GetSQL(), "select distinct Category from Toys ");
    // The constructor's flag has already written the word, so setting the field as well must not
    // repeat it.
    select.distinct = true;
    EXPECT_EQ(select.GetSQL(), "select distinct Category from Toys ");
}

TEST(SqlSelect, TheFactoryItselfSaysItGivesNoStatement) {
    TSQLFactory factory;
    EXPECT_EQ(factory.GetSQL(), "No override of method TSQLFactory.GetSQL()");
}

}  // namespace
}  // namespace playdex
