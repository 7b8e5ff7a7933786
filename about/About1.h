#pragma once
// The About window: product data, the short instruction and the conditions of use, and two
// buttons that open the home page and a new mail to the contact address.
//
// The two texts come from memo1.txt and memo2.txt in the working directory, read when the window
// is created at start-up and written back, whether or not the window was shown, at shutdown.

#include "platform/forms.h"
#include <memory>

namespace Ui {
class TAboutBox;
}

class TAboutBox : public TForm {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // Loads the short instruction into Memo1, then the conditions of use into Memo2. A missing
    // file leaves its memo's initial text; a file that cannot be read stops the loading there.
    void FormCreate() override;
    // Writes Memo1 back to its file, then Memo2; a file that cannot be written stops there.
    // A file that exists but was not read at start-up is left as it is.
    void FormDestroy() override;
    // The same writes when the desktop session is about to end.
    void CommitData() override;

    std::unique_ptr<Ui::TAboutBox> ui;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Whether each memo's text is its file's (or its file was missing) after start-up.
    bool memo1Read_ = false;
    bool memo2Read_ = false;

    // Home page button: opens the home page with the desktop's browser.
    void BitBtn2Click();
    // Contact button: opens a new mail to the contact address.
    void BitBtn3Click();
};

extern TAboutBox* AboutBox;
