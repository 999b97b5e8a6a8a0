// Reading typed dates, whole numbers and amounts.
#include "ui/typed_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/money.h"

namespace playdex {
namespace {

// The slash form puts the day first, so 01/02/2011 is 1 February; the form with dashes is year,
// month, day and needs two digits for month and day. Blanks around the text are allowed, anything
// else extra is not.
TEST(TypedValues, DatesAreReadStrictly) {
    struct Case {
        std::string text;
        bool date;
        // Read only when `date` is true; the refused cases fill them with zeros.
        int year, month, day;
    };
    const std::vector<Case> cases = {
        {"01/02/2011", true, 2011, 2, 1},
        {"1/2/2011", true, 2011, 2, 1},
        {" 28/02/2011 ", true, 2011, 2, 28},
        {"29/02/2012", true, 2012, 2, 29},
        {"31/12/9999", true, 9999, 12, 31},
        {"2011-02-28", true, 2011, 2, 28},
        {"2012-02-29", true, 2012, 2, 29},
        // Days that do not exist.
        {"31/02/2011", false, 0, 0, 0},
        {"29/02/2011", false, 0, 0, 0},
        {"2011-02-31", false, 0, 0, 0},
        {"00/01/2011", false, 0, 0, 0},
        {"01/13/2011", false, 0, 0, 0},
        {"01/00/2011", false, 0, 0, 0},
        // Not the forms a person or a browser writes.
        {"1/2/11", false, 0, 0, 0},
        {"01/02/02011", false, 0, 0, 0},
        {"001/02/2011", false, 0, 0, 0},
        {"01-02-2011", false, 0, 0, 0},
        {"2011-2-3", false, 0, 0, 0},
        {"2011-02-28 10:00:00", false, 0, 0, 0},
        {"01/02/2011x", false, 0, 0, 0},
        {"+1/02/2011", false, 0, 0, 0},
        {"1//2011", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"today", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts from a recognisable value, so that a refused text can be seen to leave the
        // variable as it was.
        TDateTime date(1234);
        EXPECT_EQ(ParseDateText(c.text, date), c.date) << c.text;
        // The plain check must agree with the parser on every text, or a field could pass the one
        // and fail the other.
        EXPECT_EQ(IsDate(c.text), c.date) << c.text;
        if (c.date)
            EXPECT_EQ(date, EncodeDate(c.year, c.month, c.day)) << c.text;
        else
            EXPECT_EQ(date, TDateTime(1234)) << c.text;  // left alone
    }
}

// Text that is not wholly a number gives 0, so the result alone cannot tell "0" from "12a".
TEST(TypedValues, WholeNumbersOrZero) {
    // 2147483647 is the largest 32-bit int; one more must give 0 and not wrap round to a negative
    // number. Hexadecimal and exponent forms are not numbers here.
    const std::vector<std::pair<std::string, int>> cases = {
        {"12", 12},
        {" 12 ", 12},
        {"-7", -7},
        {"+7", 7},
        {"0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"12a", 0},
        {"a12", 0},
        {"1.5", 0},
        {"", 0},
        {" ", 0},
        {"-", 0},
        {"+-1", 0},
        {"--1", 0},
        {"1 2", 0},
        {"2147483648", 0},
        {"0x10", 0},
        {"1e3", 0},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(ParseInteger(text), number) << text;
}

// Amounts count ten-thousandths of the currency unit: "12.50" becomes 125000, and "1.2345" uses
// all four decimals to become 12345.
TEST(TypedValues, TypedAmountsBecomeMoneyInAKnownCurrency) {
    struct Case {
        std::string text, code;
        bool ok;
        std::int64_t amount;
        std::string knownCode;
    };
    // Codes are matched without regard to case, and an unknown or empty code becomes GBP. The code
    // is settled even when the amount is refused: "ten" with "USD" leaves the amount alone but
    // still sets USD.
    const std::vector<Case> cases = {
        {"12.50", "GBP", true, 125000, "GBP"}, {"0.10", "eur", true, 1000, "EUR"},
        {"3", "Usd", true, 30000, "USD"},      {"1.2345", "AUD", true, 12345, "AUD"},
        {"5", "XYZ", true, 50000, "GBP"},      {"5", "", true, 50000, "GBP"},
        {"ten", "USD", false, -1, "USD"},      {"12,50", "GBP", false, -1, "GBP"},
        {"", "EUR", false, -1, "EUR"},
    };
    for (const Case& c : cases) {
        // Neither -1 nor "IRN" is an expected result of a successful read, so the checks show
        // which half of the value was written.
        Money money{-1, "IRN"};
        EXPECT_EQ(ParseMoney(c.text, c.code, money), c.ok) << c.text;
        EXPECT_EQ(money.amount, c.amount) << c.text;
        EXPECT_EQ(money.code, c.knownCode) << c.text;
    }
}

}  // namespace
}  // namespace playdex
