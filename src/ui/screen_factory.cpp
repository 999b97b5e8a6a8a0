/*
 * Maps a screen code to a class name and a creator; Create and ClassNameFor both fall back to the
 * framework adapter for an unlisted code.
 */
#include "ui/screen_factory.h"

#include "ui/framework_adapter_ui.h"

namespace playdex {

void TScreenFactory::Register(std::uint8_t code, std::string className, Creator creator) {
    entries_[code] = Entry{std::move(className), std::move(creator)};
}

std::unique_ptr<TUI> TScreenFactory::Create(std::uint8_t code) const {
    auto found = entries_.find(code);
    if (found == entries_.end()) return std::make_unique<TFrameworkAdapterUI>();
    // Calling an empty creator throws std::bad_function_call, so Register needs a callable one.
    return found->second.creator();
}

std::string TScreenFactory::ClassNameFor(std::uint8_t code) const {
    auto found = entries_.find(code);
    return found == entries_.end() ? "TFrameworkAdapterUI" : found->second.className;
}

}  // namespace playdex
