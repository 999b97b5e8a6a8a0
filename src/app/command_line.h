#pragma once
// What the program was started with.
#include <optional>
#include <string>
#include <vector>

namespace playdex {

struct TCommandLine {
    bool debug = false;        // "-debug": log everything, also to the debug log file
    bool import6 = false;      // "-import6": import the data of version 6 at start-up
    std::string dataFolder;    // "--data DIR": the data folder instead of the default one
    int port = -1;             // "--port N": 0 takes a free port; -1 the default port
    bool openBrowser = true;   // "--no-browser" leaves the browser closed
    bool testScreens = false;  // "--test-screens": the test bench in the Tools menu
    int modalTimeout = 60;     // "--modal-timeout S": seconds a question waits for a lost browser
    std::vector<std::string> arguments;  // as given, for the log

    // The command line, or a message saying what is wrong with it.
    static TCommandLine Parse(const std::vector<std::string>& arguments, std::string& error);
};

extern const char* const CommandLineUsage;

}  // namespace playdex
