#pragma once
// Whether the window can open at all. Started without a display (over ssh, from a text console)
// or with one that cannot be reached, Qt would end the program with an abort and a core file
// after a page of advice; Periodix says so in one line instead and ends with status 1.

namespace periodix {

// Looked at before the application object is made: whether the window system Qt is to use (its
// -platform option, QT_QPA_PLATFORM, or the default of X11 or Wayland) has a display named to
// connect to. When not, says so on standard error and returns false. Platforms that need no
// display (offscreen, vnc, eglfs, ...) pass.
bool displayNamed(int argc, char** argv);

// Made just before the application object and told when it is made: should Qt's platform plugin
// fail meanwhile (a display named but not there, a plugin missing), the program ends at once
// with one line on standard error and status 1. Qt's own messages meanwhile are held back and
// passed on once the application object is made.
class PlatformStartGuard {
public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

    // The application object is made: Qt's messages go their usual way again.
    void started();
};

} // namespace periodix
