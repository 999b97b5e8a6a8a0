/*
 * Passes events from the posting threads to a consumer under one mutex and carries the replies
 * back through each event's promise. Post hands out the future, Wait takes the event at the front,
 * and Answer fulfils the promise; after Close, a post is answered on the posting thread itself.
 */
#include "web/event_queue.h"

namespace playdex {

void TEvent::Answer(TEventReply answer) {
    // A promise takes one value and throws on a second, so the first answer stands.
    if (answered_) return;
    answered_ = true;
    reply.set_value(std::move(answer));
}

TEventReply Refusal(int status, const std::string& error) {
    TEventReply reply;
    reply.status = status;
    reply.body = {{"ok", false}, {"error", error}};
    return reply;
}

std::future<TEventReply> TEventQueue::Post(std::shared_ptr<TEvent> event) {
    // Taken before the push, which moves the pointer away and lets another thread answer the
    // event.
    auto future = event->reply.get_future();
    bool queued = false;
    {
        std::lock_guard lock(mutex_);
        if (!closed_) {
            events_.push_back(std::move(event));
            queued = true;
        }
    }
    // Woken once the lock is free, so the UI thread does not wake only to wait for it.
    if (queued)
        ready_.notify_one();
    else
        event->Answer(Refusal(503, "Playdex is stopping"));
    return future;
}

std::shared_ptr<TEvent> TEventQueue::Wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, timeout, [&] { return closed_ || !events_.empty(); });
    if (events_.empty()) return nullptr;
    auto event = std::move(events_.front());
    events_.pop_front();
    return event;
}

void TEventQueue::PutBack(std::shared_ptr<TEvent> event) {
    std::lock_guard lock(mutex_);
    events_.push_front(std::move(event));
    ready_.notify_one();
}

void TEventQueue::Close() {
    std::deque<std::shared_ptr<TEvent>> waiting;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        // Swapped out so that the answers are given without the lock.
        waiting.swap(events_);
        ready_.notify_all();
    }
    for (auto& event : waiting) event->Answer(Refusal(503, "Playdex is stopping"));
}

bool TEventQueue::Closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace playdex
