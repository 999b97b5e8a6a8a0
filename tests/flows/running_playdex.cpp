/*
 * Runs the built program as a child process on a data folder and talks to it over HTTP in place of
 * the browser. The constructor returns once the program has printed its address and key, which
 * later requests use. Attach has to come before events are sent, since it obtains the tab name
 * they carry and starts the thread that reads pushed messages. That thread fills a queue guarded
 * by a mutex, and WaitForPush takes messages out of it. Stop ends the child first and then the
 * reading thread.
 */
#include "flows/running_playdex.h"

#include <curl/curl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "db/sqlite_engine.h"

extern char** environ;

namespace playdex::testing {

namespace fs = std::filesystem;

namespace {

// A static object, so curl is set up before main and before the threads started here can use it.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
} curlGlobal;

// Appends by length, because curl's data has no closing zero. Returning fewer bytes than were
// given would make curl break off the transfer.
size_t Collect(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Takes one header line per call and splits it at the first colon, so later colons stay in the
// value. "Content-Type: image/png" is stored as content-type with image/png; the small letters let
// tests look a name up however it was sent. The status line has no colon and is passed over. A
// repeated header keeps its last value.
size_t CollectHeader(char* data, size_t size, size_t count, void* target) {
    std::string line(data, size * count);
    auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ')) value.erase(0, 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
        (*static_cast<std::map<std::string, std::string>*>(target))[name] = value;
    }
    return size * count;
}

// Sends a GET when body is null and a POST otherwise, even for an empty body. The function in more
// can set further options just before the transfer. An HTTP error status is returned like any
// other answer; only a transfer that fails throws.
THttpAnswer Request(const std::string& url, const std::string* body, const THeaders& headers,
                    const std::function<void(CURL*)>& more = {}) {
    CURL* curl = curl_easy_init();
    THttpAnswer answer;
    curl_slist* list = nullptr;
    for (const auto& header : headers) list = curl_slist_append(list, header.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 120L);
    // Without this curl would resolve ../ in a path before sending it, and a test of such a path
    // would ask for something else.
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    if (body) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps only the pointer, so the body must live until the transfer is over. The size
        // is given separately so that a zero byte does not cut the body short.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
    }
    if (more) more(curl);
    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    // Both are released before the throw below, so a failed transfer leaks neither. The header
    // list could not go earlier, as curl does not copy it.
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK)
        throw std::runtime_error(std::string("HTTP failed: ") + curl_easy_strerror(code));
    return answer;
}

}  // namespace

nlohmann::json Press(const std::string& button) {
    // The arrays are spelled out because nlohmann::json turns a braced list of string pairs into
    // an object, while fields has to be a list of pairs.
    return {{"type", "form"},
            {"action", "post"},
            {"method", ""},
            {"fields", nlohmann::json::array({nlohmann::json::array({"button", button})})}};
}

// Starts a program with its standard output, and its errors if asked for, going into a pipe. The
// caller takes over both results: it must close output and wait for the process.
pid_t Spawn(const std::vector<std::string>& arguments, int& output, bool withErrors) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("Cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (withErrors) posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The argument vector needs writable strings. Its pointers lead into this copy, which
    // therefore has to last until the spawn call returns.
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The result is an error number and 0 means success. The first argument is used as a path,
    // without a search through PATH.
    int failed = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held the writing end, reading would never reach the end of the output, even
    // after the child had died.
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        throw std::runtime_error("Cannot start " + args[0]);
    }
    output = out[0];
    return pid;
}

TDataFolder::TDataFolder() {
    // An array and not a constant, because mkdtemp writes the chosen name over the X's.
    char folder[] = "/tmp/playdex-flow-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("Cannot make a temporary folder");
    path_ = folder;
}

TDataFolder::~TDataFolder() {
    // The error is dropped since a destructor must not throw.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path TDataFolder::DatabaseFile() const {
    return path_ / "home" / "data" / "Playdex(v70).abs";
}

