#pragma once

#include <string>
#include <vector>

/// One subcommand of orvana1-data; each lives in its own file and is listed once in the
/// dispatch table of orvana1_data.cpp.
struct TSubcommand {
    const char *Name;
    /// One line for the overview of --help.
    const char *Summary;
    /// The subcommand's own help text, shown by "orvana1-data help NAME" and "NAME --help".
    const char *Help;
    /// Runs the subcommand with the arguments after its name; returns the exit code.
    int (*Run)(const std::vector<std::string> &arguments);
};
