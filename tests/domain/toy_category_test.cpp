/*
 * Checks toy categories as records, as a way to select toys and as a list in memory. A toy belongs
 * to a category by the start of its stored number, where the code is padded to three characters,
 * so A, AB and ABC stay apart. Counting, the ban on deleting a category in use and the suggestion
 * of the next number all depend on that. The list in memory is filled from the table by
 * LoadCategories, and the test that deletes a category loads it again before reading the codes.
 */
#include "domain/toy_category.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/logging.h"
#include "domain/categories.h"
#include "domain/library_state.h"
#include "domain/toy_test_support.h"
#include "support/log_capture.h"

namespace playdex {
namespace {

using testing::ToyDatabaseTest;

class ToyCategoryTest : public ToyDatabaseTest {};

TEST_F(ToyCategoryTest, OpenByCodeAndCloseForgetsEverything) {
    TToyCategory category;
    category.Category = "PZ";
    category.Name = "Puzzles";
    category.Notes = "Count the pieces";
    ASSERT_TRUE(category.New());

    TToyCategory read;
    ASSERT_TRUE(read.Open("PZ"));
    EXPECT_EQ(read.Name, "Puzzles");
    EXPECT_EQ(read.Notes, "Count the pieces");
    // The code is compared as a value, so this finds nothing, and a failed Open must also empty
    // what the successful one before it had read.
    EXPECT_FALSE(read.Open("PZ' OR '1'='1"));
    EXPECT_EQ(read.Category, "");
    EXPECT_EQ(read.Name, "");
    EXPECT_EQ(read.Notes, "");
    EXPECT_EQ(read.FieldWidth("Category"), 3);
    EXPECT_EQ(read.FieldWidth("Name"), 50);
}

TEST_F(ToyCategoryTest, ACategoryWithToysCannotBeDeleted) {
    AddCategory("A", "Animals");
    AddCategory("AB", "Activity boards");
    AddCategory("W", "Wheels");
    AddToy("A1");
    AddToy("A2");
    AddToy("AB1", "Old board", 0, "Base", EncodeDate(2020, 1, 1));  // written off

    struct TCase {
        std::string code;
        std::int64_t toys;
        bool deleted;
    };
    // A does not count the toys of AB, whose number also begins with A.
    for (const TCase& c : std::vector<TCase>{{"A", 2, false}, {"AB", 1, false}, {"W", 0, true}}) {
        TToyCategory category;
        ASSERT_TRUE(category.Open(c.code));
        // AB counts its one toy although that is written off, and the toy therefore still prevents
        // the deletion.
        EXPECT_EQ(category.ToyCount(), c.toys) << c.code;
        EXPECT_EQ(category.Delete(), c.deleted) << c.code;
        TToyCategory again;
        EXPECT_EQ(again.Open(c.code), !c.deleted) << c.code;
    }
}

TEST_F(ToyCategoryTest, HostileCodesMatchNoOtherToys) {
    AddToy("A1");
    AddToy("AB1");
    AddToy("ABC1");
    for (const std::string hostile :
         {"%", "_", "A_", "A%", "__", "'", "\"", "ToyNum", "\\", "A' OR 1=1 --"}) {
        EXPECT_EQ(CategoryToyCount(hostile), 0) << hostile;
        // The condition's text is joined directly to WHERE, so it must bring its own separator,
        // and the code travels apart from it in the values.
        TSqlCondition condition = CategoryCondition(hostile);
        EXPECT_EQ(QueryLibrary().getIntegerWithParameters(
                      "SELECT count(*) FROM Toys WHERE" + condition.text, condition.values),
                  0)
            << hostile;
    }
    EXPECT_EQ(CategoryToyCount("AB"), 1);
    // For ALL* there is no condition at all, so a caller must leave out the WHERE.
    EXPECT_TRUE(CategoryCondition("ALL*").Empty());
}

TEST_F(ToyCategoryTest, SuggestionsFollowTheHighestNumber) {
    EXPECT_EQ(SuggestToyNumber("AB"), "AB1/1");
    AddToy("AB1");
    AddToy("AB7/2");
    AddToy("ABC20");  // another category that begins alike
    AddToy("B30");
    // The highest number counts, not the number of toys: after AB1 and AB7/2 comes 8, always as
    // copy 1. ABC20 plays no part.
    EXPECT_EQ(SuggestToyNumber("AB"), "AB8/1");
    EXPECT_EQ(SuggestToyNumber(" AB "), "AB8/1");
    EXPECT_EQ(SuggestToyNumber("A"), "A1/1");
    EXPECT_EQ(SuggestToyNumber("ABC"), "ABC21/1");
}

TEST_F(ToyCategoryTest, SuggestionsWhenTheNumber9999IsTaken) {
    AddToy("AB9999");
    // 9999 is the last number possible and has no successor, so it is passed over and the highest
    // number below it counts. There is none yet, which gives 1, and after AB40 it gives 41.
    EXPECT_EQ(SuggestToyNumber("AB"), "AB1/1");
    AddToy("AB1");
    AddToy("AB40");
    EXPECT_EQ(SuggestToyNumber("AB"), "AB41/1");
    // The number right below 9999 is taken: the lowest number free.
    AddToy("AB9998");
    // 1, 40, 9998 and 9999 are taken now, so the lowest gap is 2.
    EXPECT_EQ(SuggestToyNumber("AB"), "AB2/1");
}

TEST_F(ToyCategoryTest, SuggestionWhenEveryNumberIsTaken) {
    // Straight into the table: ten thousand toys through the object would be slow.
    ExecSQL(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
        "INSERT INTO Toys (Oid, ToyNum, UserToyNum, WrittenOff) "
        "SELECT i, 'Z  ' || substr('0000' || i, -4) || '/01', 'Z' || i || '/1', 0 FROM n");
    const std::string suggestion = SuggestToyNumber("Z");
    // With no number left the suggestion is one past the range, and it is not a valid toy number,
    // so it cannot be mistaken for a free one.
    EXPECT_EQ(suggestion, "Z10000/1");
    TToyNumber number;
    number.SetUserText(suggestion);
    EXPECT_FALSE(number.Valid());
    ExecSQL("DELETE FROM Toys WHERE ToyNum = 'Z  4321/01'");
    EXPECT_EQ(SuggestToyNumber("Z"), "Z4321/1");
}

TEST_F(ToyCategoryTest, TheListInMemoryFollowsTheTable) {
    AddCategory("PZ", "Puzzles");
    // Entries in memory have the form code=name, so a name with an equals sign shows that only the
    // first one separates.
    AddCategory("A", "Animals = fun");
    AddCategory("BK", "Books");
    LoadCategories();
    EXPECT_EQ(CategoryCodes(), (std::vector<std::string>{"A", "BK", "PZ"}));
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Animals = fun", "Books", "Puzzles"}));
    EXPECT_EQ(CategoryChoices(),
              (std::vector<std::string>{"A - Animals = fun", "BK - Books", "PZ - Puzzles"}));
    EXPECT_TRUE(CategoryExists("BK"));
    EXPECT_TRUE(CategoryExists(" bk "));
    // The whole code must match; the start of BK is not enough.
    EXPECT_FALSE(CategoryExists("B"));
    EXPECT_FALSE(CategoryExists(""));
    EXPECT_EQ(CategoryCaption("PZ"), "Category PZ \"Puzzles\"");
    // An unknown code still gets a caption, so text about a deleted category can be shown.
    EXPECT_EQ(CategoryCaption("QQ"), "Category QQ [record deleted]");
    EXPECT_EQ(CategoryFromChoice("BK - Books"), "BK");
    EXPECT_EQ(CategoryFromChoice(" BK "), "BK");

    TToyCategory books;
    ASSERT_TRUE(books.Open("BK"));
    ASSERT_TRUE(books.Delete());
    LoadCategories();
    EXPECT_EQ(CategoryCodes(), (std::vector<std::string>{"A", "PZ"}));
}

TEST_F(ToyCategoryTest, AFailedLoadIsLoggedAndNeverRaises) {
    // An old entry is put in first to show that a failed load leaves the list empty and does not
    // keep outdated categories.
    LibraryState().categories = {"A=Animals"};
    ExecSQL("DROP TABLE ToyCategory");
    testing::TLogCapture log;
    EXPECT_NO_THROW(LoadCategories());
    EXPECT_TRUE(log.Has(LevelWarn, "Cannot check toy categories"));
    EXPECT_TRUE(log.Has(LevelError, "ToyCategory"));
    EXPECT_TRUE(LibraryState().categories.empty());
}

TEST(Categories, CodesAndPadding) {
    const std::vector<std::pair<std::string, bool>> codes = {
        {"A", true},   {"ABC", true}, {"ABCD", false}, {"", false},
        {"ab", false}, {"A1", false}, {"A B", false},  {"É", false}};
    for (const auto& [text, ok] : codes) EXPECT_EQ(IsCategoryCode(text), ok) << text;
    EXPECT_EQ(PadCategory("A"), "A  ");
    EXPECT_EQ(PadCategory(" AB "), "AB ");
    EXPECT_EQ(PadCategory("ABC"), "ABC");
    // The wildcards and the backslash each get a backslash in front, and only the last percent
    // sign works as a wildcard.
    EXPECT_EQ(LikePrefixPattern("A_%\\"), "A\\_\\%\\\\%");
}

}  // namespace
}  // namespace playdex
