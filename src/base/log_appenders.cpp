/*
 * Delivers log records to their destinations: a list of rows, a set of counters or a file. The row
 * and file appenders have their layout turn the record into text first; the counter looks only at
 * the level. LoggingMutex guards the counters and the row list, while the file appenders take no
 * lock here. Failures to open or write a file surface as logging exceptions with the system error
 * nested inside.
 */
#include "base/log_appenders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

namespace playdex {

namespace {

std::exception_ptr ErrnoError(const std::string& what) {
    return std::make_exception_ptr(std::system_error(errno, std::generic_category(), what));
}

// Writes the whole line or throws.
void WriteLine(int file, const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    // write() may take only part of the text: if 60 of 100 bytes go out, the next turn sends the
    // 40 from offset 60. A call interrupted by a signal is repeated.
    while (written < text.size()) {
        const ssize_t n = ::write(file, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw ELoggingException("Cannot write to file", ErrnoError("write"));
        written += static_cast<std::size_t>(n);
    }
}

void CloseFile(int& file) {
    if (file >= 0) ::close(file);
    // Marks the descriptor as closed, so a second call does nothing and cannot close a number the
    // system has since reused.
    file = -1;
}

// The current time as "yyyy-mmm-dd hhnnss", e.g. 2024-Mar-05 141502.
std::string FileNameTime() {
    // Fixed English names keep the file name independent of the locale, which strftime's month
    // names would follow.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%s-%02d %02d%02d%02d", local.tm_year + 1900,
                  months[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// Empties an existing file, refuses a symbolic link as the last part of the path and keeps the
// descriptor from programs started with exec.
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;

}  // namespace

TAppender::TAppender(std::unique_ptr<TLayout> layout) : FLayout(std::move(layout)) {
    // A null layout is replaced here, so the appenders can call layout() without a check.
    if (!FLayout) FLayout = std::make_unique<TStandardLayout>();
}

TAppender::~TAppender() = default;

// Levels below LevelWarn count as nothing, and LevelError and above all count as errors. The
// totals and the new counts rise together under one lock.
void ErrorCounts::count(int level) {
    std::lock_guard lock(LoggingMutex());
    if (level == LevelWarn) {
        ++FTotalWarnings;
        ++FNewWarnings;
    } else if (level >= LevelError) {
        ++FTotalErrors;
        ++FNewErrors;
    }
}

int ErrorCounts::totalWarnings() const {
    std::lock_guard lock(LoggingMutex());
    return FTotalWarnings;
}

int ErrorCounts::totalErrors() const {
    std::lock_guard lock(LoggingMutex());
    return FTotalErrors;
}

int ErrorCounts::newWarnings() const {
    std::lock_guard lock(LoggingMutex());
    return FNewWarnings;
}

int ErrorCounts::newErrors() const {
    std::lock_guard lock(LoggingMutex());
    return FNewErrors;
}

bool ErrorCounts::hasNew() const {
    std::lock_guard lock(LoggingMutex());
    return FNewWarnings > 0 || FNewErrors > 0;
}

// Clears only the new counts; the totals keep running, so hasNew() reports what came after the
// last reset.
void ErrorCounts::reset() {
    std::lock_guard lock(LoggingMutex());
    FNewWarnings = 0;
    FNewErrors = 0;
}

TStringsAppender::TStringsAppender(std::deque<std::string>& rows)
    : TAppender(std::make_unique<THTMLLayout>()), FRows(rows) {}

void TStringsAppender::append(const TLogRecord& record) {
    try {
        // Formatting is done before the lock is taken, which keeps the locked part short.
        std::string row = layout().format(record);
        std::lock_guard lock(LoggingMutex());
        // At 200 rows the one at index 100 goes, so the first 100 rows stay for good and the other
        // 100 are the latest. The start of the log thus remains visible, and the list does not
        // grow past 200.
        if (FRows.size() >= 200) FRows.erase(FRows.begin() + 100);
        FRows.push_back(std::move(row));
    } catch (...) {
        throw ELoggingException("Logging to TStrings failed", std::current_exception());
    }
}

// The null layout is enough because append() never formats the record.
TErrorCounterAppender::TErrorCounterAppender(ErrorCounts& counts)
    : TAppender(std::make_unique<TNullLayout>()), FCounts(counts) {}

void TErrorCounterAppender::append(const TLogRecord& record) {
    FCounts.count(record.level);
}

TSafeFileAppender::TSafeFileAppender(const std::filesystem::path& fileName) {
    FFile = ::open(fileName.c_str(), kCreateFlags, 0600);
    if (FFile < 0)
        throw ESafeFileAppenderException(
            "Cannot create Appender for file \"" + fileName.string() + "\"", ErrnoError("open"));
    // The log may hold member data: an older file left readable by others is closed up too.
    (void)::fchmod(FFile, 0600);
}

TSafeFileAppender::~TSafeFileAppender() {
    CloseFile(FFile);
}

void TSafeFileAppender::append(const TLogRecord& record) {
    // write() goes straight to the file, so every line is flushed as soon as it is written.
    WriteLine(FFile, layout().format(record));
}

TFileAppender::TFileAppender(const std::string& fileName, std::unique_ptr<TLayout> layout,
                             bool append)
    : TAppender(std::move(layout)), FFileName(fileName) {
    // Only the first "%dt" is replaced, once at construction, so the appender keeps one file
    // however long it runs.
    if (const auto at = FFileName.find("%dt"); at != std::string::npos)
        FFileName.replace(at, 3, FileNameTime());
    // Append mode with no file yet falls through to the branch that creates one.
    if (append && std::filesystem::exists(FFileName)) {
        // O_APPEND puts each write at the current end of the file, even when something else has
        // added to it.
        FFile = ::open(FFileName.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        if (FFile < 0)
            throw ELoggingException("Cannot append to file \"" + FFileName + "\"",
                                    ErrnoError("open"));
    } else {
        FFile = ::open(FFileName.c_str(), kCreateFlags, 0600);
        if (FFile < 0)
            throw ELoggingException("Cannot create file \"" + FFileName + "\"", ErrnoError("open"));
    }
}

TFileAppender::~TFileAppender() {
    CloseFile(FFile);
}

void TFileAppender::append(const TLogRecord& record) {
    WriteLine(FFile, layout().format(record));
}

}  // namespace playdex
