// periodix_docs: writes a file of the package that is made of the program's own texts.
//   periodix_docs man|bash|zsh OUTPUT
//   periodix_docs copyright CONDITIONS OUTPUT    (CONDITIONS: the shipped memo2.txt)

#include "package/docs.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <cstring>

namespace {

bool write(const char* path, const QString& text) {
    // QSaveFile writes to a temporary file that takes the place of path at commit(), so a failure
    // at any of the three steps leaves an earlier output as it was.
    QSaveFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "periodix_docs: cannot write %s: %s\n", path,
                     file.errorString().toLocal8Bit().constData());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    using namespace periodix::docs;
    // Filled by position, in PackageFacts's order. QStringLiteral takes only string literals, so
    // the build must define these macros with their quotes.
    const PackageFacts facts{
        QStringLiteral(PERIODIX_VERSION),   QStringLiteral(PERIODIX_DATE),
        QStringLiteral(PERIODIX_SUMMARY),   QStringLiteral(PERIODIX_CONTACT),
        QStringLiteral(PERIODIX_HOME_PAGE), QStringLiteral(PERIODIX_DATA_FOLDER)};
    if (argc == 3) {
        const ProgramDoc program = programDoc();
        if (std::strcmp(argv[1], "man") == 0)
            return write(argv[2], manualPage(program, facts)) ? 0 : 1;
        if (std::strcmp(argv[1], "bash") == 0)
            return write(argv[2], bashCompletion(program)) ? 0 : 1;
        if (std::strcmp(argv[1], "zsh") == 0)
            return write(argv[2], zshCompletion(program)) ? 0 : 1;
    } else if (argc == 4 && std::strcmp(argv[1], "copyright") == 0) {
        // Paths arrive in the system's local encoding; the text itself is read as UTF-8, which
        // write() also puts out.
        QFile conditions(QString::fromLocal8Bit(argv[2]));
        if (!conditions.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "periodix_docs: cannot read %s\n", argv[2]);
            return 1;
        }
        return write(argv[3], copyrightFile(QString::fromUtf8(conditions.readAll()),
                                            QStringLiteral(PERIODIX_COPYRIGHT), facts))
                   ? 0
                   : 1;
    }
    std::fprintf(stderr, "usage: periodix_docs man|bash|zsh OUTPUT\n"
                         "       periodix_docs copyright CONDITIONS OUTPUT\n");
    return 2;
}
