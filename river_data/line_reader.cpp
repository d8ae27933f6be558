#include "river_data/line_reader.h"

#include "river_data/data_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

/// The first LF, CR or byte 26 in [first, last), or last. Reading is bound by this search, so
/// it looks at 16 bytes at a time where the processor can.
const char *FindLineStop(const char *first, const char *last)
{
#ifdef __SSE2__
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i endOfFile = _mm_set1_epi8(CtrlZ);
    const auto stopsIn = [&](const char *at) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(block, lineFeed), _mm_cmpeq_epi8(block, carriageReturn)),
            _mm_cmpeq_epi8(block, endOfFile))));
    };
    // Two blocks a step: a river line is a hundred bytes and more.
    for (; last - first >= 32; first += 32) {
        if (const unsigned mask = stopsIn(first) | stopsIn(first + 16) << 16)
            return first + __builtin_ctz(mask);
    }
    for (; last - first >= 16; first += 16) {
        if (const unsigned mask = stopsIn(first))
            return first + __builtin_ctz(mask);
    }
#endif
    return std::find_if(first, last, IsLineStop);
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
    // A small file needs no chunk-sized buffer (the data files are a few kilobytes, and
    // clearing 64 KiB for each of them took most of the load). One byte more than the file
    // lets the first read reach its end; a file that grows meanwhile is still read whole.
    struct stat status {};
    const bool small = fstat(fileno(File), &status) == 0 && S_ISREG(status.st_mode)
        && static_cast<std::uintmax_t>(status.st_size) < ChunkSize;
    Buffer.resize(small ? static_cast<std::size_t>(status.st_size) + 1 : ChunkSize);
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
        const char *const stop = FindLineStop(first, last);
        if (stop == last) {
            Spanning.append(first, last);
            spans = true;
            Begin = End;
            continue;
        }
        Begin = stop + 1 - Buffer.data();
        if (spans) {
            Spanning.append(first, stop);
            line = Spanning;
        } else {
            line = std::string_view(first, stop - first);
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
    ++Line;
    return true;
}
