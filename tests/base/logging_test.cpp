/*
 * Follows a log record from the exception texts and layouts through appenders and loggers to the
 * program-wide set-up. The logger, timer and TLog tests build loggers of their own and compare
 * what reaches a recording or counting appender. The set-up tests work on the shared loggers,
 * error counter and technical log rows instead, so they compare counters with values taken
 * beforehand, find rows by their text and leave debug logging off. Tests that write files do so in
 * a temporary folder that is removed when the test ends.
 */
#include "base/logging.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace playdex {
namespace {

namespace fs = std::filesystem;

// Writes "tag:level:message" for each record it is given.
class TRecordingAppender : public TAppender {
  public:
    TRecordingAppender(std::vector<std::string>& out, std::string tag)
        : FOut(out), FTag(std::move(tag)) {}
    void append(const TLogRecord& record) override {
        FOut.push_back(FTag + ":" + std::to_string(record.level) + ":" + record.message);
    }

  private:
    // Refers to the test's own vector, which must outlive the logger that owns this appender; the
    // tests declare the vector first, so it is destroyed last.
    std::vector<std::string>& FOut;
    std::string FTag;
};

// Fails on each record and counts the attempts, so a test can tell an appender that was dropped
// from one that is still called and fails again.
class TThrowingAppender : public TAppender {
  public:
    explicit TThrowingAppender(int& calls) : FCalls(calls) {}
    void append(const TLogRecord&) override {
        // Counted before the throw, or the failing call would go unrecorded.
        ++FCalls;
        throw std::runtime_error("disk gone");
    }

  private:
    int& FCalls;
};

// A record at 2024-03-05 14:15:02 local time with sequence number 42.
TLogRecord FixedRecord(int level, std::string message) {
    TLogRecord record(level, std::move(message));
    // tm counts years from 1900, so 2024 is stored as 124, and months from 0, so 2 means March.
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 15;
    local.tm_sec = 2;
    // A negative value lets mktime work out whether summer time applies; a fixed 0 would move the
    // hour in a zone that has it on that date.
    local.tm_isdst = -1;
    // The fields are read as local time, so a layout that prints local time shows 14:15:02 in
    // whatever zone the test runs.
    record.time = std::chrono::system_clock::from_time_t(std::mktime(&local));
    record.sequence = 42;
    return record;
}

// Returns "" for a missing file as well as for an empty one.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Owns one folder for the length of a test and removes it with everything in it, also when an
// ASSERT or FAIL leaves the test early.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "playdex-logging-XXXXXX").string();
        FPath = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The overload with an error code does not report failures by throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(FPath, ignored);
    }
    const fs::path& path() const { return FPath; }

  private:
    fs::path FPath;
};

