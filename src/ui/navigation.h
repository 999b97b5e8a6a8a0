#pragma once
// The navigation state of one main window: the current screen, the stack of screens the user came
// from, the screens Back left (which Forward shows again), and the one-slot message queue through
// which screens ask for the next screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/screen.h"

namespace playdex {

class TScreenFactory;

class TNavigation {
  public:
    static constexpr std::size_t MaxStackDepth = 14;
    static constexpr std::size_t CroppedStackDepth = 10;

    TNavigation(const TScreenFactory& factory, TScreenHost& host);
    ~TNavigation();

    TUI* Current() const { return current_.get(); }
    bool GoToScreen(std::uint8_t code, const std::string& data, bool push);
    void QueueMessage(const TUIMessage& message);
    void QueueScreen(std::uint8_t code, const std::string& data) { QueueMessage({code, data}); }
    void QueueHome() { QueueScreen(ScreenCode::Welcome, ""); }
    // The screen, in place of every screen the user came from.
    void QueueScreenAlone(std::uint8_t code, const std::string& data) {
        QueueMessage({code, data, false});
    }
    bool HasQueuedMessage() const { return !slotEmpty_; }
    void ProcessQueuedMessage();
    // The screen the user came from becomes current again and is asked to refresh its page; the
    // screen it replaces waits on the forward list.
    bool PopScreen();
    // The screen Back left last becomes current again (and is asked to refresh its page); false
    // when there is none.
    bool Forward();
    bool StackEmpty() const { return stack_.empty(); }
    std::size_t StackSize() const { return stack_.size(); }
    std::size_t ForwardSize() const { return forward_.size(); }
    // Counts every change of the current screen, so that a browser can tell which report of the
    // navigation is the newest.
    std::uint64_t Serial() const { return serial_; }
    void ClearScreenStack();
    void CropScreenStack();
    // Frees every screen and empties the slot; used when the window closes.
    void Shutdown();

    // The help page shown last, opened again by the help screen when it is given no page.
    std::string lastHelpPage;

    // Called when navigation starts, so the window clears status panel 0.
    std::function<void()> OnNavigate;

  private:
    void ReplaceCurrentScreen(std::uint8_t code);
    void ClearForward();

    const TScreenFactory& factory_;
    TScreenHost& host_;
    std::unique_ptr<TUI> current_;
    std::vector<std::unique_ptr<TUI>> stack_;    // oldest first
    std::vector<std::unique_ptr<TUI>> forward_;  // the screen Back left last is the last one
    std::uint64_t serial_ = 0;
    TUIMessage slot_;
    bool slotEmpty_ = true;
};

}  // namespace playdex
