#pragma once
// The real program, started on a temporary data folder and driven over HTTP as the browser shell
// drives it: attach, read the push channel, send events, read documents.
#include <sys/types.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/text_checks.h"

namespace playdex::testing {

struct THttpAnswer {
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case
    nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
};

using THeaders = std::vector<std::string>;
using TFormPairs = std::vector<std::pair<std::string, std::string>>;

// A data folder of its own for a program that a test starts more than once; removed afterwards.
class TDataFolder {
  public:
    TDataFolder();
    ~TDataFolder();
    TDataFolder(const TDataFolder&) = delete;
    TDataFolder& operator=(const TDataFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    // The database the program makes in it.
    std::filesystem::path DatabaseFile() const;
    // The first column of the first row of `sql`, read on a connection of the test's own,
    // beside the program's.
    std::int64_t Count(const std::string& sql) const;
    // Runs the statements on a connection of the test's own.
    void Write(const std::string& sql) const;

  private:
    std::filesystem::path path_;
};

// The test bench's form with one button pressed.
nlohmann::json Press(const std::string& button);

// Starts a program with the given arguments, its standard output (and, when asked, its error
// output) going to the pipe whose reading end is given back in `output`.
pid_t Spawn(const std::vector<std::string>& arguments, int& output, bool withErrors = false);

class TRunningPlaydex {
  public:
    // A new temporary data folder, or the given one (left in place afterwards). The program is
    // started with --no-browser unless `openBrowser` is set.
    explicit TRunningPlaydex(std::vector<std::string> extraArguments = {},
                             std::filesystem::path dataFolder = {}, bool openBrowser = false);
    ~TRunningPlaydex();

    const std::string& Base() const { return base_; }  // http://HOST:PORT
    pid_t Pid() const { return pid_; }
    const std::string& Key() const { return key_; }
    const std::filesystem::path& DataFolder() const { return data_; }
    int Port() const { return port_; }

    // Plain requests; the default headers carry the secret, the Host and the Origin.
    THttpAnswer Get(const std::string& path, const THeaders& headers = Defaults()) const;
    THttpAnswer Post(const std::string& path, const std::string& body,
                     const THeaders& headers = Defaults()) const;
    THeaders DefaultHeaders() const;
    // A GET of a whole address; throws when nothing answers there.
    static THttpAnswer GetUrl(const std::string& url, const THeaders& headers);
    // A multipart form: plain fields, then files as (field, file name, content).
    THttpAnswer PostForm(const std::string& path,
                         const std::vector<std::pair<std::string, std::string>>& fields,
                         const std::vector<std::array<std::string, 3>>& files) const;

    // As the shell: attach and open the push channel; the first message, the whole state.
    nlohmann::json Attach();
    // Sends an event (the tab is added) and returns the answer.
    THttpAnswer Event(nlohmann::json event) const;
    // The same, on a thread of its own, for events that wait for a question's answer.
    std::thread EventInBackground(nlohmann::json event, THttpAnswer& answer) const;
    // Submits a form of the page shown as the shell does (a form outside the framework by
    // default) and returns the answer.
    THttpAnswer Form(const TFormPairs& fields, const std::string& method = "",
                     const std::string& action = "post") const;
    // Submits a form that raises a message box or a question, answers it with `button` (the
    // box's first button when empty) and gives the box's text once the form is answered.
    std::string FormAnswering(const TFormPairs& fields, const std::string& button = "");
    // The viewer's current page.
    std::string Viewer() const;
    // Waits for a push message that satisfies the test; it is removed from those waiting.
    nlohmann::json WaitForPush(const std::function<bool(const nlohmann::json&)>& test,
                               std::chrono::seconds timeout = std::chrono::seconds(20));
    std::vector<nlohmann::json> PushesSoFar();
    const std::string& Tab() const { return tab_; }

    // Stops the program with SIGTERM and returns its exit status (the destructor does it too);
    // -1 when it had not ended after `patience` and had to be killed.
    int Stop(std::chrono::seconds patience = std::chrono::seconds(30));

  private:
    static THeaders Defaults() { return {"__defaults__"}; }
    THeaders Resolve(const THeaders& headers) const;
    void ReadPush();

    std::unique_ptr<TDataFolder> ownData_;
    std::filesystem::path data_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string base_, key_, tab_;
    std::thread pushReader_;
    bool stopReading_ = false;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<nlohmann::json> pushes_;
    int exitStatus_ = -1;
};

}  // namespace playdex::testing