// Looks for a part of a row, since the rows also carry a time that a test cannot predict.
bool Contains(const std::vector<std::string>& rows, const std::string& text) {
    for (const auto& row : rows)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

// ---- Exceptions ----

TEST(NestedException, MessageNamesClassTextAndCause) {
    struct Case {
        std::exception_ptr cause;
        std::string expected;
    };
    // With no cause the text is the class name and the message. A cause adds a second line with
    // its class in brackets and its own what(), so ELog is named twice: once in brackets and once
    // by its own text. A thrown 42 is no std::exception and has no message to read, hence the
    // fixed text.
    const Case cases[] = {
        {nullptr, "ELoggingException: Cannot write to file"},
        {std::make_exception_ptr(std::runtime_error("disk full")),
         "ELoggingException: Cannot write to file\r\n(std::runtime_error) disk full"},
        {std::make_exception_ptr(ELog("inner")),
         "ELoggingException: Cannot write to file\r\n(ELog) ELog: inner"},
        {std::make_exception_ptr(42),
         "ELoggingException: Cannot write to file\r\n(*Could not read message from root "
         "Exception*)"},
    };
    for (const auto& c : cases) {
        const ELoggingException e("Cannot write to file", c.cause);
        EXPECT_EQ(e.what(), c.expected);
        // Text() stays the bare message whatever the cause, while what() carries the class name
        // and the cause.
        EXPECT_EQ(e.Text(), "Cannot write to file");
    }
}

TEST(NestedException, ClassNames) {
    EXPECT_EQ(ExceptionClassName(ENestedException("x")), "ENestedException");
    EXPECT_EQ(ExceptionClassName(ESafeFileAppenderException("x")), "ESafeFileAppenderException");
    EXPECT_EQ(ExceptionClassName(std::invalid_argument("x")), "std::invalid_argument");
    // The safe file appender's failure is a logging failure, so set-up catches it as one.
    EXPECT_THROW(throw ESafeFileAppenderException("x"), ELoggingException);
}

// ---- Levels and layouts ----

TEST(LogLayouts, LevelNames) {
    // INFO and WARN are padded to five characters so that the messages line up. A level without a
    // name is printed as six characters filled with zeros, and a minus sign uses up one of them:
    // -1 gives -00001.
    const std::pair<int, std::string> cases[] = {
        {LevelTrace, "TRACE"}, {LevelDebug, "DEBUG"}, {LevelInfo, "INFO "}, {LevelWarn, "WARN "},
        {LevelError, "ERROR"}, {LevelFatal, "FATAL"}, {3500, "003500"},     {-1, "-00001"}};
    for (const auto& [level, name] : cases) EXPECT_EQ(LevelName(level), name) << level;
}

TEST(LogLayouts, StandardLayout) {
    const std::string dashes(50, '-');
    // A message that is exactly "-" becomes a line of 50 dashes; one that merely starts with a
    // dash is left alone.
    const std::pair<std::string, std::string> cases[] = {
        {"Opened \"toys\"", "2024-03-05 14:15:02 INFO  Opened \"toys\""},
        {"-", "2024-03-05 14:15:02 INFO  " + dashes},
        {"-import6 finished", "2024-03-05 14:15:02 INFO  -import6 finished"},
        {"", "2024-03-05 14:15:02 INFO  "},
    };
    for (const auto& [message, expected] : cases)
        EXPECT_EQ(TStandardLayout().format(FixedRecord(LevelInfo, message)), expected);
    EXPECT_EQ(TStandardLayout().format(FixedRecord(4500, "odd")), "2024-03-05 14:15:02 004500 odd");
}

TEST(LogLayouts, HTMLLayout) {
    // The time and sequence cells are styled LOGDEBUG at each level; only the message cell takes
    // the class of the record's own level.
    const std::string head =
        "<tr><td valign=\"top\" class=\"LOGDEBUG\">20240305&nbsp;141502 </td>"
        "<td valign=\"top\" align=\"right\"  class=\"LOGDEBUG\">(42)</td>";
    struct Case {
        int level;
        std::string message;
        std::string expected;
    };
    // A run of line breaks becomes one <br/> and a break at the end is dropped, so the second
    // message has two breaks in all. The bytes C3 A9 are one UTF-8 character with code 3 * 64 + 41
    // = 233, written as &#233;. A level without a name puts its six digits into the class,
    // LOG003500.
    const Case cases[] = {
        {LevelInfo, "-", "<tr><td/><td/><td><hr class=\"logbreak\" /></td></tr>"},
        {LevelInfo, "-import6 finished",
         head + "<td class=\"LOGINFO\" valign=\"top\">-import6 finished</td></tr>"},
        {LevelWarn, "a<b\r\n\r\nc & \"d\"\nlast\r",
         head + "<td class=\"LOGWARN\" valign=\"top\">a&lt;b<br/>c &amp; &quot;d&quot;<br/>last"
                "</td></tr>"},
        {LevelError, "Caf\xC3\xA9",
         head + "<td class=\"LOGERROR\" valign=\"top\">Caf&#233;</td></tr>"},
        {3500, "", head + "<td class=\"LOG003500\" valign=\"top\"></td></tr>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(THTMLLayout().format(FixedRecord(c.level, c.message)), c.expected) << c.message;
}

TEST(LogLayouts, NullLayoutAndSharedStyle) {
    EXPECT_EQ(TNullLayout().format(FixedRecord(LevelFatal, "gone")), "");
    const std::string css(LoggingCSS());
    // These are the class names the HTML layout writes into its rows; a rule missing here would
    // leave rows of that level without a style.
    for (const char* rule : {".LOGFATAL", ".LOGERROR", ".LOGWARN", ".LOGINFO", ".LOGDEBUG",
                             ".LOGTRACE", "hr.logbreak"})
        EXPECT_NE(css.find(rule), std::string::npos) << rule;
}

// ---- Appenders ----

TEST(LogAppenders, TechnicalLogKeepsStartupRowsAndRollsTheRest) {
    // The appender writes into this deque by reference. It holds at most 200 rows: the first 100
    // stay for good and the other 100 roll.
    std::deque<std::string> rows;
    TStringsAppender appender(rows);
    // The brackets make each message unique as a part of a row; a bare m1 would also be found in
    // m10 and m100.
    for (int i = 1; i <= 200; ++i)
        appender.append(TLogRecord(LevelInfo, "[m" + std::to_string(i) + "]"));
    ASSERT_EQ(rows.size(), 200u);
    appender.append(TLogRecord(LevelInfo, "[m201]"));
    ASSERT_EQ(rows.size(), 200u);
    EXPECT_NE(rows[0].find("[m1]"), std::string::npos);
    EXPECT_NE(rows[99].find("[m100]"), std::string::npos);
    // Record 201 pushes out the oldest row of the rolling half, m101 at index 100, so m102 moves
    // up into its place while m1 to m100 stay.
    EXPECT_NE(rows[100].find("[m102]"), std::string::npos);
    EXPECT_NE(rows[199].find("[m201]"), std::string::npos);
    // Contains takes a vector, so the deque is copied into one for the call.
    EXPECT_FALSE(Contains({rows.begin(), rows.end()}, "[m101]"));
}

TEST(LogAppenders, ErrorCounterCountsWarningsAndErrors) {
    struct Case {
        int level;
        int warnings;
        int errors;
    };
    // Warnings are counted at exactly LevelWarn, which is 4000, so its neighbours 3999 and 4001
    // add nothing, and 4999 is not yet an error. LevelError and LevelFatal both count as errors.
    const Case cases[] = {{LevelInfo, 0, 0}, {3999, 0, 0},       {LevelWarn, 1, 0}, {4001, 0, 0},
                          {4999, 0, 0},      {LevelError, 0, 1}, {LevelFatal, 0, 1}};
    for (const auto& c : cases) {
        ErrorCounts counts;
        TErrorCounterAppender appender(counts);
        appender.append(TLogRecord(c.level, "x"));
        EXPECT_EQ(counts.totalWarnings(), c.warnings) << c.level;
        EXPECT_EQ(counts.totalErrors(), c.errors) << c.level;
        EXPECT_EQ(counts.hasNew(), c.warnings + c.errors > 0) << c.level;
    }
}

TEST(LogAppenders, ResetClearsOnlyTheNewCounts) {
    ErrorCounts counts;
    counts.count(LevelWarn);
    counts.count(LevelError);
    // The new counts start again from zero while the totals run on, so after the fatal record
    // below there is one new error but two in total.
    counts.reset();
    EXPECT_FALSE(counts.hasNew());
    EXPECT_EQ(counts.totalWarnings(), 1);
    EXPECT_EQ(counts.totalErrors(), 1);
    counts.count(LevelFatal);
    EXPECT_TRUE(counts.hasNew());
    EXPECT_EQ(counts.newErrors(), 1);
    EXPECT_EQ(counts.newWarnings(), 0);
    EXPECT_EQ(counts.totalErrors(), 2);
}

TEST(LogAppenders, SafeFileAppenderTruncatesAndWritesEachLineAtOnce) {
    TempFolder folder;
    const fs::path file = folder.path() / "debug.log";
    std::ofstream(file) << "old content\n";
    TSafeFileAppender appender(file);
    // The old content is gone as soon as the appender exists, before anything is logged.
    EXPECT_EQ(ReadFile(file), "");
    appender.append(TLogRecord(LevelInfo, "first"));
    // Readable before anything is closed: written through at once.
    EXPECT_TRUE(std::regex_match(ReadFile(file),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d INFO  first\n)")));
    appender.append(TLogRecord(LevelDebug, "second"));
    EXPECT_TRUE(std::regex_search(ReadFile(file), std::regex(R"(first\n.* DEBUG second\n$)")));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The file was created above with ordinary permissions, so the appender must also see to the
    // mode of a file that was already there.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(LogAppenders, SafeFileAppenderRefusesASymbolicLink) {
    TempFolder folder;
    const fs::path target = folder.path() / "precious.txt";
    const fs::path link = folder.path() / "debug.log";
    std::ofstream(target) << "keep me";
    fs::create_symlink(target, link);
    // Written as try and catch, not as EXPECT_THROW, because the texts of the exception are
    // checked too. FAIL is reached only if the constructor returns.
    try {
        TSafeFileAppender appender(link);
        FAIL() << "a symbolic link was followed";
    } catch (const ESafeFileAppenderException& e) {
        EXPECT_EQ(e.Text(), "Cannot create Appender for file \"" + link.string() + "\"");
        // The cause is a system_error whose text starts with the name of the failed call, open; it
        // follows the message on a line of its own.
        EXPECT_NE(std::string(e.what()).find("\r\n(std::system_error) open"), std::string::npos);
    }
    EXPECT_EQ(ReadFile(target), "keep me");
}

TEST(LogAppenders, FileAppenderNamesByTimeAndAppends) {
    TempFolder folder;
    // The %dt in the pattern is replaced by the date and time, giving a name like "run 2024-Mar-05
    // 141502.log".
    const std::string pattern = (folder.path() / "run %dt.log").string();
    std::string name;
    {
        // A null layout selects the standard one, as the INFO row read below shows; the last
        // argument says whether to append.
        TFileAppender appender(pattern, nullptr, false);
        // Kept because the time is already filled in; using the pattern again a second later would
        // name another file.
        name = appender.fileName();
        appender.append(TLogRecord(LevelInfo, "one"));
    }
    EXPECT_TRUE(std::regex_match(fs::path(name).filename().string(),
                                 std::regex(R"(run \d{4}-[A-Z][a-z]{2}-\d\d \d{6}\.log)")))
        << name;
    {
        // Appending keeps the first row, and the null layout turns the second record into an empty
        // text, so only its line end is added: the file ends in two \n.
        TFileAppender appender(name, std::make_unique<TNullLayout>(), true);
        appender.append(TLogRecord(LevelInfo, "two"));
    }
    EXPECT_TRUE(std::regex_match(ReadFile(name), std::regex(R"(.* INFO  one\n\n)")));
    { TFileAppender appender(name, std::make_unique<TNullLayout>(), false); }
    // Opening without appending empties the file even though nothing was logged to it.
    EXPECT_EQ(ReadFile(name), "");
    EXPECT_THROW(TFileAppender((folder.path() / "missing" / "x.log").string(), nullptr, false),
                 ELoggingException);
}

// ---- Loggers ----

TEST(Logger, RecordGoesToOwnAppendersThenParentsNewestFirst) {
    std::vector<std::string> seen;
    // Declared from the top down because a child keeps a pointer to its parent; destruction runs
    // the other way, so no logger outlives the one it points to.
    TLogger grandparent;
    TLogger parent(&grandparent);
    TLogger child(&parent);
    // Would accept any record, yet no "grandparent" row is expected below: a record goes one step
    // up, to the parent's appenders, and no further.
    grandparent.setThreshold(LevelTrace);
    grandparent.addAppender(std::make_unique<TRecordingAppender>(seen, "grandparent"));
    parent.addAppender(std::make_unique<TRecordingAppender>(seen, "parent1"));
    parent.addAppender(std::make_unique<TRecordingAppender>(seen, "parent2"));
    child.addAppender(std::make_unique<TRecordingAppender>(seen, "child1"));
    child.addAppender(std::make_unique<TRecordingAppender>(seen, "child2"));
    // A null appender is ignored, not stored, so the count stays at two.
    child.addAppender(nullptr);
    EXPECT_EQ(child.appenderCount(), 2u);

    // The parent's own threshold applies to what its child hands up: the info record at 3000 stops
    // here, the warning at 4000 passes.
    parent.setThreshold(LevelWarn);
    child.setThreshold(LevelInfo);
    child.debug("below the child");
    child.info("child only");
    child.warn("both");
    // The child's threshold is checked first, so a warning it refuses does not reach the parent
    // either, although the parent would take it.
    child.setThreshold(LevelError);
    child.warn("the child's threshold stops it");
    const std::vector<std::string> expected = {"child2:3000:child only", "child1:3000:child only",
                                               "child2:4000:both",       "child1:4000:both",
                                               "parent2:4000:both",      "parent1:4000:both"};
    EXPECT_EQ(seen, expected);
}

TEST(Logger, ThrowingAppenderIsDroppedSilently) {
    std::vector<std::string> seen;
    int calls = 0;
    TLogger logger;
    logger.addAppender(std::make_unique<TRecordingAppender>(seen, "kept"));
    // Added last, so it is called first. That "one" still arrives at the older appender shows that
    // the exception does not stop the rest of the round.
    logger.addAppender(std::make_unique<TThrowingAppender>(calls));
    EXPECT_NO_THROW(logger.info("one"));
    EXPECT_NO_THROW(logger.info("two"));
    // One call for two records: the appender was removed after its first failure.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(logger.appenderCount(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"kept:3000:one", "kept:3000:two"}));
}

TEST(Logger, SequenceNumbersOnlyForRecordsMade) {
    std::vector<long long> sequences;
    struct TSequenceAppender : TAppender {
        explicit TSequenceAppender(std::vector<long long>& out) : out(out) {}
        void append(const TLogRecord& record) override { out.push_back(record.sequence); }
        std::vector<long long>& out;
    };
    TLogger logger;
    logger.addAppender(std::make_unique<TSequenceAppender>(sequences));
    logger.info("a");
    // Below the threshold of a new logger, so no record is made and no number is used up.
    logger.debug("not made");
    logger.info("b");
    ASSERT_EQ(sequences.size(), 2u);
    // Compares the two numbers with each other, since the test does not know where the numbering
    // starts.
    EXPECT_EQ(sequences[1], sequences[0] + 1);
}

TEST(Logger, ThresholdQueriesAndExceptions) {
    std::vector<std::string> seen;
    TLogger logger;
    // A new logger has debug switched off. Each threshold lets its own level and higher ones
    // through, so LevelDebug enables debug but not trace.
    EXPECT_FALSE(logger.isDebugEnabled());
    logger.setThreshold(LevelDebug);
    EXPECT_TRUE(logger.isDebugEnabled());
    EXPECT_FALSE(logger.isTraceEnabled());
    logger.setThreshold(LevelTrace);
    EXPECT_TRUE(logger.isTraceEnabled());

    logger.addAppender(std::make_unique<TRecordingAppender>(seen, "l"));
    // Logs what() alone, without the class name. The thrown 7 on the next line is no
    // std::exception, so a fixed name stands in for its text.
    logger.error(std::runtime_error("bad thing"));
    logger.error(std::make_exception_ptr(7));
    EXPECT_EQ(seen, (std::vector<std::string>{"l:5000:bad thing", "l:5000:EUnknownException"}));
}

TEST(Logger, ConcurrentLoggingLosesNothing) {
    ErrorCounts counts;
    TLogger logger;
    logger.addAppender(std::make_unique<TErrorCounterAppender>(counts));
    std::vector<std::thread> threads;
    // Four threads log 500 warnings each to one logger and one counter, which must give exactly
    // 2000. An unguarded increment could lose some.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) logger.warn("w");
        });
    // All threads must have finished before the total is read.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(counts.totalWarnings(), 2000);
}

// ---- Timers ----

TEST(TimerLogger, StopWithNoTimerRunningRaises) {
    TTimerLogger timers;
    // An empty text starts a timer and logs nothing; any other text stops the newest timer and is
    // the format for its milliseconds. The third call therefore finds no timer left.
    timers.info("");
    timers.info("done in %d ms");
    try {
        timers.info("again %d");
        FAIL() << "no exception";
    } catch (const ELoggingException& e) {
        EXPECT_EQ(e.Text(), "TTimerLogger.stopTimer() was called but no timers are running");
    }
}

TEST(TimerLogger, NestedTimersStopNewestFirst) {
    std::vector<std::string> seen;
    TTimerLogger timers;
    timers.addAppender(std::make_unique<TRecordingAppender>(seen, "t"));
    // Starts the outer timer. The inner one starts only after the sleep, so it must show less than
    // 60 ms and the outer one at least 60; stopping them in the wrong order would swap the two.
    timers.info("");
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    timers.info("");
    timers.info("inner %d");
    timers.info("outer %d");
    ASSERT_EQ(seen.size(), 2u);
    // The milliseconds are the digits after the last space, as in "t:3000:inner 0".
    const long long inner = std::stoll(seen[0].substr(seen[0].rfind(' ') + 1));
    const long long outer = std::stoll(seen[1].substr(seen[1].rfind(' ') + 1));
    EXPECT_LT(inner, 60);
    EXPECT_GE(outer, 60);
}

TEST(TimerLogger, BadFormatLogsTextAndError) {
    std::vector<std::string> seen;
    TTimerLogger timers;
    timers.addAppender(std::make_unique<TRecordingAppender>(seen, "t"));
    timers.info("");
    // A format that does not fit the integer must not throw at the caller: the text is logged as
    // it stands, followed by \r and the reason.
    timers.info("took %s");
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "t:3000:took %s\rFormat 'took %s' invalid or incompatible with argument"}));
}

