#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Reads a data file line by line: a line ends at LF, CR or CR LF, a byte 26 ends the file,
/// lines are bytes as they stand (no BOM handling). Only a regular file is read (after
/// following links), and no line may run longer than MaxLineBytes.
/// The file is opened by the constructor (throws TInputOutputError) and closed by the destructor.
class TLineReader {
public:
    /// Bytes asked of the file at a time.
    static constexpr std::size_t ChunkSize = 64 * 1024;
    /// The longest line held: far beyond any data line (a river line with all its countries
    /// takes a few hundred bytes), so that an endless line is reported instead of filling memory.
    static constexpr std::size_t MaxLineBytes = 4 * 1024 * 1024;

    /// Opens the file; chunkSize is the bytes asked of it at a time.
    explicit TLineReader(const std::string &path, std::size_t chunkSize = ChunkSize);
    ~TLineReader();
    TLineReader(const TLineReader &) = delete;
    TLineReader &operator=(const TLineReader &) = delete;

    /// The next line without its line end; false at the end of the file. Throws
    /// TInputOutputError when reading fails and TCapacityError for a line longer than
    /// MaxLineBytes or a line past the largest int, which LineNumber could not count.
    bool ReadLine(std::string &line);
    /// ReadLine without the copy: the line as it stands in the reader's buffer, valid until the
    /// next call.
    bool NextLine(std::string_view &line);
    /// 1-based number of the line last read.
    int LineNumber() const { return Line; }
    const std::string &Path() const { return FilePath; }

private:
    bool Refill();

    std::string FilePath;
    int Descriptor = -1;
    std::vector<char> Buffer;
    std::string Spanning; // a line that runs on from one chunk into the next
    std::size_t Begin = 0;
    std::size_t End = 0;
    bool Ended = false;
    bool SkipLineFeed = false;
    int Line = 0;
};

/// Every slash and backslash replaced by the platform's directory separator.
std::string NormalisePath(std::string path);
