// Playdex: a toy library's stock, members, loans and reports, in the browser.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/startup.h"

// Parses the arguments and hands them to RunPlaydex, whose result becomes the exit code. A wrong
// command line prints the problem and the usage and gives 2; a standard exception caught here
// gives 1.
int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto commandLine = playdex::TCommandLine::Parse(arguments, error);
    if (!error.empty()) {
        std::cerr << "playdex: " << error << "\n" << playdex::CommandLineUsage;
        return 2;
    }
    try {
        return playdex::RunPlaydex(commandLine);
    } catch (const std::exception& e) {
        std::cerr << "playdex: " << e.what() << "\n";
        return 1;
    }
}