TEST(TimerLogger, RefusesToGrowPastItsLimit) {
    TTimerLogger timers;
    // Exactly 193 timers may run at once; the next start raises.
    for (int i = 0; i < 193; ++i) timers.startTimer();
    try {
        timers.startTimer();
        FAIL() << "no exception";
    } catch (const ELoggingException& e) {
        EXPECT_EQ(e.Text(), "TTimerLogger has been asked to create more than 193 timers");
    }
}

TEST(FormatInteger, FormatsOneIntegerArgument) {
    // A width pads with spaces, on the right when it is negative; a precision pads with zeros;
    // hexadecimal digits are upper case, so 42 gives 2A. The form %0:d names the argument by index
    // and may be repeated.
    const std::pair<std::string, std::string> cases[] = {{"loaded in %d ms", "loaded in 42 ms"},
                                                         {"[%5d]", "[   42]"},
                                                         {"[%-5d]", "[42   ]"},
                                                         {"%.4d", "0042"},
                                                         {"%x", "2A"},
                                                         {"%u%%", "42%"},
                                                         {"%0:d %0:d", "42 42"},
                                                         {"no argument", "no argument"}};
    for (const auto& [format, expected] : cases) EXPECT_EQ(FormatInteger(format, 42), expected);
    // There is only one argument, so a second plain %d and the index 1 have nothing to print. %s
    // and %f do not accept an integer, and the last format ends before its letter.
    for (const char* bad : {"%s", "%d %d", "%1:d", "%f", "100%"})
        EXPECT_THROW(FormatInteger(bad, 42), std::invalid_argument) << bad;
}

