#include "river_data/line_reader.h"

#include "river_data/data_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

#ifdef _WIN32
constexpr char DirectorySeparator = '\\';
#else
constexpr char DirectorySeparator = '/';
#endif

constexpr char CtrlZ = 26;

std::string PlatformMessage(int error)
{
    return std::strerror(error);
}

bool FolderExists(const std::string &path)
{
    const std::size_t slash = path.find_last_of(DirectorySeparator);
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
    struct stat status {};
    return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string OpenErrorMessage(const std::string &path, int error)
{
    switch (error) {
    case ENOENT:
        return FolderExists(path) ? "File not found" : "Invalid filename";
    case ENOTDIR:
        return "Invalid filename";
    case EACCES:
    case EPERM:
        return "Access denied";
    default:
        return PlatformMessage(error);
    }
}

bool IsLineStop(char c)
{
    return c == '\n' || c == '\r' || c == CtrlZ;
}

} // namespace

std::string NormalisePath(std::string path)
{
    std::replace_if(path.begin(), path.end(), [](char c) { return c == '/' || c == '\\'; }, DirectorySeparator);
    return path;
}

TLineReader::TLineReader(const std::string &path, std::size_t chunkSize) : FilePath(path)
{
    // Opened without waiting, so that a FIFO or a device planted under the file's name cannot
    // block the start; only a regular file is then read.
    Descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (Descriptor < 0)
        throw TInputOutputError(OpenErrorMessage(path, errno), {path});
    struct stat status {};
    if (fstat(Descriptor, &status) != 0) {
        const int error = errno;
        close(Descriptor);
        throw TInputOutputError(PlatformMessage(error), {path});
    }
    // A folder cannot block; reading it fails in the system's own words, as any read error
    // does, and so after the other files of a continent are open.
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        close(Descriptor);
        throw TInputOutputError("not a regular file", {path});
    }
    // A small file needs no whole chunk: one byte more than the file lets the first read reach
    // its end, and a file that grows meanwhile is still read whole.
    Buffer.resize(std::min(static_cast<std::size_t>(status.st_size) + 1, std::max<std::size_t>(chunkSize, 1)));
}

TLineReader::~TLineReader()
{
    close(Descriptor);
}

bool TLineReader::Refill()
{
    if (Ended)
        return false;
    ssize_t count;
    do
        count = read(Descriptor, Buffer.data(), Buffer.size());
    while (count < 0 && errno == EINTR);
    if (count < 0)
        throw TInputOutputError(PlatformMessage(errno), {FilePath});
    Begin = 0;
    End = static_cast<std::size_t>(count);
    if (count == 0)
        Ended = true;
    return count > 0;
}

bool TLineReader::ReadLine(std::string &line)
{
    std::string_view view;
    if (!NextLine(view)) {
        line.clear();
        return false;
    }
    line.assign(view);
    return true;
}

bool TLineReader::NextLine(std::string_view &line)
{
    // A line is handed out where it stands in the buffer; only one that the end of a chunk
    // cuts is gathered in Spanning.
    Spanning.clear();
    bool spans = false;
    for (;;) {
        if (Begin == End && !Refill()) {
            if (!spans)
                return false;
            line = Spanning;
            break;
        }
        if (SkipLineFeed) {
            SkipLineFeed = false;
            if (Buffer[Begin] == '\n') {
                ++Begin;
                continue;
            }
        }
        const char *const first = Buffer.data() + Begin;
        const char *const last = Buffer.data() + End;
        const char *const stop = std::find_if(first, last, IsLineStop);
        if (Spanning.size() + static_cast<std::size_t>(stop - first) > MaxLineBytes)
            throw TCapacityError("the line is longer than " + std::to_string(MaxLineBytes) +
                                     " bytes, far longer than any line of the quiz's data",
                                 {FilePath, Line + 1});
        if (stop == last) {
            Spanning.append(first, last);
            spans = true;
            Begin = End;
            continue;
        }
        Begin = static_cast<std::size_t>(stop + 1 - Buffer.data());
        if (spans) {
            Spanning.append(first, stop);
            line = Spanning;
        } else {
            line = std::string_view(first, static_cast<std::size_t>(stop - first));
        }
        if (*stop == CtrlZ) {
            // Nothing after the byte 26 is read; it ends the line it stands in.
            Ended = true;
            Begin = End;
            if (line.empty())
                return false;
        } else if (*stop == '\r') {
            SkipLineFeed = true;
        }
        break;
    }
    // The count stops short of overflowing, so that every place it gives stays a true line.
    if (Line == std::numeric_limits<int>::max())
        throw TCapacityError("the file has more than " + std::to_string(Line) +
                                 " lines, far more than any file of the quiz's data",
                             {FilePath, Line});
    ++Line;
    return true;
}
