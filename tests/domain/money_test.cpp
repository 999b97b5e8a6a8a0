/*
 * Checks money kept as a whole number of ten-thousandths of a currency unit, so 12.50 is 125000,
 * beside a currency code. Typed text is parsed into that form, sums stay in 64-bit integers, and
 * text with two decimals is made from them again. Codes are normalised on the way in, and unknown
 * ones become GBP. Tests that depend on the user's own currency hold a TUserSettings object while
 * they need it.
 */
#include "domain/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "domain/domain_test_support.h"

namespace playdex {
namespace {

using testing::TUserSettings;

TEST(Money, ParsesDecimalTextExactly) {
    struct Case {
        std::string text;
        std::int64_t amount;
    };
    const std::vector<Case> cases = {
        {"12", 120000},
        {"12.5", 125000},
        {"12.50", 125000},
        {"0.0001", 1},
        {"-0.0001", -1},
        {".5", 5000},
        {"12.", 120000},
        {" 3.25 ", 32500},
        {"+1", 10000},
        {"-0", 0},
        {"0.3333", 3333},
        {"9999.99", 99999900},
        {"999999999999.9999", 9999999999999999},
    };
    for (const auto& c : cases) {
        // No case expects -7, so a parse that answered true without writing the amount would fail
        // here.
        Money money{-7, "USD"};
        EXPECT_TRUE(ParseMoney(c.text, "GBP", money)) << c.text;
        EXPECT_EQ(money.amount, c.amount) << c.text;
    }
}

TEST(Money, TextThatIsNotAnAmountLeavesTheAmountButSetsTheCode) {
    // 12.34567 has more decimals than ten-thousandths can hold. 9999999999999 has thirteen whole
    // digits and is refused although 99999999999990000 would fit in 64 bits; the twelve digits in
    // the test above are accepted.
    for (const std::string text : {"abc", "", " ", ".", "-", "1,50", "1e3", "12.34567", "£12.50",
                                   "1.2.3", "0x10", "12 50", "9999999999999"}) {
        Money money{4242, "AUD"};
        EXPECT_FALSE(ParseMoney(text, "usd", money)) << text;
        EXPECT_EQ(money.amount, 4242) << text;
        // A refused text still turns AUD into USD, so after false only the amount can be relied on
        // as unchanged.
        EXPECT_EQ(money.code, "USD") << text;
    }
}

TEST(Money, KnownCodesAreTakenInAnyCaseAndAnythingElseIsSterling) {
    // usdollars counts as USD by its first three letters, while the space before EUR is not
    // trimmed and sends it to GBP.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"AUD", "AUD"}, {"eur", "EUR"}, {"Usd", "USD"}, {"irn", "IRN"}, {"usdollars", "USD"},
        {"XYZ", "GBP"}, {"", "GBP"},    {"EU", "GBP"},  {" EUR", "GBP"}};
    for (const auto& [given, expected] : cases) {
        Money money;
        ASSERT_TRUE(ParseMoney("1", given, money));
        EXPECT_EQ(money.code, expected) << given;
        EXPECT_EQ(KnownCurrencyCode(given), expected) << given;
    }
}

TEST(Money, AmountTextHasTwoDecimalsRoundedHalfAwayFromZero) {
    // The last two of the four decimals decide the rounding: 149 gives 0.01 and 150 gives 0.02.
    // -49 becomes 0.00 without a minus sign, and the lowest 64-bit value must work although it has
    // no positive counterpart.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0.00"},
        {125000, "12.50"},
        {9999, "1.00"},
        {49, "0.00"},
        {50, "0.01"},
        {-50, "-0.01"},
        {-49, "0.00"},
        {149, "0.01"},
        {150, "0.02"},
        {-125000, "-12.50"},
        {10000000, "1000.00"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477.58"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.58"}};
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(AmountText(amount), text) << amount;
        EXPECT_EQ(MoneyText({amount, "EUR"}), text) << amount;
    }
}

