/*
 * Tests how a fine is worked out from the days a toy is late and the rule chosen in the settings.
 * MakeFineRule turns a fine type into a rule object, which counts from its due date to its AsOf
 * day and gives an amount, an explanation and a text. The first tests set those inputs by hand,
 * later ones go through the program's shared rule, and the last ones let CalcForToy read the loan
 * and hire charge from the database.
 */
#include "domain/fines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/db_test_support.h"
#include "domain/domain_test_support.h"
#include "domain/library_state.h"
#include "domain/loan.h"

namespace playdex {
namespace {

using testing::TUserSettings;

// A fixed day keeps the table of cases independent of the day on which the tests run.
const TDateTime AsOfDay = EncodeDate(2024, 3, 15);

// Amounts are whole numbers with 10000 to the currency unit, so 5000 is 0.50. A negative daysLate
// means that the toy is not due yet.
struct FineCase {
    int fineType;
    std::int64_t fixedAmount;
    std::int64_t hireCharge;
    int daysLate;
    std::int64_t amount;
    std::string explanation;
    std::string fineText;
};

std::unique_ptr<TFine> RuleFor(const FineCase& c) {
    auto rule = MakeFineRule(c.fineType);
    rule->AsOf = AsOfDay;
    rule->FixedAmount = c.fixedAmount;
    rule->HireCharge = c.hireCharge;
    // The due date is counted back from AsOf: 3 days late is 12 March, and -2 gives 17 March.
    rule->SetDueBack(IncDay(AsOfDay, -c.daysLate));
    return rule;
}

TEST(FineRules, AmountsExplanationsAndTexts) {
    TUserSettings settings("GBP");
    // Weeks are those started, days / 7 + 1 in whole numbers: 6 days late is 1 week, 7 is 2, 14 is
    // 3. Texts are rounded to two decimals while the amount is not, so 9999 reads "1.00" and 6666
    // reads "0.67". An amount of zero gives an empty text, though the explanation may still be
    // filled.
    const std::vector<FineCase> cases = {
        // No fines, whatever the dates and amounts.
        {0, 5000, 7500, 10, 0, "", ""},
        {0, 5000, 7500, 0, 0, "", ""},
        // Once, however late.
        {1, 5000, 0, 3, 5000, "Fixed charge", "0.50"},
        {1, 5000, 0, 40, 5000, "Fixed charge", "0.50"},
        {1, 5000, 0, 0, 0, "Fixed charge", ""},
        // Per day, from the fixed amount; the hire charge plays no part.
        {2, 5000, 9900, 3, 15000, "3 days x \u00A30.50", "1.50"},
        {2, 3333, 0, 3, 9999, "3 days x \u00A30.33", "1.00"},
        {2, 5000, 0, -2, 0, "-2 days x \u00A30.50", ""},
        // Per week started.
        {3, 5000, 0, 7, 10000, "2 weeks x \u00A30.50", "1.00"},
        {3, 5000, 0, 1, 5000, "1 weeks x \u00A30.50", "0.50"},
        {3, 5000, 0, 6, 5000, "1 weeks x \u00A30.50", "0.50"},
        {3, 5000, 0, 13, 10000, "2 weeks x \u00A30.50", "1.00"},
        {3, 5000, 0, 14, 15000, "3 weeks x \u00A30.50", "1.50"},
        // Per day, from the hire charge; the fixed amount plays no part.
        {4, 9900, 7500, 3, 22500, "3 days x \u00A30.75", "2.25"},
        {4, 0, 7500, 0, 0, "0 days x \u00A30.75", ""},
        {4, 0, 3333, 3, 9999, "3 days x \u00A30.33", "1.00"},
        // Per week started, from the hire charge.
        {5, 9900, 2500, 13, 5000, "2 weeks x \u00A30.25", "0.50"},
        {5, 0, 3333, 7, 6666, "2 weeks x \u00A30.33", "0.67"},
        // A negative fixed amount in the settings gives a negative fine; the book-in screen asks.
        {2, -5000, 0, 2, -10000, "2 days x -\u00A30.50", "-1.00"},
        // Types the settings do not know are "no fines".
        {6, 5000, 7500, 10, 0, "", ""},
        {-1, 5000, 7500, 10, 0, "", ""},
    };
    for (const auto& c : cases) {
        const auto rule = RuleFor(c);
        const std::string label =
            "type " + std::to_string(c.fineType) + ", " + std::to_string(c.daysLate) + " days late";
        EXPECT_EQ(rule->DaysOverdue(), c.daysLate) << label;
        EXPECT_EQ(rule->Amount(), c.amount) << label;
        EXPECT_EQ(rule->Explanation(), c.explanation) << label;
        EXPECT_EQ(rule->FineText(), c.fineText) << label;
        EXPECT_EQ(rule->FinesInUse(), c.fineType >= 1 && c.fineType <= 5) << label;
    }
}

TEST(FineRules, ThreeTimesAThirdIsExactlyNineThousandNineHundredNinetyNine) {
    for (int fineType : {2, 4}) {
        auto rule = RuleFor({fineType, 3333, 3333, 3, 0, "", ""});
        EXPECT_EQ(rule->Amount(), 9999) << fineType;
    }
}

TEST(FineRules, WeeksStartedCountFromTheFirstDayLate) {
    TFine rule;
    rule.AsOf = AsOfDay;
    for (int days = 1; days <= 20; ++days) {
        rule.SetDueBack(IncDay(AsOfDay, -days));
        const int expected = days <= 6 ? 1 : days <= 13 ? 2 : 3;
        EXPECT_EQ(rule.WeeksOverdue(), expected) << days;
        EXPECT_TRUE(rule.IsOverdue()) << days;
    }
    // On the due day itself the toy is not late yet.
    rule.SetDueBack(AsOfDay);
    EXPECT_FALSE(rule.IsOverdue());
}

TEST(FineRules, DaysOverdueAreWholeDaysTruncatedTowardZero) {
    TFine rule;
    // The difference is 3.75 days and counts as 3. Below, -2.5 becomes -2 and not -3, so rounding
    // down would be wrong for toys not yet due. The due date itself keeps its time of day.
    rule.AsOf = TDateTime(AsOfDay.value + 0.75);
    rule.SetDueBack(IncDay(AsOfDay, -3));
    EXPECT_EQ(rule.DaysOverdue(), 3);
    rule.AsOf = AsOfDay;
    rule.SetDueBack(TDateTime(AsOfDay.value + 2.5));
    EXPECT_EQ(rule.DaysOverdue(), -2);
    EXPECT_EQ(rule.DueBack(), TDateTime(AsOfDay.value + 2.5));
}

TEST(FineRules, ANewRuleCountsFromTodayAndOwesNothing) {
    const auto rule = MakeFineRule(2);
    EXPECT_EQ(rule->AsOf, Today());
    EXPECT_EQ(rule->DueBack(), Today());
    EXPECT_EQ(rule->DaysOverdue(), 0);
    EXPECT_EQ(rule->Amount(), 0);
}

// After Clear the due date reads as today while AsOf is still in March 2024, yet the days overdue
// must be 0. The count of a cleared rule is therefore not simply the difference between the two
// dates.
TEST(FineRules, ClearForgetsTheLoanLookedAtButNotTheDayCountedTo) {
    auto rule = RuleFor({4, 5000, 7500, 10, 0, "", ""});
    ASSERT_EQ(rule->Amount(), 75000);
    rule->Clear();
    EXPECT_EQ(rule->DaysOverdue(), 0);
    EXPECT_FALSE(rule->IsOverdue());
    EXPECT_EQ(rule->DueBack(), Today());
    EXPECT_EQ(rule->HireCharge, 0);
    // The fixed amount is cleared too, so a rule used again after Clear needs it set anew.
    EXPECT_EQ(rule->FixedAmount, 0);
    EXPECT_EQ(rule->AsOf, AsOfDay);
    EXPECT_EQ(rule->Amount(), 0);
    EXPECT_EQ(rule->FineText(), "");
}

TEST(FineRules, TheSixNamesInFineTypeOrder) {
    // The position in the list is the fine type stored in the settings, so the order must match
    // the types used in the cases above.
    EXPECT_EQ(FineTypeNames(),
              (std::vector<std::string>{
                  "There are no fines", "Fixed amount", "Fixed amount per day overdue",
                  "Fixed amount per week overdue", "Fine of 'hire charge' per day overdue",
                  "Fine of 'hire charge' per week overdue"}));
}

TEST(FineRules, TheProgramsRuleFollowsTheUsersSettings) {
    struct Case {
        int fineType;
        std::int64_t fineAmount;
        bool inUse;
    };
    for (const Case& c : std::vector<Case>{{3, 5000, true}, {1, 12500, true}, {0, 5000, false}}) {
        // Destroyed at the end of each round, which puts back the previous settings and rule
        // before the next case.
        TUserSettings settings("EUR", c.fineType, c.fineAmount);
        ApplyFineSettings();
        TFine& rule = FineRule();
        EXPECT_EQ(rule.FinesInUse(), c.inUse) << c.fineType;
        EXPECT_EQ(rule.FixedAmount, c.fineAmount) << c.fineType;
        EXPECT_EQ(rule.AsOf, Today());
        // Seven days late starts the second week, hence twice the amount for type 3 and once for
        // type 1.
        rule.SetDueBack(IncDay(Today(), -7));
        EXPECT_EQ(rule.Amount(), c.fineType == 3   ? 2 * c.fineAmount
                                 : c.fineType == 1 ? c.fineAmount
                                                   : 0);
    }
    {
        TUserSettings settings("GBP", 3, 5000);
        ApplyFineSettings();
        // The amounts alone would not tell which rule class was made, so the type of the object is
        // checked.
        EXPECT_NE(dynamic_cast<TFineFixedWeek*>(&FineRule()), nullptr);
        EXPECT_EQ(FineRule().Explanation(), "1 weeks x \u00A30.50");
        // Changed settings take effect when applied.
        settings->FineType = 5;
        ApplyFineSettings();
        EXPECT_NE(dynamic_cast<TFineHireWeek*>(&FineRule()), nullptr);
    }
}

TEST(FineRules, WithoutSettingsTheProgramHasNoFines) {
    TUserSettings settings;
    // The settings object above has already saved the program's own configuration and rule, so
    // both can be emptied here and still come back at the end.
    Program().userConfig.reset();
    LibraryState().fineRule.reset();
    EXPECT_FALSE(FineRule().FinesInUse());
    EXPECT_EQ(FineRule().FixedAmount, 0);
}

class FineForToyTest : public testing::SchemaDatabaseTest {
  protected:
    // Written with SQL, as a fine needs just the toy's number and hire charge. Lend below saves a
    // real loan, because that is what CalcForToy looks for.
    void AddToy(const std::string& toyNumber, std::int64_t hireCharge) {
        ExecSQL("INSERT INTO Toys (Oid, ToyNum, UserToyNum, HireCharge) VALUES (?, ?, ?, ?)",
                {++lastOid, toyNumber, toyNumber, TSqlValue::Currency(hireCharge)});
    }
    void Lend(const std::string& toyNumber, TDateTime dueBack) {
        TLoan loan;
        loan.ToyNum = toyNumber;
        loan.MemNum = 7;
        loan.Borrowed = IncDay(dueBack, -14);
        loan.DueBack = dueBack;
        ASSERT_TRUE(loan.New());
    }
    std::int64_t lastOid = 100;
};

TEST_F(FineForToyTest, ReadsTheLoanAndHireChargeOfTheToy) {
    AddToy("AB 0001/01", 7500);
    AddToy("AB 0002/01", 2500);
    Lend("AB 0001/01", IncDay(Today(), -3));

    TFineHireDay rule;
    // True means that the toy is on loan. Three days at 7500 make 22500.
    ASSERT_TRUE(rule.CalcForToy("AB 0001/01"));
    EXPECT_EQ(rule.DueBack(), IncDay(Today(), -3));
    EXPECT_EQ(rule.DaysOverdue(), 3);
    EXPECT_EQ(rule.HireCharge, 7500);
    EXPECT_EQ(rule.Amount(), 22500);

    // A toy on the shelf owes nothing, even straight after an overdue one.
    EXPECT_FALSE(rule.CalcForToy("AB 0002/01"));
    EXPECT_EQ(rule.DaysOverdue(), 0);
    EXPECT_EQ(rule.HireCharge, 0);
    EXPECT_EQ(rule.Amount(), 0);

    // The number is a value, never part of the statement.
    EXPECT_FALSE(rule.CalcForToy("x' OR '1'='1"));
    EXPECT_EQ(rule.Amount(), 0);
}

TEST_F(FineForToyTest, KeepsTheFixedAmountOfTheSettings) {
    AddToy("CD 0010/02", 0);
    Lend("CD 0010/02", IncDay(Today(), -2));
    TFineFixedDay rule;
    rule.FixedAmount = 2000;
    ASSERT_TRUE(rule.CalcForToy("CD 0010/02"));
    // Looking up a toy replaces the hire charge but must leave the fixed amount alone, unlike
    // Clear. Two days at 2000 make 4000.
    EXPECT_EQ(rule.FixedAmount, 2000);
    EXPECT_EQ(rule.Amount(), 4000);
}

}  // namespace
}  // namespace playdex