// Opens the file anew on each call and returns the first column of the first row as a number, so
// it serves for any query that yields one value.
std::int64_t TDataFolder::Count(const std::string& sql) const {
    TSqliteDatabase database;
    database.Open(DatabaseFile());
    std::unique_ptr<TStatement> query = database.NewStatement(true);
    query->SetSQL(sql);
    query->Open();
    return query->Field(0).AsInteger();
}

void TDataFolder::Write(const std::string& sql) const {
    TSqliteDatabase database;
    database.Open(DatabaseFile());
    database.ExecScript(sql);
}

// With an empty dataFolder the object makes a temporary folder and removes it at its own end. A
// folder passed in is left alone, which lets a test prepare data with one program and start
// another on it.
TRunningPlaydex::TRunningPlaydex(std::vector<std::string> extraArguments,
                                 std::filesystem::path dataFolder, bool openBrowser) {
    if (dataFolder.empty()) {
        ownData_ = std::make_unique<TDataFolder>();
        data_ = ownData_->Path();
    } else {
        data_ = dataFolder;
    }

    // Port 0 leaves the choice of a free port to the system, so the real one has to be read from
    // the printed line.
    std::vector<std::string> args = {PLAYDEX_EXECUTABLE, "--data", data_.string(),
                                     "--port",           "0",      "--test-screens",
                                     "--modal-timeout",  "3"};
    if (!openBrowser) args.push_back("--no-browser");
    args.insert(args.end(), extraArguments.begin(), extraArguments.end());
    int output = -1;
    pid_ = Spawn(args, output);

    // The one line the program prints once it is ready.
    FILE* stream = fdopen(output, "r");
    char line[1024] = {};
    // Blocks until the program reports that it is ready. If it ends without printing, the pipe
    // closes and fgets returns null.
    if (!fgets(line, sizeof line, stream)) throw std::runtime_error("playdex printed nothing");
    fclose(stream);
    std::string text = line;
    const std::string prefix = "Playdex is serving at ";
    if (text.rfind(prefix, 0) != 0) throw std::runtime_error("Unexpected first line: " + text);
    std::string url = text.substr(prefix.size());
    while (!url.empty() && (url.back() == '\n' || url.back() == '\r')) url.pop_back();
    // For an address ending in :8123/?key=abc, base_ keeps all up to 8123, key_ is abc, since
    // "/?key=" has 6 characters, and port_ is 8123. The port is sought from the last colon because
    // the scheme has one too.
    auto keyAt = url.find("/?key=");
    base_ = url.substr(0, keyAt);
    key_ = url.substr(keyAt + 6);
    port_ = std::stoi(base_.substr(base_.rfind(':') + 1));
}

TRunningPlaydex::~TRunningPlaydex() {
    Stop();
}

// Asks the program to end, looks every 20 ms whether it has, and kills it when patience runs out.
// The result is its exit code, -1 if it had to be killed, or 128 plus the signal number if a
// signal ended it: 143 for SIGTERM. A second call finds pid_ at -1 and returns the same result, so
// the destructor may follow an explicit Stop.
int TRunningPlaydex::Stop(std::chrono::seconds patience) {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + patience;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                status = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        exitStatus_ = status == -1        ? -1
                      : WIFEXITED(status) ? WEXITSTATUS(status)
                                          : 128 + WTERMSIG(status);
        pid_ = -1;
    }
    stopReading_ = true;
    // A thread that is still joinable when it is destroyed would end the whole test program.
    if (pushReader_.joinable()) pushReader_.join();
    return exitStatus_;
}

THeaders TRunningPlaydex::DefaultHeaders() const {
    return {"Cookie: playdex=" + key_, "Origin: " + base_, "Content-Type: application/json"};
}

