#pragma once

#include "subcommand.h"

/// "check": loads the data below the working directory and reports every rule it breaks.
extern const TSubcommand CheckSubcommand;
