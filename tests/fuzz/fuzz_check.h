#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A broken law ends the run with a message; libFuzzer then saves the input as a crash.
inline void Require(bool holds, const char *law, const std::string &detail = std::string())
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n%s\n", law, detail.c_str());
    std::abort();
}
