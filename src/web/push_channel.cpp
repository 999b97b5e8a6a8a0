/*
 * Push records in state_ what a message changes and queues its text on the open stream, where a
 * reader takes it with Next. PushStatus instead parks the latest message of each kind, which the
 * statusSender_ thread or FlushStatus passes on. Locks nest in one order, statusMutex_, then
 * mutex_, then the stream's own, so code holding mutex_ must not call PushStatus or FlushStatus. A
 * tab needs the token from Attach before Open gives it a stream, and streams_ holds at most one.
 */
#include "web/push_channel.h"

#include <algorithm>

#include "web/security.h"

namespace playdex {

using nlohmann::json;

namespace {
// Bytes that are not valid UTF-8 become U+FFFD, where dump's default handler would throw.
std::string MessageText(const json& message) {
    return message.dump(-1, ' ', false, json::error_handler_t::replace);
}
}  // namespace

std::optional<std::string> TPushStream::Next(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, timeout, [&] { return ended_ || !messages_.empty(); });
    // Tests the queue and not ended_, so messages queued before End are still handed out: a
    // displaced tab's stream yields "takenover" first and nothing only after that.
    if (messages_.empty()) return std::nullopt;
    std::string message = std::move(messages_.front());
    messages_.pop_front();
    return message;
}

bool TPushStream::Ended() const {
    std::lock_guard lock(mutex_);
    return ended_ && messages_.empty();
}

// The waiting side is woken after the lock is let go, so that it does not wake only to wait
// for the lock.
void TPushStream::Send(std::string message) {
    {
        std::lock_guard lock(mutex_);
        if (ended_) return;
        messages_.push_back(std::move(message));
    }
    ready_.notify_all();
}

void TPushStream::End() {
    std::lock_guard lock(mutex_);
    ended_ = true;
    ready_.notify_all();
}

// Statuses still waiting are dropped, since the sender's loop leaves once it sees stopping_. The
// join must come before the members the thread uses are destroyed.
TPushChannel::~TPushChannel() {
    {
        std::lock_guard lock(statusMutex_);
        stopping_ = true;
    }
    statusWaiting_.notify_all();
    statusSender_.join();
}

void TPushChannel::PushStatus(const std::string& kind, json message) {
    {
        std::lock_guard lock(statusMutex_);
        const bool first = waitingStatus_.empty();
        waitingStatus_[kind] = std::move(message);
        // The first status of a batch sets the deadline and later ones keep it, so steady updates
        // cannot postpone it: a busy message at 0 ms and a panel at 30 ms both go at about 50 ms.
        if (!first) return;
        statusDue_ = Clock::now() + StatusDelay;
    }
    statusWaiting_.notify_all();
}

void TPushChannel::FlushStatus() {
    std::lock_guard lock(statusMutex_);
    SendWaitingStatus();
}

// A kind whose text equals the last one sent is skipped: busy on, then off, within one batch sends
// nothing if off was sent last. The first of a kind passes because JSON text is never empty. Kinds
// go in map order, not in order of arrival.
void TPushChannel::SendWaitingStatus() {
    for (auto& [kind, message] : waitingStatus_) {
        std::string& sent = sentStatus_[kind];
        std::string text = MessageText(message);
        if (text == sent) continue;
        sent = std::move(text);
        PushText(message, sent);
    }
    waitingStatus_.clear();
}

void TPushChannel::SendStatusWhenDue() {
    std::unique_lock lock(statusMutex_);
    while (!stopping_) {
        if (waitingStatus_.empty()) {
            statusWaiting_.wait(lock, [&] { return stopping_ || !waitingStatus_.empty(); });
            continue;
        }
        // Sent by FlushStatus meanwhile, or due now.
        if (statusWaiting_.wait_until(lock, statusDue_,
                                      [&] { return stopping_ || waitingStatus_.empty(); }))
            continue;
        SendWaitingStatus();
    }
}

TPushChannel::TPushChannel() : lastListener_(Clock::now()) {
    state_ = {{"type", "state"},
              {"phase", "starting"},
              {"progress", {{"text", ""}, {"percent", 0}}},
              {"title", "Playdex"},
              {"panels", {"", "", "", ""}},
              {"busy", false},
              {"version", 0},
              {"toolbar", json::array()},
              {"logo", json::object()},
              {"popup", {{"id", ""}, {"items", json::array()}}},
              {"modal", nullptr}};
    // Started last because the thread reads the status members and, through PushText, state_.
    statusSender_ = std::thread([this] { SendStatusWhenDue(); });
}

