// playdex_benchmark: times the real program on a library file. The library is copied into a
// fresh data folder, the program is started on it and attached to as the browser shell attaches,
// and every page a volunteer uses is asked for once a round through the event interface, round
// after round, beside a static file as the floor. Then the statements behind each page run in the
// sqlite3 program on the same file, as many rounds, for comparison. Figures only: nothing fails
// on time. A page whose answer is not what was asked for is marked, so that a broken page is not
// read as a fast one.
//
//   playdex_benchmark --library FILE [--rounds N] [--warmup N] [--word WORD] [--toy NUMBER]
//                     [--member NUMBER] [--plans] [--no-sqlite3] [--write-scripts DIR]
//                     [--program PATH] [--statements DIR] [--keep] [--keep-alive]
#include <curl/curl.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/html_escape.h"
#include "base/resources.h"
#include "html/html_text.h"
#include "db/database_file.h"
#include "db/sql_dialect.h"
#include "domain/member_number.h"
#include "domain/toy_number.h"
#include "pages/calendar.h"
#include "pages/page_dates.h"
#include "pages/query_actions.h"
#include "screens/loan_list.h"

// Run drives the benchmark in a fixed order: it reads from the library what the pages should show,
// builds the list of actions with their checks, starts the program twice on a copy, times the
// rounds, stops the program and then times the statement scripts in sqlite3. What TLibraryReader
// finds goes both into TValues, which fills the scripts, and into the check functions held by the
// actions. THttp sends the requests while TPushReader listens on a thread of its own for the
// dialogs the program announces. The order of the actions matters: the first is the floor the
// others are divided by, and the counter actions book one toy out, re-book it and book it in
// again. The times gathered in the actions are used a second time at the end, beside those of
// sqlite3.
extern char** environ;

namespace playdex::bench {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Taken from the steady clock, so that setting the system's time during a run cannot distort a
// duration. Fractions are kept: 2500 microseconds give 2.5.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string LowerCase(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a signed char holds for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Whether the page has a link to the address, as the address is written in HTML.
bool HasLink(const std::string& page, const std::string& address) {
    // The closing quote is part of the text looked for, so an address must match to its end:
    // "summary" is not found in a link to "summary?list=today". Both sides are put in lower case,
    // so HREF and href count alike.
    return Has(LowerCase(page), "href=\"" + LowerCase(HTMLEscape(address)) + "\"");
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// ---- options

struct TOptions {
    fs::path library;
    // Both defaults are fixed by macros when the benchmark is compiled; --program and --statements
    // replace them at run time.
    fs::path program = PLAYDEX_EXECUTABLE;
    fs::path statements = PLAYDEX_STATEMENTS_DIR;
    fs::path scripts;  // where the filled-in statement scripts are written, if anywhere
    std::string sqlite3 = "sqlite3";
    int rounds = 30;
    // Warm-up rounds are run and checked like the others, but their times are dropped. 0 is
    // allowed, and the very first requests are then timed too.
    int warmup = 1;
    std::string word = "train";
    std::string toy;     // as typed: AB12/1
    std::string member;  // decimal
    bool plans = false;
    bool cli = true;
    bool keep = false;
    bool keepAlive = false;
    // When not empty, only the actions whose names hold it are timed, besides the floor.
    std::string only;
};

// Ends the process with status 2, which keeps a wrong command line apart from status 1 for a
// failed run. An empty problem prints the usage text alone, as --help asks for it. Since it does
// not return, Count can end with a call to it.
[[noreturn]] void Usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "playdex_benchmark: " << problem << "\n";
    std::cerr
        << "Usage: playdex_benchmark --library FILE [--rounds N] [--warmup N] [--word WORD]\n"
           "                         [--toy NUMBER] [--member NUMBER] [--plans] [--no-sqlite3]\n"
           "                         [--write-scripts DIR] [--program PATH]\n"
           "                         [--statements DIR] [--sqlite3 PATH] [--keep]\n"
           "                         [--keep-alive] [--only TEXT]\n";
    std::exit(2);
}

// stoi stops at the first character that does not belong to the number, so `used` is compared with
// the length: "30x" gives 30 with 2 of 3 characters used and is refused. Text without a number, or
// one too large for an int, makes stoi throw, and the empty handler lets that fall through to the
// same message.
int Count(const std::string& option, const std::string& text, int least) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size() && value >= least) return value;
    } catch (const std::exception&) {
    }
    Usage(option + " needs a whole number of at least " + std::to_string(least) + ", not " +
          Quoted(text));
}

TOptions ReadOptions(int argc, char** argv) {
    TOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so that the loop does not read the value as
        // an option. Whatever follows is taken, even text that starts with dashes; an option at
        // the very end has nothing to take and ends in Usage.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--library")
            o.library = value();
        else if (arg == "--rounds")
            o.rounds = Count(arg, value(), 1);
        else if (arg == "--warmup")
            o.warmup = Count(arg, value(), 0);
        else if (arg == "--word")
            o.word = value();
        else if (arg == "--toy")
            o.toy = value();
        else if (arg == "--member")
            o.member = value();
        else if (arg == "--program")
            o.program = value();
        else if (arg == "--statements")
            o.statements = value();
        else if (arg == "--write-scripts")
            o.scripts = value();
        else if (arg == "--sqlite3")
            o.sqlite3 = value();
        else if (arg == "--plans")
            o.plans = true;
        else if (arg == "--no-sqlite3")
            o.cli = false;
        else if (arg == "--keep")
            o.keep = true;
        else if (arg == "--keep-alive")
            o.keepAlive = true;
        else if (arg == "--only")
            o.only = value();
        else if (arg == "--help" || arg == "-h")
            Usage("");
        else
            Usage("unknown option " + Quoted(arg));
    }
    // Tested after the loop because options may come in any order, and before anything is copied
    // or started, so that a mistyped path costs nothing.
    if (o.library.empty()) Usage("--library is needed");
    if (!fs::is_regular_file(o.library)) Usage("no library file at " + o.library.string());
    return o;
}

// ---- the library as read before the program starts: what to search for and what each page
// should then show

class TLibraryReader {
  public:
    explicit TLibraryReader(const fs::path& file) {
        // Opened read-only: the queries cannot change the library that is copied later, and a file
        // that does not exist is reported instead of being created empty.
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("Cannot open the library " + file.string());
    }
    ~TLibraryReader() { sqlite3_close(db_); }
    // The first column of the first row as text; "" when there is no row.
    std::string Text(const std::string& sql,
                     const std::map<std::string, std::string>& values = {}) {
        // The first value that is not empty is kept and later ones are passed over. NULL is caught
        // before the assignment, since making a string from a null pointer is undefined; the
        // caller cannot tell NULL from no row at all.
        std::string result;
        Rows(sql, values, [&](sqlite3_stmt* row) {
            if (result.empty() && sqlite3_column_text(row, 0))
                result = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        });
        return result;
    }
    long long RowCount(const std::string& sql,
                       const std::map<std::string, std::string>& values = {}) {
        // Counts by stepping through the result, so callers can write "select 1" and join several
        // selects with "union all" without wrapping them in count(*).
        long long count = 0;
        Rows(sql, values, [&](sqlite3_stmt*) { ++count; });
        return count;
    }
    // Prepares one statement, binds the values and hands its rows to the callback one at a time.
    // What the callback reads from a row is good until the next step, so it must copy what it
    // wants to keep, as Text does.
    void Rows(const std::string& sql, const std::map<std::string, std::string>& values,
              const std::function<void(sqlite3_stmt*)>& each) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in " + sql);
        // A name the statement does not use gives index 0 and is skipped, which is why callers can
        // pass the whole of values.text. A parameter that is given no value stays NULL.
        for (const auto& [name, value] : values) {
            const int index = sqlite3_bind_parameter_index(statement, (":" + name).c_str());
            if (index > 0) sqlite3_bind_text(statement, index, value.c_str(), -1, SQLITE_TRANSIENT);
        }
        while (sqlite3_step(statement) == SQLITE_ROW) each(statement);
        sqlite3_finalize(statement);
    }
    // Lent to PrintPlans for the query plans; the reader still owns the connection and closes it.
    sqlite3* Handle() { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// The values the pages are asked for and the statements are given, by the names the statement
// files use.
struct TValues {
    // Two maps because the kind matters: text is quoted in the scripts and bound as text, while
    // numbers are written bare and bound as 64-bit integers. ExpandStatements looks in `text`
    // first, so a name belongs in one of the two and not in both.
    std::map<std::string, std::string> text;  // bound as text
    std::map<std::string, long long> number;  // bound as integers
};

std::string Iso(TDateTime day) {
    return IsoDate(day);
}

// ---- HTTP, as the shell speaks it

struct TAnswer {
    long status = 0;
    std::string body;
};

// libcurl may call this several times for one answer, so the data is appended. Returning anything
// but the full number of bytes would make libcurl break off the transfer.
size_t Collect(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

class THttp {
  public:
    // A new connection for each request unless `keepAlive`: the program's answers on a kept
    // connection wait for the client's delayed acknowledgement (see the figures), which would
    // hide what the pages themselves cost.
    THttp(std::string base, const std::string& key, bool keepAlive)
        : base_(std::move(base)), keepAlive_(keepAlive) {
        curl_ = curl_easy_init();
        const std::string cookie = "Cookie: playdex=" + key;
        // The key travels as a cookie with GET and POST alike. curl_slist_append copies the
        // string, so the local text may end with the constructor.
        getHeaders_ = curl_slist_append(nullptr, cookie.c_str());
        postHeaders_ = curl_slist_append(nullptr, cookie.c_str());
        // What a browser offers, so that a server compressing its pages is timed doing so.
        for (curl_slist** list : {&getHeaders_, &postHeaders_})
            *list = curl_slist_append(*list, "Accept-Encoding: gzip, deflate, br");
        // Added to the POST list alone. The origin given is the program's own address, as a page
        // served by the program would send it.
        postHeaders_ = curl_slist_append(postHeaders_, ("Origin: " + base_).c_str());
        postHeaders_ = curl_slist_append(postHeaders_, "Content-Type: application/json");
    }
    ~THttp() {
        curl_slist_free_all(getHeaders_);
        curl_slist_free_all(postHeaders_);
        curl_easy_cleanup(curl_);
    }
    // The destructor frees the handle and both header lists, so a copy would free them a second
    // time.
    THttp(const THttp&) = delete;
    THttp& operator=(const THttp&) = delete;

    TAnswer Get(const std::string& path) { return Perform(path, nullptr); }
    TAnswer Post(const std::string& path, const std::string& body) { return Perform(path, &body); }

  private:
    // Sets the options it needs again on each call, because one handle serves GET and POST in
    // turn. A transport failure throws, which ends the benchmark; an HTTP error comes back in
    // `status` for the caller to judge.
    TAnswer Perform(const std::string& path, const std::string* body) {
        TAnswer answer;
        const std::string url = base_ + path;
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &answer.body);
        curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 600L);
        // Keeps libcurl from using signals for its timeouts, which does not go together with
        // several threads; the push reader and the dialog thread run beside this one.
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        // Two halves of one rule: the first refuses a connection left over from before, the second
        // closes this one afterwards. With `keepAlive` both are 0 and libcurl reuses the
        // connection it holds for this handle.
        curl_easy_setopt(curl_, CURLOPT_FRESH_CONNECT, keepAlive_ ? 0L : 1L);
        curl_easy_setopt(curl_, CURLOPT_FORBID_REUSE, keepAlive_ ? 0L : 1L);
        if (body) {
            curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, postHeaders_);
            curl_easy_setopt(curl_, CURLOPT_POST, 1L);
            // libcurl keeps this pointer without copying the text, so the body must live until the
            // transfer has ended; the caller's string outlasts this call. The size is given as
            // well, so that libcurl need not measure the text.
            curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body->c_str());
            curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
        } else {
            curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, getHeaders_);
            curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
        }
        const CURLcode code = curl_easy_perform(curl_);
        if (code != CURLE_OK) throw std::runtime_error(url + ": " + curl_easy_strerror(code));
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &answer.status);
        return answer;
    }

    std::string base_;
    bool keepAlive_ = false;
    CURL* curl_ = nullptr;
    curl_slist* getHeaders_ = nullptr;
    curl_slist* postHeaders_ = nullptr;
};

