// Clients that trickle in their requests, with no secret, cannot keep the window from its answers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

using namespace std::chrono_literals;

// Connections that each send a request line and then one header line a second, for ever.
class TTricklingClients {
  public:
    TTricklingClients(const std::string& base, int count) {
        // base is http://HOST:PORT
        std::string hostPort = base.substr(base.find("//") + 2);
        std::string host = hostPort.substr(0, hostPort.rfind(':'));
        int port = std::stoi(hostPort.substr(hostPort.rfind(':') + 1));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, host.c_str(), &address.sin_addr);
        for (int i = 0; i < count; ++i) {
            int sock = ::socket(AF_INET, SOCK_STREAM, 0);
            if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                Send(sock, "GET /shell.css HTTP/1.1\r\n");
                sockets_.push_back(sock);
            } else {
                ::close(sock);
            }
        }
        trickle_ = std::thread([this] {
            for (int line = 0; !stop_; ++line) {
                for (int sock : sockets_) Send(sock, "X-Line-" + std::to_string(line) + ": 1\r\n");
                for (int tick = 0; tick < 10 && !stop_; ++tick) std::this_thread::sleep_for(100ms);
            }
        });
    }
    ~TTricklingClients() {
        stop_ = true;
        trickle_.join();
        for (int sock : sockets_) ::close(sock);
    }
    std::size_t Open() const { return sockets_.size(); }

  private:
    static void Send(int sock, const std::string& text) {
        ::send(sock, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    std::vector<int> sockets_;
    std::atomic<bool> stop_ = false;
    std::thread trickle_;
};

TEST(SlowClientsFlow, TheShellIsAnsweredWhileTwoHundredClientsTrickle) {
    TRunningPlaydex program;
    program.Attach();
    TTricklingClients trickling(program.Base(), 200);
    EXPECT_EQ(trickling.Open(), 200u);
    // Requests of the shell while they trickle, for a few seconds: each is answered (a request
    // left waiting would fail the test by its client's timeout).
    for (int round = 0; round < 6; ++round) {
        EXPECT_EQ(program.Get("/shell.css").status, 200);
        EXPECT_EQ(program.Event({{"type", "width"}, {"width", 900 + round}}).status, 200);
        EXPECT_EQ(program.Event({{"type", "menu"}, {"item", "mnuHome"}}).status, 200);
        std::this_thread::sleep_for(500ms);
    }
    // And the program still stops at once.
    EXPECT_EQ(program.Stop(5s), 0);
}

}  // namespace
}  // namespace playdex::testing
