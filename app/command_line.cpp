// periodix-cli: the command words, worked with Qt Core alone. The launcher (periodix) hands it
// every start whose first word is no option; a word that is no command word, nor near one, is
// the windows' to answer, and goes on to them.

#include "app/package_program.h"
#include "cli/cli.h"

int main(int argc, char** argv) {
    if (periodix::cli::givesCommandWord(argc, argv))
        return periodix::cli::run(argc, argv);
    // The windows are installed beside this program, as in a build folder.
    static const char* const beside[] = {"."};
    return periodix::startPackageProgram("periodix-window", "the windows", beside, 1, argv);
}