TEST(Money, CurrencyTextPutsTheCurrencysSignBeforeTheAmount) {
    EXPECT_EQ(CurrencyText(125000, "GBP"), "\u00A312.50");
    EXPECT_EQ(CurrencyText(7500, "EUR"), "\u20AC0.75");
    EXPECT_EQ(CurrencyText(-7500, "EUR"), "-\u20AC0.75");
    EXPECT_EQ(CurrencyText(10000, "usd"), "$1.00");
    EXPECT_EQ(CurrencyText(10000, "XYZ"), "\u00A31.00");
    {
        // Without a code the currency comes from the user's settings; each block keeps its
        // settings object to itself.
        TUserSettings settings("EUR");
        EXPECT_EQ(CurrencyText(5000), "\u20AC0.50");
    }
    {
        TUserSettings settings("AUD");
        EXPECT_EQ(CurrencyText(5000), "$0.50");
    }
}

TEST(Money, AmountsOfOneCurrencyAddAndOfTwoAreRefused) {
    EXPECT_EQ(Add({12500, "GBP"}, {2500, "gbp"}), (Money{15000, "GBP"}));
    try {
        Add({12500, "GBP"}, {2500, "EUR"});
        FAIL() << "two currencies were added";
    } catch (const EMoneyException& e) {
        EXPECT_EQ(e.Text(), "Cannot add an amount in EUR to an amount in GBP");
    }
}

TEST(Money, ArithmeticThatWouldOverflowIsRefused) {
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    EXPECT_THROW(AddAmounts(most, 1), EMoneyException);
    // Half the maximum plus one is 2^62, and twice that is 2^63, just one more than the type can
    // hold.
    EXPECT_THROW(MultiplyAmount(most / 2 + 1, 2), EMoneyException);
    EXPECT_EQ(MultiplyAmount(3333, 3), 9999);
    EXPECT_EQ(MultiplyAmount(-7500, 3), -22500);
    EXPECT_THROW(Add({most, "GBP"}, {1, "GBP"}), EMoneyException);
}

TEST(Money, TotalsKeepOneSumPerCurrency) {
    TUserSettings settings("GBP");
    TMoneyTotals totals;
    EXPECT_TRUE(totals.Empty());
    EXPECT_EQ(totals.Single(), (Money{0, "GBP"}));
    EXPECT_EQ(totals.Text(), "");

    totals.Add({5000, "GBP"});
    totals.Add({2500, "gbp"});
    EXPECT_EQ(totals.Single(), (Money{7500, "GBP"}));
    EXPECT_EQ(totals.Text(), "\u00A30.75");

    totals.Add({10000, "AUD"});
    EXPECT_EQ(totals.Codes(), (std::vector<std::string>{"AUD", "GBP"}));
    EXPECT_EQ(totals.Total("GBP"), 7500);
    EXPECT_EQ(totals.Total("AUD"), 10000);
    EXPECT_EQ(totals.Total("EUR"), 0);
    EXPECT_THROW(totals.Single(), EMoneyException);
    // With a second currency the text changes from signs to codes, in alphabetical order and not
    // in the order of adding.
    EXPECT_EQ(totals.Text(), "AUD 1.00, GBP 0.75");

    // A total that would overflow is refused and the totals stay as they were.
    EXPECT_THROW(totals.Add({std::numeric_limits<std::int64_t>::max(), "AUD"}), EMoneyException);
    EXPECT_EQ(totals.Total("AUD"), 10000);

    totals.Clear();
    EXPECT_TRUE(totals.Empty());
}

TEST(Money, StoredMoneyWithoutACodeIsInTheUsersCurrency) {
    TUserSettings settings("EUR");
    EXPECT_EQ(StoredMoney(5000, ""), (Money{5000, "EUR"}));
    EXPECT_EQ(StoredMoney(5000, "aud"), (Money{5000, "AUD"}));
    // An unknown code becomes GBP and not the user's EUR; only the empty code falls back on the
    // settings.
    EXPECT_EQ(StoredMoney(5000, "ZZZ"), (Money{5000, "GBP"}));
}

}  // namespace
}  // namespace playdex
