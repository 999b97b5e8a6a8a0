/*
 * Checks the toy record against a real database: saving and reopening, resetting a reused object,
 * writing off and recovery, and finding neighbouring or free numbers. Toys are put in through New,
 * mostly by the AddToy helper, or by plain SQL when a test needs a row that typed input could not
 * produce. Results are usually read back through a second TToy, so that they come from the table
 * and not from the object just saved. Tests of Recover create a TRecordingApp first and then look
 * at the messages it collected. The last tests cover the factory that hands out toys by row, and
 * the codes for how a toy was acquired.
 */
#include "domain/toy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/database.h"
#include "domain/toy_test_support.h"

namespace playdex {
namespace {

using testing::Amount;
using testing::ToyDatabaseTest;
using testing::TRecordingApp;

// Does not check the text: a mistake gives an invalid number, so pass text that parses unless an
// invalid number is wanted.
TToyNumber Typed(const std::string& text) {
    TToyNumber number;
    number.SetUserText(text);
    return number;
}

class ToyTest : public ToyDatabaseTest {};

// The amounts and the currency codes differ from one another, so two columns swapped on saving or
// reading would show up.
TEST_F(ToyTest, EveryFieldIsStoredAndReadBack) {
    TToy toy;
    toy.Number.SetUserText("ab12/3");
    toy.Name = "Shape sorter \"deluxe\"";
    // Amount takes hundredths and multiplies by 100, so 19.99 is held as 199900.
    toy.Price = Amount(1999);
    toy.PriceCur = "EUR";
    toy.Manufacturer = "O'Toys";
    toy.AcquiredFrom = "Jumble sale";
    toy.HowAcquired = "D";
    toy.DateAcquired = EncodeDate(2020, 2, 29);
    toy.HireCharge = Amount(50);
    toy.HireChargeCur = "GBP";
    toy.DiscountPrice = Amount(1500);
    toy.DiscountPriceCur = "AUD";
    toy.MaintenanceCost = Amount(-25);
    toy.MaintenanceCostCur = "USD";
    toy.Branch = "EAST";
    toy.SetExtraField("Colour", "Red");
    toy.SetDateWrittenOff(EncodeDate(2023, 1, 5));
    // New also gives the toy its Oid, which the query below needs to find the row.
    ASSERT_TRUE(toy.New());

    // Stored and display forms of the number are both columns.
    EXPECT_EQ(
        QueryLibrary().getStringWithParameters(
            "SELECT ToyNum || '|' || UserToyNum FROM Toys WHERE Oid = ?", {std::stoll(toy.Oid)}),
        "AB 0012/03|AB12/3");

    TToy read;
    ASSERT_TRUE(read.Open(Typed("AB12/3")));
    EXPECT_EQ(read.Number, toy.Number);
    EXPECT_EQ(read.Name, toy.Name);
    EXPECT_TRUE(read.WrittenOff);
    EXPECT_EQ(read.DateWrittenOff(), EncodeDate(2023, 1, 5));
    EXPECT_EQ(read.Price, Amount(1999));
    EXPECT_EQ(read.PriceCur, "EUR");
    EXPECT_EQ(read.Manufacturer, "O'Toys");
    EXPECT_EQ(read.AcquiredFrom, "Jumble sale");
    EXPECT_EQ(read.HowAcquired, "D");
    EXPECT_EQ(read.DateAcquired, EncodeDate(2020, 2, 29));
    EXPECT_EQ(read.HireCharge, Amount(50));
    EXPECT_EQ(read.HireChargeCur, "GBP");
    EXPECT_EQ(read.DiscountPrice, Amount(1500));
    EXPECT_EQ(read.DiscountPriceCur, "AUD");
    EXPECT_EQ(read.MaintenanceCost, Amount(-25));
    EXPECT_EQ(read.MaintenanceCostCur, "USD");
    EXPECT_EQ(read.Branch, "EAST");
    // Saved as "Colour" and read as "colour": the names of extra fields are matched without regard
    // to case.
    EXPECT_EQ(read.GetExtraField("colour"), "Red");
}

TEST_F(ToyTest, AReusedToyStartsCleanButKeepsItsCurrencyCodes) {
    AddToy("AB1", "Old toy", Amount(300), "EAST", EncodeDate(2022, 6, 1));
    TToy toy;
    ASSERT_TRUE(toy.Open(Typed("AB1")));
    toy.Price = Amount(10);
    toy.PriceCur = "EUR";
    toy.Manufacturer = "Maker";
    toy.AcquiredFrom = "Someone";
    toy.HowAcquired = "D";
    toy.DiscountPrice = Amount(5);
    toy.MaintenanceCost = Amount(6);
    toy.SetExtraField("Colour", "Red");
    // Close resets the object in memory only. The changes made since Open were not saved, and the
    // row can be opened again further down.
    toy.Close();

    EXPECT_FALSE(toy.Exists);
    EXPECT_EQ(toy.Oid, "");
    EXPECT_FALSE(toy.Number.Valid());
    EXPECT_EQ(toy.Number.ParseStatus(), -1);
    EXPECT_EQ(toy.Name, "");
    EXPECT_FALSE(toy.WrittenOff);
    EXPECT_TRUE(toy.DateWrittenOff().IsZero());
    EXPECT_EQ(toy.Price, 0);
    EXPECT_EQ(toy.HireCharge, 0);
    EXPECT_EQ(toy.DiscountPrice, 0);
    EXPECT_EQ(toy.MaintenanceCost, 0);
    EXPECT_EQ(toy.Manufacturer, "");
    EXPECT_EQ(toy.AcquiredFrom, "");
    // Reset does not mean empty for every field: how acquired, date acquired and branch return to
    // the defaults of a new toy.
    EXPECT_EQ(toy.HowAcquired, "P");
    EXPECT_EQ(toy.DateAcquired, Today());
    EXPECT_EQ(toy.Branch, "Base");
    EXPECT_EQ(toy.ExtraFieldsMemo(), "");
    // One code was set by hand and the other was read from the row; both outlive Close, although
    // the amounts they belong to return to zero.
    EXPECT_EQ(toy.PriceCur, "EUR");
    EXPECT_EQ(toy.HireChargeCur, "GBP");

    // A failed open leaves nothing of the toy before it either.
    ASSERT_TRUE(toy.Open(Typed("AB1")));
    // A false result still changes the object, so a caller that needs the earlier toy must open it
    // again.
    EXPECT_FALSE(toy.Open(Typed("ZZ9")));
    EXPECT_EQ(toy.Name, "");
    EXPECT_FALSE(toy.WrittenOff);
    EXPECT_TRUE(toy.DateWrittenOff().IsZero());
}

// SetDateWrittenOff sets the flag along with the date: a real date turns it on and a zero date
// turns it off.
TEST_F(ToyTest, TheDateOfWritingOffDecidesTheFlag) {
    TToy toy;
    EXPECT_EQ(toy.HowAcquired, "P");
    EXPECT_EQ(toy.Branch, "Base");
    EXPECT_EQ(toy.PriceCur, "");
    toy.SetDateWrittenOff(EncodeDate(2024, 3, 1));
    EXPECT_TRUE(toy.WrittenOff);
    toy.SetDateWrittenOff(TDateTime());
    EXPECT_FALSE(toy.WrittenOff);
}

TEST_F(ToyTest, ValidityAndFieldWidths) {
    TToy toy;
    EXPECT_FALSE(toy.Valid());
    toy.Number.SetUserText("AB1");
    // The toy has no name yet, so a number that parses is enough for Valid.
    EXPECT_TRUE(toy.Valid());
    // Width 10 for ToyNum is the full stored form, as in "AB 0012/03", and the default branch
    // "Base" just fills its 4.
    const std::vector<std::pair<std::string, int>> widths = {
        {"Manufacturer", 35}, {"AcquiredFrom", 35},    {"DateWrittenOff", 10},
        {"DateAcquired", 10}, {"Price", 10},           {"DiscountPrice", 10},
        {"HireCharge", 10},   {"MaintenanceCost", 10}, {"ToyNum", 10},
        {"Name", 80},         {"Branch", 4},           {"HowAcquired", 1}};
    for (const auto& [column, width] : widths) EXPECT_EQ(toy.FieldWidth(column), width) << column;
}

TEST_F(ToyTest, AShortStoredNumberReadsAsInvalid) {
    // Written by SQL because typed input would be padded: 'AB 12/1' has seven characters where the
    // stored form has ten.
    ExecSQL("INSERT INTO Toys (Oid, ToyNum, Name, WrittenOff) VALUES (7, 'AB 12/1', 'Odd', 0)");
    TToy toy;
    toy.Oid = "7";
    // Opening succeeds because the row exists. Whether its number is usable is a separate
    // question, which callers must put to Valid.
    ASSERT_TRUE(toy.OpenOid());
    EXPECT_FALSE(toy.Number.Valid());
    EXPECT_EQ(toy.Number.UserText(), "");
    EXPECT_FALSE(toy.Valid());
}

TEST_F(ToyTest, RecoverTakesBackOnlyWrittenOffToys) {
    TRecordingApp window;
    AddToy("AB1");
    AddToy("AB2", "Broken", 0, "Base", EncodeDate(2023, 4, 1));

    TToy inStock;
    ASSERT_TRUE(inStock.Open(Typed("AB1")));
    // A refusal shows the user one message and returns false, so the caller need not report it
    // again.
    EXPECT_FALSE(inStock.Recover());
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].first, TMessageKind::Information);
    EXPECT_EQ(window.messages[0].second, "This toy is not written off - you cannot recover it!");

