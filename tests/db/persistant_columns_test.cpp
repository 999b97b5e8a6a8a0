/*
 * Describes the columns of a sample class and checks the description against the table schema.
 * TColumnsOf is given a table name, and chained calls such as Text or Date tie a column to a
 * member; the result is a TColumnList that can be searched by name. A column, table or kind that
 * does not match raises std::logic_error while the description is being built, and Failure turns
 * that into text to compare.
 */
#include "db/persistant_columns.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "db/object_persistant.h"

namespace playdex {
namespace {

// A class to describe columns for; nothing is read or written here.
class TSample : public TObjectPersistant {
  public:
    std::string Name;
    std::string Notes;
    std::int64_t Price = 0;
    int Number = 0;
    bool Flag = false;
    TDateTime Day;
};

// The text of the exception the description raises, or "" when it raises none.
template <class Describe>
std::string Failure(Describe describe) {
    // Errors other than std::logic_error pass through and fail the test, so an empty result means
    // the whole chain was accepted.
    try {
        describe();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return {};
}

TEST(PersistantColumns, WidthsComeFromTheSchema) {
    const TColumnList members = TColumnsOf<TSample>("Members")
                                    .Text("Name", &TSample::Name)
                                    .Text("Title", &TSample::Notes)
                                    .Date("Joined", &TSample::Day);
    EXPECT_EQ(members.Table(), "Members");
    ASSERT_EQ(members.size(), 3u);
    // Find ignores case, so "name" finds the column described as "Name". The description gives no
    // widths: 72 and 10 come from the schema, and a date has width 0.
    EXPECT_EQ(members.Find("name")->width, 72);
    EXPECT_EQ(members.Find("Title")->width, 10);
    EXPECT_EQ(members.Find("Joined")->width, 0);
    EXPECT_EQ(members.Find("Branch"), nullptr);
}

TEST(PersistantColumns, AColumnTheTableLacksStopsTheDescription) {
    EXPECT_EQ(Failure([] { TColumnsOf<TSample>("Toys").Text("Colour", &TSample::Name); }),
              "TSample describes the column Colour, which the table Toys does not have");
    // Branch does exist as a table, so the message is about the column; the unknown table Toy
    // below gets a message of its own.
    EXPECT_EQ(Failure([] { TColumnsOf<TSample>("Branch").Text("Branch", &TSample::Name); }),
              "TSample describes the column Branch, which the table Branch does not have");
    EXPECT_EQ(Failure([] { TColumnsOf<TSample>("Toy").Text("Name", &TSample::Name); }),
              "TSample keeps its columns in the table Toy, which the schema does not have");
    EXPECT_EQ(
        Failure([] {
            // The second name differs in case alone and still counts as the same column; the
            // message quotes this later spelling.
            TColumnsOf<TSample>("Toys").Text("Name", &TSample::Name).Text("name", &TSample::Notes);
        }),
        "TSample describes the column name twice");
}

TEST(PersistantColumns, TheKindMustFitTheSchemas) {
    EXPECT_EQ(
        Failure([] { TColumnsOf<TSample>("Toys").Text("Price", &TSample::Name); }),
        "TSample keeps String values in the column Toys.Price, which the schema makes Currency");
    EXPECT_EQ(
        Failure([] { TColumnsOf<TSample>("Toys").Money("PriceCur", &TSample::Price); }),
        "TSample keeps Currency values in the column Toys.PriceCur, which the schema makes String");
    EXPECT_EQ(
        Failure([] { TColumnsOf<TSample>("Children").Text("Notes", &TSample::Notes); }),
        "TSample keeps String values in the column Children.Notes, which the schema makes Memo");
    EXPECT_EQ(Failure([] { TColumnsOf<TSample>("Toys").Integer("WrittenOff", &TSample::Number); }),
              "TSample keeps Integer values in the column Toys.WrittenOff, which the schema makes "
              "Logical");
    EXPECT_EQ(Failure([] { TColumnsOf<TSample>("Members").Logical("MemNum", &TSample::Flag); }),
              "TSample keeps Logical values in the column Members.MemNum, which the schema makes "
              "Integer");
    // A day alone may go into a column of dates and times, not the other way round.
    EXPECT_EQ(Failure([] { TColumnsOf<TSample>("ToyLoan").Date("Borrowed", &TSample::Day); }), "");
    // The member's kind comes first, the column's second. An Integer member is refused for a
    // LargeInt column although its values would fit.
    EXPECT_TRUE(KindFits(TFieldKind::Date, TFieldKind::DateTime));
    EXPECT_FALSE(KindFits(TFieldKind::DateTime, TFieldKind::Date));
    EXPECT_FALSE(KindFits(TFieldKind::Integer, TFieldKind::LargeInt));
}

}  // namespace
}  // namespace playdex
