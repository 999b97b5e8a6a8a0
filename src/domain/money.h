#pragma once
// Money: an exact amount (whole ten-thousandths, as the Currency columns hold it) with the
// three-letter code of its currency. No floating point ever holds an amount, and amounts in
// different currencies are never added into one number: Add refuses, TMoneyTotals keeps one
// total per currency.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/exceptions.h"
#include "domain/currency.h"

namespace playdex {

// Arithmetic that would overflow, or amounts in different currencies added together.
class EMoneyException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EMoneyException"; }
};

struct Money {
    std::int64_t amount = 0;
    std::string code = "GBP";

    friend bool operator==(const Money&, const Money&) = default;
};

// The known code named by the first three characters of `code`, in any letter case; "GBP"
// stands in for anything else.
std::string KnownCurrencyCode(std::string_view code);
// The currency of the user's settings ("GBP" before the settings are read).
std::string DefaultCurrencyCode();
// A money value from a stored amount and code; a row that kept no code was taken in the
// default currency.
Money StoredMoney(std::int64_t amount, std::string_view storedCode);

// Sets the money's code from `code` (KnownCurrencyCode), then reads the text as an amount
// (ParseAmount). A text that is not an amount gives false and leaves the amount as it was.
bool ParseMoney(std::string_view text, std::string_view code, Money& money);
// AmountText of the amount; the code is not shown.
std::string MoneyText(const Money& money);

// "£", "€", "$" ...: the sign written before an amount of the currency.
std::string CurrencySymbol(std::string_view code);
// The amount with two decimals after the currency's sign: "£12.50", "-€0.75".
std::string CurrencyText(std::int64_t amount, std::string_view code);
// The same in the user's currency.
std::string CurrencyText(std::int64_t amount);

// Exact sums and products of amounts; EMoneyException when the result does not fit.
std::int64_t AddAmounts(std::int64_t a, std::int64_t b);
std::int64_t MultiplyAmount(std::int64_t amount, std::int64_t times);
// The sum of two values of one currency; EMoneyException for two currencies.
Money Add(const Money& a, const Money& b);

// Running totals, one per currency, so a list that meets two currencies shows two totals.
class TMoneyTotals {
  public:
    void Add(const Money& money);
    void Clear() { FTotals.clear(); }

    bool Empty() const { return FTotals.empty(); }
    // The currencies met, sorted.
    std::vector<std::string> Codes() const;
    // The total of one currency; 0 for a currency not met.
    std::int64_t Total(std::string_view code) const;
    // Every total, by code.
    std::vector<Money> Totals() const;
    // The one total; EMoneyException when more than one currency was met. Nothing added gives
    // zero in the user's currency.
    Money Single() const;
    // "£3.50" for one currency; "AUD 1.00, GBP 3.50" for several; "" for none.
    std::string Text() const;

  private:
    std::map<std::string, std::int64_t> FTotals;
};

}  // namespace playdex
