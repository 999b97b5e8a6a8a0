/*
 * Names levels, stamps new records with time and sequence number, and provides the one mutex the
 * loggers share.
 */
#include "base/log_record.h"

#include <atomic>
#include <cstdio>
#include <utility>

namespace playdex {

namespace {
// Atomic, so records made on different threads get different numbers even when no lock is held.
std::atomic<long long> gNextSequence{1};
}  // namespace

std::string LevelName(int level) {
    switch (level) {
        case LevelTrace:
            return "TRACE";
        case LevelDebug:
            return "DEBUG";
        case LevelInfo:
            return "INFO ";
        case LevelWarn:
            return "WARN ";
        case LevelError:
            return "ERROR";
        case LevelFatal:
            return "FATAL";
        default: {
            char digits[16];
            // Pads with zeros: 4500 becomes "004500". The longest int, eleven characters with its
            // sign, fits the buffer.
            std::snprintf(digits, sizeof digits, "%06d", level);
            return digits;
        }
    }
}

TLogRecord::TLogRecord(int level, std::string message)
    : time(std::chrono::system_clock::now()),
      level(level),
      message(std::move(message)),
      sequence(gNextSequence.fetch_add(1)) {}

std::recursive_mutex& LoggingMutex() {
    // Never destroyed, so objects freed late at process end may still log safely.
    static auto* mutex = new std::recursive_mutex;
    return *mutex;
}

}  // namespace playdex
