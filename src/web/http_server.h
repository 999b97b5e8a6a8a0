#pragma once
// The program's HTTP server on the loopback interface: it serves the shell, the viewer's pages
// and the program's pictures, and hands the browser's events to the UI thread. HTTP threads never
// touch window state; they queue events and wait for the answer.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "web/security.h"

namespace playdex {

class TBoundedServer;
class TDownloads;
class TEventQueue;
class TModalLoop;
class TPushChannel;
class TServedFolder;
class TViewer;

struct THttpServerParts {
    TEventQueue& events;
    TPushChannel& push;
    TViewer& viewer;
    TModalLoop& modal;
    TDownloads& downloads;
    TServedFolder& images;
    TServedFolder& userGuide;
    // The data folder's pictures of toys and their thumbnails.
    TServedFolder& pictures;
    // Where dropped files are saved, under generated names, until the window has handled them.
    std::filesystem::path uploads;
};

class THttpServer {
  public:
    static constexpr int DefaultPort = 7097;

    explicit THttpServer(THttpServerParts parts);
    ~THttpServer();

    // Listens on the given loopback address (on 127.0.0.1 when that one cannot be had): the port
    // asked for, or a free one when it is 0 or busy.
    void Start(const std::string& host, int port);
    void Stop();
    int Port() const { return port_; }
    // "http://HOST:PORT".
    std::string Origin() const;
    // The address that opens the main window, secret included: for the person who started the
    // program, never for a command line.
    std::string Address() const;
    // An address that opens the main window once, within a minute.
    std::string LaunchAddress();
    // Events are taken once the program has started.
    void SetAcceptingEvents(bool on) { accepting_ = on; }

  private:
    void Routes();

    THttpServerParts parts_;
    std::unique_ptr<TBoundedServer> server_;
    std::unique_ptr<TRequestGuard> guard_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> accepting_ = false;
};

}  // namespace playdex