    TToy broken;
    ASSERT_TRUE(broken.Open(Typed("AB2")));
    EXPECT_TRUE(broken.Recover());
    TToy again;
    ASSERT_TRUE(again.Open(Typed("AB2")));
    EXPECT_FALSE(again.WrittenOff);
    // Recovery clears the flag but keeps the date, so a date alone does not mean that a toy is
    // written off. Read WrittenOff for that.
    EXPECT_EQ(again.DateWrittenOff(), EncodeDate(2023, 4, 1));
    EXPECT_EQ(window.messages.size(), 1u);
}

TEST_F(ToyTest, ARecoveryThatCannotBeSavedIsReportedAsAnInternalError) {
    TRecordingApp window;
    AddToy("AB2", "Broken", 0, "Base", EncodeDate(2023, 4, 1));
    TToy broken;
    ASSERT_TRUE(broken.Open(Typed("AB2")));
    // With the row gone, the save inside Recover has nothing to change and must count as a
    // failure.
    ExecSQL("DELETE FROM Toys");  // someone else removed it meanwhile
    EXPECT_FALSE(broken.Recover());
    // The object keeps its flag when the save fails, so it does not claim a recovery that the
    // database lacks.
    EXPECT_TRUE(broken.WrittenOff);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].first, TMessageKind::Error);
    EXPECT_EQ(window.messages[0].second, InternalErrorText("modify a toy record."));
}

