// periodix, the program users start: a command word goes to the command line (periodix-cli), any
// other start to the windows (periodix-window), each started in place of this one.
//
// The launcher loads nothing but the C library, so that neither start pays for libraries it does
// not use: the window system's (Qt Widgets and Gui, X11, OpenGL, fonts) take most of a command's
// start, and a batch run over a file, or over each part of one spread across processes or
// machines, pays it every time; Qt Core, loaded here only to look at the arguments, would be
// loaded a second time by the windows.

#include "app/package_program.h"
#include "cli/first_word.h"

int main(int argc, char** argv) {
    // Installed, where the installation puts the package's programs; in a build folder, beside
    // this one.
    static const char* const folders[] = {PERIODIX_PROGRAMS_FROM_BIN, "."};
    // The command line answers every word that is no option: a command word, one mistyped, or
    // else it hands the start on to the windows as this launcher would.
    const char* const word = periodix::cli::firstWord(argc, argv);
    if (word && word[0] != '-')
        return periodix::startPackageProgram("periodix-cli", "the command line", folders, 2, argv);
    return periodix::startPackageProgram("periodix-window", "the windows", folders, 2, argv);
}