std::string TPushChannel::Attach() {
    std::string tab = RandomToken(12);
    std::lock_guard lock(mutex_);
    for (auto& stream : streams_) {
        stream->Send(json{{"type", "takenover"}}.dump());
        stream->End();
    }
    streams_.clear();
    holder_ = tab;
    // The new tab has no stream yet; restarting the clock keeps TimeWithoutListener from counting
    // time before it attached.
    lastListener_ = Clock::now();
    return tab;
}

bool TPushChannel::IsHolder(const std::string& tab) const {
    std::lock_guard lock(mutex_);
    return !holder_.empty() && tab == holder_;
}

std::shared_ptr<TPushStream> TPushChannel::Open(const std::string& tab) {
    // Held to the end so that no Push falls between the snapshot and the stream joining streams_:
    // a change is either in the snapshot or queued after it.
    std::lock_guard lock(mutex_);
    if (holder_.empty() || tab != holder_) return nullptr;
    // A reconnecting tab replaces its own older stream.
    for (auto& stream : streams_) stream->End();
    streams_.clear();
    auto stream = std::make_shared<TPushStream>(tab);
    stream->Send(state_.dump());
    if (state_["phase"] == "stopped") stream->End();
    streams_.push_back(stream);
    return stream;
}

void TPushChannel::Release(const std::shared_ptr<TPushStream>& stream) {
    std::lock_guard lock(mutex_);
    auto found = std::find(streams_.begin(), streams_.end(), stream);
    // A stream already replaced by Attach or Open is no longer listed, and its late release must
    // not restart the clock.
    if (found == streams_.end()) return;
    (*found)->End();
    streams_.erase(found);
    if (streams_.empty()) lastListener_ = Clock::now();
}

// Needs mutex_ held. Types without a branch leave state_ as it is. The fields a branch reads must
// be present, because operator[] on a const json does not check for a missing key.
void TPushChannel::Remember(const json& message) {
    const std::string type = message.value("type", "");
    if (type == "progress") {
        state_["progress"] = {{"text", message["text"]}, {"percent", message["percent"]}};
    } else if (type == "ready") {
        state_["phase"] = "running";
    } else if (type == "stopped") {
        state_["phase"] = "stopped";
    } else if (type == "panel") {
        state_["panels"][message["index"].get<int>()] = message["text"];
    } else if (type == "title") {
        state_["title"] = message["text"];
    } else if (type == "busy") {
        state_["busy"] = message["on"];
    } else if (type == "document") {
        state_["version"] = message["version"];
    } else if (type == "history") {
        json where = message;
        where.erase("type");
        state_["history"] = std::move(where);
    } else if (type == "modal") {
        state_["modal"] = message;
    } else if (type == "modalclose") {
        // A close for another modal is ignored: with id 3 kept, closing 2 changes nothing.
        if (state_["modal"].is_object() && state_["modal"]["id"] == message["id"])
            state_["modal"] = nullptr;
    } else if (type == "item") {
        auto apply = [&](json& entry) {
            if (entry["id"] != message["id"]) return;
            for (const char* key : {"caption", "hint", "hidden", "enabled"})
                if (message.contains(key)) entry[key] = message[key];
        };
        for (auto& button : state_["toolbar"]) {
            apply(button);
            for (auto& item : button["items"]) apply(item);
        }
        for (auto& item : state_["popup"]["items"]) apply(item);
    }
}

void TPushChannel::Push(const json& message) {
    PushText(message, MessageText(message));
}

void TPushChannel::PushText(const json& message, const std::string& text) {
    std::lock_guard lock(mutex_);
    Remember(message);
    for (auto& stream : streams_) stream->Send(text);
}

void TPushChannel::SetToolbar(json toolbar, json logo) {
    std::lock_guard lock(mutex_);
    state_["toolbar"] = std::move(toolbar);
    state_["logo"] = std::move(logo);
}

void TPushChannel::SetViewerMenu(json menu) {
    std::lock_guard lock(mutex_);
    state_["popup"] = std::move(menu);
}

json TPushChannel::State() const {
    std::lock_guard lock(mutex_);
    return state_;
}

TPushChannel::Clock::duration TPushChannel::TimeWithoutListener() const {
    std::lock_guard lock(mutex_);
    if (!streams_.empty()) return Clock::duration::zero();
    return Clock::now() - lastListener_;
}

void TPushChannel::Stop() {
    // Comes before the lock, which Push takes itself, and before End, after which Send drops
    // messages.
    Push({{"type", "stopped"}});
    std::lock_guard lock(mutex_);
    for (auto& stream : streams_) stream->End();
    streams_.clear();
}

}  // namespace playdex