// The push channel, held open on a thread of its own as the shell holds it.
class TPushReader {
  public:
    TPushReader(const std::string& base, const std::string& key, const std::string& tab)
        : url_(base + "/push?tab=" + tab), cookie_("Cookie: playdex=" + key) {
        // Started in the body, when the other members are ready, because Read uses the address,
        // the cookie and the mutex at once.
        thread_ = std::thread([this] { Read(); });
    }
    ~TPushReader() {
        // The flag must be set before the join: it is what ends the transfer, and without it the
        // join would wait as long as the program holds the channel open. On a silent channel
        // libcurl calls the progress function about once a second, so ending can take that long.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // The first message that passes the test, waiting up to `seconds`.
    json WaitFor(const std::function<bool(const json&)>& test, int seconds) {
        std::unique_lock lock(mutex_);
        // The deadline is fixed once, so messages of other kinds that wake the loop do not prolong
        // the wait. After each wake the queue is searched again from the oldest message, so one
        // that arrived before the call is found too. Nothing is taken out of the queue: a caller
        // that wants a new message must say so in its test, as the dialog test does with
        // lastDialog.
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            for (const json& message : messages_)
                if (test(message)) return message;
            if (arrived_.wait_until(lock, deadline) == std::cv_status::timeout)
                throw std::runtime_error("The push channel did not bring the message awaited");
        }
    }

  private:
    void Read() {
        CURL* curl = curl_easy_init();
        curl_slist* headers = curl_slist_append(nullptr, cookie_.c_str());
        // The plus sign turns the lambda into a plain function pointer. curl_easy_setopt takes
        // variable arguments, so it would not convert the lambda by itself.
        auto write = +[](char* data, size_t size, size_t count, void* target) -> size_t {
            auto* self = static_cast<TPushReader*>(target);
            self->buffer_.append(data, size * count);
            // The stream arrives in pieces that need not end where an event ends; a blank line
            // marks that end. A piece with two and a half events gives two passes here and leaves
            // the half in buffer_ for the next call. The reader thread alone touches buffer_, so
            // it needs no lock.
            for (auto end = self->buffer_.find("\n\n"); end != std::string::npos;
                 end = self->buffer_.find("\n\n")) {
                const std::string event = self->buffer_.substr(0, end);
                self->buffer_.erase(0, end + 2);
                // Anything that does not start with a data line is dropped. The substr(6) below
                // then cuts off "data: ", which is six characters long.
                if (event.rfind("data: ", 0) != 0) continue;
                // With `false` as the last argument, malformed text gives a discarded value in
                // place of an exception, which must not pass through libcurl's C code.
                json message = json::parse(event.substr(6), nullptr, false);
                std::lock_guard lock(self->mutex_);
                // Only the latest messages are looked at; the rest need not pile up.
                if (self->messages_.size() >= 256) self->messages_.pop_front();
                self->messages_.push_back(std::move(message));
                self->arrived_.notify_all();
            }
            return size * count;
        };
        // Any result but 0 makes libcurl abort the transfer. This is the way out of Read when no
        // data comes and the write function is not called.
        auto progress = +[](void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
            return static_cast<TPushReader*>(self)->stop_ ? 1 : 0;
        };
        curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        // The progress function is called only with NOPROGRESS switched off. No timeout is set,
        // since the channel stays open for the whole run: the transfer ends when stop_ is set or
        // the connection ends.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_perform(curl);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }

    std::string url_, cookie_, buffer_;
    // Set by the thread that destroys the object and read by the reader thread without the mutex,
    // hence atomic.
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<json> messages_;
    std::thread thread_;
};

// ---- the program

class TRunningProgram {
  public:
    // Starts the program and blocks until its first line of output tells the address and the key.
    // Standard output goes into a pipe that is read here, standard error into a file that Errors
    // reads back when the start fails or the program ends during the rounds.
    TRunningProgram(const fs::path& program, const fs::path& data) : data_(data) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("Cannot make a pipe");
        const fs::path errors = ErrorsFile();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        // The pointers in argv point into these strings, so args must not change until the spawn
        // is done. The list has to end in a null pointer. No port is settled here: the address in
        // use is taken from the line the program prints.
        std::vector<std::string> args = {program.string(), "--data", data.string(),
                                         "--port",         "0",      "--no-browser"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const auto spawned = Clock::now();
        const int failed =
            posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the writing end has to go before the read. A pipe reports its end
        // only when no writer is left, so fgets would otherwise wait forever for a program that
        // ended without printing.
        close(out[1]);
        if (failed != 0) {
            close(out[0]);
            throw std::runtime_error("Cannot start " + program.string());
        }
        // The one line the program prints once it is ready.
        FILE* stream = fdopen(out[0], "r");
        char line[1024] = {};
        const bool read = fgets(line, sizeof line, stream) != nullptr;
        // Counted from just before the spawn to the arrival of the line, so loading the executable
        // is part of the figure.
        startupMs = MillisecondsSince(spawned);
        fclose(stream);
        const std::string text = read ? line : "";
        const std::string prefix = "Playdex is serving at ";
        if (text.rfind(prefix, 0) != 0)
            throw std::runtime_error("The program did not start: " + Quoted(text) + "\n" +
                                     Errors());
        std::string url = text.substr(prefix.size());
        while (!url.empty() && (url.back() == '\n' || url.back() == '\r')) url.pop_back();
        // The address is split at "/?key=", which is six characters long: what stands before it
        // becomes `base`, to which paths such as /event are joined, and what follows becomes the
        // key sent in the cookie.
        const auto keyAt = url.find("/?key=");
        base = url.substr(0, keyAt);
        key = url.substr(keyAt + 6);
    }
    ~TRunningProgram() { Stop(); }

    // VmHWM: the most resident memory the program has had, in kilobytes.
    long PeakKilobytes() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        // The line holds the name, blanks, a number and its unit; atol skips the blanks and stops
        // at the unit. The entry in /proc is gone once the process has been waited for, so the
        // peak must be read before Stop. -1 means that there is no figure.
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
        return -1;
    }
    // waitpid with WNOHANG gives 0 as long as the child has not ended. It does not block, so it
    // can be asked after each round and while WaitForBackup polls.
    bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    std::string Errors() const {
        std::ifstream file(ErrorsFile());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // SIGTERM, as Ctrl+C stops it; killed when it has not ended within a minute.
    int Stop() {
        // A second call does nothing but give back the saved exit code, because pid_ is -1 after
        // the first. So Run can stop the program early and the destructor can still call this.
        if (pid_ <= 0) return exit_;
        kill(pid_, SIGTERM);
        int status = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        // Polled because waitpid has no time limit of its own. After SIGKILL the wait is a
        // blocking one, as the process then ends without a say in it.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = -1;
        // A process ended by a signal is reported as 128 plus the signal's number, as shells do
        // it: SIGKILL, which is 9, gives 137.
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exit_;
    }

    std::string base, key;
    double startupMs = 0;

  private:
    // Beside the data folder, not in it.
    fs::path ErrorsFile() const { return data_.parent_path() / "program-stderr.txt"; }

    fs::path data_;
    pid_t pid_ = -1;
    int exit_ = -1;
};

// ---- statistics

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    // Sorts its own copy, so the caller's times stay in the order of the rounds. An odd count
    // gives the middle value and an even one the mean of the middle two: 1, 2, 4 and 9 give 3.
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The nearest-rank 99th percentile: with fewer than a hundred rounds, the slowest.
double P99(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // For 30 rounds 0.99 * 30 is 29.7, rounded up to rank 30, the slowest; for 200 rounds the rank
    // is 198, so the two slowest are left out. Ranks count from 1, hence the 1 taken off for the
    // index.
    const auto rank =
        static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(values.size())));
    return values[std::max<std::size_t>(rank, 1) - 1];
}