TEST_F(ToyTest, NextAndPreviousFollowStoredOrder) {
    // Added out of order on purpose, so the sequence found below cannot come from the order of
    // insertion.
    for (const char* typed : {"B1", "A2", "AB1/2", "A10", "AB1"}) AddToy(typed);
    // A2 < A10 < AB1/1 < AB1/2 < B1
    const std::vector<std::string> order = {"A  0002/01", "A  0010/01", "AB 0001/01", "AB 0001/02",
                                            "B  0001/01"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        TToyNumber number;
        number.SetStoredText(order[i]);
        // An empty string marks the end in either direction: the first number has none before it
        // and the last has none after it.
        EXPECT_EQ(TToy::NextToyNumber(number), i + 1 < order.size() ? order[i + 1] : "");
        EXPECT_EQ(TToy::PreviousToyNumber(number), i > 0 ? order[i - 1] : "");
    }
    // From a number that no toy has.
    EXPECT_EQ(TToy::NextToyNumber(Typed("AA1")), "AB 0001/01");
    // AA1 is stored as "AA 0001/01", which sorts between "A  0010/01" and "AB 0001/01". The
    // starting number only marks a place in the order.
    EXPECT_EQ(TToy::PreviousToyNumber(Typed("AA1")), "A  0010/01");
}

