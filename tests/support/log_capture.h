#pragma once
// Collects what the root logger is given while it lives, beside the program's own appenders.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/log_appenders.h"
#include "base/logging.h"

namespace playdex::testing {

class TLogCapture {
  public:
    // A threshold of its own for the capture's life (LevelDebug to see debug lines); -1 keeps it.
    explicit TLogCapture(int threshold = -1) : savedThreshold_(Logger().threshold()) {
        if (threshold >= 0) Logger().setThreshold(threshold);
        auto appender = std::make_unique<Appender>(records_);
        appender_ = appender.get();
        Logger().addAppender(std::move(appender));
    }
    ~TLogCapture() {
        Logger().removeAppender(appender_);
        Logger().setThreshold(savedThreshold_);
    }
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;

    bool Contains(const std::string& part) const {
        for (const auto& [level, text] : records_)
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    // A line at that level holding the text.
    bool Has(int level, const std::string& part) const {
        for (const auto& [lineLevel, text] : records_)
            if (lineLevel == level && text.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& record : records_) texts.push_back(record.second);
        return texts;
    }
    // "LEVEL message", the level as the log writes it.
    std::vector<std::string> LevelLines() const {
        std::vector<std::string> lines;
        for (const auto& [level, text] : records_) lines.push_back(LevelName(level) + " " + text);
        return lines;
    }

  private:
    using Records = std::vector<std::pair<int, std::string>>;
    class Appender : public TAppender {
      public:
        explicit Appender(Records& into) : into_(into) {}
        void append(const TLogRecord& record) override {
            into_.emplace_back(record.level, record.message);
        }

      private:
        Records& into_;
    };
    Records records_;
    TAppender* appender_ = nullptr;
    int savedThreshold_;
};

}  // namespace playdex::testing
