#pragma once
// The HTTP library's server with the program's own handling of connections, so that slow, idle or
// hostile clients cannot hold the workers the window needs: a request head must arrive whole
// within a few seconds and stay under a size, its body within a minute, idle connections close,
// and each connection gets a worker of its own at once, up to a limit.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace playdex {

struct TConnectionLimits {
    // From the first byte of a request to the end of its head.
    std::chrono::milliseconds headTime{10000};
    std::size_t headBytes = 64 * 1024;
    // From the end of the head to the end of the body.
    std::chrono::milliseconds bodyTime{60000};
    // Any single read or write.
    std::chrono::milliseconds ioTimeout{5000};
    // How long a connection may wait, idle, for its next request: long enough that the browser's
    // connections stay open between a volunteer's clicks.
    std::chrono::milliseconds idleTime{15000};
    std::size_t requestsPerConnection = 1000;
    // Connections served at once; more wait for a worker.
    std::size_t workers = 512;
};

// Starts a worker for each task as it comes, up to a limit; workers stay for the next tasks.
class TGrowingWorkers : public httplib::TaskQueue {
  public:
    explicit TGrowingWorkers(std::size_t limit) : limit_(limit) {}
    ~TGrowingWorkers() override { shutdown(); }

    void enqueue(std::function<void()> task) override;
    // Runs the tasks already queued, then ends every worker.
    void shutdown() override;
    std::size_t Workers() const;

  private:
    void Work();

    const std::size_t limit_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

class TBoundedServer : public httplib::Server {
  public:
    explicit TBoundedServer(TConnectionLimits limits = {});

    const TConnectionLimits& Limits() const { return limits_; }
    // Bind as the library does, with a queue of connections waiting to be accepted long enough
    // that a burst of clients does not turn new ones away for a second or more.
    bool BindTo(const std::string& host, int port);
    int BindToAnyPort(const std::string& host);

  private:
    // Replaces the library's connection handling; called on a worker for each connection.
    bool process_and_close_socket(socket_t sock) override;
    bool Stopping() const { return svr_sock_ == INVALID_SOCKET; }
    void WidenBacklog();

    TConnectionLimits limits_;
};

}  // namespace playdex