TEST_F(ToyTest, NextFreeCopyGoesAfterTheHighestCopy) {
    for (const char* typed : {"AB1/1", "AB1/2", "AB1/5", "AB10/1", "AB2/99"}) AddToy(typed);
    struct TCase {
        std::string from;
        bool found;
        std::string result;
    };
    const std::vector<TCase> cases = {
        {"AB1/1", true, "AB1/6"},  // the gaps 3 and 4 are not filled
        {"AB1/3", true, "AB1/6"},   {"AB1/5", true, "AB1/6"},
        {"AB3/1", true, "AB3/2"},    // no toy with the number: the copy after the one given
        {"AB10/1", true, "AB10/2"},  // AB1 copies do not count for AB10
        {"AB2/1", false, ""},        // copy 99 is taken
    };
    for (const auto& c : cases) {
        // NextFreeCopy writes its answer into the number passed in, so each case needs a fresh
        // variable.
        TToyNumber number = Typed(c.from);
        EXPECT_EQ(TToy::NextFreeCopy(number), c.found) << c.from;
        if (c.found) {
            EXPECT_EQ(number.UserText(), c.result) << c.from;
        }
    }
    // No toy has this number, but the copy after 99 would be 100, beyond the range. The call
    // returns false and leaves the number as it was.
    TToyNumber last = Typed("ZZ1/99");
    EXPECT_FALSE(TToy::NextFreeCopy(last));
    EXPECT_EQ(last.UserText(), "ZZ1/99");
}

TEST_F(ToyTest, StatusAndUseOfANumber) {
    AddToy("AB1");
    AddToy("AB2", "Gone", 0, "Base", EncodeDate(2021, 1, 1));
    EXPECT_EQ(ToyStatus("ab1"), ToyStatusCode::InStock);
    EXPECT_EQ(ToyStatus("AB2/1"), ToyStatusCode::WrittenOff);
    EXPECT_EQ(ToyStatus("AB3"), ToyStatusCode::None);
    // Text that does not parse gives the same answer as a free number, so None alone does not
    // prove that the text was a number.
    EXPECT_EQ(ToyStatus("not a number"), ToyStatusCode::None);
    EXPECT_TRUE(ToyNumberInUse(Typed("AB1")));
    // A written-off toy still occupies its number. Another copy of the same item, as in AB1/2
    // below, is a separate number.
    EXPECT_TRUE(ToyNumberInUse(Typed("AB2")));
    EXPECT_FALSE(ToyNumberInUse(Typed("AB1/2")));
    EXPECT_FALSE(ToyNumberInUse(TToyNumber()));
}

// The two directions treat the unknown differently: a strange code is shown as it is, while a
// strange name gives an empty code. Names are matched without regard to case.
TEST(HowAcquired, NamesAndCodes) {
    EXPECT_EQ(HowAcquiredName("P"), "Purchased");
    EXPECT_EQ(HowAcquiredName("D"), "Donated");
    EXPECT_EQ(HowAcquiredName("X"), "X");
    EXPECT_EQ(HowAcquiredName(""), "");
    EXPECT_EQ(HowAcquiredCode("Purchased"), "P");
    EXPECT_EQ(HowAcquiredCode("donated"), "D");
    EXPECT_EQ(HowAcquiredCode("Stolen"), "");
}

TEST_F(ToyTest, TheFactoryHandsOutToysInNumberOrderFromAnyRow) {
    for (const char* typed : {"C1", "A1", "B1", "A2"}) AddToy(typed, std::string("Toy ") + typed);
    AddToy("D1", "Gone", 0, "Base", EncodeDate(2021, 1, 1));
    // The condition's value is passed apart from its text. D1 is written off and so left out,
    // which makes the count four.
    TToyFactory factory("WrittenOff = ?", {TSqlValue::Boolean(false)});
    ASSERT_EQ(factory.Count(), 4);
    const std::vector<std::string> expected = {"A1/1", "A2/1", "B1/1", "C1/1"};
    // The rows are asked for repeatedly, forwards, backwards and with jumps, so the factory may
    // not rely on being read from first to last.
    for (int i : {0, 0, 1, 2, 3, 1, 3, 0, 2}) {
        auto toy = factory.getToy(i);
        EXPECT_TRUE(toy->Exists);
        EXPECT_EQ(toy->Number.UserText(), expected[i]) << i;
    }
    // Four toys occupy rows 0 to 3, so these are the nearest indexes outside at each end.
    for (int outside : {-1, 4}) {
        try {
            factory.getToy(outside);
            ADD_FAILURE() << outside;
        } catch (const EToyRangeError& e) {
            EXPECT_EQ(e.Text(), "TToyFactory.getToy(" + std::to_string(outside) +
                                    ") must be between 0 and 4");
        }
    }
    // Without a condition the factory covers the whole table, including the toy written off.
    TToyFactory all;
    EXPECT_EQ(all.Count(), 5);
}

}  // namespace
}  // namespace playdex
