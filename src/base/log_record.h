#pragma once
// Levels, records and the exceptions of the logger.
#include <chrono>
#include <mutex>
#include <string>

#include "base/exceptions.h"

namespace playdex {

constexpr int LevelTrace = 0;
constexpr int LevelDebug = 1000;
constexpr int LevelInfo = 3000;
constexpr int LevelWarn = 4000;
constexpr int LevelError = 5000;
constexpr int LevelFatal = 6000;

// "TRACE", "DEBUG", "INFO ", "WARN ", "ERROR", "FATAL"; any other level as six digits.
std::string LevelName(int level);

struct TLogRecord {
    // Stamps the record with the current time and the next sequence number.
    TLogRecord(int level, std::string message);

    std::chrono::system_clock::time_point time;
    int level;
    std::string message;
    long long sequence;  // program-wide, from 1, one per record made
};

class ELoggingException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "ELoggingException"; }
};

class ESafeFileAppenderException : public ELoggingException {
  public:
    using ELoggingException::ELoggingException;
    std::string ClassName() const override { return "ESafeFileAppenderException"; }
};

// Guards every logger, appender, counter and the technical log: the catalogue publisher logs from
// its own thread. Recursive so that code run while dispatching may read the counters.
std::recursive_mutex& LoggingMutex();

}  // namespace playdex
