/*
 * Checks the search that fills the shortlist of toys from a number, a name and a date acquired.
 * Each test starts from the same eight toys, runs FindToyShortlist and mostly compares the
 * captions, in order, with the expected ones. A number search looks at the start of the number and
 * leaves out toys written off; a name search looks anywhere in the name and keeps them. Later
 * tests cover the contents of a row, text with special meaning in SQL, and the limit on the length
 * of the list.
 */
#include "domain/toy_shortlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/database.h"
#include "domain/toy_test_support.h"

namespace playdex {
namespace {

using testing::ToyDatabaseTest;

class ToyShortlistTest : public ToyDatabaseTest {
  protected:
    // The base SetUp must run first, since it prepares the database that Add writes to. The tests
    // count on exactly these eight toys, with AB13 the only one written off, so another toy here
    // changes the expected counts and lists below.
    void SetUp() override {
        ToyDatabaseTest::SetUp();
        Add("AB1", "Farm set", "Base", EncodeDate(2020, 3, 1));
        Add("AB12", "Fire engine", "NTH", EncodeDate(2020, 3, 2));
        Add("AB13", "Old farm", "Base", EncodeDate(2020, 3, 1), EncodeDate(2021, 5, 4));
        Add("AB100/2", "100% wool sheep", "Base", EncodeDate(2019, 1, 1));
        Add("AB2", "1000 piece puzzle", "Base", EncodeDate(2019, 1, 1));
        Add("PZ1", "snake_case", "STH", EncodeDate(2019, 1, 1));
        Add("PZ2", "snakescase", "STH", EncodeDate(2019, 1, 1));
        Add("PZ3", "Fée des bois", "Base", EncodeDate(2019, 1, 1));
    }

    // Returns void because ASSERT_TRUE can only be used in a function that returns nothing. A zero
    // writtenOff date leaves the toy in use.
    void Add(const std::string& typed, const std::string& name, const std::string& branch,
             TDateTime acquired, TDateTime writtenOff = TDateTime()) {
        TToy toy;
        toy.Number.SetUserText(typed);
        ASSERT_TRUE(toy.Number.Valid()) << typed;
        toy.Name = name;
        toy.Branch = branch;
        toy.DateAcquired = acquired;
        toy.SetDateWrittenOff(writtenOff);
        ASSERT_TRUE(toy.New());
    }

