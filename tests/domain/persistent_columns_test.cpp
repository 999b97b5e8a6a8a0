// Every persistent class against the schema: the columns it describes are its table's, with kinds
// that fit; what it writes has the storage form of the column; its entry widths are the schema's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "db/object_persistant.h"
#include "db/schema.h"
#include "domain/branch.h"
#include "domain/child.h"
#include "domain/extra_field.h"
#include "domain/history.h"
#include "domain/loan.h"
#include "domain/member.h"
#include "domain/member_fee.h"
#include "domain/toy.h"
#include "domain/toy_category.h"
#include "domain/toy_test_support.h"
#include "domain/visit.h"

namespace playdex {
namespace {

namespace fs = std::filesystem;

// One object of every persistent class, each ready to be written.
std::vector<std::unique_ptr<TObjectPersistant>> EveryPersistentClass() {
    std::vector<std::unique_ptr<TObjectPersistant>> objects;
    objects.push_back(std::make_unique<TToy>());
    objects.push_back(std::make_unique<TMember>());
    objects.push_back(std::make_unique<TChild>());
    objects.push_back(std::make_unique<TBranch>());
    objects.push_back(std::make_unique<TToyCategory>());
    objects.push_back(std::make_unique<THistory>());
    objects.push_back(std::make_unique<TLoan>());
    objects.push_back(std::make_unique<TVisit>());
    auto fee = std::make_unique<TMemberFee>();
    // The fee is the one object filled in before it is handed over. Its MemberOid is text made of
    // digits, and the storage form test below sends it through GetFields.
    fee->MemberOid = "4711";
    objects.push_back(std::move(fee));
    objects.push_back(std::make_unique<TExtraField>());
    return objects;
}

// The classes of src/ that derive from a persistent base.
std::set<std::string> PersistentClassesInTheSources() {
    // A class is found only when it is written as class, a name starting with T, a colon and the
    // public persistent base first. The white space may include line breaks. Being static, the
    // expression is compiled once.
    static const std::regex derived(R"(class\s+(T\w+)\s*:\s*public\s+TObject(Ext)?Persistant\b)");
    std::set<std::string> names;
    for (const auto& file :
         fs::recursive_directory_iterator(fs::path(PLAYDEX_SOURCE_DIR) / "src")) {
        // Only headers are searched, so a persistent class declared in a .cpp file is not in the
        // result.
        if (!file.is_regular_file() || file.path().extension() != ".h") continue;
        std::ifstream in(file.path());
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration. The text needs a name of its own because the match iterators below point
        // into it.
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        for (std::sregex_iterator match(text.begin(), text.end(), derived), end; match != end;
             ++match)
            names.insert((*match)[1]);
    }
    return names;
}

TEST(PersistentColumns, EveryPersistentClassIsChecked) {
    // The sets must be equal, so this fails both when a new persistent class is not added to
    // EveryPersistentClass and when a listed class no longer matches the search.
    std::set<std::string> checked;
    for (const auto& object : EveryPersistentClass()) checked.insert(object->ClassName());
    // The extended base itself derives from TObjectPersistant, so the search finds it, but it is
    // no table's class and has no object in the list.
    checked.insert("TObjectExtPersistant");
    EXPECT_EQ(checked, PersistentClassesInTheSources());
}

TEST(PersistentColumns, EveryDescribedColumnIsInItsTableWithAKindThatFits) {
    for (const auto& object : EveryPersistentClass()) {
        SCOPED_TRACE(object->ClassName());
        const TColumnList& columns = object->Columns();
        EXPECT_FALSE(columns.empty());
        // The table is named twice, in the object and in its column list, and the two must agree
        // because the tests look columns up through either one.
        EXPECT_EQ(object->TableName, columns.Table());
        for (const TColumnBinding& column : columns) {
            const TColumnDef* def = FindColumn(columns.Table(), column.name);
            // This has to be an ASSERT, since the lines after it read through def.
            ASSERT_NE(def, nullptr) << column.name;
            // The kinds need only be compatible, as with a date kept in a date-time column, but
            // the widths must be the same number.
            EXPECT_TRUE(KindFits(column.kind, def->kind)) << column.name;
            EXPECT_EQ(column.width, def->width) << column.name;
        }
    }
}

TEST(PersistentColumns, WhatEveryClassWritesHasTheStorageFormOfItsColumn) {
    for (const auto& object : EveryPersistentClass()) {
        SCOPED_TRACE(object->ClassName());
        const TColumnList& columns = object->Columns();
        TFieldValues fields;
        object->GetFields(fields);
        // The cast gives null for a class that does not derive from the extended base. Those that
        // do derive from it write one field more than their column list describes, and the count
        // below allows for it.
        const bool hasMemo = dynamic_cast<const TObjectExtPersistant*>(object.get()) != nullptr;
        EXPECT_EQ(fields.size(), columns.size() + (hasMemo ? 1 : 0));
        for (const TFieldValue& field : fields) {
            const TColumnDef* def = FindColumn(columns.Table(), field.name);
            ASSERT_NE(def, nullptr) << field.name;
            // A null has no storage form to compare, so an empty property passes whatever the
            // column's kind.
            if (field.value.IsNull()) continue;
            // The expected form follows the schema's SQL type: INTEGER columns take integers and
            // everything else is written as text.
            const TSqlValue::TKind form = SqlType(def->kind) == "INTEGER"
                                              ? TSqlValue::TKind::Integer
                                              : TSqlValue::TKind::Text;
            EXPECT_EQ(field.value.Kind(), form) << field.name;
            // Dates are written as the day alone, into date and date-time columns alike.
            const TColumnBinding* column = columns.Find(field.name);
            // The additional field of the extended classes may have no entry in the column list,
            // hence the test for null.
            if (column != nullptr && column->kind == TFieldKind::Date) {
                // A day alone, such as 2024-02-29, is ten characters; a time after it would make
                // the text longer.
                EXPECT_EQ(field.value.AsString().size(), 10u) << field.name;
            }
        }
    }
}

TEST(PersistentColumns, EntryWidthsOfTextAreTheSchemas) {
    for (const auto& object : EveryPersistentClass()) {
        SCOPED_TRACE(object->ClassName());
        for (const TColumnBinding& column : object->Columns())
            if (column.kind == TFieldKind::String) {
                EXPECT_EQ(object->FieldWidth(column.name), MaxWidth(object->TableName, column.name))
                    << column.name;
            }
    }
    // The member's display name was once limited to 50, the toy's name too.
    EXPECT_EQ(TMember().FieldWidth("Name"), 72);
    // These fixed numbers catch a width changed in the schema, which the loop above would accept
    // because it compares the classes with the schema only.
    EXPECT_EQ(TToy().FieldWidth("name"), 80);
    EXPECT_EQ(TToy().FieldWidth("HowAcquired"), 1);
    EXPECT_EQ(TToyCategory().FieldWidth("Notes"), 255);
    // The other kinds by kind, the same in every class.
    EXPECT_EQ(THistory().FieldWidth("FinePaid"), TToy().FieldWidth("Price"));
    EXPECT_EQ(TVisit().FieldWidth("VisitDate"), TMember().FieldWidth("Joined"));
    EXPECT_EQ(TMember().FieldWidth("Joined"), 10);
    EXPECT_EQ(TLoan().FieldWidth("MemNum"), 5);
    // The same column name can have another width in another class: Notes of a category allows 255
    // above.
    EXPECT_EQ(TChild().FieldWidth("Notes"), 0);
    // A column the class does not have.
    EXPECT_EQ(TMember().FieldWidth("Notes"), 0);
}

class PersistentColumnsTest : public testing::ToyDatabaseTest {};

TEST_F(PersistentColumnsTest, ARecoveredToyKeepsItsDateOfWritingOffThroughTheFile) {
    TToy toy;
    // Typed in small letters and without padding, the number is stored as KX 0007/02 in ToyNum and
    // as KX7/2 in UserToyNum.
    toy.Number.SetUserText("kx7/2");
    toy.Name = "Kite";
    toy.Price = testing::Amount(1250);
    toy.PriceCur = "NZD";
    // One minute before midnight shows that the time is cut off and not rounded up: the row must
    // hold 2019-12-31.
    toy.DateAcquired = ComposeDateTime(EncodeDate(2019, 12, 31), EncodeTime(23, 59, 0));
    toy.SetDateWrittenOff(EncodeDate(2024, 2, 29));
    toy.SetExtraField("Colour", "Green");
    ASSERT_TRUE(toy.New());
    // Recover clears the written-off flag in the row that New has stored but leaves the date, so 0
    // and 2024-02-29 stand side by side from here on.
    ASSERT_TRUE(toy.Recover());

    // The stored forms: both numbers, money in ten-thousandths, days alone, the flag as 0.
    EXPECT_EQ(QueryLibrary().getStringWithParameters(
                  "SELECT ToyNum || '|' || UserToyNum || '|' || Price || '|' || PriceCur || '|' "
                  "|| DateAcquired || '|' || WrittenOff || '|' || DateWrittenOff || '|' || "
                  "Branch FROM Toys WHERE Oid = ?",
                  {std::stoll(toy.Oid)}),
              "KX 0007/02|KX7/2|125000|NZD|2019-12-31|0|2024-02-29|Base");

    // A fresh object given nothing but the Oid proves that the values come from the file and not
    // from memory.
    TToy read;
    read.Oid = toy.Oid;
    ASSERT_TRUE(read.OpenOid());
    EXPECT_EQ(read.Number.UserText(), "KX7/2");
    EXPECT_EQ(read.Name, "Kite");
    EXPECT_EQ(read.Price, testing::Amount(1250));
    EXPECT_EQ(read.PriceCur, "NZD");
    EXPECT_EQ(read.DateAcquired, EncodeDate(2019, 12, 31));
    EXPECT_FALSE(read.WrittenOff);
    EXPECT_EQ(read.DateWrittenOff(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(read.GetExtraField("Colour"), "Green");

    // Saved again unchanged, the row stays as it was.
    ASSERT_TRUE(read.Save());
    // A third object, opened by toy number this time, shows that saving what was read neither sets
    // the flag again because of the date nor loses the date or the extra field.
    TToy again;
    ASSERT_TRUE(again.Open(read.Number));
    EXPECT_FALSE(again.WrittenOff);
    EXPECT_EQ(again.DateWrittenOff(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(again.GetExtraField("Colour"), "Green");
}

}  // namespace
}  // namespace playdex
