#pragma once
// The first word of a start's arguments, past the folder options that may stand before a command
// word. Plain C++ without libraries: the launcher, which loads nothing but the C library, decides
// with it which of the programs to start.

#include <cstring>

namespace periodix::cli {

// The first argument that is no folder option (--folder DIR, --folder=DIR, --user-data), or
// nullptr when there is none.
inline const char* firstWord(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--folder") == 0)
            ++i;
        else if (std::strncmp(argv[i], "--folder=", 9) != 0 &&
                 std::strcmp(argv[i], "--user-data") != 0)
            return argv[i];
    }
    return nullptr;
}

} // namespace periodix::cli