// The single entry "__defaults__" stands for the usual headers. Any other list, an empty one
// included, is sent as it is, so a test can leave out the cookie or the origin.
THeaders TRunningPlaydex::Resolve(const THeaders& headers) const {
    return headers.size() == 1 && headers[0] == "__defaults__" ? DefaultHeaders() : headers;
}

THttpAnswer TRunningPlaydex::GetUrl(const std::string& url, const THeaders& headers) {
    return Request(url, nullptr, headers);
}

THttpAnswer TRunningPlaydex::Get(const std::string& path, const THeaders& headers) const {
    return Request(base_ + path, nullptr, Resolve(headers));
}

THttpAnswer TRunningPlaydex::Post(const std::string& path, const std::string& body,
                                  const THeaders& headers) const {
    return Request(base_ + path, &body, Resolve(headers));
}

THttpAnswer TRunningPlaydex::PostForm(
    const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields,
    const std::vector<std::array<std::string, 3>>& files) const {
    // No content type here: curl writes the multipart one itself, with the boundary it chose.
    THeaders headers = {"Cookie: playdex=" + key_, "Origin: " + base_};
    curl_mime* form = nullptr;
    // The form belongs to a curl handle, which exists only inside Request, so it is built in the
    // callback. It is freed after Request returns, as the transfer reads from it.
    auto answer = Request(base_ + path, nullptr, headers, [&](CURL* curl) {
        form = curl_mime_init(curl);
        for (const auto& [name, value] : fields) {
            curl_mimepart* part = curl_mime_addpart(form);
            curl_mime_name(part, name.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
        for (const auto& [name, fileName, content] : files) {
            curl_mimepart* part = curl_mime_addpart(form);
            curl_mime_name(part, name.c_str());
            curl_mime_filename(part, fileName.c_str());
            curl_mime_data(part, content.data(), content.size());
        }
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
    });
    curl_mime_free(form);
    return answer;
}

nlohmann::json TRunningPlaydex::Attach() {
    auto answer = Post("/attach", "{}");
    if (answer.status != 200) throw std::runtime_error("attach failed");
    tab_ = answer.Json()["tab"];
    stopReading_ = true;
    // An earlier reader has to be gone before the flag is cleared, or it would carry on and its
    // thread object would be overwritten while joinable.
    if (pushReader_.joinable()) pushReader_.join();
    stopReading_ = false;
    pushReader_ = std::thread([this] { ReadPush(); });
    return WaitForPush([](const nlohmann::json& m) { return m["type"] == "state"; });
}

// Runs on the reading thread until the stream ends or stopReading_ is set. It sets no time limit,
// because the stream is meant to stay open.
void TRunningPlaydex::ReadPush() {
    CURL* curl = curl_easy_init();
    std::string url = base_ + "/push?tab=" + tab_;
    std::string buffer;
    curl_slist* list = nullptr;
    for (const auto& header : DefaultHeaders()) list = curl_slist_append(list, header.c_str());
    // The callbacks are plain function pointers and cannot capture, so this carries what they
    // need.
    struct Sink {
        TRunningPlaydex* self;
        std::string* buffer;
    } sink{this, &buffer};
    auto write = +[](char* data, size_t size, size_t count, void* target) -> size_t {
        auto* s = static_cast<Sink*>(target);
        s->buffer->append(data, size * count);
        // A blank line ends an event, but curl may cut the stream anywhere. If a piece holds one
        // whole event and then "da", the event is taken out and "da" waits in the buffer for the
        // rest.
        for (auto end = s->buffer->find("\n\n"); end != std::string::npos;
             end = s->buffer->find("\n\n")) {
            std::string event = s->buffer->substr(0, end);
            s->buffer->erase(0, end + 2);
            if (event.rfind("data: ", 0) != 0) continue;
            // Exceptions are switched off here: bad JSON gives a discarded value instead of a
            // throw through curl's C code.
            auto message = nlohmann::json::parse(event.substr(6), nullptr, false);
            std::lock_guard lock(s->self->mutex_);
            s->self->pushes_.push_back(message);
            s->self->arrived_.notify_all();
        }
        return size * count;
    };
    // A result other than 0 makes curl abort. curl calls this even when no data flows, which is
    // how a silent stream can be stopped. It is called only because NOPROGRESS is set to 0 below.
    auto progress = +[](void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
        return static_cast<TRunningPlaydex*>(self)->stopReading_ ? 1 : 0;
    };
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_perform(curl);
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
}

THttpAnswer TRunningPlaydex::Event(nlohmann::json event) const {
    event["tab"] = tab_;
    return Post("/event", event.dump());
}

THttpAnswer TRunningPlaydex::Form(const TFormPairs& fields, const std::string& method,
                                  const std::string& action) const {
    nlohmann::json pairs = nlohmann::json::array();
    // Each field becomes an array of two strings, so the order and repeated names survive, which
    // an object would lose.
    for (const auto& [name, value] : fields) pairs.push_back({name, value});
    return Event({{"type", "form"},
                  {"action", action},
                  {"target", ""},
                  {"enctype", ""},
                  {"method", method},
                  {"fields", pairs}});
}

// Posts a form that raises a message box, presses a button in it and returns its text. The post
// runs on another thread because its answer comes only after the box is answered. An empty button
// name presses the first one the box offers.
std::string TRunningPlaydex::FormAnswering(const TFormPairs& fields, const std::string& button) {
    nlohmann::json pairs = nlohmann::json::array();
    for (const auto& [name, value] : fields) pairs.push_back({name, value});
    THttpAnswer answer;
    std::thread waiting = EventInBackground({{"type", "form"},
                                             {"action", "post"},
                                             {"target", ""},
                                             {"enctype", ""},
                                             {"method", ""},
                                             {"fields", pairs}},
                                            answer);
    nlohmann::json box;
    try {
        box = WaitForPush([](const nlohmann::json& m) { return m["type"] == "modal"; });
    } catch (...) {
        // The thread writes to the local answer and must be finished before the exception leaves
        // this function.
        waiting.join();
        throw;
    }
    const std::string pressed = button.empty() ? box["buttons"][0].get<std::string>() : button;
    Event({{"type", "answer"}, {"id", box["id"]}, {"button", pressed}});
    waiting.join();
    return box["text"].get<std::string>();
}

// The caller must keep both answer and this object alive until it has joined the thread, because
// the thread uses them directly. The event is copied.
std::thread TRunningPlaydex::EventInBackground(nlohmann::json event, THttpAnswer& answer) const {
    // A program that stops before it answers leaves the answer's status at 0.
    return std::thread([this, event, &answer] {
        try {
            answer = Event(event);
        } catch (const std::exception&) {
        }
    });
}

std::string TRunningPlaydex::Viewer() const {
    return Get("/viewer").body;
}

// Returns the first stored message that passes the test and removes it, leaving the others in
// order. Messages that came before the call count too, so a test may act first and wait
// afterwards. The test runs with the mutex held and must not call back into the queue.
nlohmann::json TRunningPlaydex::WaitForPush(const std::function<bool(const nlohmann::json&)>& test,
                                            std::chrono::seconds timeout) {
    std::unique_lock lock(mutex_);
    // One deadline for the whole wait, so that a run of other messages cannot prolong it.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        for (auto it = pushes_.begin(); it != pushes_.end(); ++it) {
            if (!test(*it)) continue;
            nlohmann::json found = *it;
            pushes_.erase(it);
            return found;
        }
        if (arrived_.wait_until(lock, deadline) == std::cv_status::timeout)
            throw std::runtime_error("No such push message came");
    }
}

// Copies the queue under the lock and removes nothing, so a later WaitForPush still finds the
// messages.
std::vector<nlohmann::json> TRunningPlaydex::PushesSoFar() {
    std::lock_guard lock(mutex_);
    return {pushes_.begin(), pushes_.end()};
}

}  // namespace playdex::testing
