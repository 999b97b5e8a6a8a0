/*
 * Checks the words ChooseVocabulary returns for a setting: the exact text "Leisure Library" gives
 * items in place of toys, the other settings tried give the default words, and articles and
 * translated texts follow.
 */
#include <gtest/gtest.h>

#include "base/vocabulary.h"

namespace playdex::testing {
namespace {

TEST(VocabularyTest, TheDefaultWordsAreTheToyLibrarys) {
    auto words = ChooseVocabulary("Toy Library");
    EXPECT_TRUE(IsDefaultVocabulary(*words));
    EXPECT_EQ(words->Toys, "Toys");
    EXPECT_EQ(words->Members, "Members");
    EXPECT_EQ(words->Children, "Children");
    EXPECT_EQ(words->AToy(), "a Toy");
    EXPECT_EQ(words->ATOYCapital(), "A Toy");
    EXPECT_EQ(words->Translate("Toy number"), "Toy number");
    // Only the exact setting chooses the other words.
    EXPECT_TRUE(IsDefaultVocabulary(*ChooseVocabulary("leisure library")));
}

TEST(VocabularyTest, ALeisureLibraryLendsItems) {
    auto words = ChooseVocabulary("Leisure Library");
    EXPECT_FALSE(IsDefaultVocabulary(*words));
    EXPECT_EQ(words->Toy, "Item");
    EXPECT_EQ(words->Toys, "Items");
    EXPECT_EQ(words->Member, "Member");
    EXPECT_EQ(words->AToy(), "an Item");
    EXPECT_EQ(words->ATOYCapital(), "An Item");
    // The first Toy is replaced and the second stays, so this is no replacement throughout the
    // text.
    EXPECT_EQ(words->Translate("Toy number of the Toy"), "Item number of the Toy");
}

}  // namespace
}  // namespace playdex::testing
