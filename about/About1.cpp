#include "about/About1.h"

#include "forms/forms_resources.h"
#include "platform/bit_btn.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "ui_About1.h"
#include <QDesktopServices>
#include <QFileInfo>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>
#include <algorithm>

TAboutBox* AboutBox = nullptr;

namespace {
// Both addresses are set when the program is built.
const QString kHomePage = QStringLiteral(PERIODIX_HOME_PAGE);
const QString kContact = QStringLiteral(PERIODIX_CONTACT);

const QString kInstructionFile = QStringLiteral("memo1.txt");
const QString kConditionsFile = QStringLiteral("memo2.txt");

// Anything by that name counts, so a folder in the way is reported rather than passed over.
bool present(const QString& fileName) {
    return QFileInfo::exists(fileName);
}

// The layout's label sizes fit its captions in the designed font; where the font in use is wider,
// a label grows to the right to show its whole caption (a word-wrapped one grows downwards),
// staying within its panel.
void fitCaption(TLabel* label) {
    const QRect room = label->parentWidget()->contentsRect();
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        const int most = std::max(label->height(), room.bottom() + 1 - label->y());
        label->resize(label->width(), std::clamp(needed, label->height(), most));
    } else {
        const int most = std::max(label->width(), room.right() + 1 - label->x());
        label->resize(std::clamp(label->sizeHint().width(), label->width(), most), label->height());
    }
}

// A launch that fails (no browser or mail program) is not reported.
void launch(const QUrl& address) {
    QDesktopServices::openUrl(address);
}
} // namespace

TAboutBox::TAboutBox(QWidget* parent) : TForm(parent), ui(new Ui::TAboutBox) {
    periodix::initFormsResources();
    ui->setupUi(this);
    // Dialog border: title and close box, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);

    for (TLabel* label : {ui->ProductName, ui->Version, ui->Author, ui->Comments})
        fitCaption(label);

    ui->BitBtn2->setText(tr("Home page: ") + kHomePage);
    ui->BitBtn2->setAccessibleDescription(kHomePage);
    ui->BitBtn3->setText(tr("Contact: ") + kContact);
    ui->BitBtn3->setAccessibleDescription(kContact);
    ui->BitBtn5->setKind(TBitBtn::Kind::Cancel);

    bind(ui->BitBtn2, &TBitBtn::clicked, &TAboutBox::BitBtn2Click);
    bind(ui->BitBtn3, &TBitBtn::clicked, &TAboutBox::BitBtn3Click);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::FormCreate() {
    if (present(kInstructionFile))
        ui->Memo1->LoadFromFile(kInstructionFile);
    memo1Read_ = true;
    if (present(kConditionsFile))
        ui->Memo2->LoadFromFile(kConditionsFile);
    memo2Read_ = true;
}

void TAboutBox::FormDestroy() {
    CommitData();
}

void TAboutBox::CommitData() {
    // A file that is there but whose text never reached its memo (it could not be read, or
    // reading stopped before it) keeps its own text: writing the memo's would destroy it.
    if (memo1Read_ || !present(kInstructionFile))
        ui->Memo1->SaveToFile(kInstructionFile);
    if (memo2Read_ || !present(kConditionsFile))
        ui->Memo2->SaveToFile(kConditionsFile);
}

void TAboutBox::showEvent(QShowEvent* event) {
    // Centred on the screen each time it opens.
    if (!event->spontaneous()) {
        if (const QScreen* target = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(target->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    TForm::showEvent(event);
}

void TAboutBox::BitBtn2Click() {
    launch(QUrl(kHomePage));
}

void TAboutBox::BitBtn3Click() {
    launch(QUrl(QStringLiteral("mailto:") + kContact));
}
