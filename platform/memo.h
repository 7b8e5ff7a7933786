#pragma once
// A multi-line text box whose text is bytes in the system code page, as a text file
// holds them. The bytes are the memo's text; the box shows them decoded. Bytes that are no valid
// text in the code page are shown as replacement characters but kept, so a file loaded and
// saved again comes back unchanged apart from its line breaks. Every line break of the text is
// CR LF.

#include "text.h"
#include <QPlainTextEdit>

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    // The largest text the memo holds, in bytes.
    static constexpr qsizetype kCapacity = 16 * 1024 * 1024;

    explicit TMemo(QWidget* parent = nullptr);

    const AnsiString& text() const { return text_; }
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

private:
    void showText();

    AnsiString text_;
    bool showing_ = false;
};
