/*
 * Leaves an HTML error report behind when the process is about to end. An uncaught exception goes
 * through OnTerminate, which uses the ordinary report code; a fatal signal goes through
 * OnFatalSignal, which builds the name in fixed buffers and sends the page out piece by piece with
 * write. InstallCrashReporter has to run first, because it stores the folder both use and the
 * clock offset the signal route needs.
 */
#include "app/crash_report.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#include "base/logging.h"
#include "base/maker.h"
#include "pages/error_report.h"

namespace playdex {

namespace {

// Filled at installation so that the signal handler allocates nothing.
char reportFolder[4096];
// Taken once at installation, so a change to or from summer time during the run does not show in
// the file name.
long utcOffsetSeconds = 0;
// When the normal stack has overflowed there is no room left on it for a handler, so the handler
// runs on this one.
char alternateStack[64 * 1024];

// Finds the end with strlen, so the buffer must already hold a terminated string. Text that does
// not fit is cut, with one byte kept for the closing zero.
void Append(char* buffer, std::size_t size, const char* text) {
    std::size_t used = std::strlen(buffer);
    while (*text && used + 1 < size) buffer[used++] = *text++;
    buffer[used] = 0;
}

// Digits come out last first, are padded with zeros up to width and are then turned round: 7 with
// width 2 is stored as "70" and appended as "07".
void AppendNumber(char* buffer, std::size_t size, long value, int width) {
    char digits[24];
    int n = 0;
    bool negative = value < 0;
    unsigned long rest =
        negative ? static_cast<unsigned long>(-value) : static_cast<unsigned long>(value);
    do {
        digits[n++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest && n < 20);
    while (n < width) digits[n++] = '0';
    char text[24];
    int at = 0;
    if (negative) text[at++] = '-';
    while (n) text[at++] = digits[--n];
    text[at] = 0;
    Append(buffer, size, text);
}

// A write may take only part of the text, so the loop goes on from where it stopped and gives up
// on an error.
void WriteAll(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left) {
        ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

// The report file's name, as the error report names it, from the local time worked out by hand.
int OpenReportFile() {
    static const char* days[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    long seconds = static_cast<long>(std::time(nullptr)) + utcOffsetSeconds;
    long dayNumber = seconds / 86400, inDay = seconds % 86400;
    // Civil date from days since 1970-01-01.
    long z = dayNumber + 719468, era = z / 146097, doe = z - era * 146097;
    // Years are counted from 1 March, which puts the leap day last. For day 0, z is 719468, era 4
    // and doe 135080; that gives yoe 369, doy 306 and mp 10, so day 1, month 1 and year 369 + 1600
    // + 1 = 1970.
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    long day = doy - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9;
    long year = yoe + era * 400 + (month <= 2);
    char name[4400] = {};
    Append(name, sizeof name, reportFolder);
    Append(name, sizeof name, "/Playdex Error Report ");
    AppendNumber(name, sizeof name, year, 4);
    Append(name, sizeof name, "-");
    AppendNumber(name, sizeof name, month, 2);
    Append(name, sizeof name, "-");
    AppendNumber(name, sizeof name, day, 2);
    Append(name, sizeof name, " ");
    // Day 0 was a Thursday, hence the order of the list; the second modulo keeps the index from 0
    // to 6 for a negative day.
    Append(name, sizeof name, days[((dayNumber % 7) + 7) % 7]);
    Append(name, sizeof name, " ");
    AppendNumber(name, sizeof name, inDay / 3600, 2);
    AppendNumber(name, sizeof name, inDay / 60 % 60, 2);
    AppendNumber(name, sizeof name, inDay % 60, 2);
    std::size_t stem = std::strlen(name);
    for (int n = 1; n < 100; ++n) {
        // Cuts off the ending of the previous try.
        name[stem] = 0;
        if (n > 1) {
            Append(name, sizeof name, " (");
            AppendNumber(name, sizeof name, n, 1);
            Append(name, sizeof name, ")");
        }
        Append(name, sizeof name, ".html");
        int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already in use is worth another number; other errors end the search at once.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void OnFatalSignal(int signal) {
    int fd = OpenReportFile();
    if (fd >= 0) {
        WriteAll(fd,
                 "<html><head><title>Playdex Error Report</title></head><body>"
                 "<h1>Playdex Error Report</h1><p>Playdex stopped because of a fatal error (");
        WriteAll(fd, sigdescr_np(signal) ? sigdescr_np(signal) : "signal");
        WriteAll(fd, ").</p><p>Playdex version ");
        WriteAll(fd, ProductVersion);
        WriteAll(fd, "</p><h2>Technical log</h2><table>");
        WriteTechnicalLogRaw(fd);
        WriteAll(fd, "</table></body></html>\n");
        ::close(fd);
    }
    WriteAll(2, "playdex: stopped by a fatal error; an error report was written\n");
    // The handler was reset on entry: raising again ends the process as the signal would.
    ::raise(signal);
}

void OnTerminate() {
    try {
        if (auto current = std::current_exception()) std::rethrow_exception(current);
        // Thrown here to be caught just below, so that a call of terminate without an exception
        // gets a report too.
        throw std::runtime_error("The program was ended without an exception");
    } catch (const std::exception& e) {
        // A failure while writing the report must not leave a terminate handler, so it is dropped
        // and the process still aborts.
        try {
            auto file = NewErrorReportPath(reportFolder);
            SaveErrorReport(file, ErrorReportPage(e, file.string()));
        } catch (...) {
        }
    } catch (...) {
    }
    ::signal(SIGABRT, SIG_DFL);  // this report is the one
    std::abort();
}

}  // namespace

void InstallCrashReporter(const std::filesystem::path& errorReports) {
    reportFolder[0] = 0;
    Append(reportFolder, sizeof reportFolder, errorReports.c_str());
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    utcOffsetSeconds = local.tm_gmtoff;

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    // SA_RESETHAND puts the default action back before the handler runs, which is what lets its
    // final raise end the process instead of calling it again.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(signal, &action, nullptr);
    std::set_terminate(OnTerminate);
}

}  // namespace playdex
