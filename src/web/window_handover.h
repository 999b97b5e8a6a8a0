#pragma once
// A second start of the program on a data folder already in use reaches the program running there
// and opens that one's window instead. The running program listens on a local socket named after
// the user and the data folder; each end checks that the other runs as the same user, and the
// answer is a one-time launch address, never the secret.
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace playdex {

class TWindowHandover {
  public:
    // Listens for the data folder; `launchAddress` gives the address for each request.
    TWindowHandover(const std::string& dataFolder, std::function<std::string()> launchAddress);
    ~TWindowHandover();
    TWindowHandover(const TWindowHandover&) = delete;
    TWindowHandover& operator=(const TWindowHandover&) = delete;

    // False when the socket could not be had; the program then runs without a handover.
    bool Listening() const { return fd_ >= 0; }

  private:
    void Serve();

    int fd_ = -1;
    std::atomic<bool> stop_ = false;
    std::function<std::string()> launchAddress_;
    std::thread thread_;
};

// Asks the program running on the data folder for a launch address; nothing when none answered
// within `patience` (it may still be starting: the question is asked again until then).
std::optional<std::string> AskForWindow(const std::string& dataFolder,
                                        std::chrono::milliseconds patience);

}  // namespace playdex
