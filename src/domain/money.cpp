/*
 * Normalises currency codes, builds and parses Money values, writes them as text, and adds or
 * multiplies amounts with overflow checks. Codes pass through KnownCurrencyCode before they are
 * compared, looked up or used as a key in FTotals, so "usd" and "USD" meet as one currency.
 * Amounts are added through AddAmounts, which throws instead of wrapping. TMoneyTotals builds on
 * both: Add files each value under its normalised code, and the other methods read that map.
 */
#include "domain/money.h"

#include <algorithm>

#include "base/program.h"
#include "base/text.h"

namespace playdex {

std::string KnownCurrencyCode(std::string_view code) {
    // A code shorter than three characters is taken whole, since substr from 0 cannot throw; it
    // then becomes "GBP" unless the list holds it.
    const std::string wanted = UpperCase(code.substr(0, 3));
    const auto& codes = CurrencyCodes();
    return std::find(codes.begin(), codes.end(), wanted) != codes.end() ? wanted : "GBP";
}

std::string DefaultCurrencyCode() {
    const auto& user = Program().userConfig;
    return KnownCurrencyCode(user ? user->DefaultCurrency : "GBP");
}

Money StoredMoney(std::int64_t amount, std::string_view storedCode) {
    // Only a blank code means the user's currency. A code that is present but unknown becomes
    // "GBP", whatever the user's default is.
    return {amount,
            Trim(storedCode).empty() ? DefaultCurrencyCode() : KnownCurrencyCode(storedCode)};
}

bool ParseMoney(std::string_view text, std::string_view code, Money& money) {
    money.code = KnownCurrencyCode(code);
    // Parsed into a local, so a failed parse cannot disturb money.amount; the code above has
    // changed by then even when the result is false.
    long long amount = 0;
    if (!ParseAmount(std::string(text), amount)) return false;
    money.amount = amount;
    return true;
}

std::string MoneyText(const Money& money) {
    return AmountText(money.amount);
}

std::string CurrencySymbol(std::string_view code) {
    const std::string known = KnownCurrencyCode(code);
    if (known == "EUR") return "\u20AC";
    if (known == "AUD" || known == "USD") return "$";
    if (known == "IRN") return "IR\u00A3";
    return "\u00A3";
}

std::string CurrencyText(std::int64_t amount, std::string_view code) {
    const std::string number = AmountText(amount);
    // The sign goes before the currency's: "-£0.75".
    if (!number.empty() && number[0] == '-') return "-" + CurrencySymbol(code) + number.substr(1);
    return CurrencySymbol(code) + number;
}

std::string CurrencyText(std::int64_t amount) {
    return CurrencyText(amount, DefaultCurrencyCode());
}

std::int64_t AddAmounts(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // The built-in reports overflow, where a plain signed + would be undefined. The message names
    // the operands because the sum is unusable by then.
    if (__builtin_add_overflow(a, b, &sum))
        throw EMoneyException("The sum of " + AmountText(a) + " and " + AmountText(b) +
                              " is too large to keep");
    return sum;
}

// The second factor is a plain count, not a scaled amount: 12.50 is held as 125000, and 3 times
// that is 375000, or 37.50.
std::int64_t MultiplyAmount(std::int64_t amount, std::int64_t times) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(amount, times, &product))
        throw EMoneyException(std::to_string(times) + " x " + AmountText(amount) +
                              " is too large to keep");
    return product;
}

Money Add(const Money& a, const Money& b) {
    const std::string codeA = KnownCurrencyCode(a.code);
    const std::string codeB = KnownCurrencyCode(b.code);
    if (codeA != codeB)
        throw EMoneyException("Cannot add an amount in " + codeB + " to an amount in " + codeA);
    return {AddAmounts(a.amount, b.amount), codeA};
}

void TMoneyTotals::Add(const Money& money) {
    const std::string code = KnownCurrencyCode(money.code);
    // Looked up with find, because operator[] would already enter a new currency at 0 before the
    // sum is known to fit.
    auto found = FTotals.find(code);
    const std::int64_t before = found == FTotals.end() ? 0 : found->second;
    // Computed before the map changes, so an overflow leaves the totals as they were.
    const std::int64_t after = AddAmounts(before, money.amount);
    FTotals[code] = after;
}

std::vector<std::string> TMoneyTotals::Codes() const {
    std::vector<std::string> codes;
    for (const auto& [code, total] : FTotals) codes.push_back(code);
    return codes;
}

std::int64_t TMoneyTotals::Total(std::string_view code) const {
    auto found = FTotals.find(KnownCurrencyCode(code));
    return found == FTotals.end() ? 0 : found->second;
}

std::vector<Money> TMoneyTotals::Totals() const {
    std::vector<Money> totals;
    for (const auto& [code, total] : FTotals) totals.push_back({total, code});
    return totals;
}

Money TMoneyTotals::Single() const {
    if (FTotals.empty()) return {0, DefaultCurrencyCode()};
    // Entries are counted, not values: a currency whose amounts cancelled out to 0 still counts as
    // met and makes this throw.
    if (FTotals.size() > 1)
        throw EMoneyException("These amounts are in " + std::to_string(FTotals.size()) +
                              " currencies and cannot be shown as one total");
    return {FTotals.begin()->second, FTotals.begin()->first};
}

std::string TMoneyTotals::Text() const {
    if (FTotals.size() == 1) return CurrencyText(FTotals.begin()->second, FTotals.begin()->first);
    std::string text;
    // Codes keep several totals apart where signs could not: AUD and USD share "$".
    for (const auto& [code, total] : FTotals) {
        if (!text.empty()) text += ", ";
        text += code + " " + AmountText(total);
    }
    return text;
}

}  // namespace playdex
