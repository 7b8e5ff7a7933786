/*
 * Finds the running executable's folder through /proc, then tries the named program in each given
 * folder in turn. A successful exec never returns, so reaching the next folder means the last try
 * failed, and reaching the end means all did.
 */
#include "app/package_program.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string.h>
#include <unistd.h>

namespace periodix {

int startPackageProgram(const char* name, const char* what, const char* const* folders,
                        int folderCount, char** argv) {
    // This program's own folder, as the system knows it.
    char self[PATH_MAX];
    // readlink adds no terminating zero, so the search for the last slash is bounded by the
    // length; cutting there turns "/a/bin/x" into "/a/bin".
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    char* const slash =
        length > 0 ? static_cast<char*>(::memrchr(self, '/', std::size_t(length))) : nullptr;
    if (!slash) {
        std::fprintf(stderr, "periodix: cannot find the program's own folder: %s\n",
                     std::strerror(length < 0 ? errno : ENOENT));
        return 1;
    }
    *slash = '\0';

    char failed[PATH_MAX] = "";
    int error = ENOENT;
    for (int f = 0; f < folderCount; ++f) {
        char path[PATH_MAX];
        const bool beside = std::strcmp(folders[f], ".") == 0;
        const int written =
            beside ? std::snprintf(path, sizeof path, "%s/%s", self, name)
                   : std::snprintf(path, sizeof path, "%s/%s/%s", self, folders[f], name);
        if (written < 0 || std::size_t(written) >= sizeof path)
            continue;
        if (f == 0)
            std::memcpy(failed, path, std::size_t(written) + 1);
        ::execv(path, argv);
        // The first error other than a missing file is kept: ENOENT, then EACCES, reports the
        // second path with EACCES.
        if (errno != ENOENT && error == ENOENT) {
            error = errno;
            std::memcpy(failed, path, std::size_t(written) + 1);
        }
    }
    std::fprintf(stderr, "periodix: cannot start %s (%s): %s\n", what, failed,
                 std::strerror(error));
    return 1;
}

} // namespace periodix
