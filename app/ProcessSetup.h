#pragma once

#include "app/CommandLine.h"

#include <optional>
#include <string>

// Applies the command line to the process before the game starts: the resources folder, the
// random seed, the wall clock, the device language, the log file and the profile store. Gives
// the reason when the game must not start: the profile is another copy's, or a newer version's.
std::optional<std::string> SetUpProcess(const CommandLine& line);
// The content checker only needs to know where the content is.
void SetUpContentCheck(const CommandLine& line);

// Makes the profile durable and closes the log; the last thing before the program exits.
void ShutDownProcess();
