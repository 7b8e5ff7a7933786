#pragma once
// The program's pictures, compiled into the forms library as Qt resources under ":/icons/".
// A static library's resources are only linked in when something refers to them: call
// initFormsResources() before the first picture is used.

class QIcon;

namespace periodix {

// Registers the resources; calling it again does nothing.
void initFormsResources();

// The program icon in all its sizes (16 to 128 pixels).
QIcon programIcon();

} // namespace periodix
