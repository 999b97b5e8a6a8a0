#pragma once
// TApp: the program-wide notifier for what the status bar and the window title show (status, help,
// title, percentage, time remaining) and the counted busy cursor. Listeners are plain callbacks;
// the main window sets them.
#include <chrono>
#include <functional>
#include <string>

namespace playdex {

// The kind of a message box: its icon and title.
enum class TMessageKind { Information, Warning, Error };

class TApp {
  public:
    using Clock = std::chrono::steady_clock;
    using TextEvent = std::function<void(const std::string&)>;

    // Events.
    std::function<void()> OnConfigChange;
    std::function<void(int percent)> OnPercentageChange;
    TextEvent OnStatusChange;
    std::function<void(int seconds, const std::string& text)> OnTimeRemaining;
    TextEvent OnTitleChange;
    TextEvent OnHelpChange;
    std::function<void(bool busy)> OnBusyChange;
    // Asks a Yes/No question through the window's modal layer; true for Yes.
    std::function<bool(const std::string& text)> OnAskUser;
    // Shows a message box with an OK button through the window's modal layer.
    std::function<void(TMessageKind kind, const std::string& text)> OnShowMessage;

    const std::string& Title() const { return title_; }
    const std::string& Status() const { return status_; }
    const std::string& Help() const { return help_; }
    void SetTitle(const std::string& text);
    void SetStatus(const std::string& text);
    void SetHelp(const std::string& text);
    int PercentComplete() const { return percentComplete_; }
    int NotificationInterval() const { return notificationInterval_; }
    void SetNotificationInterval(int seconds);
    int ScreenWidth = 1024;

    void MouseWait();
    void MouseNormal();
    bool IsBusy() const { return busyCount_ > 0; }

    // False (No) when no window listens.
    bool AskUser(const std::string& text);
    // Logged when no window listens.
    void ShowMessage(TMessageKind kind, const std::string& text);
    void ConfigChanged();

    void StartProgress(int position, int total);
    void StepProgress(int position);
    void StepProgressByOne();

    // The time source; tests replace it to step through progress estimates.
    std::function<Clock::time_point()> Now = [] { return Clock::now(); };

  private:
    std::string title_, status_, help_;
    int percentComplete_ = 0;
    int notificationInterval_ = 5;
    int busyCount_ = 0;
    int lastPosition_ = 0;
    int total_ = 0;
    Clock::time_point start_{};
    long lastNotification_ = -100;
    long remaining_ = 0;
    bool counting_ = false;
};

// The notifier of the window the program shows, for code that has no screen at hand (the domain
// rules, lists made outside a screen); null while no window is shown. The window sets it for its
// life and clears it when it goes.
TApp*& WindowApp();

// The time-remaining text for a number of seconds (empty below one second).
std::string TimeRemainingText(long seconds);

// Counts the busy cursor up for as long as it lives; a missing notifier (no window) leaves the
// cursor alone.
class TBusyCursor {
  public:
    explicit TBusyCursor(TApp& app) : TBusyCursor(&app) {}
    explicit TBusyCursor(TApp* app) : app_(app) {
        if (app_) app_->MouseWait();
    }
    ~TBusyCursor() {
        if (app_) app_->MouseNormal();
    }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

  private:
    TApp* app_;
};

}  // namespace playdex
