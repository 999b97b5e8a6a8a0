/*
 * Passes a launch address from one process to another over a local socket. The constructor binds
 * and listens, then starts a thread that takes one client at a time, reads a one-line question and
 * writes one line back. AskForWindow builds the same socket address from the data folder, puts the
 * question and tries again until it has an answer or its patience ends. A failure on either side
 * shows as an absent result, not as an exception.
 */
#include "web/window_handover.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/text.h"

namespace playdex {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* Question = "window\n";
constexpr std::chrono::milliseconds TalkTime{2000};

// A name in the abstract socket namespace: no file to leave behind, one per user and folder.
sockaddr_un SocketAddress(const std::string& dataFolder, socklen_t& length) {
    // At its longest the name has 15 + 10 + 1 + 16 = 42 characters, which fits both this buffer
    // and sun_path.
    char name[64];
    std::snprintf(name, sizeof name, "playdex-window-%u-%016llx", static_cast<unsigned>(getuid()),
                  static_cast<unsigned long long>(StableHash(dataFolder)));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::size_t size = std::strlen(name);
    std::memcpy(address.sun_path + 1, name, size);  // sun_path[0] stays 0: abstract
    // The length must stop at the end of the name, because in an abstract address each counted
    // byte is part of the name, zeros included.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
    return address;
}

bool SameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

// Reads up to a newline, at most `limit` bytes, until the deadline.
std::optional<std::string> ReadLine(int fd, std::size_t limit, Clock::time_point deadline) {
    std::string line;
    while (line.size() < limit) {
        // The time left is worked out again for each byte, so a peer that sends slowly cannot
        // stretch the deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd watched{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        char c;
        if (::recv(fd, &c, 1, 0) != 1) return std::nullopt;
        line += c;
        if (c == '\n') return line;
    }
    return std::nullopt;
}

bool SendAll(int fd, const std::string& text) {
    // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
    // process. A partial send counts as a failure.
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

}  // namespace

TWindowHandover::TWindowHandover(const std::string& dataFolder,
                                 std::function<std::string()> launchAddress)
    : launchAddress_(std::move(launchAddress)) {
    socklen_t length = 0;
    sockaddr_un address = SocketAddress(dataFolder, length);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // bind fails when another socket holds the name; fd_ then stays -1 and no thread starts.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(fd, 8) != 0) {
        if (fd >= 0) ::close(fd);
        return;
    }
    fd_ = fd;
    thread_ = std::thread([this] { Serve(); });
}

TWindowHandover::~TWindowHandover() {
    // The thread must end before its socket is closed. It looks at stop_ at least every 200 ms
    // when idle, but a client being read can hold it for up to TalkTime.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

void TWindowHandover::Serve() {
    while (!stop_) {
        pollfd watched{fd_, POLLIN, 0};
        if (::poll(&watched, 1, 200) <= 0) continue;
        int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        auto question =
            SameUser(client) ? ReadLine(client, 64, Clock::now() + TalkTime) : std::nullopt;
        if (question && *question == Question) {
            // The callback runs on this thread, not on the one that built the object.
            SendAll(client, launchAddress_() + "\n");
        }
        ::close(client);
    }
}

std::optional<std::string> AskForWindow(const std::string& dataFolder,
                                        std::chrono::milliseconds patience) {
    socklen_t length = 0;
    sockaddr_un address = SocketAddress(dataFolder, length);
    auto deadline = Clock::now() + patience;
    for (;;) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return std::nullopt;
        std::optional<std::string> answer;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && SameUser(fd) &&
            SendAll(fd, Question))
            answer = ReadLine(fd, 4096, Clock::now() + TalkTime);
        ::close(fd);
        if (answer) {
            // ReadLine returns a line with its newline, so there is a character to remove.
            answer->pop_back();
            return answer;
        }
        // Testing after the attempt means that a patience of zero still asks once.
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace playdex