// One write transaction committed as the program commits one (WAL, synchronous FULL), in a file
// of its own beside the program's database, on the same disk: what one commit costs here.
class TCommitProbe {
  public:
    // Kept apart from construction because Run builds the action that calls Commit before the
    // temporary folder exists. It must be called before the first Commit, which throws without a
    // connection.
    void Open(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK)
            throw std::runtime_error("Cannot open " + file.string());
        // The journal mode is stored in the file, but the synchronous setting belongs to the
        // connection. It holds for all commits because the probe keeps this one connection open
        // for the whole run.
        Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
             "CREATE TABLE IF NOT EXISTS Probe (Oid INTEGER PRIMARY KEY, At TEXT)");
    }
    ~TCommitProbe() { sqlite3_close(db_); }
    void Commit() {
        // The insert gives the commit something to write; an empty transaction would have nothing
        // to bring to the disk. IMMEDIATE takes the write lock at the start and not at the first
        // change.
        Exec("BEGIN IMMEDIATE; INSERT INTO Probe (At) VALUES (datetime('now')); COMMIT");
    }

  private:
    void Exec(const char* sql) {
        char* error = nullptr;
        if (!db_ || sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is copied before sqlite3_free releases it. Without a connection `error`
            // is still null, and freeing null does nothing.
            const std::string message = error ? error : "no database";
            sqlite3_free(error);
            throw std::runtime_error("The commit probe failed: " + message);
        }
    }
    sqlite3* db_ = nullptr;
};

// ---- the actions of a round

struct TAction {
    std::string name;
    std::string statements;  // the file in the statements folder behind the page; "" for none
    // Asked for untimed, in order, before the timed request: the screen the timed form belongs
    // to, and the forms that lead to the timed one.
    std::vector<json> setup;
    // When set, the timed event is made from the viewer's page after the setup (a confirmation
    // carries the number the page gave it).
    std::function<json(const std::string& page)> eventFrom;
    // An event that opens a dialog, sent untimed on a connection of its own; the timed request is
    // then the dialog's form `event` (its fields), up to the answer of the opening event: the
    // choice made in the dialog and the screen it leads to.
    json opens;
    // The timed request: a static path, or an event.
    std::string path;
    // Asked for twice in a row on one kept connection, as the shell asks for the viewer's page
    // right after its event; the second request is timed.
    bool kept = false;
    // For an action with eventFrom this is written anew in each round; otherwise it stays as it
    // was built.
    json event;
    // What the viewer's page (or the static answer) must show; "" when it does.
    std::function<std::string(const std::string& page)> check;
    // Links this page must offer, for the pages asked for after it.
    std::vector<std::string> links;
    // Timed in the driver itself instead of a request (the cost of one commit).
    std::function<void()> local;

    // One entry for each timed round, in order; warm-up rounds leave none.
    std::vector<double> ms;
    std::string problem;  // the first failed check
    // Warm-up rounds are counted here too, so the table compares the number with warmup + rounds.
    int failures = 0;
};

json Click(const std::string& href) {
    // nlohmann reads a braced list of pairs that start with a string as an object, so this gives
    // an object with two members and not an array.
    return {{"type", "click"}, {"href", href}};
}

json Menu(const std::string& item) {
    return {{"type", "menu"}, {"item", item}, {"alt", false}, {"ctrl", false}};
}

json Form(const std::string& action, const std::string& method,
          const std::vector<std::pair<std::string, std::string>>& fields) {
    // Started as an array so that a form without fields sends [] and not null. A single name and
    // value in braces becomes an array of two strings, so the fields keep their order and a name
    // could stand twice, which an object would not allow.
    json pairs = json::array();
    for (const auto& [name, value] : fields) pairs.push_back({name, value});
    return {{"type", "form"}, {"action", action}, {"target", ""},
            {"enctype", ""},  {"method", method}, {"fields", pairs}};
}

// A check that every part is on the page.
std::function<std::string(const std::string&)> Shows(std::vector<std::string> parts) {
    // Makes a function that names the first part it does not find. The parts are captured by value
    // because the function lives on in an action after this call. An empty part is found on any
    // page, so a caller can pass "" where a part does not apply.
    return [parts](const std::string& page) -> std::string {
        for (const std::string& part : parts)
            if (!Has(page, part)) {
                // The special pages are looked for only once a part is lacking. A page that shows
                // all it should passes, even if it happens to hold these words.
                if (Has(page, "Under Development"))
                    return "not built: the under-development page is shown";
                if (Has(page, "Serious Error") || Has(page, "Minor Error"))
                    return "an error page is shown instead of " + Quoted(part);
                return "the page lacks " + Quoted(part);
            }
        return "";
    };
}

long long CountOf(const std::string& text, const std::string& part) {
    long long count = 0;
    // Goes on one character after each find, so finds that overlap would be counted too. The
    // search ends when find gives npos.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The one-time number of a confirmation page; "" when the page has none.
std::string ConfirmationOf(const std::string& page) {
    // Compiled once, at the first call. The attribute names must be in upper case, as written
    // here. The digits stay text, since they go straight back into a form field.
    static const std::regex number("NAME=\"Confirmation\" VALUE=\"([0-9]+)\"");
    std::smatch found;
    return std::regex_search(page, found, number) ? found[1].str() : std::string();
}

std::string ItemCount(long long count) {
    // The signs on both sides pin down the whole text of an element: without the first one, a
    // count of 2 would also be found in "12 item(s)".
    return ">" + std::to_string(count) + " item(s)<";
}

// ---- the statements in the sqlite3 program

// A ".parameter set" line of the sqlite3 program giving the parameter (":name" or "?N") a text
// value.
std::string SetText(const std::string& parameter, const std::string& value) {
    // An SQL string inside the quotes of a dot-command argument.
    if (value.find_first_of("\"\\") != std::string::npos)
        throw std::runtime_error("The sqlite3 program cannot be given " + Quoted(value));
    std::string literal;
    // Two layers of quoting: inside the SQL string a single quote is doubled, and the whole stands
    // in the double quotes of the dot-command. For :name the value O'Brien gives .parameter set
    // :name "'O''Brien'". A double quote or a backslash would be taken up by the outer layer, so
    // such values are refused above.
    for (char c : value) literal += c == '\'' ? std::string("''") : std::string(1, c);
    return ".parameter set " + parameter + " \"'" + literal + "'\"\n";
}

// The statement file with the program's own statements put in place of its ".statement" lines,
// so that sqlite3 runs the very text the program runs. A line
//     .statement activedays lowerDate=monthFirst upperDate=monthLast
// gives the program's statement "activedays" with its parameter :lowerDate set to the driver's
// value monthFirst, and so on (a numbered parameter is named "?1"); with `setParameters` false
// only the statements are given (for their query plans). "rows=NAME" reads only the first NAME
// rows of the result, as a list that shows its first rows reads them. The program's fold() is its own lower
// case that knows every script; the sqlite3 program has lower() only, which it is given instead
// and which is the same for the made-up library's plain names.
std::string ExpandStatements(const fs::path& file, const TValues& values, bool setParameters) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("Cannot read " + file.string());
    std::stringstream text;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".statement ", 0) != 0) {
            text << line << "\n";
            continue;
        }
        std::istringstream words(line.substr(std::strlen(".statement ")));
        std::string name;
        words >> name;
        std::string resource = "SQL_" + name;
        // "activedays" becomes SQL_ACTIVEDAYS, the name under which FindResource is asked for the
        // text.
        for (char& c : resource) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const auto statement = FindResource(resource);
        if (!statement)
            throw std::runtime_error("The program has no statement " + name + " (" + file.string() +
                                     ")");
        std::string rows;
        for (std::string mapping; words >> mapping;) {
            const auto equals = mapping.find('=');
            if (equals == std::string::npos)
                throw std::runtime_error("Not parameter=value: " + mapping + " in " +
                                         file.string());
            std::string parameter = mapping.substr(0, equals);
            // Handled before setParameters is looked at, because it changes the statement itself
            // and so its plan as well. The name is looked up among the numbers alone:
            // rows=firstRows gives the number stored under firstRows.
            if (parameter == "rows") {
                auto number = values.number.find(mapping.substr(equals + 1));
                if (number == values.number.end())
                    throw std::runtime_error("No number " + mapping + " for " + file.string());
                rows = std::to_string(number->second);
                continue;
            }
            if (parameter.front() != '?') parameter = ":" + parameter;
            const std::string value = mapping.substr(equals + 1);
            // Left out for query plans, because that text goes to sqlite3_prepare_v2, which knows
            // no dot-commands.
            if (!setParameters) continue;
            // A name found in neither map throws, so that a slip in a statement file does not run
            // quietly with NULL in place of the value.
            if (auto found = values.text.find(value); found != values.text.end())
                text << SetText(parameter, found->second);
            else if (auto number = values.number.find(value); number != values.number.end())
                text << ".parameter set " << parameter << " " << number->second << "\n";
            else
                throw std::runtime_error("No value " + value + " for " + file.string());
        }
        std::string sql(*statement);
        // Each search starts at the place just changed. As "lower(" does not contain "fold(", the
        // same place is not found again and the loop ends.
        for (auto at = sql.find("fold("); at != std::string::npos; at = sql.find("fold(", at))
            sql.replace(at, 5, "lower(");
        while (!sql.empty() && std::isspace(static_cast<unsigned char>(sql.back()))) sql.pop_back();
        // The line breaks around the statement keep a comment on its last line from swallowing the
        // closing bracket. The statement becomes a subquery here, so it must not bring a semicolon
        // of its own.
        if (!rows.empty()) sql = "select * from (\n" + sql + "\n) limit " + rows;
        text << sql << ";\n";
    }
    return text.str();
}

