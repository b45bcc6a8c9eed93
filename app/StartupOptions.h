#pragma once

#include <string>

namespace larkspan {

// What larkspan's arguments ask for before any window or display exists.
enum class StartupRequest {
    OpenWindow,  // every other argument is left to Qt (-platform, -style ...)
    OpenLabels,  // --labels: the labels window alone
    ShowHelp,    // --help or -h
    ShowVersion, // --version
};

// The first of --help, -h and --version among argv[1..argc-1] decides;
// without one, the labels window opens with --labels, else the main window. argv as main receives it; never throws.
StartupRequest startupRequest(int argc, const char* const* argv);

// The --help text, ending in a line end.
std::string startupHelpText();

// The --version line, "larkspan MAJOR.MINOR.PATCH" and a line end.
std::string startupVersionText();

} // namespace larkspan
