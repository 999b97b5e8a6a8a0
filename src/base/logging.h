#pragma once
// The program's logger: one root logger with its appenders (technical log, error counter and,
// with "-debug", the debug file), named loggers under it, the timer logger and the older TLog
// facade. Every call is safe from any thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/log_appenders.h"
#include "base/log_layouts.h"
#include "base/log_record.h"

namespace playdex {

class TLogger {
  public:
    explicit TLogger(TLogger* parent = nullptr, std::string name = {});
    virtual ~TLogger();
    TLogger(const TLogger&) = delete;
    TLogger& operator=(const TLogger&) = delete;

    // A record that passes this logger's threshold goes to this logger's appenders, then to the
    // parent's when it also passes the parent's threshold (one level up only). Appenders are
    // called newest first; one that throws is dropped. Never throws for a failing appender.
    virtual void log(int level, std::string_view text);
    void trace(std::string_view text) { log(LevelTrace, text); }
    void debug(std::string_view text) { log(LevelDebug, text); }
    void info(std::string_view text) { log(LevelInfo, text); }
    void warn(std::string_view text) { log(LevelWarn, text); }
    void error(std::string_view text) { log(LevelError, text); }
    void fatal(std::string_view text) { log(LevelFatal, text); }
    // Logs the exception's message at error level ("EUnknownException" when it has none).
    void error(const std::exception& e);
    // The same for whatever was caught by catch (...).
    void error(const std::exception_ptr& e);

    // Takes ownership; a null appender is ignored.
    void addAppender(std::unique_ptr<TAppender> appender);
    void removeAppender(const TAppender* appender);
    void removeAllAppenders();
    std::size_t appenderCount() const;

    int threshold() const { return FThreshold; }
    void setThreshold(int threshold) { FThreshold = threshold; }
    bool isDebugEnabled() const { return FThreshold <= LevelDebug; }
    bool isTraceEnabled() const { return FThreshold < 1; }
    TLogger* parent() const { return FParent; }
    const std::string& name() const { return FName; }

  private:
    // Calls the appenders newest first, dropping any that throws.
    void dispatch(const TLogRecord& record);

    TLogger* FParent;
    std::string FName;
    std::atomic<int> FThreshold{LevelInfo};
    std::vector<std::unique_ptr<TAppender>> FAppenders;
};

// A last-in-first-out stack of start times whose room grows the way the loggers' stacks always
// have: `initialRoom` at the first start, then twice the open timers whenever a start finds only
// the last slot free; growing while more than `limit` timers are open is refused.
class TTimerStack {
  public:
    // Raises the owner's exception with the given text.
    using Thrower = void (*)(const std::string& text);

    TTimerStack(std::string owner, std::size_t initialRoom, std::size_t limit, Thrower fail);
    void start();
    // Elapsed whole milliseconds of the newest timer, which is removed.
    long long stop();
    std::size_t openTimers() const;

  private:
    std::string FOwner;
    std::size_t FInitialRoom;
    std::size_t FLimit;
    Thrower FFail;
    std::size_t FRoom = 0;
    std::vector<std::chrono::steady_clock::time_point> FStarts;
};

// Logging an empty text starts a timer; any other text stops the newest timer and logs the text
// as a format with the elapsed milliseconds as its one argument ("Loaded in %d ms").
class TTimerLogger : public TLogger {
  public:
    explicit TTimerLogger(TLogger* parent = nullptr, std::string name = "TTimerLogger");

    void log(int level, std::string_view text) override;
    void startTimer();
    long long stopTimer();

  private:
    TTimerStack FTimers;
};

class ELog : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "ELog"; }
};

// The older logging facade: numbered message types instead of levels, with its own timers and
// its own count of warnings (type 8) and errors (type 9).
class TLog {
  public:
    explicit TLog(TLogger& target);

    // Types 0-2 log at DEBUG, 3-7 at INFO, 8 at WARN, 9 and above at ERROR.
    void Add(int type, std::string_view text);
    void info(std::string_view text) { Add(7, text); }
    void warning(std::string_view text) { Add(8, text); }
    void debug(std::string_view text) { Add(2, text); }
    void debugDetail(std::string_view text) { Add(0, text); }
    void error(std::string_view text) { Add(9, text); }
    // Class name + ":::" + message, as an error.
    void exception(const std::exception& e);

    void startTimer();
    long long stopTimer();
    // Also logs text + " " + ms + "(ms) " + extra (without the text and blank when text is empty).
    long long stopTimer(int type, std::string_view text, std::string_view extra = {});

    int warningCount() const;
    int errorCount() const;

  private:
    TLogger& FTarget;
    TTimerStack FTimers;
    int FWarnings = 0;
    int FErrors = 0;
};

// Program-wide objects; they exist from the start of the process.
TLogger& Logger();            // the root logger
TLog& Log();                  // the older facade, writing to the root logger
ErrorCounts& ErrorCounter();  // warnings and errors counted by the root logger
TLogger& FrameworkLogger();   // "Playdex.Framework", used by the page framework
TTimerLogger& TimerLogger();  // "TTimerLogger"
// A copy of the technical log's HTML table rows, oldest first.
std::vector<std::string> TechnicalLogRows();
// Writes the technical log rows to a file descriptor without allocating, for the crash report;
// false when the log is busy (the crash came while logging) or the write failed.
bool WriteTechnicalLogRaw(int fd);

// The named logger, made on first use with the root as its parent; the name "TTimerLogger"
// makes a timer logger.
TLogger& NamedLogger(std::string_view name);

// Start-up logging: threshold, technical log and error counter and, with `debug`, everything
// logged to "playdex-debug.log" in `logsFolder`. Running it again starts the root's appenders
// afresh rather than adding a second set.
void SetUpLogging(bool debug, const std::filesystem::path& logsFolder);

// Frees the root logger's appenders (closing the debug file); later records reach no appender.
void ShutDownLogging();

// The timer logger's texts are formats with one integer argument, written the way the program's
// format strings always were: %[index:][-][width][.precision]type with type d, u or x, and %%.
// Throws std::invalid_argument for any other specifier or a second argument.
std::string FormatInteger(std::string_view format, long long value);

// "1 byte", "n bytes", then "%8.1f" + " Kb", " Mb" or " Gb" (1 Kb = 1024 bytes).
std::string FormatByteSize(std::int64_t bytes);

}  // namespace playdex
