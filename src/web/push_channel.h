#pragma once
// The push channel: what the program tells the shell while it works (status panels, title, busy
// cursor, new documents, modal questions and dialogs, downloads). One browser tab holds the window
// at a time; a tab that attaches takes it over. The channel keeps the window's visible state, so a
// tab that (re)connects starts from the whole of it.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace playdex {

// One open push stream of one tab.
class TPushStream {
  public:
    explicit TPushStream(std::string tab) : tab_(std::move(tab)) {}
    // The next message; nothing when none came within the timeout or the stream has ended.
    std::optional<std::string> Next(std::chrono::milliseconds timeout);
    bool Ended() const;
    const std::string& Tab() const { return tab_; }

  private:
    friend class TPushChannel;
    void Send(std::string message);
    void End();

    const std::string tab_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::string> messages_;
    bool ended_ = false;
};

class TPushChannel {
  public:
    using Clock = std::chrono::steady_clock;

    // How long a status message may wait for the next one of its kind.
    static constexpr std::chrono::milliseconds StatusDelay{50};

    TPushChannel();
    ~TPushChannel();
    TPushChannel(const TPushChannel&) = delete;
    TPushChannel& operator=(const TPushChannel&) = delete;

    // A new tab takes the window; the tab that held it hears "takenover".
    std::string Attach();
    bool IsHolder(const std::string& tab) const;
    // Opens the stream of the holding tab; its first message is the whole state. Nothing for a
    // tab that does not hold the window.
    std::shared_ptr<TPushStream> Open(const std::string& tab);
    void Release(const std::shared_ptr<TPushStream>& stream);

    // Sends a message to the holding tab and keeps what it changes of the visible state.
    void Push(const nlohmann::json& message);
    // A status message (a panel's text, the busy cursor) that may change many times within one
    // event: the latest of each `kind` is sent within StatusDelay, or sooner by FlushStatus, and
    // not at all when it ends as it was last sent.
    void PushStatus(const std::string& kind, nlohmann::json message);
    // Sends the status messages that are waiting, now.
    void FlushStatus();
    // The tool bar and menus, as the state message gives them.
    void SetToolbar(nlohmann::json toolbar, nlohmann::json logo);
    // The viewer's pop-up menu, as the state message gives it.
    void SetViewerMenu(nlohmann::json menu);
    nlohmann::json State() const;
    // How long no stream of the holding tab has been open (zero while one is).
    Clock::duration TimeWithoutListener() const;
    // Ends every stream: the program has stopped.
    void Stop();

  private:
    void Remember(const nlohmann::json& message);
    // Push, given the message already written as text.
    void PushText(const nlohmann::json& message, const std::string& text);
    // With statusMutex_ held.
    void SendWaitingStatus();
    void SendStatusWhenDue();

    mutable std::mutex mutex_;
    nlohmann::json state_;
    std::string holder_;
    std::vector<std::shared_ptr<TPushStream>> streams_;
    Clock::time_point lastListener_;

    std::mutex statusMutex_;
    std::condition_variable statusWaiting_;
    std::map<std::string, nlohmann::json> waitingStatus_;
    std::map<std::string, std::string> sentStatus_;
    Clock::time_point statusDue_;
    bool stopping_ = false;
    std::thread statusSender_;
};

}  // namespace playdex
