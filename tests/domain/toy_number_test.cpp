/*
 * Checks how a toy number moves between the text a user types, the padded text kept in the
 * database and the short text shown on screen. Most tests feed a table of inputs through one
 * TToyNumber and compare its parts, status and message, and some run the same rows through the
 * free conversion functions. The object reports bad input through its status and empty values,
 * while the conversion functions throw EToyNumberException. The message texts depend on the
 * program's current vocabulary, which one test swaps and puts back.
 */
#include "domain/toy_number.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/program.h"
#include "base/vocabulary.h"

namespace playdex {
namespace {

// The rows below are filled by position, so a new member must keep this order: the four texts
// first, then the two numbers.
struct TValidCase {
    std::string typed, stored, shown, category;
    int number, copy;
};

// The stored form has a fixed width of ten: category padded with spaces to three, four digits, a
// slash and two digits. For "ab12" the letters are upper-cased, 12 becomes 0012 and the absent
// copy counts as 1, which gives "AB 0012/01".
TEST(ToyNumber, TypedNumbersAreStoredPaddedAndShownWithoutPadding) {
    const std::vector<TValidCase> cases = {
        {"ab12", "AB 0012/01", "AB12/1", "AB", 12, 1},
        {"a1", "A  0001/01", "A1/1", "A", 1, 1},
        {"ABC9999/99", "ABC9999/99", "ABC9999/99", "ABC", 9999, 99},
        {"  xyz7/3  ", "XYZ0007/03", "XYZ7/3", "XYZ", 7, 3},
        {"AB0012/01", "AB 0012/01", "AB12/1", "AB", 12, 1},
        {"Q42/10", "Q  0042/10", "Q42/10", "Q", 42, 10},
    };
    for (const auto& c : cases) {
        TToyNumber number;
        number.SetUserText(c.typed);
        EXPECT_EQ(number.ParseStatus(), 0) << c.typed;
        ASSERT_TRUE(number.Valid()) << c.typed;
        EXPECT_EQ(number.StoredText(), c.stored) << c.typed;
        EXPECT_EQ(number.UserText(), c.shown) << c.typed;
        EXPECT_EQ(number.CategoryCode(), c.category) << c.typed;
        EXPECT_EQ(number.ItemNumber(), c.number) << c.typed;
        EXPECT_EQ(number.CopyNumber(), c.copy) << c.typed;
        EXPECT_EQ(StoredFromUserText(c.typed), c.stored);
        EXPECT_EQ(UserFromStoredText(c.stored), c.shown);
    }
}

// The first mistake met decides the status. A slash straight after the first one is status 4, but
// in "AB12/1/2" the second slash comes after a digit and makes the copy unreadable, which is
// status 5. Likewise the space in "AB12 /1" stands where the slash must be, hence 3.
TEST(ToyNumber, EachKindOfMistakeHasItsStatusAndMessage) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"ABCD1/1", 1},   {"1/1", 1},      {"", 1},        {"É1", 1},      {"AB0/1", 2},
        {"AB12345/1", 2}, {"AB/1", 2},     {"AB12-1", 3},  {"AB12 /1", 3}, {"AB12//1", 4},
        {"AB12/0", 5},    {"AB12/100", 5}, {"AB12/1X", 5}, {"AB12/", 5},   {"AB12/1/2", 5},
    };
    // The position in this list is the status, so the texts must stay in the order of statuses 0
    // to 5.
    const std::vector<std::string> messages = {
        "Toy number is ok",
        "Toy category must be 1, 2 or 3 letters",
        "Number after the category must be between 1-9999",
        "The Toy number must be followed by \"/\"",
        "Only one \"/\" is allowed",
        "The \"/\" must be followed by a number 1-99",
    };
    for (const auto& [typed, status] : cases) {
        TToyNumber number;
        number.SetUserText("AB1/1");  // a failed parse must not keep the last good number
        number.SetUserText(typed);
        EXPECT_EQ(number.ParseStatus(), status) << typed;
        EXPECT_FALSE(number.Valid()) << typed;
        EXPECT_EQ(number.StoredText(), "") << typed;
        EXPECT_EQ(number.UserText(), "") << typed;
        EXPECT_EQ(number.CategoryCode(), "") << typed;
        EXPECT_EQ(number.ItemNumber(), 0) << typed;
        EXPECT_EQ(number.StatusMessage(), messages[status]) << typed;
        // Reaching ADD_FAILURE means that nothing was thrown. The exception must carry the same
        // words as the object's status message.
        try {
            StoredFromUserText(typed);
            ADD_FAILURE() << typed << " was taken";
        } catch (const EToyNumberException& e) {
            EXPECT_EQ(e.Text(), messages[status]);
        }
    }
    TToyNumber ok;
    ok.SetUserText("AB1");
    EXPECT_EQ(ok.StatusMessage(), messages[0]);
}

