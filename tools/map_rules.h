#pragma once

#include "finding.h"
#include "material_rules.h"

#include "map_geometry/rule_numbers.h"

/// The map findings for ./data/map.txt: none when the file is not there (the quiz runs without
/// its map), its load error when it does not read.
TFindings CheckMapFile(const TMaterial &material);
