/*
 * Carries log texts from the loggers and the older TLog facade to the appenders. TLog maps its
 * types to levels and passes the text to its target logger; a logger checks its threshold, makes a
 * record and hands it to its own appenders, then to its parent's. The timer logger puts the
 * elapsed time into the text before taking that same path. Program-wide state lives in one object
 * made on first use, and the recursive logging mutex guards appender lists, timers and counts.
 * SetUpLogging gives the root logger its appenders and ShutDownLogging frees them.
 */
#include "base/logging.h"

#include "base/folders.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

namespace playdex {

namespace {

// Set while a logger hands a record to its appenders, so an appender that logs cannot re-enter
// the list being walked.
thread_local bool tDispatching = false;

// The log member refers to root, and named loggers point to it as their parent, so root must stay
// in place as long as they do. The same goes for technicalLog and errorCounts, which root's
// appenders refer to.
struct TLoggingState {
    std::deque<std::string> technicalLog;
    ErrorCounts errorCounts;
    TLogger root{nullptr, "root"};
    std::map<std::string, std::unique_ptr<TLogger>, std::less<>> named;
    TLog log{root};
};

TLoggingState& State() {
    // Never destroyed: objects freed late at process end may still log. Shutdown frees the
    // appenders through ShutDownLogging.
    static auto* state = new TLoggingState;
    return *state;
}

[[noreturn]] void ThrowLoggingException(const std::string& text) {
    throw ELoggingException(text);
}

[[noreturn]] void ThrowLogException(const std::string& text) {
    throw ELog(text);
}

[[noreturn]] void ThrowInvalidFormat(std::string_view format) {
    throw std::invalid_argument("Format '" + std::string(format) +
                                "' invalid or incompatible with argument");
}

}  // namespace

std::string FormatInteger(std::string_view format, long long value) {
    std::string out;
    int nextArgument = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Reads the digits at i and tells whether there were any. The cap keeps the number below
        // 1000000, so the int cannot overflow.
        auto readNumber = [&](int& number) {
            bool any = false;
            number = 0;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9' && number < 100000) {
                number = number * 10 + (format[i++] - '0');
                any = true;
            }
            return any;
        };
        int number = 0;
        int argument = nextArgument;
        const std::size_t indexStart = i;
        if (readNumber(number) && i < format.size() && format[i] == ':') {
            argument = number;
            ++i;
        } else {
            // No colon followed, so the digits were no index: in "%5d" the 5 is read again below
            // as the width.
            i = indexStart;
        }
        bool leftAlign = false;
        if (i < format.size() && format[i] == '-') {
            leftAlign = true;
            ++i;
        }
        int width = 0;
        readNumber(width);
        int precision = -1;
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (!readNumber(precision)) precision = 0;
        }
        if (i >= format.size()) ThrowInvalidFormat(format);
        const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i++])));
        if (type != 'd' && type != 'u' && type != 'x') ThrowInvalidFormat(format);
        // The one argument has index 0. "%d %d" fails at its second specifier because nextArgument
        // is 1 by then, while "%d %0:d" prints the value twice.
        if (argument != 0)
            throw std::invalid_argument("No argument for format '" + std::string(format) + "'");
        nextArgument = argument + 1;
        char digits[64];
        // Precision is a minimum number of digits: 42 with "%.4d" gives "0042". Without one, 1 is
        // used, so zero still prints as "0". Under x and u a negative value prints as its unsigned
        // bit pattern.
        if (type == 'x')
            std::snprintf(digits, sizeof digits, "%.*llX", precision < 0 ? 1 : precision,
                          static_cast<unsigned long long>(value));
        else if (type == 'u')
            std::snprintf(digits, sizeof digits, "%.*llu", precision < 0 ? 1 : precision,
                          static_cast<unsigned long long>(value));
        else
            std::snprintf(digits, sizeof digits, "%.*lld", precision < 0 ? 1 : precision, value);
        std::string field = digits;
        // Width pads with blanks and does not cut: 42 becomes three blanks and "42" with "%5d", or
        // "42" and three blanks with "%-5d".
        if (static_cast<int>(field.size()) < width) {
            const std::string padding(width - field.size(), ' ');
            field = leftAlign ? field + padding : padding + field;
        }
        out += field;
    }
    return out;
}

