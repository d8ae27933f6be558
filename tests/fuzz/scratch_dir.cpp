#include "scratch_dir.h"

#include "fuzz_check.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Root;

void RemoveScratch()
{
    const std::string data = Root + "/data";
    if (DIR *dir = opendir(data.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                std::remove((data + "/" + name).c_str());
        }
        closedir(dir);
    }
    rmdir(data.c_str());
    rmdir(Root.c_str());
}

} // namespace

const std::string &ScratchDataFolder()
{
    static const std::string folder = [] {
        // In memory where the system offers it: the targets write files on every run.
        const char *tmp = std::getenv("TMPDIR");
        struct stat shm {};
        const std::string base = tmp != nullptr && *tmp != '\0'         ? tmp
                                 : stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) ? "/dev/shm"
                                                                                        : "/tmp";
        std::string pattern = base + "/orvana1-fuzz-XXXXXX";
        Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made", pattern);
        Root = pattern;
        Require(mkdir((Root + "/data").c_str(), 0700) == 0, "the scratch data folder can be made");
        std::atexit(RemoveScratch);
        return Root + "/data/";
    }();
    return folder;
}

void WriteFile(const std::string &path, const std::string &bytes)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    Require(file != nullptr, "a scratch file can be written", path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    Require(std::fclose(file) == 0 && written, "a scratch file can be written", path);
}
