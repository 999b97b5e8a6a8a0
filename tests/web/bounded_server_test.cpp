// Slow, oversized or idle clients cannot hold the server's workers, and the server still answers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "web/bounded_server.h"

namespace playdex::testing {
namespace {

using namespace std::chrono_literals;

// A raw client that writes whatever it is told, as slowly as it likes.
class TRawClient {
  public:
    // Connects at once and throws on failure, because the ASSERT macros of the test library cannot
    // be used in a constructor.
    explicit TRawClient(int port) {
        sock_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (::connect(sock_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("Cannot connect");
    }
    ~TRawClient() { ::close(sock_); }
    // False once the server has closed the connection.
    bool Send(const std::string& text) {
        // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE
        // and end the whole test program. A partly sent text counts as failure too.
        return ::send(sock_, text.data(), text.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(text.size());
    }
    // What the server sent until it closed the connection or `wait` passed.
    std::string Received(std::chrono::milliseconds wait, bool* closed = nullptr) {
        std::string text;
        auto end = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < end) {
            pollfd watched{sock_, POLLIN, 0};
            // Polling in steps of 50 ms lets the loop look at the clock again, so a silent server
            // holds it for little longer than `wait`.
            if (::poll(&watched, 1, 50) <= 0) continue;
            char buffer[4096];
            ssize_t got = ::recv(sock_, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative result an error such as a reset; both count
            // as closed.
            if (got <= 0) {
                if (closed) *closed = true;
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

  private:
    int sock_ = -1;
};

class BoundedServerTest : public ::testing::Test {
  protected:
    // Returns once the server is running, so a test may connect straight away. The limits are
    // fixed here, so a test sets them first.
    void Start(TConnectionLimits limits) {
        server = std::make_unique<TBoundedServer>(limits);
        server->Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++handled;
            res.set_content("hello", "text/plain");
        });
        // The system picks a free port, which keeps tests from colliding over a fixed number.
        port = server->BindToAnyPort("127.0.0.1");
        ASSERT_GT(port, 0);
        // Listening blocks until the server is stopped, so it needs a thread of its own.
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(5ms);
    }
    void TearDown() override {
        // Empty when the test never started a server or has already stopped and joined it; joining
        // the thread a second time would throw.
        if (!server) return;
        server->stop();
        thread.join();
    }
    std::string Hello() {
        // The "Connection: close" header makes the server hang up after its answer, so reading
        // ends then and does not last the full 10 seconds.
        TRawClient client(port);
        client.Send("GET /hello HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        return client.Received(10s);
    }

    std::unique_ptr<TBoundedServer> server;
    std::thread thread;
    int port = 0;
    // Atomic because the server's worker threads add to it while the test thread reads it.
    std::atomic<int> handled = 0;
};

TEST_F(BoundedServerTest, AHeadThatTricklesInIsCutOff) {
    TConnectionLimits limits;
    // The limit is on the whole head. Each line arrives soon after the last, so a timeout on
    // single reads would not end this connection.
    limits.headTime = 1s;
    Start(limits);
    TRawClient slow(port);
    slow.Send("GET /hello HTTP/1.1\r\n");
    // A header line every 200 ms, each well within the read timeout, for up to 8 seconds.
    bool cutOff = false;
    for (int line = 0; line < 40 && !cutOff; ++line) {
        // Reading is also the 200 ms pause between lines. The cut-off shows up either here, as a
        // closed connection, or as a failed send on the next line.
        std::string answer = slow.Received(200ms, &cutOff);
        cutOff = cutOff || !slow.Send("X-Line-" + std::to_string(line) + ": 1\r\n");
    }
    EXPECT_TRUE(cutOff);
    EXPECT_EQ(handled, 0);
    EXPECT_NE(Hello().find("hello"), std::string::npos);
}

TEST_F(BoundedServerTest, AnOversizedHeadIsRefused) {
    TConnectionLimits limits;
    // The 200 padding lines alone come to 5290 bytes: 10 lines of 25, 90 of 26 and 100 of 27. That
    // is over 4096 whatever else the head holds.
    limits.headBytes = 4096;
    Start(limits);
    TRawClient big(port);
    std::string head = "GET /hello HTTP/1.1\r\nHost: x\r\n";
    for (int line = 0; line < 200; ++line)
        head += "X-Padding-" + std::to_string(line) + ": 0123456789\r\n";
    // The result of Send is not checked, since the server may hang up before it has taken the
    // whole head.
    big.Send(head + "\r\n");
    bool closed = false;
    std::string answer = big.Received(5s, &closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(answer.find("hello"), std::string::npos) << answer;
    EXPECT_EQ(handled, 0);
    // A head within the limit is served.
    EXPECT_NE(Hello().find("hello"), std::string::npos);
}

TEST_F(BoundedServerTest, ManySlowClientsLeaveRoomForOthers) {
    Start({});
    std::vector<std::unique_ptr<TRawClient>> slow;
    // None of these heads has the blank line that ends it, so all 100 connections stay unfinished
    // while the ordinary requests are served.
    for (int i = 0; i < 100; ++i) {
        slow.push_back(std::make_unique<TRawClient>(port));
        slow.back()->Send("GET /hello HTTP/1.1\r\nX-Waiting: 1\r\n");
    }
    for (int i = 0; i < 5; ++i) EXPECT_NE(Hello().find("hello"), std::string::npos);
    EXPECT_EQ(handled, 5);
    // Stopping does not wait for the slow heads to finish.
    server->stop();
    thread.join();
    // With the thread joined, an empty server pointer tells TearDown that there is nothing left to
    // stop.
    server.reset();
}

TEST_F(BoundedServerTest, AConnectionStaysOpenAcrossManyRequests) {
    Start({});
    TRawClient client(port);
    // All requests use one connection, so the server must neither close it nor announce that it
    // will.
    for (int request = 0; request < 20; ++request) {
        ASSERT_TRUE(client.Send("GET /hello HTTP/1.1\r\nHost: x\r\n\r\n")) << request;
        std::string answer;
        // The connection stays open, so each read lasts its full 50 ms; up to 100 reads allow
        // about 5 seconds for an answer that may come in pieces.
        for (int tries = 0; tries < 100 && answer.find("hello") == std::string::npos; ++tries)
            answer += client.Received(std::chrono::milliseconds(50));
        EXPECT_NE(answer.find("hello"), std::string::npos) << request;
        EXPECT_EQ(answer.find("Connection: close"), std::string::npos) << request;
    }
    EXPECT_EQ(handled, 20);
}

TEST(GrowingWorkersTest, EveryTaskGetsAWorkerUpToTheLimit) {
    // Five tasks meet a limit of three: three start and hold their workers, and two wait in the
    // queue.
    TGrowingWorkers workers(3);
    std::atomic<int> running = 0;
    std::atomic<bool> release = false;
    std::atomic<int> done = 0;
    for (int i = 0; i < 5; ++i)
        workers.enqueue([&] {
            ++running;
            while (!release) std::this_thread::sleep_for(1ms);
            ++done;
        });
    while (running < 3) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(workers.Workers(), 3u);
    // Must come before the shutdown, which waits for the tasks; they would otherwise spin for
    // ever.
    release = true;
    workers.shutdown();  // the queued tasks still run
    // Read straight after the shutdown, so it also shows that shutdown returns only when the two
    // queued tasks have finished.
    EXPECT_EQ(done, 5);
}

}  // namespace
}  // namespace playdex::testing
