/*
 * Reads the program's arguments from left to right into a TCommandLine and stops at the first one
 * that is wrong. A problem comes back through the error string and not as an exception, so the
 * caller has to test that string before using the result, which then holds only the options read
 * so far.
 */
#include "app/command_line.h"

#include <charconv>

namespace playdex {

const char* const CommandLineUsage =
    "Usage: playdex [-debug] [-import6] [--data DIR] [--port N] [--no-browser]\n"
    "  -debug         log everything, also to playdex-debug.log in the logs folder\n"
    "  -import6       import the settings and data of version 6 at start-up\n"
    "  --data DIR     keep the data in DIR instead of the default data folder\n"
    "  --port N       listen on port N of 127.0.0.1 (0 takes any free port)\n"
    "  --no-browser   do not open the browser\n";

namespace {
// The number must fill the whole text: from_chars stops at the x of "80x", so the end test refuses
// it, and an empty text fails too. On failure value is left alone, which keeps the field's
// default.
bool ReadNumber(const std::string& text, int low, int high, int& value) {
    int number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || number < low || number > high)
        return false;
    value = number;
    return true;
}
}  // namespace

TCommandLine TCommandLine::Parse(const std::vector<std::string>& arguments, std::string& error) {
    TCommandLine line;
    line.arguments = arguments;
    error.clear();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Moves i on to the value, so that the loop does not read it as an option next. The value
        // is taken whatever it looks like: "--data --no-browser" names a folder "--no-browser".
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 < arguments.size()) return arguments[++i];
            error = arg + " needs " + what;
            return std::nullopt;
        };
        if (arg == "-debug") {
            line.debug = true;
        } else if (arg == "-import6") {
            line.import6 = true;
        } else if (arg == "--no-browser") {
            line.openBrowser = false;
        } else if (arg == "--test-screens") {
            line.testScreens = true;
        } else if (arg == "--data") {
            auto folder = value("a folder");
            if (!folder) return line;
            // An empty dataFolder already means that no folder was given, so an empty argument is
            // refused instead of being mistaken for that.
            if (folder->empty()) {
                error = "--data needs a folder";
                return line;
            }
            line.dataFolder = *folder;
        } else if (arg == "--port") {
            auto port = value("a port number");
            if (!port) return line;
            if (!ReadNumber(*port, 0, 65535, line.port)) {
                error = "--port needs a port number from 0 to 65535, not \"" + *port + "\"";
                return line;
            }
        } else if (arg == "--modal-timeout") {
            auto seconds = value("a number of seconds");
            if (!seconds) return line;
            if (!ReadNumber(*seconds, 1, 86400, line.modalTimeout)) {
                error = "--modal-timeout needs a number of seconds, not \"" + *seconds + "\"";
                return line;
            }
        } else {
            error = "Unknown option \"" + arg + "\"";
            return line;
        }
    }
    return line;
}

}  // namespace playdex