// The statement file with the values set first, as sqlite3 reads it.
std::string Script(const fs::path& file, const TValues& values) {
    std::stringstream text;
    // The general values come first and the settings from the ".statement" lines after them. Where
    // both give the same parameter, the later setting holds for the statement that follows.
    for (const auto& [name, value] : values.text) text << SetText(":" + name, value);
    for (const auto& [name, value] : values.number)
        text << ".parameter set :" << name << " " << value << "\n";
    text << ExpandStatements(file, values, true);
    return text.str();
}

// Runs sqlite3 on the database with the script as its input; the milliseconds from start to end.
// The output goes to `output` ("/dev/null" when only the time matters).
double RunSqlite3(const std::string& program, const fs::path& database, const fs::path& script,
                  const fs::path& output, const fs::path& errors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, script.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // -batch keeps sqlite3 from behaving as at a terminal. -bail makes it stop at the first error
    // and end with a status other than 0, which is how a broken statement is noticed below.
    std::vector<std::string> args = {program, "-batch", "-bail", database.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const auto started = Clock::now();
    // posix_spawnp looks along PATH, so the default name "sqlite3" works without a folder.
    const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("Cannot start " + program);
    int status = 0;
    // A blocking wait and not a poll with pauses as in Stop, because the pauses would show in the
    // time measured.
    waitpid(pid, &status, 0);
    const double ms = MillisecondsSince(started);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream file(errors);
        std::stringstream text;
        text << file.rdbuf();
        throw std::runtime_error(program + " failed on " + script.string() + ": " + text.str());
    }
    return ms;
}

// ---- query plans, as EXPLAIN QUERY PLAN gives them for each statement of a file

void PrintPlans(sqlite3* db, const std::string& name, const std::string& sql,
                const TValues& values) {
    std::printf("\n%s\n", name.c_str());
    const char* next = sql.c_str();
    while (next && *next) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        // Each pass prepares one statement, and `tail` tells where the next one starts. When a
        // statement cannot be prepared, the rest of this file's plans are given up; a failure of
        // the EXPLAIN further down skips that one statement alone.
        if (sqlite3_prepare_v2(db, next, -1, &statement, &tail) != SQLITE_OK) {
            std::printf("  cannot prepare: %s\n", sqlite3_errmsg(db));
            return;
        }
        next = tail;
        if (!statement) continue;  // only blanks and comments were left
        // The text belongs to the statement, so it is copied before the finalize. The same
        // variable then takes the EXPLAIN statement.
        std::string text = sqlite3_sql(statement);
        sqlite3_finalize(statement);
        // The statement itself without the comments in front of it.
        std::string shown;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("--", 0) != 0 && !line.empty())
                shown += (shown.empty() ? "" : " ") + line;
        shown.erase(0, shown.find_first_not_of(' '));
        // 97 characters and three dots keep the line at 100.
        if (shown.size() > 100) shown = shown.substr(0, 97) + "...";
        std::printf("  %s\n", shown.c_str());
        if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + text).c_str(), -1, &statement,
                               nullptr) != SQLITE_OK) {
            std::printf("    cannot explain: %s\n", sqlite3_errmsg(db));
            continue;
        }
        // Parameters that have no value under their own name stay NULL. The rows of a plan can be
        // read all the same, since EXPLAIN QUERY PLAN does not run the statement.
        for (const auto& [key, value] : values.text) {
            const int index = sqlite3_bind_parameter_index(statement, (":" + key).c_str());
            if (index > 0) sqlite3_bind_text(statement, index, value.c_str(), -1, SQLITE_TRANSIENT);
        }
        for (const auto& [key, value] : values.number) {
            const int index = sqlite3_bind_parameter_index(statement, (":" + key).c_str());
            if (index > 0) sqlite3_bind_int64(statement, index, value);
        }
        std::map<int, int> depth;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const int id = sqlite3_column_int(statement, 0);
            const int parent = sqlite3_column_int(statement, 1);
            // A row names its parent by id, and a top row names one that is not in the map. A row
            // with id 3 under parent 0 gets depth 1 and no extra indent; a row under parent 3 gets
            // depth 2 and two more blanks. This relies on a parent being listed before its
            // children.
            depth[id] = depth.count(parent) ? depth[parent] + 1 : 1;
            std::printf("    %*s%s\n", 2 * (depth[id] - 1), "",
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
        }
        sqlite3_finalize(statement);
    }
}

// ---- the run

fs::path MakeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "playdex-bench-XXXXXX").string();
    // mkdtemp writes the name it chose over the six X's, so it needs the string's own buffer. The
    // folder it makes is open to its owner alone.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a temporary folder");
    return pattern;
}

// The daily backup the program makes of a database it did not make itself runs beside the
// window; the rounds wait for it, so that it is not timed with the pages.
double WaitForBackup(const fs::path& folder, const TRunningProgram& program) {
    const auto started = Clock::now();
    // Gives up after 30 minutes with -1, which the report shows as not ended. The time runs from
    // this call and is looked at every 50 ms, so it can be that much too long.
    while (MillisecondsSince(started) < 30 * 60 * 1000.0) {
        std::error_code ignored;
        // The folder may not exist yet on the first passes, so errors are taken as "not there" and
        // the loop goes on.
        if (fs::is_directory(folder, ignored))
            for (const auto& entry : fs::directory_iterator(folder, ignored)) {
                const std::string name = entry.path().filename().string();
                // The name alone is the sign that the backup has ended: it must start with "Backup
                // of " and end in ".abs", so files with other names in the folder are passed over.
                if (name.rfind("Backup of ", 0) == 0 && name.size() > 4 &&
                    name.compare(name.size() - 4, 4, ".abs") == 0)
                    return MillisecondsSince(started);
            }
        if (!program.Running()) throw std::runtime_error("The program ended");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

// The first three fields of /proc/loadavg: how busy the machine was besides.
std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    // When the file cannot be read the three texts stay empty and the report shows blanks; a run
    // does not fail for it.
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

std::string Megabytes(double bytes) {
    char text[32];
    // Counts a megabyte as 1024 * 1024 bytes: 5242880 bytes give "5.0 MB".
    std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024.0 * 1024.0));
    return text;
}