    // Captions stay in the order of the result, so comparing lists also checks the sorting.
    static std::vector<std::string> Captions(const TToyCriteria& criteria) {
        std::vector<std::string> captions;
        for (const auto& row : FindToyShortlist(criteria).rows) captions.push_back(row.caption);
        return captions;
    }
    static std::vector<std::string> ByNumber(const std::string& number,
                                             TDateTime acquired = TDateTime()) {
        return Captions({number, "", acquired});
    }
    static std::vector<std::string> ByName(const std::string& name,
                                           TDateTime acquired = TDateTime()) {
        return Captions({"", name, acquired});
    }
    using List = std::vector<std::string>;
};

// The prefix is compared with the shown number, so "AB1/" ends the item number and drops AB12/1
// and AB100/2. The order is that of the stored number: 0001, 0012, 0100.
TEST_F(ToyShortlistTest, ANumberFindsTheToysInUseWhoseNumberStartsWithIt) {
    EXPECT_EQ(ByNumber("AB1"), (List{"AB1/1", "AB12/1", "AB100/2"}));  // AB13 is written off
    EXPECT_EQ(ByNumber(" ab12 "), (List{"AB12/1"}));
    EXPECT_EQ(ByNumber("AB1/"), (List{"AB1/1"}));
    EXPECT_EQ(ByNumber("AB13"), List{});
    EXPECT_EQ(ByNumber("PZ"), (List{"PZ1/1", "PZ2/1", "PZ3/1"}));
    EXPECT_EQ(ByNumber("Q"), List{});
}

// PZ1 is called "snake_case", so combining both criteria would find nothing. With a number given,
// the name is ignored.
TEST_F(ToyShortlistTest, ANumberWinsOverAName) {
    EXPECT_EQ(Captions({"PZ1", "farm", {}}), (List{"PZ1/1"}));
}

TEST_F(ToyShortlistTest, ANameFindsToysWrittenOffOrNotWithoutRegardToCase) {
    EXPECT_EQ(ByName("FARM"), (List{"AB1/1", "AB13/1"}));
    EXPECT_EQ(ByName("  fire "), (List{"AB12/1"}));
    EXPECT_EQ(ByName("FÉE"), (List{"PZ3/1"}));
    EXPECT_EQ(ByName("nothing like it"), List{});
    // Nothing typed: every toy.
    EXPECT_EQ(ByName("").size(), 8u);
    EXPECT_EQ(ByName("   ").size(), 8u);
}

// Percent and underscore are wildcards in an SQL LIKE pattern. Left as such, "%" would list all
// eight toys, and "e_c" would find "snakescase" as well as "snake_case".
TEST_F(ToyShortlistTest, PercentAndUnderscoreAreTakenLiterally) {
    EXPECT_EQ(ByName("100%"), (List{"AB100/2"}));
    EXPECT_EQ(ByName("e_c"), (List{"PZ1/1"}));
    EXPECT_EQ(ByName("%"), (List{"AB100/2"}));
    EXPECT_EQ(ByName("_"), (List{"PZ1/1"}));
    EXPECT_EQ(ByNumber("%"), List{});
    EXPECT_EQ(ByNumber("A_1"), List{});
    EXPECT_EQ(ByNumber("AB\\"), List{});
}

TEST_F(ToyShortlistTest, ADateAcquiredRestrictsEitherSearchToThatDay) {
    const TDateTime first = EncodeDate(2020, 3, 1);
    // AB13 was acquired on the same day but is written off, so it is absent here and present in
    // the name searches below.
    EXPECT_EQ(ByNumber("AB", first), (List{"AB1/1"}));
    EXPECT_EQ(ByNumber("AB", EncodeDate(2020, 3, 2)), (List{"AB12/1"}));
    EXPECT_EQ(ByName("farm", first), (List{"AB1/1", "AB13/1"}));
    EXPECT_EQ(ByName("", first), (List{"AB1/1", "AB13/1"}));
    EXPECT_EQ(ByName("fire", first), List{});
    // A date stored with a time of day falls on its day.
    ExecSQL("update Toys set DateAcquired = '2020-03-01 16:45:00' where UserToyNum = 'PZ1/1'");
    EXPECT_EQ(ByName("", first), (List{"AB1/1", "AB13/1", "PZ1/1"}));
    // The day just before has no toys, so the date must match the day itself and not act as a
    // starting point.
    EXPECT_EQ(ByName("", EncodeDate(2020, 2, 29)), List{});
}

TEST_F(ToyShortlistTest, RowsCarryWhatTheShortlistShows) {
    const TToyShortlist list = FindToyShortlist({"", "farm", {}});
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_FALSE(list.cut);
    const TToyShortlistRow& inUse = list.rows[0];
    EXPECT_EQ(inUse.caption, "AB1/1");
    EXPECT_EQ(inUse.stored, "AB 0001/01");
    EXPECT_EQ(inUse.name, "Farm set");
    EXPECT_EQ(inUse.branch, "Base");
    EXPECT_FALSE(inUse.writtenOff);
    EXPECT_TRUE(inUse.dateWrittenOff.IsZero());
    const TToyShortlistRow& gone = list.rows[1];
    EXPECT_EQ(gone.caption, "AB13/1");
    EXPECT_TRUE(gone.writtenOff);
    EXPECT_EQ(gone.dateWrittenOff, EncodeDate(2021, 5, 4));
    // A toy kept without a shown number shows its stored one.
    ExecSQL("update Toys set UserToyNum = null where ToyNum = 'AB 0001/01'");
    // With the shown number gone, the caption is worked out from "AB 0001/01". Using at() makes an
    // empty result throw instead of reading past the end.
    EXPECT_EQ(FindToyShortlist({"", "farm set", {}}).rows.at(0).caption, "AB1/1");
}

TEST_F(ToyShortlistTest, HostileTextFindsNothingAndChangesNothing) {
    // Each text holds a quote that would end a literal if it were pasted into the statement.
    // Finding no toys, with the row count still at eight, shows it is handled as a plain value.
    for (const std::string text : {"'; delete from Toys; --", "\" or 1=1 --", "') or ('1'='1"}) {
        EXPECT_EQ(ByNumber(text), List{}) << text;
        EXPECT_EQ(ByName(text), List{}) << text;
    }
    EXPECT_EQ(ToyRows(), 8);
}

TEST_F(ToyShortlistTest, TheListHoldsAtMostAThousandToys) {
    // The recursion yields i from 1 to 992. Taking the last four characters of '000' followed by i
    // pads it: 7 gives 0007 and 992 gives 0992. Oids run from 101 to 1092, clear of the Oid 1
    // inserted further down.
    ExecSQL(
        "insert into Toys (Oid, ToyNum, UserToyNum, Name) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 992) "
        "select 100 + i, 'Z  ' || substr('000' || i, -4) || '/01', 'Z' || i || '/1', 'Ball' "
        "from n");
    TToyShortlist list = FindToyShortlist({"", "", {}});
    EXPECT_EQ(list.rows.size(), 1000u);  // 8 + 992
    // Exactly a thousand toys is a full list, not a cut one; the flag needs one more toy than the
    // list can hold.
    EXPECT_FALSE(list.cut);
    ExecSQL(
        "insert into Toys (Oid, ToyNum, UserToyNum, Name) values (1, 'ZZ 0001/01', 'ZZ1/1', "
        "'Ball')");
    list = FindToyShortlist({"", "", {}});
    EXPECT_EQ(list.rows.size(), 1000u);
    EXPECT_TRUE(list.cut);
    EXPECT_EQ(list.rows.back().caption, "Z992/1");  // in toy-number order: ZZ1/1 is left out
    // The prefix covers the 992 toys in category Z and the one in ZZ, below the limit. These rows
    // were inserted without a WrittenOff value and still count as in use.
    EXPECT_EQ(FindToyShortlist({"Z", "", {}}).rows.size(), 993u);
}

}  // namespace
}  // namespace playdex
