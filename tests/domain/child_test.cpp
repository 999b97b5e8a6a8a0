/*
 * Tests how a child's age is counted, how the sex is translated between a stored letter and a
 * shown word, and how children are saved, reopened and listed. The age and word tests call plain
 * functions with fixed inputs, apart from one that counts to today. The others use the ChildTest
 * database, where children are mostly written through AddChild and the Sex column is read
 * directly, since a loaded TChild shows the word and not the letter.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "domain/child.h"
#include "domain/child_test_support.h"
#include "domain/domain_test_support.h"

namespace playdex {
namespace {

using testing::AddChild;
using testing::DomainDatabaseTest;

TEST(Child, AgesCountWholeYearsByTheCalendar) {
    struct Case {
        TDateTime born, on;
        int age;
    };
    // From 1 March 2012 to 28 February 2020 is 2920 days, exactly 8 times 365, so dividing by 365
    // would give 8 where the calendar gives 7. In the last case the time of day leaves the span
    // 0.8 of a day short of eight years, and the age is still 8. A missing or future date of birth
    // gives 0, never a negative age.
    const Case cases[] = {
        // Around an ordinary birthday.
        {EncodeDate(2015, 6, 15), EncodeDate(2023, 6, 14), 7},
        {EncodeDate(2015, 6, 15), EncodeDate(2023, 6, 15), 8},
        {EncodeDate(2015, 6, 15), EncodeDate(2023, 6, 16), 8},
        {EncodeDate(2015, 6, 15), EncodeDate(2023, 5, 31), 7},
        // After leap years a 365-day year would come early; the calendar does not.
        {EncodeDate(2012, 3, 1), EncodeDate(2020, 2, 28), 7},
        {EncodeDate(2012, 3, 1), EncodeDate(2020, 3, 1), 8},
        // Born on 29 February: the birthday is 1 March in other years, 29 February in leap ones.
        {EncodeDate(2016, 2, 29), EncodeDate(2017, 2, 28), 0},
        {EncodeDate(2016, 2, 29), EncodeDate(2017, 3, 1), 1},
        {EncodeDate(2016, 2, 29), EncodeDate(2020, 2, 28), 3},
        {EncodeDate(2016, 2, 29), EncodeDate(2020, 2, 29), 4},
        // 366 days old is one year old.
        {EncodeDate(2019, 3, 1), IncDay(EncodeDate(2019, 3, 1), 366), 1},
        // Born today, later today or in the future.
        {EncodeDate(2023, 6, 15), EncodeDate(2023, 6, 15), 0},
        {EncodeDate(2024, 1, 1), EncodeDate(2023, 6, 15), 0},
        // No date of birth.
        {TDateTime(), EncodeDate(2023, 6, 15), 0},
        // A time of day plays no part.
        {TDateTime(EncodeDate(2015, 6, 15).value + 0.9),
         TDateTime(EncodeDate(2023, 6, 15).value + 0.1), 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgeInYears(c.born, c.on), c.age)
            << ShortDate(c.born) << " on " << ShortDate(c.on);
}

TEST(Child, AgeIsCountedToToday) {
    TChild child;
    // A new child has no date of birth, which counts as age 0.
    EXPECT_EQ(child.Age(), 0);
    // 366 days reach back at least one calendar year whatever today is; 365 would fall a day short
    // when a 29 February lies between.
    child.DateOfBirth = IncDay(Today(), -366);
    EXPECT_EQ(child.Age(), 1);
}

TEST(Child, SexWordsAndLetters) {
    struct Case {
        std::string stored, word, written;
    };
    for (const Case& c :
         {Case{"M", "Male", "M"}, Case{"F", "Female", "F"}, Case{"U", "Unknown", "U"},
          Case{"", "Unknown", "U"}, Case{"X", "Unknown", "U"}}) {
        // Reading and writing back is not always lossless: an empty or unlisted letter such as X
        // becomes Unknown and is then written as U.
        EXPECT_EQ(SexWord(c.stored), c.word) << c.stored;
        EXPECT_EQ(SexLetter(SexWord(c.stored)), c.written) << c.stored;
    }
    // The word is matched without regard to case, and a word that is not known gives U.
    EXPECT_EQ(SexLetter("female"), "F");
    EXPECT_EQ(SexLetter("Mystery"), "U");
}

class ChildTest : public DomainDatabaseTest {
  protected:
    // Reads the column itself, past the translation TChild makes. The object holds its Oid as
    // text, so it is turned into a number for the query.
    std::string StoredSex(const std::string& oid) {
        return Components().queryLibrary.getStringWithParameters(
            "select Sex from Children where Oid = ?", {std::stoll(oid)});
    }
};

TEST_F(ChildTest, RoundTripAndSexStoredAsALetter) {
    // The child is given the word Female; saving turns it into F and opening turns it back. The
    // returned object carries the Oid its new row was given.
    const TChild saved = AddChild(12, "Amy \"Bee\" O'Hara", EncodeDate(2018, 2, 3), "Female",
                                  "Allergic to nuts\r\nLikes trains");
    EXPECT_EQ(StoredSex(saved.Oid), "F");
    TChild loaded;
    ASSERT_TRUE(loaded.Open(saved.Oid));
    EXPECT_EQ(loaded.MemNum, 12);
    EXPECT_EQ(loaded.Name, "Amy \"Bee\" O'Hara");
    EXPECT_EQ(loaded.DateOfBirth, EncodeDate(2018, 2, 3));
    EXPECT_EQ(loaded.Notes, "Allergic to nuts\r\nLikes trains");
    EXPECT_EQ(loaded.Sex, "Female");
}

TEST_F(ChildTest, AnyOtherStoredSexReadsAsUnknownAndIsWrittenBackAsU) {
    for (const TSqlValue& stored : {TSqlValue("U"), TSqlValue(""), TSqlValue::Null()}) {
        // Each round reuses Oid 5, so the row of the round before has to go first.
        ExecSQL("delete from Children");
        // Inserted by SQL because a save through TChild would already have turned the empty and
        // NULL values into U.
        ExecSQL("insert into Children (Oid, MemNum, Name, Sex) values (5, 1, 'Sam', ?)", {stored});
        TChild child;
        ASSERT_TRUE(child.Open("5"));
        EXPECT_EQ(child.Sex, "Unknown");
        // Nothing was edited, yet the save replaces the empty or NULL value with U.
        ASSERT_TRUE(child.Save());
        EXPECT_EQ(StoredSex("5"), "U");
    }
}

TEST_F(ChildTest, AReusedObjectStartsClean) {
    const TChild saved = AddChild(12, "Tom", EncodeDate(2018, 2, 3), "Male", "Notes");
    TChild child;
    ASSERT_TRUE(child.Open(saved.Oid));
    ASSERT_EQ(child.Sex, "Male");
    // No row has this Oid. OpenOid looks up the Oid already in the object, which still holds Tom's
    // values at this point.
    child.Oid = "123456";
    EXPECT_FALSE(child.OpenOid());
    EXPECT_FALSE(child.Exists);
    EXPECT_EQ(child.MemNum, 0);
    EXPECT_EQ(child.Name, "");
    EXPECT_TRUE(child.DateOfBirth.IsZero());
    EXPECT_EQ(child.Notes, "");
    // The cleared value is the word Unknown, not an empty string as for the name and notes.
    EXPECT_EQ(child.Sex, "Unknown");
}

TEST_F(ChildTest, FactoryHandsOutChildrenInMemberOrder) {
    // Added out of order so that the sorting by member number shows.
    AddChild(30, "C30", EncodeDate(2018, 1, 1));
    AddChild(10, "C10", EncodeDate(2018, 1, 1));
    AddChild(20, "C20", EncodeDate(2018, 1, 1));
    TChildFactory all;
    ASSERT_EQ(all.Count(), 3);
    EXPECT_EQ(all.getChild(0)->Name, "C10");
    EXPECT_EQ(all.getChild(2)->Name, "C30");
    // IndexOf takes a member number and gives a row position for getChild, or -1 when no child in
    // the list has that member.
    EXPECT_EQ(all.getChild(all.IndexOf(20))->MemNum, 20);
    EXPECT_EQ(all.IndexOf(40), -1);
    try {
        all.getChild(3);
        FAIL() << "row 3 of 3";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "TChildFactory.getChild(3) must be between 0 and 3");
    }
    // The condition limits the list, with its value bound to the question mark: members 20 and 30
    // are above 15, member 10 is not.
    TChildFactory some("MemNum > ?", {15});
    EXPECT_EQ(some.Count(), 2);
}

}  // namespace
}  // namespace playdex