int Run(const TOptions& o) {
    // libcurl wants this done before other threads use it, so it comes ahead of the push reader.
    curl_global_init(CURL_GLOBAL_DEFAULT);

    // What the pages will be asked for, and what they should show, from the library itself.
    const TDateTime today = Today();
    int year = 0, month = 0, day = 0;
    DecodeDate(today, year, month, day);
    int isoYear = 0, week = 0;
    IsoWeekOf(today, isoYear, week);
    const TDateTime monday = MondayOfIsoWeek(isoYear, week);
    int mondayYear = 0, mondayMonth = 0, mondayDay = 0;
    DecodeDate(monday, mondayYear, mondayMonth, mondayDay);
    // The first week of an ISO year can start in December of the year before. When its Monday is
    // 30 December, mondayYear differs from isoYear and month 1 is taken, so the week counts with
    // January of its own ISO year.
    const int weekMonth = mondayYear == isoYear ? mondayMonth : 1;
    // In January the previous month is month 12 of the year before.
    const int previousYear = month == 1 ? year - 1 : year;
    const int previousMonth = month == 1 ? 12 : month - 1;

    TValues values;
    TCommitProbe commitProbe;
    values.text["today"] = Iso(today);
    values.text["monthFirst"] = Iso(EncodeDate(year, month, 1));
    values.text["monthLast"] = Iso(EncodeDate(year, month, DaysInMonth(year, month)));
    values.text["weekFirst"] = Iso(monday);
    // weekLast is the Sunday, the last day still in the week; nextMonday, below, is the first day
    // after it.
    values.text["weekLast"] = Iso(IncDay(monday, 6));
    values.text["nextMonday"] = Iso(IncDay(monday, 7));
    values.text["weekMonthFirst"] = Iso(EncodeDate(isoYear, weekMonth, 1));
    values.text["weekMonthLast"] =
        Iso(EncodeDate(isoYear, weekMonth, DaysInMonth(isoYear, weekMonth)));
    values.text["previousMonthFirst"] = Iso(EncodeDate(previousYear, previousMonth, 1));
    values.text["previousMonthLast"] =
        Iso(EncodeDate(previousYear, previousMonth, DaysInMonth(previousYear, previousMonth)));
    values.text["yearFirst"] = Iso(EncodeDate(year, 1, 1));
    values.text["yearLast"] = Iso(EncodeDate(year, 12, 31));
    values.text["noDate"] = "1900-01-01";
    values.text["yearAgo"] = Iso(IncDay(today, -365));
    values.text["tomorrow"] = Iso(IncDay(today, 1));
    values.text["pattern"] = ContainsPattern(o.word);

    TLibraryReader library(o.library);
    const long long toys = library.RowCount("select 1 from Toys");
    const long long members = library.RowCount("select 1 from Members");
    const long long historyRows = std::atoll(library.Text("select count(*) from History").c_str());
    const std::string lastReturn = library.Text("select max(Returned) from History");
    // The welcome page links the years that have loans; the newest of them must be there.
    const std::string newestLoanYear =
        library.Text("select substr(max(Borrowed), 1, 4) from History");

    std::string toyTyped = o.toy;
    // Without --toy the toy borrowed most often is searched for, leaving out those written off.
    // ToyNum settles ties, so the same library gives the same toy in each run.
    if (toyTyped.empty())
        toyTyped = library.Text(
            "select UserToyNum from Toys where WrittenOff = 0 order by NumTimesBorrowed desc, "
            "ToyNum "
            "limit 1");
    TToyNumber toy;
    toy.SetUserText(toyTyped);
    if (!toy.Valid()) throw std::runtime_error("No toy number to search for: " + Quoted(toyTyped));
    std::string memberTyped = o.member;
    // Without --member the member with the most toys on loan is taken, which gives the loan sheet
    // the most rows; ties go to the lowest number.
    if (memberTyped.empty())
        memberTyped = library.Text(
            "select MemNum from ToyLoan group by MemNum order by count(*) desc, MemNum limit 1");
    // With nothing on loan the query above finds no one, and the lowest member number is used. If
    // there are no members either, the number is not valid and the run ends here, before the
    // program is started.
    if (memberTyped.empty()) memberTyped = library.Text("select min(MemNum) from Members");
    TMemNumber member;
    member.SetText(memberTyped);
    if (!member.Valid())
        throw std::runtime_error("No member number to search for: " + Quoted(memberTyped));
    // The statements are given the toy number in its stored form, while the pages are asked with
    // the form a user types.
    values.text["toyNum"] = toy.StoredText();
    values.number["memNum"] = member.Number();
    values.text["memberJoined"] = library.Text(
        "select substr(Joined, 1, 10) from Members where MemNum = :member",
        {{"member", member.Text()}});
    values.number["maxRows"] = PageListRows;
    // Both limits come from the program's own constants, so the scripts and the checks follow when
    // the program's limits change.
    values.number["firstRows"] = TListLoan::FirstRows;

    const std::string purchaseDay = library.Text(
        "select max(DateAcquired) from Toys where HowAcquired = 'P' and DateAcquired <= :today",
        values.text);
    // Has to be set before the next query, which binds :purchaseDay out of values.text.
    values.text["purchaseDay"] = purchaseDay;
    TDateTime purchased;
    ParseIso(purchaseDay, purchased);
    const std::string boughtToy = library.Text(
        "select UserToyNum from Toys where DateAcquired = :purchaseDay and HowAcquired = 'P' "
        "order by AcquiredFrom, Price limit 1",
        values.text);

    // Toys acquired and members who joined both count as events, so the selects are joined with
    // "union all", which keeps equal rows. The first ten characters are the ISO date, which sorts
    // as text in date order; cutting off a time of day keeps events on the last day within the
    // range.
    const std::string dailyEvents =
        "select 1 from Toys where substr(DateAcquired, 1, 10) >= :from and substr(DateAcquired, 1, "
        "10) <= :to union all select 1 from Members where substr(Joined, 1, 10) >= :from and "
        "substr(Joined, 1, 10) <= :to";
    // `from` and `to` are names in values.text and not dates. They must be names set above,
    // because operator[] would add an empty text for an unknown one.
    auto eventsBetween = [&](const std::string& from, const std::string& to) {
        return library.RowCount(dailyEvents,
                                {{"from", values.text[from]}, {"to", values.text[to]}});
    };
    const long long monthItems = eventsBetween("monthFirst", "monthLast");
    const long long todayItems = eventsBetween("today", "today");
    const long long weekItems = eventsBetween("weekFirst", "weekLast");
    const long long previousItems = eventsBetween("previousMonthFirst", "previousMonthLast");
    const long long onLoan = library.RowCount("select 1 from ToyLoan");
    // There is no lower bound, so toys already overdue are counted along with those due by Sunday.
    const long long dueThisWeek = library.RowCount(
        "select 1 from ToyLoan where substr(DueBack, 1, 10) <= :weekLast", values.text);
    const long long memberLoans =
        library.RowCount("select 1 from ToyLoan where MemNum = :member", {{"member", member.Text()}});
    // A toy free to lend: in stock, not out, never reserved.
    const std::string freeToy = library.Text(
        "select UserToyNum from Toys where WrittenOff = 0 and ToyNum not in (select ToyNum from "
        "ToyLoan) and ToyNum not in (select stockItem from Reservation where stockItem is not "
        "null) order by ToyNum limit 1");
    // The query leaves out NULL among the reservations because "not in" is never true when its
    // list holds a NULL, and no toy would be found. The counter actions cannot run without such a
    // toy, so the run ends here.
    if (freeToy.empty()) throw std::runtime_error("No toy free to lend in the library");
    // Strictly before today: a toy due back today is not yet overdue.
    const long long overdue = library.RowCount(
        "select 1 from ToyLoan where substr(DueBack, 1, 10) < :today", values.text);
    // What the search page should list: toys by name, and members by title and names put together
    // or by the Name column. The coalesce calls are needed because joining text with NULL gives
    // NULL, which would drop a member who lacks one of the names.
    const long long wordItems = library.RowCount(
        "select 1 from Toys where lower(coalesce(Name, '')) like :pattern escape '\\' union all "
        "select 1 from Members where lower(coalesce(Title, '') || ' ' || coalesce(FirstName, '') "
        "|| "
        "' ' || coalesce(LastName, '')) like :pattern escape '\\' or lower(coalesce(Name, '')) "
        "like "
        ":pattern escape '\\'",
        values.text);

    // The welcome page's search box is counted apart from the search page, since it also covers
    // organisations and children. Its check uses just whether this is zero.
    const long long boxMatches =
        library.RowCount("select 1 from Toys where lower(Name) like :pattern escape '\\'",
                         values.text) +
        library.RowCount(
            "select 1 from Members where lower(coalesce(Name, '') || ' ' || coalesce(FirstName, "
            "'') || "
            "' ' || coalesce(LastName, '') || ' ' || coalesce(Organisation, '')) like :pattern "
            "escape '\\'",
            values.text) +
        library.RowCount("select 1 from Children where lower(Name) like :pattern escape '\\'",
                         values.text);

    // ---- the actions, in the order of every round

    const std::string monthTitle =
        FormatDateTime("mmmm", EncodeDate(year, month, 1)) + " " + std::to_string(year);
    const std::string previousTitle =
        FormatDateTime("mmmm", EncodeDate(previousYear, previousMonth, 1)) + " " +
        std::to_string(previousYear);
    const std::string weekHref = WeekURL(isoYear, week);
    const std::string previousHref = MonthURL(previousYear, previousMonth);
    const std::string searched = HTMLEscape("Search for \"" + o.word + "\"");

    // The floor must stay the first element, because front() is read for it at the end. The list
    // must not change once the sqlite3 runs are built, as they keep pointers to its elements.
    std::vector<TAction> actions;
    auto add = [&](TAction action) { actions.push_back(std::move(action)); };
    {
        TAction a;
        a.name = "GET /shell.css (the floor)";
        a.path = "/shell.css";
        a.check = [](const std::string& body) { return body.empty() ? "empty answer" : ""; };
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "GET /shell.css again on a kept connection";
        a.path = "/shell.css";
        a.kept = true;
        a.check = [](const std::string& body) { return body.empty() ? "empty answer" : ""; };
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Welcome page (mnuHome)";
        a.statements = "welcome.sql";
        a.event = Menu("mnuHome");
        a.check = Shows({"Welcome to Playdex", "lhistory://" + newestLoanYear});
        a.links = {"summary", "calendarYear"};
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "This month (summary)";
        a.statements = "summary_month.sql";
        a.event = Click("summary");
        a.check = Shows({">" + monthTitle + "<", ItemCount(monthItems)});
        a.links = {"summary?list=today", "summary?list=OnLoan", "summary?list=Overdue", weekHref,
                   previousHref};
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Today (summary?list=today)";
        a.statements = "summary_today.sql";
        a.event = Click("summary?list=today");
        a.check = Shows({">" + ShortDate(today) + "<", ItemCount(todayItems)});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "This week (" + weekHref + ")";
        a.statements = "summary_week.sql";
        a.event = Click(weekHref);
        a.check = Shows({"Week " + std::to_string(week) + " of " + std::to_string(isoYear),
                         ItemCount(weekItems)});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Last month's calendar (" + previousHref + ")";
        a.statements = "summary_previous_month.sql";
        a.event = Click(previousHref);
        a.check = Shows({">" + previousTitle + "<", ItemCount(previousItems)});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Year calendar (calendarYear)";
        a.statements = "calendar_year.sql";
        a.event = Click("calendarYear");
        a.check = Shows(
            {"<h1>" + std::to_string(year) + "</h1>", "calendarYear?year=" + std::to_string(year)});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "On loan (summary?list=OnLoan)";
        a.statements = "onloan.sql";
        a.event = Click("summary?list=OnLoan");
        // The page stops at PageListRows rows, so the smaller of the two numbers is expected in
        // the count; the last part is the text the program itself makes for that limit and the
        // true number.
        a.check = Shows({"Toys on loan", ItemCount(std::min<long long>(onLoan, PageListRows)),
                         OnlyTheFirstText(PageListRows, onLoan)});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Overdue (summary?list=Overdue)";
        a.statements = "overdue.sql";
        a.event = Click("summary?list=Overdue");
        a.check = Shows({"Toys overdue", ItemCount(std::min<long long>(overdue, PageListRows)),
                         OnlyTheFirstText(PageListRows, overdue)});
        add(std::move(a));
    }
    // The loan lists of the Loan menu and a member's loan sheet: every loan they list has its
    // re-book link. The three long lists show their first rows, and all of them when asked.
    struct TLoanList {
        std::string name, statements;
        json event;
        std::string title;
        long long loans;
        bool firstRows;
    };
    const int first = TListLoan::FirstRows;
    for (const TLoanList& list : std::vector<TLoanList>{
             {"List toys on loan (mnuLoanOnLoan)", "toysonloan.sql", Menu("mnuLoanOnLoan"),
              "List of all Toys on loan", onLoan, true},
             {"List overdue toys (mnuLoanOverdue)", "overduetoys.sql", Menu("mnuLoanOverdue"),
              "List of all overdue Toys", overdue, true},
             {"List toys due back this week (mnuLoanDue)", "toysdueby.sql", Menu("mnuLoanDue"),
              "List of Toys due back this week", dueThisWeek, true},
             {"List overdue toys, all of them (overdue://all)", "overduetoys_all.sql",
              Click("overdue://all"), "List of all overdue Toys", overdue, false},
             {"Loan sheet of member " + member.Text() + " (loansheet://)", "loansheet.sql",
              Click("loansheet://" + member.Text()), "List of Toys borrowed", memberLoans,
              false}}) {
        TAction a;
        a.name = list.name;
        a.statements = list.statements;
        a.event = list.event;
        // A list that shows its first rows should hold the smaller of its loans and that limit,
        // the others all their loans. The check counts one re-book link for each row.
        const long long shown = list.firstRows ? std::min<long long>(list.loans, first) : list.loans;
        const auto shows = Shows({"<title>" + list.title,
                                  list.firstRows ? OnlyTheFirstText(first, list.loans) : ""});
        // All captures are copies, because `list` is gone when the loop ends and the check runs
        // much later. The rows are counted only as a second test: when the title is not there,
        // that is the more useful thing to report.
        a.check = [shows, loans = list.loans, shown](const std::string& page) {
            std::string problem = shows(page);
            const long long rows = CountOf(page, "href=\"rebook://");
            if (problem.empty() && rows != shown)
                problem = std::to_string(rows) + " loans listed of " + std::to_string(loans);
            return problem;
        };
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "History of " + std::to_string(year) + " (lhistory://" + std::to_string(year) + ")";
        a.event = Click("lhistory://" + std::to_string(year));
        a.check = Shows({"List of history for the period 01/01/" + std::to_string(year)});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "History of member " + member.Text() + " (Find a member, Enter)";
        a.statements = "memberhistory.sql";
        // The menu event opens a dialog and `event` holds its answer. The dialog's number is not
        // known yet; each round adds it once the push channel has announced the dialog.
        a.opens = Menu("mnuHistoryMember");
        // json::array is written out because a plain braced list of such pairs would become an
        // object and lose the order of the fields.
        a.event = {{"type", "form"},
                   {"fields", json::array({json::array({"txtMemNum", member.Text()}),
                                           json::array({"txtName", ""}),
                                           json::array({"txtAddress", ""}),
                                           json::array({"button", "Find"})})}};
        a.check = Shows({"<title>History of Toys Borrowed"});
        add(std::move(a));
    }
    // The counter: a toy scanned and a member typed, checked and confirmed; then the toy scanned
    // back in, checked and confirmed. Each round leaves the library as it found it, but for one
    // more history row.
    const std::vector<std::pair<std::string, std::string>> bookOutForm = {
        {"ToyNum", freeToy},
        {"MemNum", member.Text()},
        {"Borrowed", ShortDate(today)},
        {"DueBack", ShortDate(IncDay(today, 14))},
        {"button", "Ok"}};
    const std::vector<std::pair<std::string, std::string>> bookInForm = {
        {"ToyNum", freeToy}, {"Returned", ShortDate(today)}, {"button", "Ok"}};
    // The counter's screens as their link words open them.
    for (const auto& [word, title] : std::vector<std::pair<std::string, std::string>>{
             {"bookout", "Book out a Toy to a Member"},
             {"bookin", "Book in a Toy"},
             {"rebook", "Re-book a Toy"},
             {"bookinall://" + member.Text(), "Book in all Toys on loan to a Member"}}) {
        TAction a;
        a.name = "Counter screen (" + word + ")";
        a.event = Click(word);
        a.check = Shows({title});
        add(std::move(a));
    }
    // A counter screen's form checked (the confirmation page), and then confirmed.
    using TFields = std::vector<std::pair<std::string, std::string>>;
    // Adds two actions for one counter step: the form checked, and the confirmation sent. The
    // second opens the screen and sends the form again in its untimed setup, so that it does not
    // lean on the page the first one left and its time covers the confirmation alone.
    auto addCounterWrite = [&](const std::string& what, const std::string& word, const TFields& form,
                               const std::string& confirmation, const std::string& button,
                               std::function<std::string(const std::string&)> confirmed) {
        TAction checked;
        checked.name = what + " checked";
        checked.setup = {Click(word)};
        checked.event = Form("", "", form);
        checked.check = Shows({confirmation});
        add(std::move(checked));
        TAction a;
        // The name is cut at the colon: "Book in: toy" and a number become "Book in: confirmed
        // (one commit)".
        a.name = what.substr(0, what.find(':')) + ": confirmed (one commit)";
        a.setup = {Click(word), Form("", "", form)};
        // Built in each round from the page on view, because the number is good for one
        // confirmation. `button` is captured by value, as the parameter ends with this call.
        a.eventFrom = [button](const std::string& page) {
            return Form("", "", {{"Confirmation", ConfirmationOf(page)}, {"button", button}});
        };
        a.check = std::move(confirmed);
        add(std::move(a));
    };
    // The three writes form a chain on the same toy: it must be out before it can be re-booked,
    // and booking it in makes it free for the next round. They must keep this order.
    addCounterWrite("Book out: toy " + freeToy + " and member", "bookout", bookOutForm,
                    "Confirm booking out", "Book Out",
                    Shows({"List of Toys borrowed", ">" + freeToy + "<"}));
    // 21 days and not the 14 of the book-out form, so finding the new date on the page shows that
    // the re-booking took effect.
    const TFields rebookForm = {
        {"ToyNum", freeToy}, {"NewDate", ShortDate(IncDay(today, 21))}, {"button", "Ok"}};
    addCounterWrite("Re-book: toy " + freeToy, "rebook", rebookForm,
                    "Confirm rebooking of Toy " + freeToy, "Re-Book",
                    Shows({"List of Toys borrowed", ShortDate(IncDay(today, 21))}));
    {
        TAction a;
        a.name = "One database commit alone, in the driver";
        // Held by reference and opened later in Run. The probe is declared before the list of
        // actions, so it outlives it.
        a.local = [&commitProbe] { commitProbe.Commit(); };
        a.check = [](const std::string&) { return std::string(); };
        add(std::move(a));
    }
    addCounterWrite("Book in: toy " + freeToy, "bookin", bookInForm,
                    "Confirm booking in of Toy " + freeToy, "Book In",
                    [](const std::string& page) -> std::string {
                        // Either answer is right: the member still has other toys and their loan
                        // sheet is shown, or this was the last one and the page says that there
                        // are none.
                        if (Has(page, "<title>List of Toys borrowed") ||
                            Has(page, "There are no Toys on loan to this Member."))
                            return "";
                        return "the loan sheet is not shown after booking in";
                    });
    // The search box of the welcome page: a number opens its record screen at once.
    {
        TAction a;
        a.name = "Search box: toy " + toy.UserText();
        a.statements = "search_box_toy.sql";
        a.event = Form("search", "get", {{"SearchText", toy.UserText()}, {"button", "Search"}});
        a.check = [toy](const std::string& page) -> std::string {
            // Tested first so that a failed search is named as such and not just as the wrong
            // screen.
            if (Has(page, "No matches.")) return "the toy was not found";
            if (Has(page, "<title>" + toy.UserText() + "</title>")) return "";
            return "the toy's record screen is not shown";
        };
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Search box: member " + member.Text();
        a.statements = "search_box_member.sql";
        a.event = Form("search", "get", {{"SearchText", member.Text()}, {"button", "Search"}});
        a.check = [member](const std::string& page) -> std::string {
            if (Has(page, "No matches.")) return "the member was not found";
            if (Has(page, "View Member " + member.Text())) return "";
            return "the member's record screen is not shown";
        };
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Search box: word " + Quoted(o.word);
        a.statements = "search_box_word.sql";
        a.event = Form("search", "get", {{"SearchText", o.word}, {"button", "Search"}});
        a.check = [searched, boxMatches](const std::string& page) -> std::string {
            if (std::string problem = Shows({searched + " in database"})(page); !problem.empty())
                return problem;
            // The message must be there exactly when the library has no match, so both a lost
            // result and an invented one are marked.
            if (Has(page, "No matches.") != (boxMatches == 0))
                return boxMatches == 0 ? "matches are shown where there are none"
                                       : "no matches are shown";
            return "";
        };
        add(std::move(a));
    }
    // The search box in the header of the summary pages: the search page of the page framework.
    {
        TAction a;
        a.name = "Search page: toy " + toy.UserText();
        a.statements = "search_page_toy.sql";
        // Told apart from the search box above by the method, post in place of get, and by the
        // field name searchWords in place of SearchText.
        a.event = Form("search", "post", {{"searchWords", toy.UserText()}, {"button", "Search"}});
        a.check = Shows({"Search for Toy " + toy.UserText(), ItemCount(1)});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Search page: member " + member.Text();
        a.statements = "search_page_member.sql";
        a.event = Form("search", "post", {{"searchWords", member.Text()}, {"button", "Search"}});
        a.check = Shows({"Search for Member " + member.Text(), ItemCount(1)});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Search page: word " + Quoted(o.word);
        a.statements = "search_page_word.sql";
        a.event = Form("search", "post", {{"searchWords", o.word}, {"button", "Search"}});
        a.check = Shows({searched, ItemCount(wordItems)});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Invoice report for " + ShortDate(purchased);
        a.statements = "invoice.sql";
        // The form names no address of its own, so the screen it belongs to has to be opened
        // first. That request is not timed.
        a.setup = {Menu("mnuToyInvoice")};
        a.event = Form(
            "", "",
            {{"Date of purchase", ShortDate(purchased)}, {"VAT column", "None"}, {"button", "OK"}});
        a.check = Shows({"purchased on " + ShortDate(purchased), boughtToy});
        add(std::move(a));
    }
    // The Statistics menu: the four lists, and the three tables of the last year by week.
    for (const auto& [item, statements, title] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"mnuStatMostActive", "mostactivemembers.sql", "members who have borrowed the most"},
             {"mnuStatLeastActive", "leastactivemembers.sql",
              "members who have borrowed the least"},
             {"mnuStatMostPopular", "mostpopulartoys.sql", "most popular Toys"},
             {"mnuStatLeastPopular", "leastpopulartoys.sql", "least popular Toys"}}) {
        TAction a;
        a.name = "Statistics (" + item + ")";
        a.statements = statements;
        a.event = Menu(item);
        a.check = Shows({title});
        add(std::move(a));
    }
    for (const auto& [item, statements, title] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"mnuStatVisits", "visitsbybranch.sql", "Visits between"},
             {"mnuStatHistory", "historybybranch.sql", "Toys borrowed between"},
             {"mnuStatFines", "finesbybranch.sql", "Fines collected between"}}) {
        TAction a;
        a.name = "Statistics (" + item + ", Ok: the last year by week)";
        a.statements = statements;
        a.setup = {Menu(item)};
        // The days from 365 days ago until today, gathered by week; the check looks for the
        // heading of a week so that an empty table is not taken for a full one.
        a.event = Form("", "",
                       {{"Start date", ShortDate(IncDay(today, -365))},
                        {"End date", ShortDate(today)},
                        {"Collation", "Week"},
                        {"button", "Ok"}});
        a.check = Shows({title, "Week beginning "});
        add(std::move(a));
    }
    // The record pages and the lists and calendars of the library's own records.
    {
        TAction a;
        a.name = "Toy page of " + toy.UserText() + " (toy://)";
        a.event = Click("toy://" + toy.UserText());
        a.check = Shows({toy.UserText()});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Member page of member " + member.Text() + " (member://)";
        a.event = Click("member://" + member.Text());
        a.check = Shows({"View Member " + member.Text()});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Calendar of member " + member.Text() + ", 12 months (mnuMemberCalendar)";
        a.setup = {Menu("mnuMemberCalendar")};
        a.event = Form("", "",
                       {{"How many months prior do you want to show?", "12"},
                        {"Member number", member.Text()},
                        {"button", "Ok"}});
        a.check = Shows({"Calendar for Member " + member.Text()});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Fees collected in the last 28 days (mnuFeeCollected)";
        a.setup = {Menu("mnuFeeCollected")};
        a.event = Form("", "",
                       {{"Lower date", ShortDate(IncDay(today, -28))},
                        {"Upper date", ShortDate(today)},
                        {"button", "Ok"}});
        a.check = Shows({"Fees Collected between"});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Fees unpaid today (mnuFeeUnpaid)";
        a.setup = {Menu("mnuFeeUnpaid")};
        a.event = Form("", "", {{"Date that fees must be paid", ShortDate(today)}, {"button", "Ok"}});
        a.check = Shows({"Fees Due On " + ShortDate(today)});
        add(std::move(a));
    }
    for (const auto& [menu, title] : {std::pair{"mnuBranchList", "List of branches"},
                                      std::pair{"mnuCategoryList", "categories"}}) {
        TAction a;
        // The pair holds plain C strings, which cannot be joined with +, so the first piece is
        // made a std::string.
        a.name = std::string("List (") + menu + ")";
        a.event = Menu(menu);
        a.check = Shows({title});
        add(std::move(a));
    }
    {
        TAction a;
        a.name = "Database profile (mnuProfile)";
        a.statements = "profile.sql";
        a.event = Menu("mnuProfile");
        // Each round's book in adds one history row.
        a.check = [historyRows](const std::string& page) -> std::string {
            static const std::regex count("Number of history records = ([0-9]+)");
            std::smatch found;
            if (!std::regex_search(page, found, count)) return "the page lacks the history count";
            if (std::stoll(found[1].str()) < historyRows)
                return "fewer history records than " + std::to_string(historyRows);
            return "";
        };
        add(std::move(a));
    }

    // Starts at the second element, so the floor stays in front whatever the text is. The later
    // steps see just what is left, so the sqlite3 runs and the plans are narrowed in the same way.
    if (!o.only.empty())
        actions.erase(std::remove_if(actions.begin() + 1, actions.end(),
                                     [&](const TAction& a) { return !Has(a.name, o.only); }),
                      actions.end());

    // ---- the program on a copy of the library

    const fs::path folder = MakeTemporaryFolder();
    // Removes the folder on any way out of Run, an exception included, unless --keep was given. It
    // is declared before the programs, so it is destroyed after them and the folder goes only when
    // they have been stopped.
    struct TCleanUp {
        fs::path folder;
        bool keep;
        ~TCleanUp() {
            std::error_code ignored;
            if (!keep) fs::remove_all(folder, ignored);
        }
    } cleanUp{folder, o.keep};
    const fs::path data = folder / "data";
    const fs::path database = data / "home" / "data" / DatabaseFileBaseName;
    fs::create_directories(database.parent_path());
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::replace);
    fs::copy_file(o.library, database);
    // The copy can take over the mode of the library file, and a read-only library would give a
    // database the program cannot write to.
    fs::permissions(database, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    // Can be opened only now that the folder exists. Being in the same folder as the data, it
    // measures the same disk.
    commitProbe.Open(folder / "commit-probe.db");

    std::printf("Playdex benchmark on %s\n", o.library.c_str());
    std::printf("  %s: %lld toys, %lld members, %lld history rows; last return %s, today %s\n",
                Megabytes(static_cast<double>(fs::file_size(o.library))).c_str(), toys, members,
                historyRows, lastReturn.c_str(), Iso(today).c_str());
    if (lastReturn != Iso(today))
        std::printf("  (the library was not made for today: the summaries may be empty)\n");
    std::printf("  %d rounds after %d warm-up round(s); searching for toy %s, member %s and %s\n",
                o.rounds, o.warmup, toy.UserText().c_str(), member.Text().c_str(),
                Quoted(o.word).c_str());
    std::printf("  load average of the machine at the start: %s\n", LoadAverage().c_str());
    std::fflush(stdout);

    // The first start of the day on a library backs it up beside the window; that start is timed
    // and the backup waited for. The pages are then timed on a second start, which finds
    // today's backup made, so that the copying is not timed with them.
    double firstStartMs = 0, backupMs = -1;
    long firstPeak = -1;
    {
        // In a block of its own, so that this program has ended before the second one starts on
        // the same data folder. The peak is read before Stop, while the process still exists.
        TRunningProgram first(o.program, data);
        firstStartMs = first.startupMs;
        backupMs = WaitForBackup(data / "home" / "backup", first);
        firstPeak = first.PeakKilobytes();
        first.Stop();
    }
    TRunningProgram program(o.program, data);
    std::printf(
        "  start-up, spawn to \"Playdex is serving\": %.0f ms on the first start of the day",
        firstStartMs);
    // WaitForBackup gives -1 when it gave up waiting; a time of 0 or more is a finished backup.
    if (backupMs >= 0)
        std::printf(" (its daily backup of the library ended %.1f s after that),\n",
                    backupMs / 1000);
    else
        std::printf(" (its daily backup had not ended after 30 minutes),\n");
    std::printf("  %.0f ms on the second, which the pages are timed on\n", program.startupMs);
    std::fflush(stdout);

    THttp http(program.base, program.key, o.keepAlive);
    // Keeps its connection whatever --keep-alive says, since the action that measures a kept
    // connection depends on it.
    THttp kept(program.base, program.key, true);
    TAnswer attached = http.Post("/attach", "{}");
    if (attached.status != 200)
        throw std::runtime_error("attach: " + std::to_string(attached.status));
    // The answer to /attach names the tab. The push address and all later events carry it, so
    // attaching has to come first.
    const std::string tab = json::parse(attached.body)["tab"];
    TPushReader push(program.base, program.key, tab);
    // Waits for the first "state" message, so that the channel is known to work before any event
    // is sent that depends on it.
    push.WaitFor([](const json& m) { return m.value("type", "") == "state"; }, 30);
    // Takes the event by value, so adding the tab leaves the action's own event as it was.
    auto send = [&](json event) {
        event["tab"] = tab;
        return http.Post("/event", event.dump());
    };
    send({{"type", "width"}, {"width", 1280}});
    // The highest dialog number seen so far. Old messages stay in the push queue, so without it
    // the dialog of an earlier round would be found again.
    int lastDialog = 0;

    for (int round = 0; round < o.warmup + o.rounds; ++round) {
        const bool timed = round >= o.warmup;
        for (TAction& a : actions) {
            std::string problem;
            // All steps are sent even after one has failed, and the first failure is the one
            // reported. They run before the clock starts.
            for (const json& step : a.setup) {
                const TAnswer answer = send(step);
                if (problem.empty() && answer.status != 200)
                    problem = "setup answered " + std::to_string(answer.status);
            }
            // A local action has no answer to check, so the pass ends here and its check is not
            // called.
            if (a.local) {
                const auto started = Clock::now();
                a.local();
                if (timed) a.ms.push_back(MillisecondsSince(started));
                continue;
            }
            // Must come after the setup, since the setup is what brings the confirmation page into
            // the viewer.
            if (a.eventFrom) a.event = a.eventFrom(http.Get("/viewer").body);
            // Untimed: it makes sure that the connection is open, so that the timed request below
            // is the second one on it.
            if (a.kept) kept.Get(a.path);
            TAnswer answer;
            double ms = 0;
            if (!a.opens.is_null()) {
                json opening = a.opens;
                opening["tab"] = tab;
                // The opening event is answered only when the dialog has been dealt with, so
                // sending it from here would block before the form could go out. It gets its own
                // THttp because a libcurl handle must not be used by two threads at once, and
                // `http` is needed for the form.
                std::thread waiting([&] {
                    THttp own(program.base, program.key, false);
                    answer = own.Post("/event", opening.dump());
                });
                const json dialog = push.WaitFor(
                    [&](const json& m) {
                        return m.value("type", "") == "modal" && m.value("kind", "") == "dialog" &&
                               m.value("id", 0) > lastDialog;
                    },
                    30);
                lastDialog = dialog["id"];
                json form = a.event;
                form["dialog"] = lastDialog;
                // The clock starts when the dialog is already open. The join ends the timing with
                // the answer to the opening event, and `answer` may be read after it because the
                // other thread has finished writing.
                const auto started = Clock::now();
                send(form);
                waiting.join();
                ms = MillisecondsSince(started);
            } else {
                const auto started = Clock::now();
                answer = !a.path.empty() ? (a.kept ? kept : http).Get(a.path) : send(a.event);
                ms = MillisecondsSince(started);
            }
            if (timed) a.ms.push_back(ms);
            if (problem.empty() && answer.status != 200)
                problem =
                    "answered " + std::to_string(answer.status) + ": " + answer.body.substr(0, 200);
            if (problem.empty()) {
                // An event's page is fetched from /viewer after the clock has stopped, so the time
                // covers the event alone. For a static path the answer itself is the page.
                const std::string page = a.path.empty() ? http.Get("/viewer").body : answer.body;
                problem = a.check(page);
                for (const std::string& link : a.links)
                    if (problem.empty() && !HasLink(page, link))
                        problem = "the page offers no link " + Quoted(link);
            }
            // Counts each failed round but keeps the first message, so a later failure does not
            // hide how the trouble began.
            if (!problem.empty()) {
                ++a.failures;
                if (a.problem.empty()) a.problem = problem;
            }
        }
        // Asked after each round, so that a program that ended is reported with what it wrote to
        // standard error and its absence is not put down to the pages.
        if (!program.Running()) throw std::runtime_error("The program ended:\n" + program.Errors());
    }
    // Read before Stop, as the figure goes with the process. Stop comes before the sqlite3 runs,
    // which need the database file to themselves.
    const long peak = program.PeakKilobytes();
    program.Stop();

    // ---- the figures

    const double floor = Median(actions.front().ms);
    std::printf("\nPages, through the event interface (milliseconds per request):\n");
    std::printf("  %-52s %9s %9s %9s  %s\n", "", "median", "p99", "x floor", "check");
    for (const TAction& a : actions) {
        const double median = Median(a.ms);
        // The number of rounds is added only when some of them passed: 3 failures in 31 rounds
        // give "(3 rounds)", 31 of 31 give the message alone.
        std::string check = a.failures == 0
                                ? "ok"
                                : a.problem + (a.failures < o.warmup + o.rounds
                                                   ? " (" + std::to_string(a.failures) + " rounds)"
                                                   : "");
        std::printf("  %-52s %9.2f %9.2f %9.1f  %s\n", a.name.c_str(), median, P99(a.ms),
                    floor > 0 ? median / floor : 0.0, check.c_str());
    }
    std::printf(
        "  peak memory of the program (VmHWM): %.1f MB; of the first start, with its backup: %.1f "
        "MB\n",
        peak / 1024.0, firstPeak / 1024.0);
    std::fflush(stdout);

    if (o.cli) {
        // The statements behind each page, in the sqlite3 program on the same file, now that the
        // program has let go of it; sqlite3's own start with "select 1;" as the floor.
        const fs::path work = folder / "sqlite3";
        fs::create_directories(work);
        struct TRun {
            std::string name;
            fs::path script;
            // Points into `actions`, for the page's own times; null marks the floor run, which has
            // no page to be compared with.
            const TAction* page = nullptr;
            std::vector<double> ms;
            long long lines = 0;
        };
        std::vector<TRun> runs;
        {
            TRun floorRun;
            floorRun.name = "select 1; (sqlite3's floor)";
            floorRun.script = work / "floor.sql";
            // The stream is a temporary, so the file is written out and closed at the end of this
            // line, before sqlite3 opens it.
            std::ofstream(floorRun.script) << "select 1;\n";
            runs.push_back(floorRun);
        }
        for (const TAction& a : actions) {
            if (a.statements.empty()) continue;
            TRun run;
            run.name = a.statements;
            run.script = work / a.statements;
            run.page = &a;
            const std::string text = Script(o.statements / a.statements, values);
            std::ofstream(run.script) << text;
            // The same text is also left where the user asked for it, to be run by hand; the
            // script in the work folder goes with the temporary folder.
            if (!o.scripts.empty()) {
                fs::create_directories(o.scripts);
                std::ofstream(o.scripts / a.statements) << text;
            }
            runs.push_back(run);
        }
        const fs::path output = work / "output.txt", errors = work / "errors.txt";
        // An untimed first run of each script, with its output kept in a file so that its lines
        // can be counted. It also shows up a script that fails before the long rounds begin.
        for (TRun& run : runs) {
            RunSqlite3(o.sqlite3, database, run.script, output, errors);
            std::ifstream rows(output);
            for (std::string line; std::getline(rows, line);) ++run.lines;
        }
        // Each round goes through all the scripts, in place of running one script many times over,
        // so a change in the machine's load falls on all of them and not on one.
        for (int round = 0; round < o.warmup + o.rounds; ++round)
            for (TRun& run : runs) {
                const double ms = RunSqlite3(o.sqlite3, database, run.script, "/dev/null", errors);
                if (round >= o.warmup) run.ms.push_back(ms);
            }
        const double cliFloor = Median(runs.front().ms);
        std::printf(
            "\nThe statements behind each page in the sqlite3 program (milliseconds per run,\n"
            "sqlite3's start included; \"net\" takes each side's floor off first, where sqlite3\n"
            "took 5 ms more than its floor):\n");
        std::printf("  %-52s %9s %9s %9s %9s %7s\n", "", "median", "p99", "page/sql", "net",
                    "rows");
        for (const TRun& run : runs) {
            const double median = Median(run.ms);
            if (!run.page) {
                std::printf("  %-52s %9.2f %9.2f %9s %9s %7lld\n", run.name.c_str(), median,
                            P99(run.ms), "", "", run.lines);
                continue;
            }
            const double page = Median(run.page->ms);
            const double net = median - cliFloor;
            // Within a few milliseconds of sqlite3's start the difference is mostly noise.
            char netText[32] = "";
            // With a page at 26 ms over a floor of 1 and sqlite3 at 15 ms over a floor of 5, net
            // is 10 and the figure is 25 / 10 = 2.5. Below 5 ms a dash is printed, which also
            // keeps a zero or negative difference out of the division.
            if (net >= 5)
                std::snprintf(netText, sizeof netText, "%.1f", (page - floor) / net);
            else
                std::snprintf(netText, sizeof netText, "-");
            std::printf("  %-52s %9.2f %9.2f %9.1f %9s %7lld\n", run.name.c_str(), median,
                        P99(run.ms), page / median, netText, run.lines);
        }
    }

    std::printf("\nLoad average of the machine at the end: %s\n", LoadAverage().c_str());

    if (o.plans) {
        std::printf("\nQuery plans (EXPLAIN QUERY PLAN on the library):\n");
        for (const TAction& a : actions) {
            if (a.statements.empty()) continue;
            // Uses the reader's connection to the library itself and not the copy. The expansion
            // leaves out the parameter lines, and PrintPlans binds the values by name.
            PrintPlans(library.Handle(), a.statements,
                       ExpandStatements(o.statements / a.statements, values, false), values);
        }
    }
    if (o.keep) std::printf("\nThe data folder is kept: %s\n", folder.c_str());
    curl_global_cleanup();
    return 0;
}

}  // namespace
}  // namespace playdex::bench

// Turns any exception into one line on standard error and status 1. A page that failed its check
// is marked in the table but does not change the status, which is then 0.
int main(int argc, char** argv) {
    try {
        return playdex::bench::Run(playdex::bench::ReadOptions(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "playdex_benchmark: " << e.what() << "\n";
        return 1;
    }
}
