// orvana1-data: shows a data author how the quiz reads the files in ./data.

#include "check.h"
#include "dump.h"
#include "subcommand.h"

#include <cstdio>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// One row per subcommand; each is defined in its own file.
const TSubcommand *const Subcommands[] = {
    &DumpSubcommand,
    &CheckSubcommand,
};

const TSubcommand *FindSubcommand(const std::string &name)
{
    for (const TSubcommand *subcommand : Subcommands) {
        if (name == subcommand->Name)
            return subcommand;
    }
    return nullptr;
}

void WriteOverview(std::FILE *out)
{
    std::fprintf(out,
        "Usage: orvana1-data COMMAND\n"
        "       orvana1-data help [COMMAND]\n"
        "\n"
        "Reads the quiz material in ./data below the current working directory the way the quiz\n"
        "itself does, so a data author can see what the quiz will make of the files.\n"
        "\n"
        "Commands:\n");
    for (const TSubcommand *subcommand : Subcommands)
        std::fprintf(out, "  %-8s %s\n", subcommand->Name, subcommand->Summary);
    std::fprintf(out, "\nRun \"orvana1-data help COMMAND\" for the details of a command.\n\n");
    for (const TSubcommand *subcommand : Subcommands)
        std::fprintf(out, "%s\n", subcommand->Help);
}

bool IsHelp(const std::string &argument)
{
    return argument == "--help" || argument == "-h" || argument == "help";
}

} // namespace

int main(int argc, char *argv[])
{
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    if (arguments.empty()) {
        WriteOverview(stderr);
        return 2;
    }
    if (IsHelp(arguments[0])) {
        if (arguments.size() == 1) {
            WriteOverview(stdout);
            return 0;
        }
        if (const TSubcommand *subcommand = FindSubcommand(arguments[1])) {
            std::fputs(subcommand->Help, stdout);
            return 0;
        }
    }
    const TSubcommand *subcommand = FindSubcommand(arguments[0]);
    if (!subcommand) {
        std::fprintf(stderr, "orvana1-data: unknown command \"%s\"; try \"orvana1-data --help\"\n",
            IsHelp(arguments[0]) ? arguments[1].c_str() : arguments[0].c_str());
        return 2;
    }
    if (arguments.size() == 2 && IsHelp(arguments[1])) {
        std::fputs(subcommand->Help, stdout);
        return 0;
    }
    return subcommand->Run({arguments.begin() + 1, arguments.end()});
}
