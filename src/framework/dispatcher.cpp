#include "framework/dispatcher.h"

#include <algorithm>
#include <cctype>

#include "app/logging.h"
#include "app/text.h"

namespace playdex {

void splitURL(const std::string& url, std::string& word, TFormFields& parameters) {
    auto question = url.find('?');
    word = url.substr(0, question);
    parameters = TFormFields();
    if (question == std::string::npos) return;
    std::string rest = url.substr(question + 1);
    std::size_t start = 0;
    while (true) {
        auto amp = rest.find('&', start);
        std::string piece = rest.substr(start, amp == std::string::npos ? amp : amp - start);
        auto eq = piece.find('=');
        if (eq == std::string::npos)
            parameters.Add(piece, "");
        else
            parameters.Add(piece.substr(0, eq), piece.substr(eq + 1));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
}

void TDispatcher::registerAction(const std::string& word, Action action) {
    actions_[LowerCase(word)] = std::move(action);
}

void TDispatcher::dispatchURL(const std::string& url, TUI& target) {
    Logger().info("-");
    Logger().info("Dispatching action URL \"" + url + "\"");
    std::string word;
    TFormFields parameters;
    splitURL(url, word, parameters);
    dispatch(word, parameters, target);
}

void TDispatcher::dispatch(const std::string& word, const TFormFields& parameters, TUI& target) {
    auto found = actions_.find(LowerCase(word));
    if (found == actions_.end())
        throw EUnknownActionException("There is no Action object registered for action \"" + word +
                                      "\"");
    found->second(parameters, target);
}

}  // namespace playdex
