#pragma once
// The life of the program: the start-up sequence in its fixed order, the message loop of the main
// window, and the orderly shutdown.
#include "app/command_line.h"

namespace playdex {

// Runs Playdex until it is stopped (SIGINT or SIGTERM); the process's exit code.
int RunPlaydex(const TCommandLine& commandLine);

}  // namespace playdex
