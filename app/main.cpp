// Periodix: creates the windows, runs the message loop and destroys the windows again; or, given
// a command word, runs it in the terminal.

#include "About1.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"
#include "cli.h"
#include "forms_resources.h"

int main(int argc, char** argv) {
    // A command word works in the terminal, before any window or display is touched.
    if (argc > 1 && periodix::cli::isCommandWord(argv[1]))
        return periodix::cli::run(argc, argv);
    TApplication application(argc, argv);
    application.setWindowIcon(periodix::programIcon());
    periodix::guard([&] {
        application.CreateForm(Form1);
        application.CreateForm(Form2);
        application.CreateForm(Form3);
        application.CreateForm(AboutBox);
        application.Run();
    });
    return 0;
}
