#pragma once
// The page framework's dispatcher: turns a page address (an action word and name=value
// parameters) into a page pushed into a screen. Actions register themselves by word.
#include <functional>
#include <map>
#include <string>

#include "app/exceptions.h"
#include "ui/form_fields.h"

namespace playdex {

class TUI;

class EUnknownActionException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EUnknownActionException"; }
};

class TDispatcher {
  public:
    // Writes the page of an action into its target screen's document.
    using Action = std::function<void(const TFormFields& parameters, TUI& target)>;

    void registerAction(const std::string& word, Action action);
    // Dispatches a page address into the target screen.
    void dispatchURL(const std::string& url, TUI& target);
    // Dispatches a form posted to the framework: its action names the page.
    void dispatch(const std::string& word, const TFormFields& parameters, TUI& target);

  private:
    std::map<std::string, Action> actions_;  // keyed by the lower-case word
};

// Splits "word?name=value&..." into the word and its parameters; nothing is decoded.
void splitURL(const std::string& url, std::string& word, TFormFields& parameters);

}  // namespace playdex
