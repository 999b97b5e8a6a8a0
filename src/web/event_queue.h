#pragma once
// Events from the browser, queued by the HTTP threads for the UI thread, which answers each one.
// The HTTP thread that posted an event waits for its reply.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

namespace playdex {

struct TEventReply {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    // For image requests: the picture and its type.
    std::string content;
    std::string contentType;
};

struct TEvent {
    nlohmann::json body;
    std::promise<TEventReply> reply;

    void Answer(TEventReply answer);
    bool Answered() const { return answered_; }

  private:
    bool answered_ = false;
};

class TEventQueue {
  public:
    // Queues the event; a closed queue answers it at once with 503.
    std::future<TEventReply> Post(std::shared_ptr<TEvent> event);
    // The next event, or nothing when none came within the timeout or the queue is closed.
    std::shared_ptr<TEvent> Wait(std::chrono::milliseconds timeout);
    // Puts an event back at the front, to be taken again by an outer loop.
    void PutBack(std::shared_ptr<TEvent> event);
    // Refuses further events and answers the waiting ones with 503.
    void Close();
    bool Closed() const;

  private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::shared_ptr<TEvent>> events_;
    bool closed_ = false;
};

TEventReply Refusal(int status, const std::string& error);

}  // namespace playdex
