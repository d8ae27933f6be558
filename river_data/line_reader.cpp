#include "river_data/line_reader.h"

#include "river_data/data_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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

} // namespace

std::string NormalisePath(std::string path)
{
    std::replace_if(path.begin(), path.end(), [](char c) { return c == '/' || c == '\\'; }, DirectorySeparator);
    return path;
}

TLineReader::TLineReader(const std::string &path) : FilePath(path)
{
    errno = 0;
    File = std::fopen(path.c_str(), "rb");
    if (!File)
        throw TInputOutputError(OpenErrorMessage(path, errno), {path});
    // The reader buffers whole chunks itself; a second buffer in stdio would only copy.
    std::setvbuf(File, nullptr, _IONBF, 0);
    Buffer.resize(ChunkSize);
}

TLineReader::~TLineReader()
{
    std::fclose(File);
}

bool TLineReader::Refill()
{
    if (Ended)
        return false;
    errno = 0;
    const std::size_t count = std::fread(Buffer.data(), 1, Buffer.size(), File);
    if (count == 0 && std::ferror(File))
        throw TInputOutputError(PlatformMessage(errno ? errno : EIO), {FilePath});
    Begin = 0;
    End = count;
    if (count == 0)
        Ended = true;
    return count > 0;
}

bool TLineReader::ReadLine(std::string &line)
{
    line.clear();
    bool started = false;
    for (;;) {
        if (Begin == End && !Refill()) {
            if (!started)
                return false;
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
        const char *const stop = std::find_if(first, last, [](char c) { return c == '\n' || c == '\r' || c == CtrlZ; });
        line.append(first, stop);
        Begin += stop - first;
        if (stop == last) {
            started = true;
            continue;
        }
        ++Begin;
        if (*stop == CtrlZ) {
            // Nothing after the byte 26 is read; it ends the line it stands in.
            Ended = true;
            Begin = End;
            if (!started && line.empty())
                return false;
        } else if (*stop == '\r') {
            SkipLineFeed = true;
        }
        break;
    }
    ++Line;
    return true;
}
