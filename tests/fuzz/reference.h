#pragma once

// A second, deliberately simple statement of the data file rules (characters, trimming,
// integers, accent folding, lines, the river columns), written apart from river_data/ so that
// the fuzz targets can hold the two against each other on any bytes. Speed does not matter here.

#include "river_data/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Reference {

/// The text cut into characters: well-formed UTF-8 sequences, every other byte on its own.
std::vector<std::string> SplitChars(const std::string &text);

/// At most count characters from the 1-based position first on.
std::string Field(const std::vector<std::string> &chars, std::size_t first, std::size_t count);

/// The text without the trimmed characters at either end.
std::string Trim(const std::string &text);

/// The integer the text writes, or nothing when it writes none that fits in 32 bits.
std::optional<std::int32_t> ParseInt(const std::string &text);

/// The text with the 21 accented letters replaced.
std::string Fold(const std::string &text);

/// The lines of a file's bytes: ends at LF, CR, CR LF; a byte 26 ends the file.
std::vector<std::string> SplitLines(const std::string &bytes);

/// The entries of a continent list file.
std::vector<std::string> ReadList(const std::string &bytes);

/// What reading a river list file gives: the rivers, and for a bad number its message and place.
struct TRiverResult {
    TRivers Rivers;
    std::optional<std::string> Error;
    int ErrorLine = 0;
    int ErrorColumn = 0;
};

/// A river list file read from its bytes.
TRiverResult ReadRivers(const std::string &bytes);

} // namespace Reference
