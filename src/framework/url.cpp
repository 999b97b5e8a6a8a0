/*
 * Turns a page address into an action word with decoded parameters, and builds such an address
 * from its parts. splitURL and makeURL are counterparts that share one percent coding, while
 * ParameterLines only formats a split list for logs.
 */
#include "framework/url.h"

#include "base/percent_encoding.h"

namespace playdex {

void splitURL(const std::string& url, std::string& word, TParameterList& parameters) {
    parameters.clear();
    auto question = url.find('?');
    word = url.substr(0, question);
    if (question == std::string::npos) return;
    std::size_t start = question + 1;
    // Cuts before decoding, so an encoded "&" or "=" inside a value cannot split it:
    // "show?a=1%262&b" gives a = "1&2" and b = "". A bare "?" at the end still gives one empty
    // parameter.
    while (true) {
        auto amp = url.find('&', start);
        std::string piece =
            url.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        auto equals = piece.find('=');
        if (equals == std::string::npos)
            parameters.emplace_back(PercentDecode(piece), "");
        else
            parameters.emplace_back(PercentDecode(piece.substr(0, equals)),
                                    PercentDecode(piece.substr(equals + 1)));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
}

std::string makeURL(const std::string& word, const std::vector<std::string>& pairs) {
    std::string url = word;
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        url += i == 0 ? "?" : "&";
        url += PercentEncode(pairs[i]);
        const std::string value = i + 1 < pairs.size() ? pairs[i + 1] : std::string();
        if (!value.empty()) url += "=" + PercentEncode(value);
    }
    return url;
}

std::string ParameterLines(const TParameterList& parameters) {
    std::string text;
    // An empty pair becomes a bare line end instead of a lone "=".
    for (const auto& [name, value] : parameters)
        text += (name.empty() && value.empty() ? std::string() : name + "=" + value) + "\r\n";
    return text;
}

}  // namespace playdex
