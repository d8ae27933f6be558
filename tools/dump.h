#pragma once

#include "subcommand.h"

/// "dump": loads the data below the working directory and writes it as JSON Lines.
extern const TSubcommand DumpSubcommand;
