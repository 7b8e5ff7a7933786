#pragma once
// A multi-line text box whose text is bytes in the system code page, as a text file
// holds them. The bytes are the memo's text; the box shows them decoded. Bytes that are no valid
// text in the code page are shown as replacement characters but kept, so a file loaded and
// saved again comes back unchanged apart from its line breaks. Every line break of the text is
// CR LF.
//
// A long text (up to the capacity, millions of lines) takes the box many seconds to take in, so
// only its beginning goes into the box at once; the rest follows in pieces from the event loop
// while the memo is on screen, the box staying read-only until it is all there. The text itself
// is whole from the start: text() and SaveToFile never wait for the box. A read-only box shows a
// line of thousands of characters broken into shorter lines, which it could not lay out in time.

#include "platform/runtime.h"
#include <QPlainTextEdit>

class QTimer;

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    // The largest text the memo holds, in bytes.
    static constexpr qsizetype kCapacity = 16 * 1024 * 1024;

    explicit TMemo(QWidget* parent = nullptr);

    const AnsiString& text() const { return text_; }
    // The most characters put into the box in one go.
    static constexpr qsizetype kShownAtOnce = 64 * 1024;

    // Sets the text with every line break (CR, LF or CR LF) made CR LF. Throws
    // periodix::Exception("Text exceeds memo capacity") for a text beyond kCapacity, leaving the
    // memo as it was.
    void setText(const AnsiString& text);

    // The whole file becomes the memo's text, as setText takes it. Throws periodix::Exception
    // "Cannot open file NAME" when the file cannot be opened or read, and the capacity error for
    // a file too large; the memo then stays as it was.
    void LoadFromFile(const QString& fileName);
    // Writes the text unchanged, replacing the file in one step: a failed write leaves any
    // earlier file as it was. Throws periodix::Exception("Cannot create file NAME").
    void SaveToFile(const QString& fileName) const;

    // Whether the box shows the whole text yet.
    bool showsWholeText() const { return pendingAt_ >= pending_.size(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showText();
    // Puts the next pieces of a long text into the box, for a few milliseconds.
    void showMore();

    AnsiString text_;
    bool showing_ = false;
    // A long text as shown (LF breaks), and how much of it is in the box.
    QString pending_;
    qsizetype pendingAt_ = 0;
    bool readOnlyBefore_ = false;
    QTimer* filler_ = nullptr;
};
