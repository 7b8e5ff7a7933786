#pragma once
// Handing a start over to another of the package's programs: it takes over this process (the
// same process id, standard streams and arguments), so to whoever started it the program is one.
// The C library alone: the launcher that uses it loads nothing else.

namespace periodix {

// Starts the program `name` in place of this one, from the first of `folders` (each relative to
// this program's own folder; "." is that folder) that holds it, with the arguments `argv`.
// Returns only when none could be started, having said on standard error which file failed
// (the first one there, else the one in the first folder) and why, in the words "cannot start
// `what`"; the status to exit with.
int startPackageProgram(const char* name, const char* what, const char* const* folders,
                        int folderCount, char** argv);

} // namespace periodix
