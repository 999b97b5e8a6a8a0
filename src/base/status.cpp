/*
 * Stores each new title, status, help text, busy count or percentage before telling its callback,
 * so a listener that reads it back sees the new value. A progress run begins with StartProgress,
 * which resets the clock and counters; StepProgress then derives the percentage and time left from
 * the position and the seconds since that start.
 */
#include "base/status.h"

#include <algorithm>

#include "base/logging.h"

namespace playdex {

void TApp::SetTitle(const std::string& text) {
    title_ = text;
    if (OnTitleChange) OnTitleChange(title_);
}

void TApp::SetStatus(const std::string& text) {
    status_ = text;
    if (OnStatusChange) OnStatusChange(status_);
}

void TApp::SetHelp(const std::string& text) {
    help_ = text;
    if (OnHelpChange) OnHelpChange(help_);
}

void TApp::SetNotificationInterval(int seconds) {
    // A value outside 0 to 99 leaves the old interval in place. The limit fits the -100 that
    // StartProgress puts in lastNotification_: even at 0 seconds the difference is 100, so the
    // first step of a run notifies at once.
    if (seconds >= 0 && seconds <= 99) notificationInterval_ = seconds;
}

void TApp::MouseWait() {
    if (busyCount_++ == 0 && OnBusyChange) OnBusyChange(true);
}

// A surplus call is ignored, so the count cannot go below zero and swallow a later MouseWait.
void TApp::MouseNormal() {
    if (busyCount_ == 0) return;
    if (--busyCount_ == 0 && OnBusyChange) OnBusyChange(false);
}

bool TApp::AskUser(const std::string& text) {
    return OnAskUser ? OnAskUser(text) : false;
}

void TApp::ShowMessage(TMessageKind kind, const std::string& text) {
    if (OnShowMessage) {
        OnShowMessage(kind, text);
        return;
    }
    if (kind == TMessageKind::Information)
        Logger().info(text);
    else
        Logger().warn(text);
}

void TApp::ConfigChanged() {
    if (OnConfigChange) OnConfigChange();
}

void TApp::StartProgress(int position, int total) {
    total_ = std::max(total, 0);
    // After position 20, a start at 30 carries on with the same clock, while 10 or 0 begins a new
    // run.
    if (position != 0 && position >= lastPosition_) {
        StepProgress(position);
        return;
    }
    lastPosition_ = std::max(position, 0);
    start_ = Now();
    lastNotification_ = -100;
    remaining_ = 0;
    percentComplete_ = 0;
    counting_ = false;
    if (OnTimeRemaining) OnTimeRemaining(0, "");
}

void TApp::StepProgressByOne() {
    StepProgress(lastPosition_ + 1);
}

std::string TimeRemainingText(long remaining) {
    if (remaining >= 120)
        return std::to_string(remaining / 60) + " mins " + std::to_string(remaining % 60) +
               " seconds";
    if (remaining >= 60) return "1 min " + std::to_string(remaining % 60) + " seconds";
    if (remaining >= 2) return std::to_string(remaining) + " seconds";
    if (remaining == 1) return "1 second";
    return "";
}

void TApp::StepProgress(int position) {
    lastPosition_ = std::max(position, 0);
    auto since = std::chrono::duration_cast<std::chrono::seconds>(Now() - start_).count();
    long elapsed = since < 0 ? 0 : static_cast<long>(since);

    double fraction = 0;
    if (position >= 0 && total_ > 0 && position <= total_)
        fraction = static_cast<double>(position) / total_;

    int percent = static_cast<int>(100 * fraction);
    if (percent != percentComplete_) {
        percentComplete_ = percent;
        if (OnPercentageChange) OnPercentageChange(percent);
    }

    std::string text;
    long remaining = 0;
    // A zero total or a position out of range leaves the fraction at 0 and ends here too, which
    // keeps the division below from dividing by zero.
    if (fraction <= 0.01 || fraction > 1) {
        text = "countdown";
    } else {
        // With 25 of 100 done in 10 seconds the estimate is 40 and the remaining time 31.
        long estimate = static_cast<long>(elapsed / fraction);
        remaining = estimate - elapsed + 1;
        text = TimeRemainingText(remaining);
    }

    if (OnTimeRemaining) {
        bool finished = position == total_;
        bool sinceLast = elapsed - lastNotification_ >= notificationInterval_;
        // Bypasses the interval near the end, but at most once per elapsed second.
        bool nearEnd = remaining <= 5 && elapsed > lastNotification_;
        bool firstEstimate = !counting_ && text != "countdown" && remaining > 1;
        if (finished) text.clear();
        if (finished || sinceLast || nearEnd || firstEstimate) {
            OnTimeRemaining(static_cast<int>(remaining), text);
            lastNotification_ = elapsed;
            if (text != "countdown") counting_ = true;
        }
    }
    remaining_ = remaining;
}

TApp*& WindowApp() {
    static TApp* app = nullptr;
    return app;
}

}  // namespace playdex
