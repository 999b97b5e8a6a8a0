/*
 * Serves the window to the browser over HTTP and turns what the browser sends into events for the
 * UI thread. Start binds a port, makes the guard, registers the routes and runs the listener on
 * its own thread; Stop ends and joins it. The pre-routing handler vets a request before its route
 * runs. Pages, files and downloads are answered on the HTTP thread, while events, uploads and
 * graph pictures go through Dispatch, which blocks that thread until the reply is there.
 */
#include "web/http_server.h"

#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include <memory>

#include "base/file_helpers.h"
#include "base/folders.h"
#include "base/logging.h"
#include "base/resources.h"
#include "html/html_text.h"
#include "web/bounded_server.h"
#include "web/browser_events.h"
#include "web/downloads.h"
#include "web/event_queue.h"
#include "web/modal_loop.h"
#include "web/push_channel.h"
#include "web/served_folder.h"
#include "web/viewer.h"

namespace playdex {

using nlohmann::json;

namespace {

// The library compresses every text body a browser accepts compressed, with brotli at its
// slowest setting: seconds for a long list, and nothing gained over the loopback. A body goes
// out as it is, through a provider of known length, which the library sends uncompressed.
void SendBody(httplib::Response& res, std::string body, const std::string& type) {
    // An empty body has no bytes for a provider to hand out, so it is set as ordinary content.
    if (body.empty()) {
        res.set_content(body, type);
        return;
    }
    // The library calls the provider after the route handler has returned, so the lambda must own
    // the body. Sharing it keeps copies of the lambda from copying the text.
    auto kept = std::make_shared<const std::string>(std::move(body));
    res.set_content_provider(kept->size(), type,
                             [kept](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 // The library may ask in several pieces. With 10 bytes kept, an
                                 // offset of 4 and a length of 100, the 6 bytes that remain are
                                 // written.
                                 if (offset >= kept->size()) return false;
                                 return sink.write(kept->data() + offset,
                                                   std::min(length, kept->size() - offset));
                             });
}

void Refuse(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    SendBody(res, text + "\n", "text/plain; charset=utf-8");
}

void SendJson(httplib::Response& res, int status, const json& body) {
    res.status = status;
    // Without the replace handler, dump throws on a string that is not valid UTF-8, such as an odd
    // file name; with it, the bad bytes become replacement characters.
    SendBody(res, body.dump(-1, ' ', false, json::error_handler_t::replace),
                    "application/json; charset=utf-8");
}

void SendResource(httplib::Response& res, const char* name, const char* type) {
    auto bytes = FindResource(name);
    if (!bytes) return Refuse(res, 404, "Not found");
    SendBody(res, std::string(*bytes), type);
}

void SendFile(httplib::Response& res, const std::optional<std::filesystem::path>& file) {
    if (!file) return Refuse(res, 404, "Not found");
    std::string content;
    try {
        content = ReadFileContents(*file);
    } catch (const std::exception&) {
        // A file that was found but cannot be read gets the same answer as one that was not found.
        return Refuse(res, 404, "Not found");
    }
    SendBody(res, content, ContentTypeOf(*file));
}

// Saves an upload under a generated name that keeps only a plain extension of the original.
std::string SaveUpload(const std::filesystem::path& folder, const std::string& original,
                       const std::string& content) {
    // The size counts the dot, so 1 to 8 letters or digits are kept: "photo.PNG" gives ".PNG",
    // "a.tar.gz" gives ".gz", and "notes.my file" gives none because of the blank.
    std::string extension = std::filesystem::path(original).extension().string();
    bool plain = extension.size() >= 2 && extension.size() <= 9 &&
                 std::all_of(extension.begin() + 1, extension.end(),
                             [](unsigned char c) { return std::isalnum(c); });
    if (!plain) extension.clear();
    try {
        MakePrivateFolder(folder);
    } catch (const std::exception&) {
        // An empty string tells the caller that nothing was saved; the routes turn it into a 500.
        return {};
    }
    std::filesystem::path file = folder / (RandomToken(12) + extension);
    if (!WriteNewPrivateFile(file, content)) return {};
    return file.string();
}

// Waits for the UI thread to answer an event.
TEventReply Dispatch(TEventQueue& events, json body) {
    auto event = std::make_shared<TEvent>();
    event->body = std::move(body);
    // There is no timeout: an event that is taken from the queue must be answered, or this HTTP
    // thread stays blocked. A closed queue answers at once with 503.
    return events.Post(event).get();
}

}  // namespace

THttpServer::THttpServer(THttpServerParts parts)
    : parts_(parts), server_(std::make_unique<TBoundedServer>()) {}

// A std::thread destroyed while still joinable ends the program, so the listener is joined here if
// nobody called Stop before.
THttpServer::~THttpServer() {
    Stop();
}

// The guard is made in Start, so this and the two addresses below may be asked for only after
// Start has succeeded.
std::string THttpServer::Origin() const {
    return guard_->Origin();
}

std::string THttpServer::Address() const {
    return Origin() + "/?key=" + guard_->Secret();
}

// Carries a launch token in place of the secret that Address puts into its link. The pre-routing
// handler accepts either on "/" and answers with the cookie.
std::string THttpServer::LaunchAddress() {
    return Origin() + "/?launch=" + guard_->IssueLaunchToken();
}

void THttpServer::Start(const std::string& host, int port) {
    // 64 MiB, or 67,108,864 bytes, for a whole request body; all the files of one drop count
    // together.
    server_->set_payload_max_length(64 * 1024 * 1024);
    // The library's default also sets SO_REUSEPORT, which would let a second program share the
    // port and take half of this window's requests: a busy port must stay busy.
    server_->set_socket_options([](int sock) {
        int yes = 1;
        // Lets the port be bound again while connections of an earlier run still linger in
        // TIME_WAIT.
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    std::string address = host;
    // A port of 0 or less skips this attempt and goes straight to a free one.
    bool bound = port > 0 && server_->BindTo(address, port);
    if (!bound) {
        if (port > 0) Logger().info("Port " + std::to_string(port) + " is busy; taking a free one");
        port = server_->BindToAnyPort(address);
    }
    // Reached when the host itself cannot be bound, since even a free port failed. The loopback is
    // then tried, again with whatever port is free, so the requested number is not kept.
    if (port <= 0 && address != "127.0.0.1") {
        Logger().warn("Cannot listen on " + address + "; listening on 127.0.0.1 instead");
        address = "127.0.0.1";
        port = server_->BindToAnyPort(address);
    }
    if (port <= 0) throw std::runtime_error("Cannot listen on " + address);
    port_ = port;
    // Made after binding because both the address and the port may have changed on the way, and
    // before Routes, which dereferences it.
    guard_ = std::make_unique<TRequestGuard>(RandomToken(24), address, port_);
    Routes();
    // Started last, so no request is handled before its route and the guard exist. Clients that
    // connect earlier wait in the socket's queue.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

void THttpServer::Stop() {
    // Covers a second call, and a Start that threw before the thread was made.
    if (!thread_.joinable()) return;
    server_->stop();
    // The listener ends only after its workers do, and a worker may be blocked in Dispatch. Events
    // still waiting must therefore be answered, as closing the event queue does, before or while
    // this waits.
    thread_.join();
}

void THttpServer::Routes() {
    auto& srv = *server_;
    // The pre-routing handler holds a reference to this object, so guard_ must not be replaced
    // while requests are served.
    TRequestGuard& guard = *guard_;

    srv.set_pre_routing_handler([&guard](const httplib::Request& req, httplib::Response& res) {
        // Set before the first check, so refusals carry these headers as well.
        res.set_header("Content-Security-Policy", ContentSecurityPolicy);
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("Cache-Control", "no-store");
        // Comes first, so a request under a refused Host gets its 403 before a launch token or the
        // secret is looked at.
        if (!guard.HostAllowed(req.get_header_value("Host"))) {
            Refuse(res, 403, "Forbidden");
            return httplib::Server::HandlerResponse::Handled;
        }
        // The key and the launch token count only on GET "/". For any other request the key stays
        // empty and the cookie has to carry the secret; the && also keeps TakeLaunchToken from
        // being called there.
        bool entry = req.method == "GET" && req.path == "/";
        std::string key = entry ? req.get_param_value("key") : std::string();
        bool launched = entry && guard.TakeLaunchToken(req.get_param_value("launch"));
        if (!launched && !guard.SecretGiven(req.get_header_value("Cookie"), key)) {
            Refuse(res, 403, "Forbidden");
            return httplib::Server::HandlerResponse::Handled;
        }
        // GET is exempt because browsers commonly send no Origin with a same-origin GET. Routes
        // that change something should therefore not be GET routes.
        if (req.method != "GET" && !guard.OriginAllowed(req.get_header_value("Origin"))) {
            Refuse(res, 403, "Forbidden");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (launched || (entry && !key.empty())) {
            // The secret moves into a cookie, and the entry address out of the address bar. The
            // page moves on to the shell from the program's own origin, so the browser sends the
            // cookie with it; a redirect would not carry it when the entry address was opened
            // from a local file.
            res.set_header("Set-Cookie", guard.SetCookieHeader());
            SendBody(res, ForwardingPage("/"), "text/html; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }
        // A plain "/" with the cookie also ends here: the key is empty, so the request goes on to
        // the shell instead of being forwarded again.
        return httplib::Server::HandlerResponse::Unhandled;
    });

    srv.Get("/", [](const httplib::Request&, httplib::Response& res) {
        SendResource(res, "WEB_SHELL_HTML", "text/html; charset=utf-8");
    });
    srv.Get("/shell.css", [](const httplib::Request&, httplib::Response& res) {
        SendResource(res, "WEB_SHELL_CSS", "text/css; charset=utf-8");
    });
    srv.Get("/shell.js", [](const httplib::Request&, httplib::Response& res) {
        SendResource(res, "WEB_SHELL_JS", "text/javascript; charset=utf-8");
    });
    srv.Get("/bridge.js", [](const httplib::Request&, httplib::Response& res) {
        SendResource(res, "WEB_BRIDGE_JS", "text/javascript; charset=utf-8");
    });

    srv.Post("/attach", [this](const httplib::Request&, httplib::Response& res) {
        // The browser sends this tab value back with /push, /event, /drop and /upload, where it
        // decides whether the tab holds the window.
        SendJson(res, 200, {{"tab", parts_.push.Attach()}});
        // The window is activated: the UI thread notes it once it is free, nobody waits for it.
        auto activate = std::make_shared<TEvent>();
        activate->body = {{"type", "activate"}};
        // The returned future is dropped. One that comes from a promise does not block when
        // destroyed, so the handler returns at once.
        parts_.events.Post(activate);
    });

    srv.Get("/push", [this](const httplib::Request& req, httplib::Response& res) {
        auto stream = parts_.push.Open(req.get_param_value("tab"));
        if (!stream) return Refuse(res, 409, "Another tab holds the window");
        res.set_header("X-Accel-Buffering", "no");
        // The library calls the first lambda again and again until it reports done or fails, so an
        // open stream keeps one worker busy. The second lambda runs when the response is over,
        // however it ended, and gives the stream back.
        res.set_chunked_content_provider(
            "text/event-stream",
            [stream](std::size_t, httplib::DataSink& sink) {
                auto message = stream->Next(std::chrono::seconds(15));
                // No message means either that the stream has ended or merely that 15 seconds went
                // by; only the first finishes the response.
                if (!message && stream->Ended()) {
                    sink.done();
                    return true;
                }
                // In an event stream a line that starts with a colon is a comment the browser
                // skips, so a ping only keeps the connection in use. The blank line ends an event,
                // and the message must fit on one line, as a further line would need its own
                // "data: ".
                std::string chunk = message ? "data: " + *message + "\n\n" : ": ping\n\n";
                return sink.write(chunk.data(), chunk.size());
            },
            [this, stream](bool) { parts_.push.Release(stream); });
    });

    srv.Post("/event", [this](const httplib::Request& req, httplib::Response& res) {
        // Exceptions are off: malformed text gives a discarded value, which the check below
        // refuses with 400.
        json body = json::parse(req.body, nullptr, false);
        if (std::string problem = BrowserEventProblem(body); !problem.empty())
            return SendJson(res, 400, {{"ok", false}, {"error", problem}});
        // Must follow the check above, because value() throws on a body that is no object or a tab
        // that is no string. A missing tab counts as "".
        if (!parts_.push.IsHolder(body.value("tab", "")))
            return SendJson(res, 409, {{"ok", false}, {"error", "Another tab holds the window"}});
        if (!accepting_)
            return SendJson(res, 503, {{"ok", false}, {"error", "Playdex is not ready"}});
        TEventReply reply;
        try {
            reply = Dispatch(parts_.events, std::move(body));
        } catch (const std::exception& e) {
            // Keeps the JSON shape of the other answers, with the exception's text as the error.
            reply = Refusal(500, e.what());
        }
        SendJson(res, reply.status, reply.body);
    });

    srv.Post("/drop", [this](const httplib::Request& req, httplib::Response& res) {
        if (!parts_.push.IsHolder(req.has_file("tab") ? req.get_file_value("tab").content : ""))
            return SendJson(res, 409, {{"ok", false}, {"error", "Another tab holds the window"}});
        if (!accepting_)
            return SendJson(res, 503, {{"ok", false}, {"error", "Playdex is not ready"}});
        json files = json::array();
        // Several files arrive as parts with the same name, "file", and each is visited. With no
        // such part the event still goes out, with an empty list.
        auto [first, last] = req.files.equal_range("file");
        for (auto it = first; it != last; ++it) {
            const httplib::MultipartFormData& upload = it->second;
            std::string saved = SaveUpload(parts_.uploads, upload.filename, upload.content);
            if (saved.empty())
                return SendJson(res, 500,
                                {{"ok", false}, {"error", "Cannot keep the dropped file"}});
            // The path is the program's own copy; the name is what the browser called the file and
            // serves as data only.
            files.push_back(json{{"path", saved}, {"name", upload.filename}});
        }
        TEventReply reply = Dispatch(parts_.events, {{"type", "drop"}, {"files", files}});
        SendJson(res, reply.status, reply.body);
    });

    // The file chosen in the open-file dialog answers that dialog.
    srv.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
        if (!parts_.push.IsHolder(req.has_file("tab") ? req.get_file_value("tab").content : ""))
            return SendJson(res, 409, {{"ok", false}, {"error", "Another tab holds the window"}});
        if (!accepting_)
            return SendJson(res, 503, {{"ok", false}, {"error", "Playdex is not ready"}});
        if (!req.has_file("file") || !req.has_file("id"))
            return SendJson(res, 400, {{"ok", false}, {"error", "No file was sent"}});
        const httplib::MultipartFormData& upload = req.get_file_value("file");
        std::string saved = SaveUpload(parts_.uploads, upload.filename, upload.content);
        if (saved.empty())
            return SendJson(res, 500, {{"ok", false}, {"error", "Cannot keep the chosen file"}});
        // The path comes from SaveUpload, not from the request. An id that is not a number becomes
        // 0 through atoi.
        TEventReply reply =
            Dispatch(parts_.events, {{"type", "chosenfile"},
                                     {"id", std::atoi(req.get_file_value("id").content.c_str())},
                                     {"path", saved},
                                     {"name", upload.filename}});
        SendJson(res, reply.status, reply.body);
    });

    srv.Get("/viewer", [this](const httplib::Request&, httplib::Response& res) {
        SendBody(res, parts_.viewer.Served(), "text/html; charset=utf-8");
    });

    srv.Get("/print", [this](const httplib::Request&, httplib::Response& res) {
        SendBody(res, parts_.viewer.ServedForPrint(), "text/html; charset=utf-8");
    });

    srv.Get("/dialog", [this](const httplib::Request& req, httplib::Response& res) {
        std::string html;
        int id = std::atoi(req.get_param_value("id").c_str());
        if (!parts_.modal.DialogPage(id, html)) return Refuse(res, 404, "No such dialog");
        SendBody(res, html, "text/html; charset=utf-8");
    });

    // The tab's icon, where a browser looks for it.
    srv.Get("/favicon.ico", [this](const httplib::Request&, httplib::Response& res) {
        // Browsers ask for this fixed address; the content type follows the PNG file that is
        // actually sent.
        SendFile(res, parts_.images.Find("favicon.png"));
    });
    srv.Get(R"(/images/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        SendFile(res, parts_.images.Find(req.matches[1]));
    });
    srv.Get(R"(/userguide/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        SendFile(res, parts_.userGuide.Find(req.matches[1]));
    });
    srv.Get(R"(/pictures/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        SendFile(res, parts_.pictures.Find(req.matches[1]));
    });

    srv.Get(R"(/graph.*)", [this](const httplib::Request& req, httplib::Response& res) {
        if (!accepting_) return Refuse(res, 503, "Playdex is not ready");
        // The target still has its query, which the path lacks, so "/graph?x=1" becomes the source
        // "graph?x=1".
        std::string source = req.target.substr(1);
        TEventReply reply = Dispatch(parts_.events, {{"type", "image"}, {"src", source}});
        // A 200 without content means there is no picture and becomes 404; any other status is
        // passed on, such as the 503 of a closed queue.
        if (reply.status != 200 || reply.content.empty())
            return Refuse(res, reply.status == 200 ? 404 : reply.status, "No picture");
        SendBody(res, reply.content, reply.contentType);
    });

    srv.Get("/download", [this](const httplib::Request& req, httplib::Response& res) {
        // Find returns a copy, so the download can be sent even if its entry is dropped from the
        // list meanwhile.
        auto file = parts_.downloads.Find(req.get_param_value("id"));
        if (!file) return Refuse(res, 404, "Not found");
        res.set_header("Content-Disposition", AttachmentHeader(file->fileName));
        SendBody(res, file->content, file->contentType);
    });
}

}  // namespace playdex
