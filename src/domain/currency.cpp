/*
 * Lists the currency codes and converts amounts between text and whole ten-thousandths of a unit.
 * Working in integers keeps four decimals exact; only the display text is rounded to two.
 */
#include "domain/currency.h"

#include <cstdlib>

#include "base/rounding.h"
#include "base/text.h"

namespace playdex {

const std::vector<std::string>& CurrencyCodes() {
    static const std::vector<std::string> codes = {"AUD", "EUR", "GBP", "IRN", "USD"};
    return codes;
}

std::string AmountText(long long tenThousandths) {
    // Dividing by 100 turns ten-thousandths into hundredths: 123450 becomes 1234.5, rounded to
    // 1235 and shown as "12.35".
    const __int128 cents = RoundedQuotient(tenThousandths, 100);
    const auto magnitude = static_cast<unsigned long long>(cents < 0 ? -cents : cents);
    const unsigned long long hundredths = magnitude % 100;
    std::string text = std::to_string(magnitude / 100) + (hundredths < 10 ? ".0" : ".") +
                       std::to_string(hundredths);
    // The sign is taken after rounding, so -40 becomes 0 hundredths and reads "0.00", not "-0.00".
    return cents < 0 ? "-" + text : text;
}

bool ParseAmount(const std::string& input, long long& tenThousandths) {
    std::string text = Trim(input);
    bool negative = !text.empty() && text[0] == '-';
    if (negative || (!text.empty() && text[0] == '+')) text.erase(0, 1);
    auto point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    auto digits = [](const std::string& part) {
        return part.find_first_not_of("0123456789") == std::string::npos;
    };
    // Twelve whole digits times 10000 still fit in a long long. A refused text leaves the output
    // as it was.
    if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction) ||
        fraction.size() > 4 || whole.size() > 12)
        return false;
    // Padding makes the fraction a count of ten-thousandths: "12.3" gives "3000", so 120000 + 3000
    // = 123000.
    fraction.resize(4, '0');
    long long value = (whole.empty() ? 0 : std::stoll(whole)) * AmountScale + std::stoll(fraction);
    tenThousandths = negative ? -value : value;
    return true;
}

}  // namespace playdex
