#include "domain/currency.h"

#include <cstdlib>

#include "base/text.h"

namespace playdex {

const std::vector<std::string>& CurrencyCodes() {
    static const std::vector<std::string> codes = {"AUD", "EUR", "GBP", "IRN", "USD"};
    return codes;
}

std::string AmountText(long long tenThousandths) {
    bool negative = tenThousandths < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(tenThousandths)
                                            : static_cast<unsigned long long>(tenThousandths);
    unsigned long long cents = (magnitude + 50) / 100;
    std::string fraction = std::to_string(cents % 100);
    if (fraction.size() < 2) fraction.insert(0, "0");
    std::string text = std::to_string(cents / 100) + "." + fraction;
    return negative && cents != 0 ? "-" + text : text;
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
    if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction) ||
        fraction.size() > 4 || whole.size() > 12)
        return false;
    fraction.resize(4, '0');
    long long value = (whole.empty() ? 0 : std::stoll(whole)) * AmountScale + std::stoll(fraction);
    tenThousandths = negative ? -value : value;
    return true;
}

}  // namespace playdex
