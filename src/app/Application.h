#pragma once

#include "app/CommandLine.h"

// The program: builds the engine from the options, runs frames until asked to stop, then runs
// the game's quit handling and prints the one-line summary. Returns the exit code.
int RunApplication(const Options& options);
