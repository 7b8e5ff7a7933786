#pragma once
// Messages for the user, and the guard that turns an exception leaving a handler into one.

#include "exception.h"
#include <QString>
#include <functional>

namespace periodix {

// Where messages for the user go. The program shows a message box; tests collect the texts.
using MessageSink = std::function<void(const QString&)>;
void setMessageSink(MessageSink sink);
void showMessage(const QString& text);

// Runs `action`; an exception leaving it is shown as a message and goes no further, so none
// ever travels through Qt's event loop.
void guard(const std::function<void()>& action);

} // namespace periodix
