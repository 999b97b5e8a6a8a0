#pragma once
// Appenders: where log records go. Each owns its layout.
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "base/log_layouts.h"
#include "base/log_record.h"

namespace playdex {

class TAppender {
  public:
    // A standard layout when none is given.
    explicit TAppender(std::unique_ptr<TLayout> layout = nullptr);
    virtual ~TAppender();
    TAppender(const TAppender&) = delete;
    TAppender& operator=(const TAppender&) = delete;

    virtual void append(const TLogRecord& record) = 0;
    const TLayout& layout() const { return *FLayout; }

  private:
    std::unique_ptr<TLayout> FLayout;
};

// Warnings and errors seen so far, in total and since the last reset.
class ErrorCounts {
  public:
    // Level 4000 exactly is a warning; 5000 and above an error; anything else is not counted.
    void count(int level);
    int totalWarnings() const;
    int totalErrors() const;
    int newWarnings() const;
    int newErrors() const;
    bool hasNew() const;
    // Clears the new counts only.
    void reset();

  private:
    int FTotalWarnings = 0;
    int FTotalErrors = 0;
    int FNewWarnings = 0;
    int FNewErrors = 0;
};

// One HTML table row per record into the technical log. Once the log holds 200 rows the 101st is
// dropped first: the first 100 rows tell how start-up went, the rest is a rolling window.
class TStringsAppender : public TAppender {
  public:
    explicit TStringsAppender(std::deque<std::string>& rows);
    void append(const TLogRecord& record) override;

  private:
    std::deque<std::string>& FRows;
};

class TErrorCounterAppender : public TAppender {
  public:
    explicit TErrorCounterAppender(ErrorCounts& counts);
    void append(const TLogRecord& record) override;

  private:
    ErrorCounts& FCounts;
};

// The debug log: created afresh, each line written through at once so nothing is lost in a crash.
// Never follows a symbolic link in place of the file.
class TSafeFileAppender : public TAppender {
  public:
    explicit TSafeFileAppender(const std::filesystem::path& fileName);
    ~TSafeFileAppender() override;
    void append(const TLogRecord& record) override;

  private:
    int FFile = -1;
};

// A log file with a chosen layout; the first "%dt" in the name becomes the current time
// "yyyy-mmm-dd hhnnss". With `append` an existing file is continued, otherwise it is created.
class TFileAppender : public TAppender {
  public:
    TFileAppender(const std::string& fileName, std::unique_ptr<TLayout> layout, bool append);
    ~TFileAppender() override;
    void append(const TLogRecord& record) override;
    const std::string& fileName() const { return FFileName; }

  private:
    std::string FFileName;
    int FFile = -1;
};

}  // namespace playdex
