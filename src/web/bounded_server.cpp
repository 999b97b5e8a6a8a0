#include "web/bounded_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace playdex {

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks whether the server is stopping.
constexpr std::chrono::milliseconds StopCheck{200};

std::string AddressText(const sockaddr_storage& address, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    return text;
}

// One connection: reads are buffered and bounded in time (and, for a head, in size); waits for
// the next request give up as soon as the server stops.
class TConnectionStream : public httplib::Stream {
  public:
    TConnectionStream(int sock, const TConnectionLimits& limits, std::function<bool()> stopping)
        : sock_(sock), limits_(limits), stopping_(std::move(stopping)) {}

    // Waits, idle, for the next request; false when none came or the server is stopping.
    bool WaitForRequest() {
        if (begin_ < end_) return true;
        return WaitFor(POLLIN, Clock::now() + limits_.idleTime, true);
    }
    void StartHead() {
        inHead_ = true;
        headDone_ = false;
        headBytes_ = end_ - begin_;
        readDeadline_ = Clock::now() + limits_.headTime;
    }
    void StartBody() {
        inHead_ = false;
        headDone_ = true;
        readDeadline_ = Clock::now() + limits_.bodyTime;
    }

    // Whether the last request's head arrived whole; after one that did not, the connection
    // cannot be trusted to be at the start of a request.
    bool HeadDone() const { return headDone_; }

    bool is_readable() const override {
        return begin_ < end_ || WaitFor(POLLIN, ReadUntil(), true);
    }
    bool is_writable() const override {
        return WaitFor(POLLOUT, Clock::now() + limits_.ioTimeout, false);
    }

    ssize_t read(char* ptr, size_t size) override {
        if (begin_ == end_) {
            if (!WaitFor(POLLIN, ReadUntil(), true)) return -1;
            ssize_t got = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
            if (got <= 0) return got;
            begin_ = 0;
            end_ = static_cast<std::size_t>(got);
            if (inHead_ && (headBytes_ += end_) > limits_.headBytes) return -1;
        }
        std::size_t count = std::min(size, end_ - begin_);
        std::memcpy(ptr, buffer_.data() + begin_, count);
        begin_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!WaitFor(POLLOUT, Clock::now() + limits_.ioTimeout, false)) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            ip = AddressText(address, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            ip = AddressText(address, port);
    }
    socket_t socket() const override { return sock_; }

  private:
    Clock::time_point ReadUntil() const {
        return std::min(readDeadline_, Clock::now() + limits_.ioTimeout);
    }

    // Waits until the socket is ready for `events`; false when the time is up first, or, for
    // reads, when the server stops.
    bool WaitFor(short events, Clock::time_point until, bool stopWaits) const {
        for (;;) {
            if (stopWaits && stopping_()) return false;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return false;
            pollfd watched{sock_, events, 0};
            int ready = ::poll(&watched, 1, static_cast<int>(std::min(left, StopCheck).count()));
            if (ready > 0) return true;
            if (ready < 0 && errno != EINTR) return false;
        }
    }

    int sock_;
    const TConnectionLimits& limits_;
    std::function<bool()> stopping_;
    std::array<char, 4096> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool inHead_ = false;
    bool headDone_ = false;
    std::size_t headBytes_ = 0;
    Clock::time_point readDeadline_ = Clock::time_point::max();
};

}  // namespace

void TGrowingWorkers::enqueue(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        if (!stopping_ && idle_ < tasks_.size() && threads_.size() < limit_)
            threads_.emplace_back([this] { Work(); });
    }
    ready_.notify_one();
}

void TGrowingWorkers::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            ++idle_;
            ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            --idle_;
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

void TGrowingWorkers::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    ready_.notify_all();
    for (auto& thread : threads) thread.join();
}

std::size_t TGrowingWorkers::Workers() const {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

TBoundedServer::TBoundedServer(TConnectionLimits limits) : limits_(limits) {
    new_task_queue = [this] { return new TGrowingWorkers(limits_.workers); };
}

bool TBoundedServer::BindTo(const std::string& host, int port) {
    if (!bind_to_port(host, port)) return false;
    WidenBacklog();
    return true;
}

int TBoundedServer::BindToAnyPort(const std::string& host) {
    int port = bind_to_any_port(host);
    if (port > 0) WidenBacklog();
    return port;
}

void TBoundedServer::WidenBacklog() {
    // Listening again on a listening socket only changes the length of its queue.
    ::listen(svr_sock_, SOMAXCONN);
}

bool TBoundedServer::process_and_close_socket(socket_t sock) {
    // Answers go out at once: without this a small write can wait for the client's delayed
    // acknowledgement of the one before, some 40 ms on every request.
    int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    TConnectionStream stream(sock, limits_, [this] { return Stopping(); });
    bool ok = true;
    for (std::size_t served = 0; served < limits_.requestsPerConnection && !Stopping(); ++served) {
        if (!stream.WaitForRequest()) break;
        bool last = served + 1 == limits_.requestsPerConnection;
        bool closed = false;
        stream.StartHead();
        ok = process_request(stream, last, closed,
                             [&stream](httplib::Request&) { stream.StartBody(); });
        if (!ok || closed || !stream.HeadDone()) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

}  // namespace playdex
