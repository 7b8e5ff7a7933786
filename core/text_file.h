#pragma once
// Plain text files as the About window's texts keep them: the whole file as bytes in the system
// code page, every line break (CR, LF or CR LF) made CR LF.

#include "core/text.h"
#include <QString>

namespace periodix {

// The largest text, in bytes, that the About window's memos hold.
inline constexpr qsizetype kMemoCapacity = 16 * 1024 * 1024;

// CR, LF and CR LF all become CR LF; nothing else changes.
AnsiString withCrLfBreaks(const AnsiString& text);

// The whole file at `fileName`, read without ever holding more than `capacity` + 1 bytes.
// Throws periodix::Exception "Cannot open file NAME" when the file cannot be opened or read, or is
// no regular file (a named pipe is refused without being opened, so it cannot stop the program),
// and "Text exceeds memo capacity" when it holds more than `capacity` bytes.
AnsiString readTextFile(const QString& fileName, qsizetype capacity);

// The message for a text beyond the capacity.
[[noreturn]] void throwExceedsCapacity();

} // namespace periodix
