#pragma once

// A second, plain statement of the map file's format, written apart from river_data/ so that
// fuzz_map can hold the reader against it on any bytes. Speed does not matter here.

#include "river_data/map_material.h"

#include <optional>
#include <string>

namespace Reference {

/// What reading a map file gives: its records, or the line of the first bad one and the
/// reader's message for it.
struct TMapResult {
    TMapMaterial Map;
    std::optional<int> ErrorLine;
    std::string ErrorMessage;
};

/// A map file read from its bytes.
TMapResult ReadMap(const std::string &bytes);

} // namespace Reference
