#pragma once
// Which screen class serves each screen code; the program's table is ProgramScreens(). Codes it
// does not list are pages of the page framework, shown through the framework adapter screen.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/screen.h"

namespace playdex {

class TScreenFactory {
  public:
    using Creator = std::function<std::unique_ptr<TUI>()>;


    // A new screen for the code (already masked to seven bits by the caller).
    std::unique_ptr<TUI> Create(std::uint8_t code) const;
    // The name of the class that serves the code (the framework adapter for unlisted codes).
    std::string ClassNameFor(std::uint8_t code) const;
    // Adds or replaces the screen of a code.
    void Register(std::uint8_t code, std::string className, Creator creator);

  private:
    struct Entry {
        std::string className;
        Creator creator;
    };
    std::map<std::uint8_t, Entry> entries_;
};

}  // namespace playdex
