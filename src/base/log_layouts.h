#pragma once
// Layouts turn a log record into the text an appender writes.
#include <string>
#include <string_view>

#include "base/log_record.h"

namespace playdex {

class TLayout {
  public:
    virtual ~TLayout() = default;
    virtual std::string format(const TLogRecord& record) const = 0;
};

// For appenders that only look at the level.
class TNullLayout : public TLayout {
  public:
    std::string format(const TLogRecord& record) const override { return {}; }
};

// "yyyy-mm-dd hh:mm:ss LEVEL message"; a message starting with "-" becomes a rule of dashes.
class TStandardLayout : public TLayout {
  public:
    std::string format(const TLogRecord& record) const override;
};

// One row of the technical log table; "-" alone becomes a horizontal rule.
class THTMLLayout : public TLayout {
  public:
    std::string format(const TLogRecord& record) const override;
};

// Style rules for the technical log rows, shared by the log view and the error report.
std::string_view LoggingCSS();

}  // namespace playdex
