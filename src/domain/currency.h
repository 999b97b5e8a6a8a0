#pragma once
// The currencies an amount may be kept in.
#include <string>
#include <vector>

namespace playdex {

// "AUD", "EUR", "GBP", "IRN", "USD", sorted.
const std::vector<std::string>& CurrencyCodes();

// Amounts are whole ten-thousandths of the currency unit.
constexpr long long AmountScale = 10000;

// The amount with two decimals, rounded half away from zero ("12.35"); no currency sign.
std::string AmountText(long long tenThousandths);
// Reads "12", "12.3", "-0.0001": at most four decimals, "." as the decimal point.
bool ParseAmount(const std::string& text, long long& tenThousandths);

}  // namespace playdex