// ---- TLog ----

TEST(TLogFacade, TypesMapToLevelsAndWarningsAndErrorsAreCounted) {
    std::vector<std::string> seen;
    TLogger target;
    target.setThreshold(LevelTrace);
    target.addAppender(std::make_unique<TRecordingAppender>(seen, "t"));
    TLog log(target);
    // The types tested fall into four bands: 0 and 2 are debug, 3 and 7 info, 8 a warning, 9 and
    // 10 errors.
    const std::pair<int, int> cases[] = {{0, LevelDebug}, {2, LevelDebug}, {3, LevelInfo},
                                         {7, LevelInfo},  {8, LevelWarn},  {9, LevelError},
                                         {10, LevelError}};
    for (const auto& [type, level] : cases) {
        seen.clear();
        log.Add(type, "m");
        EXPECT_EQ(seen, std::vector<std::string>{"t:" + std::to_string(level) + ":m"}) << type;
    }
    EXPECT_EQ(log.warningCount(), 1);
    // Types 9 and 10 both log at error level, yet together they raise this count by one, not two.
    EXPECT_EQ(log.errorCount(), 1);

    seen.clear();
    log.warning("w");
    log.exception(ELog("broken"));
    // The exception row joins the class name and what() with three colons; what() starts with the
    // class name itself, so ELog appears twice.
    EXPECT_EQ(seen, (std::vector<std::string>{"t:4000:w", "t:5000:ELog:::ELog: broken"}));
    EXPECT_EQ(log.warningCount(), 2);
    EXPECT_EQ(log.errorCount(), 2);
}