// ---- TLogger ----

TLogger::TLogger(TLogger* parent, std::string name) : FParent(parent), FName(std::move(name)) {}

TLogger::~TLogger() {
    removeAllAppenders();
}

void TLogger::log(int level, std::string_view text) {
    // Tested before the lock is taken, so a filtered text does not wait for other threads.
    if (level < FThreshold) return;
    std::lock_guard lock(LoggingMutex());
    // The mutex is recursive, so a log call made by an appender gets this far on the same thread;
    // its text is dropped here.
    if (tDispatching) return;
    tDispatching = true;
    try {
        const TLogRecord record(level, std::string(text));
        dispatch(record);
        // Uses the parent's dispatch because its log would return at once while tDispatching is
        // set. Sharing the record also gives both sets of appenders the same time and sequence
        // number.
        if (FParent != nullptr && level >= FParent->threshold()) FParent->dispatch(record);
    } catch (...) {
        // Logging never fails the caller, not even when memory runs out.
    }
    tDispatching = false;
}

void TLogger::dispatch(const TLogRecord& record) {
    // Walks from the back, so erasing entry i leaves the entries still to be visited at their old
    // indexes.
    for (std::size_t i = FAppenders.size(); i-- > 0;) {
        try {
            FAppenders[i]->append(record);
        } catch (...) {
            // A broken appender would fail every later record too; drop it quietly.
            FAppenders.erase(FAppenders.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void TLogger::error(const std::exception& e) {
    const char* message = e.what();
    log(LevelError, message != nullptr ? message : "EUnknownException");
}

void TLogger::error(const std::exception_ptr& e) {
    // Rethrowing is the way to get at the exception's type. A null pointer, or something not
    // derived from std::exception, falls through to the last line.
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& caught) {
        error(caught);
        return;
    } catch (...) {
    }
    log(LevelError, "EUnknownException");
}

void TLogger::addAppender(std::unique_ptr<TAppender> appender) {
    if (!appender) return;
    std::lock_guard lock(LoggingMutex());
    FAppenders.push_back(std::move(appender));
}

void TLogger::removeAppender(const TAppender* appender) {
    std::lock_guard lock(LoggingMutex());
    // Matches by address, so a pointer not in the list changes nothing. A match is destroyed here,
    // and the caller's pointer must not be used afterwards.
    std::erase_if(FAppenders, [&](const auto& owned) { return owned.get() == appender; });
}

void TLogger::removeAllAppenders() {
    std::lock_guard lock(LoggingMutex());
    // Frees the newest first, holding the mutex so that no other thread is in the middle of a
    // dispatch.
    while (!FAppenders.empty()) {
        try {
            FAppenders.pop_back();
        } catch (...) {
        }
    }
}

std::size_t TLogger::appenderCount() const {
    std::lock_guard lock(LoggingMutex());
    return FAppenders.size();
}

// ---- TTimerStack ----

TTimerStack::TTimerStack(std::string owner, std::size_t initialRoom, std::size_t limit,
                         Thrower fail)
    : FOwner(std::move(owner)), FInitialRoom(initialRoom), FLimit(limit), FFail(fail) {}

void TTimerStack::start() {
    std::lock_guard lock(LoggingMutex());
    if (FRoom == 0) FRoom = FInitialRoom;
    const std::size_t open = FStarts.size();
    // The limit matters just when the stack would grow. With room 8 and limit 128, growth comes at
    // 7, 13, 25, 49 and 97 open timers, the last making room for 194; the next growth, at 193
    // open, is refused.
    if (open + 1 >= FRoom) {
        if (open > FLimit) {
            FFail(FOwner + " has been asked to create more than " + std::to_string(open) +
                  " timers");
            throw std::logic_error("timer limit");  // FFail always throws
        }
        // Twice the open timers, and always room for the one being started.
        FRoom = std::max(2 * open, open + 2);
    }
    FStarts.push_back(std::chrono::steady_clock::now());
}

long long TTimerStack::stop() {
    // Read before the lock, so time spent waiting for the mutex is not counted.
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(LoggingMutex());
    if (FStarts.empty()) {
        FFail(FOwner + ".stopTimer() was called but no timers are running");
        throw std::logic_error("no timers");  // FFail always throws
    }
    const auto started = FStarts.back();
    FStarts.pop_back();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - started).count();
}

std::size_t TTimerStack::openTimers() const {
    std::lock_guard lock(LoggingMutex());
    return FStarts.size();
}

// ---- TTimerLogger ----

TTimerLogger::TTimerLogger(TLogger* parent, std::string name)
    : TLogger(parent, std::move(name)), FTimers("TTimerLogger", 8, 128, ThrowLoggingException) {}

void TTimerLogger::log(int level, std::string_view text) {
    if (text.empty()) {
        startTimer();
        return;
    }
    // Runs before the level is checked, so the timer is removed even when the text is then
    // filtered out. With no timer running, the exception goes to the caller, because this call
    // stands outside the try.
    const long long milliseconds = stopTimer();
    std::string message;
    try {
        message = FormatInteger(text, milliseconds);
    } catch (const std::exception& e) {
        // A text that is no valid format is still logged, with the reason after a line break that
        // the HTML layout recognises.
        message = std::string(text) + "\r" + e.what();
    }
    TLogger::log(level, message);
}

void TTimerLogger::startTimer() {
    FTimers.start();
}

long long TTimerLogger::stopTimer() {
    return FTimers.stop();
}

// ---- TLog ----

TLog::TLog(TLogger& target) : FTarget(target), FTimers("TLog", 2, 1024, ThrowLogException) {}

void TLog::Add(int type, std::string_view text) {
    int level = LevelError;
    if (type <= 2)
        level = LevelDebug;
    else if (type <= 7)
        level = LevelInfo;
    else if (type == 8)
        level = LevelWarn;
    {
        // Counted whatever the target's threshold, and by exact type: type 10 logs at ERROR but
        // does not raise the error count.
        std::lock_guard lock(LoggingMutex());
        if (type == 8) ++FWarnings;
        if (type == 9) ++FErrors;
    }
    FTarget.log(level, text);
}

void TLog::exception(const std::exception& e) {
    const char* message = e.what();
    Add(9, ExceptionClassName(e) + ":::" + (message != nullptr ? message : ""));
}

void TLog::startTimer() {
    FTimers.start();
}

long long TLog::stopTimer() {
    return FTimers.stop();
}

long long TLog::stopTimer(int type, std::string_view text, std::string_view extra) {
    const long long milliseconds = stopTimer();
    // "Load" with 12 ms and extra "ok" gives "Load 12(ms) ok"; with empty text it is "12(ms) ok".
    std::string message = text.empty() ? std::string() : std::string(text) + " ";
    message += std::to_string(milliseconds) + "(ms) ";
    message += extra;
    Add(type, message);
    return milliseconds;
}

int TLog::warningCount() const {
    std::lock_guard lock(LoggingMutex());
    return FWarnings;
}

int TLog::errorCount() const {
    std::lock_guard lock(LoggingMutex());
    return FErrors;
}

// ---- Program-wide objects ----

TLogger& Logger() {
    return State().root;
}

TLog& Log() {
    return State().log;
}

ErrorCounts& ErrorCounter() {
    return State().errorCounts;
}

std::vector<std::string> TechnicalLogRows() {
    std::lock_guard lock(LoggingMutex());
    const auto& rows = State().technicalLog;
    return {rows.begin(), rows.end()};
}

bool WriteTechnicalLogRaw(int fd) {
    // Gives up at once when another thread holds the mutex, since that thread may never release it
    // during a crash.
    std::unique_lock lock(LoggingMutex(), std::try_to_lock);
    if (!lock.owns_lock()) return false;
    for (const std::string& row : State().technicalLog) {
        std::size_t done = 0;
        while (done < row.size()) {
            // A write may take just part of a row, so the loop carries on from the first byte not
            // yet written.
            ssize_t n = ::write(fd, row.data() + done, row.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
    }
    return true;
}

TLogger& NamedLogger(std::string_view name) {
    std::lock_guard lock(LoggingMutex());
    auto& state = State();
    if (auto found = state.named.find(name); found != state.named.end()) return *found->second;
    std::unique_ptr<TLogger> logger;
    if (name == "TTimerLogger")
        logger = std::make_unique<TTimerLogger>(&state.root);
    else
        logger = std::make_unique<TLogger>(&state.root, std::string(name));
    // The map owns the logger through a pointer, so the returned reference stays valid as more
    // names are added.
    return *state.named.emplace(std::string(name), std::move(logger)).first->second;
}

TLogger& FrameworkLogger() {
    return NamedLogger("Playdex.Framework");
}

TTimerLogger& TimerLogger() {
    // The cast holds because NamedLogger makes a TTimerLogger for exactly this name; the two must
    // change together.
    return static_cast<TTimerLogger&>(NamedLogger("TTimerLogger"));
}

void SetUpLogging(bool debug, const std::filesystem::path& logsFolder) {
    std::lock_guard lock(LoggingMutex());
    auto& state = State();
    TLogger& root = state.root;
    root.removeAllAppenders();
    root.setThreshold(LevelInfo);
    // These two come before the debug file is tried, so a failure to open it reaches the technical
    // log and the error counter.
    root.addAppender(std::make_unique<TStringsAppender>(state.technicalLog));
    root.addAppender(std::make_unique<TErrorCounterAppender>(state.errorCounts));
    if (debug) {
        root.setThreshold(LevelTrace);
        try {
            // Logging starts before the data folders are made, so a first run makes its own.
            try {
                MakePrivateFolder(logsFolder);
            } catch (const std::exception&) {
                // The file cannot be made either; the warning below says so.
            }
            root.addAppender(std::make_unique<TSafeFileAppender>(logsFolder / "playdex-debug.log"));
            root.info("Runtime parameter -debug specifed so creating log file playdex-debug.log");
        } catch (const ELoggingException& e) {
            root.warn("Could not turn on debug logging - flag=-debug");
            root.error(e);
        }
    }
    FrameworkLogger();
    // A named logger keeps its own threshold, INFO at first. Without this line the timer logger
    // would drop DEBUG texts even when the root accepts them.
    TimerLogger().setThreshold(root.threshold());
}

void ShutDownLogging() {
    Logger().removeAllAppenders();
}

std::string FormatByteSize(std::int64_t bytes) {
    constexpr double kKilo = 1024.0;
    if (bytes == 1) return "1 byte";
    if (bytes < 1024) return std::to_string(bytes) + " bytes";
    char text[64];
    // Moves to the next unit at half of it: 524288 bytes show as 0.5 Mb, not 512.0 Kb. The number
    // is padded to eight characters.
    if (bytes < 512LL * 1024)
        std::snprintf(text, sizeof text, "%8.1f Kb", bytes / kKilo);
    else if (bytes < 512LL * 1024 * 1024)
        std::snprintf(text, sizeof text, "%8.1f Mb", bytes / (kKilo * kKilo));
    else
        std::snprintf(text, sizeof text, "%8.1f Gb", bytes / (kKilo * kKilo * kKilo));
    return text;
}

}  // namespace playdex
