// periodix: the command words, worked here; any other start is the windows', handed to the window
// program (periodix-window) in place of this one.
//
// The command line lives apart from the windows so that it starts without loading the window
// system's libraries (Qt Widgets and Gui, X11, OpenGL, fonts): they take most of a start's time,
// and a batch run over a file, or over each part of one spread across processes or machines,
// pays it every time. The window program takes over this process (the same process id, standard
// streams and arguments), so to whoever started it the program is one.

#include "cli/cli.h"
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The folder this program was started from, as the system knows it.
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    const std::string program(path, std::size_t(n));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

} // namespace

int main(int argc, char** argv) {
    if (periodix::cli::givesCommandWord(argc, argv))
        return periodix::cli::run(argc, argv);

    const std::string folder = programFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "periodix: cannot find the program's own folder: %s\n",
                     std::strerror(errno));
        return 1;
    }
    // Installed, where the installation puts it; in a build folder, beside this program.
    // The message names the file that failed: the first one that is there, else the
    // installation's.
    const std::string installed = folder + "/" PERIODIX_WINDOW_FROM_BIN;
    std::string failed = installed;
    int error = ENOENT;
    for (const std::string& window : {installed, folder + "/periodix-window"}) {
        ::execv(window.c_str(), argv);
        if (errno != ENOENT && error == ENOENT) {
            error = errno;
            failed = window;
        }
    }
    std::fprintf(stderr, "periodix: cannot start the windows (%s): %s\n", failed.c_str(),
                 std::strerror(error));
    return 1;
}