TEST(TLogFacade, TimersLogElapsedMilliseconds) {
    std::vector<std::string> seen;
    TLogger target;
    target.addAppender(std::make_unique<TRecordingAppender>(seen, "t"));
    TLog log(target);
    log.startTimer();
    log.startTimer();
    // Stops the timer started last. The type 7 logs at info level, and the text before and the
    // text after enclose the elapsed time.
    log.stopTimer(7, "Loaded toys", "(1 rows)");
    // With no leading text the row starts directly with the number, without a space before it.
    log.stopTimer(7, "", "total");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(std::regex_match(seen[0], std::regex(R"(t:3000:Loaded toys \d+\(ms\) \(1 rows\))")))
        << seen[0];
    EXPECT_TRUE(std::regex_match(seen[1], std::regex(R"(t:3000:\d+\(ms\) total)"))) << seen[1];
    try {
        log.stopTimer();
        FAIL() << "no exception";
    } catch (const ELog& e) {
        // The what() of ELog carries its class name in front; Text() would give the sentence
        // alone.
        EXPECT_STREQ(e.what(), "ELog: TLog.stopTimer() was called but no timers are running");
    }
}

TEST(TLogFacade, RefusesToGrowPastItsLimit) {
    TLogger target;
    TLog log(target);
    // All 1025 starts must succeed; only the one after them raises.
    for (int i = 0; i < 1025; ++i) log.startTimer();
    try {
        log.startTimer();
        FAIL() << "no exception";
    } catch (const ELog& e) {
        EXPECT_EQ(e.Text(), "TLog has been asked to create more than 1025 timers");
    }
}

