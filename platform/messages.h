#pragma once
// Messages for the user, and the guard that turns an exception leaving a handler into one.

#include "platform/exception.h"
#include <QString>
#include <concepts>

class QFontMetrics;
#include <functional>

namespace periodix {

// What a message tells: that something the user asked for was done, or that it was not (or
// that something needs attention). Shown with the information or the warning icon.
enum class MessageKind { Information, Warning };

// Where messages for the user go. The program shows a message box; tests collect the texts.
// Without a sink, and where no box can be answered (once message boxes are turned off, as the
// program does on a platform without a screen), a message goes to standard error instead: the
// program must never wait for an answer no one can give.
// A message is plain text, never rich text, whatever it quotes.
using MessageSink = std::function<void(const QString& text, MessageKind kind)>;
void setMessageSink(MessageSink sink);
// A sink that takes the texts only.
template <typename TextSink>
requires std::invocable<TextSink&, const QString&> &&(
    !std::invocable<TextSink&, const QString&, MessageKind>)void setMessageSink(TextSink textSink) {
    setMessageSink(MessageSink([textSink = std::move(textSink)](
                                   const QString& text, MessageKind) mutable { textSink(text); }));
}
// A failure, unless told otherwise.
void showMessage(const QString& text, MessageKind kind = MessageKind::Warning);
// Turned off on a platform without a screen (offscreen, minimal), and when the program ends on
// a signal or with the desktop session.
void setMessageBoxesAllowed(bool allowed);

// `text` with each word too wide for a dialog (a long file name, a path, a name without spaces)
// cut short in its middle with an ellipsis: a dialog breaks its lines between words only, so one
// such word would widen it past the screen and take its buttons off it. At most about fifty
// average characters of `metrics`' font remain of a word.
QString withLongWordsShortened(const QString& text, const QFontMetrics& metrics);

// Runs `action`; an exception leaving it is shown as a message and goes no further, so none
// ever travels through Qt's event loop. Running out of memory is said in words.
void guard(const std::function<void()>& action);

} // namespace periodix
