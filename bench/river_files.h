#pragma once

#include "river_data/records.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

/// A plausible river with accented names and one to nine countries; the same seed gives the
/// same rivers.
TRiver MakeRiver(std::mt19937 &random);

/// The river as a line of the river list file, fixed columns, line end included.
std::string FormatRiverLine(const TRiver &river);

/// Writes generated rivers, with a comment line at the top, until the file holds at least the
/// given number of bytes; returns the file's size.
std::size_t WriteRiverFile(const std::string &path, std::size_t bytes);

/// Writes one river line whose country list alone holds at least the given number of bytes;
/// returns the file's size.
std::size_t WriteLongLineFile(const std::string &path, std::size_t countryBytes);

/// A temporary folder for the generated files of one run, removed with everything in it when
/// the run ends.
class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder &) = delete;
    TScratchFolder &operator=(const TScratchFolder &) = delete;

    const std::string &Path() const { return Folder; }

private:
    std::string Folder;
};

/// A generated river file of about megabytes MiB in this run's scratch folder, written on first use.
struct TGeneratedFile {
    std::string Path;
    std::size_t Bytes = 0;
};
const TGeneratedFile &RiverFileOfSize(int megabytes);
/// The file whose single river has a country list of about megabytes MiB.
const TGeneratedFile &LongLineFile(int megabytes);

constexpr std::size_t Mebibyte = std::size_t(1) << 20;