// ---- Byte sizes ----

TEST(FormatByteSize, Sizes) {
    // The unit changes at half of the next larger one: 524287 bytes still round to 512.0 Kb, while
    // 524288 bytes are 0.5 Mb. Below 1024 the bytes are written out, with a singular for 1. From
    // there on the number is right-aligned in eight characters, so sizes line up in a list.
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {2, "2 bytes"},
        {1023, "1023 bytes"},
        {1024, "     1.0 Kb"},
        {512 * 1024 - 1, "   512.0 Kb"},
        {512 * 1024, "     0.5 Mb"},
        {3LL * 1024 * 1024 + 512 * 1024, "     3.5 Mb"},
        {512LL * 1024 * 1024, "     0.5 Gb"},
        {20LL * 1024 * 1024 * 1024, "    20.0 Gb"},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(FormatByteSize(bytes), expected) << bytes;
}

// ---- Program-wide set-up ----

TEST(SetUpLogging, DebugWritesTheDebugFileInTheLogsFolder) {
    TempFolder folder;
    // Not created here, so the set-up has to make the folder before it can open its debug file.
    const fs::path logs = folder.path() / "logs";
    SetUpLogging(true, logs);
    EXPECT_EQ(Logger().threshold(), LevelTrace);
    EXPECT_EQ(TimerLogger().threshold(), LevelTrace);
    // With the root logger as parent, framework records also reach the root's appenders, provided
    // they pass both thresholds.
    EXPECT_EQ(FrameworkLogger().parent(), &Logger());
    EXPECT_EQ(FrameworkLogger().name(), "Playdex.Framework");
    Logger().trace("trace reaches the file");

    const std::string text = ReadFile(logs / "playdex-debug.log");
    EXPECT_NE(text.find(" INFO  Runtime parameter -debug specifed so creating log file "
                        "playdex-debug.log\n"),
              std::string::npos);
    EXPECT_NE(text.find(" TRACE trace reaches the file\n"), std::string::npos);
    // The first row goes to the technical log as well as to the file.
    EXPECT_TRUE(Contains(TechnicalLogRows(), "Runtime parameter -debug specifed"));

    // Calling the set-up again replaces the earlier one. The thresholds return to info and the
    // file appender goes, leaving the two appenders that are there with or without debug; the next
    // record must no longer reach the file.
    SetUpLogging(false, logs);
    EXPECT_EQ(Logger().threshold(), LevelInfo);
    EXPECT_EQ(TimerLogger().threshold(), LevelInfo);
    EXPECT_EQ(Logger().appenderCount(), 2u);
    Logger().info("after the file is closed");
    EXPECT_EQ(ReadFile(logs / "playdex-debug.log").find("after the file"), std::string::npos);
}

