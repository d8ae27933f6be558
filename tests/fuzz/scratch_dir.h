#pragma once

#include <string>

/// A private folder "<tmp>/orvana1-fuzz-XXXXXX/data/" (<tmp> is TMPDIR, else /dev/shm, else
/// /tmp) made once per process and removed at its exit; the fuzz targets write their data
/// files there.
const std::string &ScratchDataFolder();

/// Replaces the file with the bytes.
void WriteFile(const std::string &path, const std::string &bytes);
