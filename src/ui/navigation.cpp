/*
 * Moves one window between screens by passing their ownership among current_, stack_ and forward_.
 * GoToScreen makes a new screen and empties forward_, while PopScreen and Forward move existing
 * ones across. QueueMessage only fills the slot; the switch waits for ProcessQueuedMessage, so a
 * screen can ask for its successor without being destroyed inside its own call.
 */
#include "ui/navigation.h"

#include <chrono>

#include "base/logging.h"
#include "ui/screen_factory.h"

namespace playdex {

TNavigation::TNavigation(const TScreenFactory& factory, TScreenHost& host)
    : factory_(factory), host_(host) {}

TNavigation::~TNavigation() {
    Shutdown();
}

bool TNavigation::GoToScreen(std::uint8_t code, const std::string& data, bool push) {
    // Drops any waiting message, and lets ProcessQueuedMessage tell that a message found
    // afterwards was queued during this navigation.
    slotEmpty_ = true;
    if (OnNavigate) OnNavigate();
    // A new screen starts a new way forward.
    ClearForward();
    if (push) {
        // The move leaves current_ null, so ReplaceCurrentScreen frees nothing; without a push it
        // destroys the old screen there.
        if (current_) stack_.push_back(std::move(current_));
        if (stack_.size() > MaxStackDepth) CropScreenStack();
    } else {
        ClearScreenStack();
    }
    ReplaceCurrentScreen(code);
    TUI& screen = *current_;
    try {
        // The page is generated even when Init gives false; that result is only passed on to the
        // caller.
        bool result = data.empty() ? screen.Init(code) : screen.InitFor(code, data);
        screen.GenerateDocument();
        return result;
    } catch (const std::exception& e) {
        Logger().error(e);
        throw EGenerateDocumentException("Cannot generate " + screen.ClassName(),
                                         std::current_exception());
    }
}

void TNavigation::ReplaceCurrentScreen(std::uint8_t code) {
    // Screens free only memory they own; destructors never throw.
    current_.reset();
    // The factory sees the low seven bits only, while Init gets the whole code: 0x85 creates
    // screen 5 and passes 0x85 on.
    current_ = factory_.Create(code & 0x7F);
    ++serial_;
    current_->AttachTo(host_);
    current_->DefaultDocument();
}

void TNavigation::ClearScreenStack() {
    while (!stack_.empty()) stack_.pop_back();  // newest first
}

void TNavigation::ClearForward() {
    while (!forward_.empty()) forward_.pop_back();
}

void TNavigation::CropScreenStack() {
    try {
        auto started = std::chrono::steady_clock::now();
        Logger().error("Cropping UI stack from " + std::to_string(stack_.size()) + " down to " +
                       std::to_string(CroppedStackDepth) + " items");
        // Cropping starts above 14, so a stack of 15 loses its 5 oldest screens from the front and
        // keeps 10.
        std::size_t drop = stack_.size() - CroppedStackDepth;
        stack_.erase(stack_.begin(), stack_.begin() + static_cast<std::ptrdiff_t>(drop));
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
        Logger().debug("Trimming took " + std::to_string(took) + "(ms) ");
    } catch (const std::exception& e) {
        Logger().error(e);
    }
}

void TNavigation::QueueMessage(const TUIMessage& message) {
    if (!slotEmpty_)
        Logger().warn("Queued (" + std::to_string(message.Code) + ",\"" + message.Data +
                      "\") which overwrote (" + std::to_string(slot_.Code) + ",\"" + slot_.Data +
                      "\")");
    slot_ = message;
    slotEmpty_ = false;
}

void TNavigation::ProcessQueuedMessage() {
    if (slotEmpty_) return;
    slotEmpty_ = true;
    // A copy, because the new screen may queue a message and overwrite slot_ while GoToScreen
    // still holds a reference to the data.
    TUIMessage first = slot_;
    GoToScreen(first.Code, first.Data, first.Push);
    // A screen that queued another message while it was made is dropped, not stacked.
    if (!slotEmpty_) {
        slotEmpty_ = true;
        TUIMessage second = slot_;
        GoToScreen(second.Code, second.Data, false);
    }
}

namespace {
// A screen shown again makes its page afresh when it wants to; a failure keeps the page as it was
// last made.
void RefreshShownAgain(TUI& screen) {
    try {
        screen.Refresh();
    } catch (const std::exception& e) {
        Logger().error(e);
    }
}
}  // namespace

bool TNavigation::PopScreen() {
    if (stack_.empty()) return false;
    try {
        std::unique_ptr<TUI> previous = std::move(stack_.back());
        stack_.pop_back();
        // The screen being left keeps its state on forward_, so Forward shows the same object
        // again, not a new one.
        if (current_) forward_.push_back(std::move(current_));
        current_ = std::move(previous);
        ++serial_;
    } catch (const std::exception& e) {
        Logger().error(e);
        return false;
    }
    // The switch is already complete here, so a failed refresh is logged and the result is still
    // true.
    RefreshShownAgain(*current_);
    return true;
}

bool TNavigation::Forward() {
    if (forward_.empty()) return false;
    try {
        std::unique_ptr<TUI> next = std::move(forward_.back());
        forward_.pop_back();
        if (current_) stack_.push_back(std::move(current_));
        current_ = std::move(next);
        ++serial_;
        if (stack_.size() > MaxStackDepth) CropScreenStack();
    } catch (const std::exception& e) {
        Logger().error(e);
        return false;
    }
    RefreshShownAgain(*current_);
    return true;
}

// The destructor calls this again after a window has closed; the second call finds nothing left to
// free.
void TNavigation::Shutdown() {
    current_.reset();
    ClearScreenStack();
    ClearForward();
    slotEmpty_ = true;
    slot_ = {};
}

}  // namespace playdex