TEST(SetUpLogging, DebugFileBehindASymbolicLinkIsRefusedWithAWarning) {
    TempFolder folder;
    const fs::path target = folder.path() / "precious.txt";
    std::ofstream(target) << "keep me";
    // The link stands exactly where the set-up wants to create its debug file.
    fs::create_symlink(target, folder.path() / "playdex-debug.log");
    // The counter is shared by the whole process and may already hold counts from other tests, so
    // only the increase is checked.
    const int warnings = ErrorCounter().totalWarnings();
    const int errors = ErrorCounter().totalErrors();

    EXPECT_NO_THROW(SetUpLogging(true, folder.path()));
    EXPECT_EQ(ReadFile(target), "keep me");
    // The same two appenders as without debug: the file appender was not added, but the rest of
    // the set-up was completed.
    EXPECT_EQ(Logger().appenderCount(), 2u);
    const auto rows = TechnicalLogRows();
    EXPECT_TRUE(Contains(rows, "Could not turn on debug logging - flag=-debug"));
    EXPECT_TRUE(Contains(rows, "ESafeFileAppenderException: Cannot create Appender for file"));
    // The refusal is logged as one warning and one error, through the loggers that were already
    // working.
    EXPECT_EQ(ErrorCounter().totalWarnings(), warnings + 1);
    EXPECT_EQ(ErrorCounter().totalErrors(), errors + 1);

    // Returns the shared loggers to their normal thresholds for the tests that follow.
    SetUpLogging(false, folder.path());
}

TEST(SetUpLogging, TLogWritesThroughTheRootLogger) {
    SetUpLogging(false, fs::temp_directory_path());
    const int warnings = ErrorCounter().totalWarnings();
    Log().warning("Toy \"A/1\" has no category");
    // The rise in the program-wide counter shows that Log() passes its records to the root logger,
    // whose appenders do the counting.
    EXPECT_EQ(ErrorCounter().totalWarnings(), warnings + 1);
    const auto rows = TechnicalLogRows();
    ASSERT_FALSE(rows.empty());
    // New rows are added at the back, so the warning is the last one. It is stored in HTML form,
    // with the quotes of the toy's name escaped.
    EXPECT_NE(rows.back().find("class=\"LOGWARN\" valign=\"top\">Toy &quot;A/1&quot; has no"),
              std::string::npos);
}

}  // namespace
}  // namespace playdex