TEST(ToyNumber, ClearedAndUnknownStatuses) {
    TToyNumber number;
    EXPECT_EQ(number.ParseStatus(), -1);
    number.SetUserText("AB1");
    number.Clear();
    EXPECT_EQ(number.ParseStatus(), -1);
    EXPECT_FALSE(number.Valid());
    EXPECT_EQ(number.StoredText(), "");
    EXPECT_EQ(number.StatusMessage(), "Toy number is not used");
    // Known statuses run from -1 to 5, so 6 and -2 are the nearest values outside on either side.
    EXPECT_EQ(ToyNumberStatusMessage(6), "BUG!");
    EXPECT_EQ(ToyNumberStatusMessage(-2), "BUG!");
}

TEST(ToyNumber, MessagesUseTheVocabularysWordForAToy) {
    // The vocabulary is moved out here and must be moved back at the end, as later tests expect
    // messages that say "Toy". The checks between are EXPECT, which carry on after a failure; an
    // ASSERT would return before the restore.
    auto saved = std::move(Program().vocabulary);
    Program().vocabulary = ChooseVocabulary("Leisure Library");
    const std::string item = Program().vocabulary->Toy;
    // If the chosen word were "Toy" as well, the checks below would pass even with the word fixed
    // in the messages.
    EXPECT_NE(item, "Toy");
    EXPECT_EQ(ToyNumberStatusMessage(0), item + " number is ok");
    EXPECT_EQ(ToyNumberStatusMessage(1), item + " category must be 1, 2 or 3 letters");
    EXPECT_EQ(ToyNumberStatusMessage(3), "The " + item + " number must be followed by \"/\"");
    EXPECT_EQ(ToyNumberStatusMessage(-1), item + " number is not used");
    Program().vocabulary = std::move(saved);
}

TEST(ToyNumber, StoredTextsAreCheckedCharacterByCharacter) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"AB 0012/01", true},  {"A  0001/01", true},  {"ABC9999/99", true},  {"AB 0012/1", false},
        {"AB0012/01", false},  {"ab 0012/01", false}, {"AB 00X2/01", false}, {"AB 0012-01", false},
        {"AB 0012/0X", false}, {"A1 0012/01", false}, {"", false},           {"AB 0012/010", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(TToyNumber::CheckStored(text), valid) << text;

    // Read from the database: upper-cased and trimmed, then checked; the status is kept.
    TToyNumber number;
    number.SetStoredText(" ab 0012/01 ");
    EXPECT_TRUE(number.Valid());
    EXPECT_EQ(number.UserText(), "AB12/1");
    // A valid number can have status -1, because only typed text sets the status. Use Valid() to
    // learn whether a number from the database is usable.
    EXPECT_EQ(number.ParseStatus(), -1);
    // This text has eight characters instead of ten. It is refused rather than padded, and nothing
    // of the good number set before it remains.
    number.SetStoredText("AB 12/01");
    EXPECT_FALSE(number.Valid());
    EXPECT_EQ(number.UserText(), "");
    EXPECT_EQ(number.CopyNumber(), 0);
    EXPECT_THROW(UserFromStoredText("AB 12/01"), EToyNumberException);
}

TEST(ToyNumber, AStoredNumberIsShownTypedAndAnyOtherTextAsItIs) {
    EXPECT_EQ(ShownToyNumber("AB 0012/03"), "AB12/3");
    EXPECT_EQ(ShownToyNumber("  odd text  "), "odd text");
    EXPECT_EQ(ShownToyNumber(""), "");
}

TEST(ToyNumber, CopiesFromOneToNinetyNine) {
    TToyNumber number;
    number.SetUserText("AB12/5");
    number.SetCopyNumber(1);
    EXPECT_EQ(number.StoredText(), "AB 0012/01");
    number.SetCopyNumber(99);
    EXPECT_EQ(number.StoredText(), "AB 0012/99");
    EXPECT_EQ(number.UserText(), "AB12/99");
    // A copy outside 1 to 99 is ignored, not clamped: after 0 the copy is still 99, not 1.
    for (int outside : {0, 100, -1}) {
        number.SetCopyNumber(outside);
        EXPECT_EQ(number.StoredText(), "AB 0012/99") << outside;
    }
}

// Padding is what makes plain text order right. As typed, "AB10" sorts before "AB2", but "AB
// 0002/01" sorts before "AB 0010/01". A space sorts before letters, so all of category A comes
// before AA.
TEST(ToyNumber, StoredFormsSortByCategoryNumberAndCopy) {
    const std::vector<std::string> typed = {"A9999/99", "AA1/1",  "AB2/1",
                                            "AB10/1",   "AB10/2", "B1/1"};
    for (std::size_t i = 1; i < typed.size(); ++i)
        EXPECT_LT(StoredFromUserText(typed[i - 1]), StoredFromUserText(typed[i]))
            << typed[i - 1] << " " << typed[i];
}

}  // namespace
}  // namespace playdex
