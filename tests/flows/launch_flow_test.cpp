// How the program opens its window: never with the secret on a command line, and once per data
// folder, a second start handing over to the program already running there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Environment variables set for one test and put back afterwards.
class TScopedEnvironment {
  public:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    ~TScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A desktop whose xdg-open only writes down what it was asked to open.
class TFakeDesktop {
  public:
    TFakeDesktop() {
        fs::create_directories(folder_.Path() / "bin");
        fs::path script = folder_.Path() / "bin" / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" << Log().string()
                              << ".part\"\nmv \"" << Log().string() << ".part\" \""
                              << Log().string() << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        environment_.Set("PATH", (folder_.Path() / "bin").string() + ":" + std::getenv("PATH"));
        environment_.Set("DISPLAY", ":77");
    }
    fs::path Log() const { return folder_.Path() / "opened.txt"; }
    // The one argument xdg-open was given, once it has been started.
    std::string Opened() const {
        for (int i = 0; i < 200 && !fs::exists(Log()); ++i) std::this_thread::sleep_for(50ms);
        std::string text = ReadFile(Log());
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }

  private:
    TDataFolder folder_;
    TScopedEnvironment environment_;
};

// Every command line of every process on the machine, as `ps` shows them to any user.
std::string AllCommandLines() {
    std::string all;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string line = ReadFile(entry.path() / "cmdline");
        std::replace(line.begin(), line.end(), '\0', ' ');
        all += line + "\n";
    }
    return all;
}

std::string LaunchAddressIn(const std::string& text) {
    std::smatch match;
    std::regex address(R"(http://127\.[0-9.]+:[0-9]+/\?launch=[0-9a-f]+)");
    return std::regex_search(text, match, address) ? match.str() : std::string();
}

TEST(LaunchFlow, TheBrowserIsOpenedOnAPrivatePageThatWorksOnce) {
    TFakeDesktop desktop;
    TRunningPlaydex program({}, {}, true);
    std::string opened = desktop.Opened();
    ASSERT_FALSE(opened.empty());
    // The secret is on no command line of any process.
    EXPECT_FALSE(Has(opened, program.Key()));
    EXPECT_FALSE(Has(AllCommandLines(), program.Key()));
    // xdg-open was given a page in the data folder that the user alone may read.
    fs::path page = opened;
    EXPECT_EQ(page.parent_path(), program.DataFolder() / "home");
    EXPECT_EQ(fs::status(page).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    std::string launch = LaunchAddressIn(ReadFile(page));
    ASSERT_FALSE(launch.empty()) << ReadFile(page);
    EXPECT_TRUE(launch.rfind(program.Base() + "/?launch=", 0) == 0) << launch;
    // Once, and without any cookie, it gives the secret's cookie; never again.
    auto first = TRunningPlaydex::GetUrl(launch, {});
    EXPECT_EQ(first.status, 200);
    EXPECT_TRUE(Has(first.headers["set-cookie"], "playdex=" + program.Key() + ";"));
    EXPECT_EQ(TRunningPlaydex::GetUrl(launch, {}).status, 403);
}

// A program started by hand: its output and exit status.
struct TFinished {
    int status = -1;
    std::string output;
};

class TStarted {
  public:
    explicit TStarted(const fs::path& dataFolder) {
        pid_ = Spawn(
            {PLAYDEX_EXECUTABLE, "--data", dataFolder.string(), "--port", "0", "--no-browser"},
            out_, true);
    }
    ~TStarted() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }
    // Output up to the first line break, within the time given.
    std::string FirstLine(std::chrono::seconds patience) {
        auto end = std::chrono::steady_clock::now() + patience;
        while (output_.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end)
            if (!ReadSome(100ms)) break;
        return output_.substr(0, output_.find('\n'));
    }
    // Waits for the program to end by itself.
    TFinished Finish(std::chrono::seconds patience) {
        auto end = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < end && ReadSome(100ms)) {
        }
        TFinished finished{-1, output_};
        // The output ends a moment before the program can be waited for.
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) != pid_) {
            if (std::chrono::steady_clock::now() >= end) return finished;
            std::this_thread::sleep_for(20ms);
        }
        finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
        return finished;
    }
    int Stop() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    // False once the output has ended.
    bool ReadSome(std::chrono::milliseconds wait) {
        pollfd watched{out_, POLLIN, 0};
        if (poll(&watched, 1, static_cast<int>(wait.count())) <= 0) return true;
        char buffer[4096];
        ssize_t got = read(out_, buffer, sizeof buffer);
        if (got <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

TEST(LaunchFlow, ASecondStartOpensTheWindowOfTheRunningProgram) {
    TDataFolder data;
    TRunningPlaydex running({}, data.Path());
    TStarted second(data.Path());
    TFinished finished = second.Finish(60s);
    EXPECT_EQ(finished.status, 0) << finished.output;
    EXPECT_TRUE(Has(finished.output, "Playdex is already running on this data folder"))
        << finished.output;
    EXPECT_FALSE(Has(finished.output, running.Key()));
    std::string launch = LaunchAddressIn(finished.output);
    ASSERT_TRUE(launch.rfind(running.Base() + "/?launch=", 0) == 0) << finished.output;
    auto entry = TRunningPlaydex::GetUrl(launch, {});
    EXPECT_EQ(entry.status, 200);
    EXPECT_TRUE(Has(entry.headers["set-cookie"], "playdex=" + running.Key() + ";"));
    // The running program goes on as it was.
    EXPECT_EQ(running.Get("/shell.css").status, 200);
}

TEST(LaunchFlow, TwoStartsInTheSameMomentLeaveOneProgramAndOneBackup) {
    TDataFolder data;
    TRunningPlaydex({}, data.Path()).Stop();  // makes the database; no backup of nothing
    const fs::path backups = data.Path() / "home" / "backup";
    auto count = [&] {
        int n = 0;
        if (fs::exists(backups))
            for (const auto& entry : fs::directory_iterator(backups))
                n += entry.path().extension() == ".abs";
        return n;
    };
    ASSERT_EQ(count(), 0);
    TStarted first(data.Path());
    TStarted second(data.Path());
    std::string firstLine = first.FirstLine(60s);
    std::string secondLine = second.FirstLine(60s);
    bool firstServes = firstLine.rfind("Playdex is serving at ", 0) == 0;
    bool secondServes = secondLine.rfind("Playdex is serving at ", 0) == 0;
    EXPECT_NE(firstServes, secondServes) << firstLine << "\n" << secondLine;
    TStarted& serving = firstServes ? first : second;
    TStarted& handing = firstServes ? second : first;
    TFinished handed = handing.Finish(60s);
    EXPECT_EQ(handed.status, 0) << handed.output;
    EXPECT_TRUE(Has(handed.output, "Playdex is already running on this data folder"));
    // The backup is made beside the window; it is there once the program has stopped.
    EXPECT_EQ(serving.Stop(), 0);
    EXPECT_EQ(count(), 1);
}

}  // namespace
}  // namespace playdex::testing
