#include "controls.h"

#include "forms.h"
#include "text.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

// ---------------------------------------------------------------------------------------------

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {
    // toggled, unlike clicked, also follows the program's own changes of the tick.
    connect(this, &QCheckBox::toggled, this, &TCheckBox::Click);
}

// ---------------------------------------------------------------------------------------------

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &TEdit::Change);
}

void TEdit::setInt(long long value) {
    setText(IntToStr(value));
}

namespace {
// Holds a text within a number of bytes in the system code page. An edit hands over the text as
// it would be after a change, with the cursor just after the characters typed, pasted or set;
// what does not fit is cut from those characters, from their end, at character boundaries.
class ByteLimit : public QValidator {
public:
    ByteLimit(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}

    State validate(QString& input, int& pos) const override {
        if (bytes(input) <= maxBytes_)
            return Acceptable;
        QString head = input.left(pos);
        QString tail = input.mid(pos);
        qsizetype room = maxBytes_ - bytes(tail);
        if (room < 0) {
            // Only when the text after the cursor is too long on its own: keep the beginning.
            head = input;
            tail.clear();
            room = maxBytes_;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, head);
        qsizetype kept = 0;
        for (qsizetype next = characters.toNextBoundary(); next > 0;
             next = characters.toNextBoundary()) {
            const qsizetype size = bytes(head.mid(kept, next - kept));
            if (size > room)
                break;
            room -= size;
            kept = next;
        }
        input = head.left(kept) + tail;
        pos = static_cast<int>(kept);
        return Acceptable;
    }

private:
    static qsizetype bytes(const QString& text) { return periodix::fromDisplay(text).size(); }

    int maxBytes_;
};
} // namespace

void TEdit::setMaxBytes(int bytes) {
    const QValidator* old = validator();
    setValidator(new ByteLimit(bytes, this));
    if (dynamic_cast<const ByteLimit*>(old))
        delete old;
    // The text already there is held to the limit as well.
    if (!text().isEmpty())
        setText(text());
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool backspace = event->key() == Qt::Key_Backspace;
    const QString text = event->text();
    const bool character = !command && text.size() == 1 && (text.at(0).isPrint() || backspace);
    if (!character && !backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key = backspace ? QChar(8) : text.at(0);
    emit KeyPress(key);
    if (key.isNull()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::setInt(long long value) {
    setText(IntToStr(value));
}

void TLabel::setFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

// ---------------------------------------------------------------------------------------------

TDateTimePicker::TDateTimePicker(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(periodix::shortDateFormat());
    setMinimumDate(QDate(1, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!programChange_)
            emit Change();
    });
    lineEdit()->installEventFilter(this);
}

TDateTime TDateTimePicker::Date() const {
    return periodix::fromQDate(date());
}

void TDateTimePicker::setDateSerial(TDateTime serial) {
    const QScopedValueRollback guard(programChange_, true);
    setDate(periodix::toQDate(serial));
}

void TDateTimePicker::setMinDate(TDateTime serial) {
    const QScopedValueRollback guard(programChange_, true);
    setMinimumDate(periodix::toQDate(serial));
}

void TDateTimePicker::setMaxDate(TDateTime serial) {
    const QScopedValueRollback guard(programChange_, true);
    setMaximumDate(periodix::toQDate(serial));
}

void TDateTimePicker::mousePressEvent(QMouseEvent* event) {
    emit Click();
    QDateEdit::mousePressEvent(event);
}

bool TDateTimePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        emit Click();
    return QDateEdit::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------

TMonthCalendar::TMonthCalendar(QWidget* parent) : QCalendarWidget(parent) {
    // Every day a day serial of the program can hold.
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
}

TDateTime TMonthCalendar::Date() const {
    return periodix::fromQDate(selectedDate());
}

void TMonthCalendar::setDateSerial(TDateTime serial) {
    setSelectedDate(periodix::toQDate(serial));
    setCurrentPage(selectedDate().year(), selectedDate().month());
}

// ---------------------------------------------------------------------------------------------

class TStringGrid::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : cols_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return {};
        return cell(index.column(), index.row());
    }

    QString cell(int col, int row) const {
        if (row < 0 || row >= static_cast<int>(rows_.size()))
            return {};
        const QStringList& r = rows_[static_cast<size_t>(row)];
        return col >= 0 && col < r.size() ? r.at(col) : QString();
    }
    void setCell(int col, int row, const QString& text) {
        if (row < 0 || row >= static_cast<int>(rows_.size()) || col < 0 || col >= cols_)
            return;
        QStringList& r = rows_[static_cast<size_t>(row)];
        while (r.size() <= col)
            r.append(QString());
        r[col] = text;
        emit dataChanged(index(row, col), index(row, col));
    }
    void setColCount(int count) {
        beginResetModel();
        cols_ = std::max(1, count);
        endResetModel();
    }
    void setRowCount(int count) {
        const int n = std::max(1, count);
        const int old = static_cast<int>(rows_.size());
        if (n > old) {
            beginInsertRows({}, old, n - 1);
            rows_.resize(static_cast<size_t>(n));
            endInsertRows();
        } else if (n < old) {
            beginRemoveRows({}, n, old - 1);
            rows_.resize(static_cast<size_t>(n));
            endRemoveRows();
        }
    }
    void setRows(std::vector<QStringList> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        if (rows_.empty())
            rows_.resize(1);
        endResetModel();
    }

private:
    int cols_ = 2;
    std::vector<QStringList> rows_ = std::vector<QStringList>(1);
};

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), model_(new Model(this)) {
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
}

int TStringGrid::colCount() const {
    return model_->columnCount();
}
void TStringGrid::setColCount(int count) {
    model_->setColCount(count);
}
int TStringGrid::rowCount() const {
    return model_->rowCount();
}
void TStringGrid::setRowCount(int count) {
    model_->setRowCount(count);
}
QString TStringGrid::cell(int col, int row) const {
    return model_->cell(col, row);
}
void TStringGrid::setCell(int col, int row, const QString& text) {
    model_->setCell(col, row, text);
}
void TStringGrid::setRows(std::vector<QStringList> rows) {
    model_->setRows(std::move(rows));
}

int TStringGrid::row() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : 0;
}

void TStringGrid::setColWidths(const std::vector<int>& widths) {
    for (size_t i = 0; i < widths.size(); ++i)
        setColumnWidth(static_cast<int>(i), widths[i]);
}

void TStringGrid::setDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
}

// ---------------------------------------------------------------------------------------------

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
    // Only an OK button answers Enter. Qt would otherwise make the first button of a window its
    // default, and Enter in any field would press it.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (kind_ == Kind::Custom)
            return;
        auto* form = qobject_cast<TForm*>(window());
        if (form && form->isShownModally()) {
            form->setResult(kind_ == Kind::OK ? QDialog::Accepted : QDialog::Rejected);
            form->close();
        }
    });
}

void TBitBtn::setKind(Kind kind) {
    kind_ = kind;
    if (kind == Kind::Cancel) {
        setText(QStringLiteral("Cancel"));
        setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    } else if (kind == Kind::OK) {
        setText(QStringLiteral("OK"));
        setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        setDefault(true);
    }
}

// ---------------------------------------------------------------------------------------------

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAccessibleName(tr("Increase"));
    down_->setAccessibleName(tr("Decrease"));
    setFocusPolicy(Qt::TabFocus);
    connect(up_, &QToolButton::clicked, this, [this] { periodix::guard([this] { step(+1); }); });
    connect(down_, &QToolButton::clicked, this, [this] { periodix::guard([this] { step(-1); }); });
}

void TUpDown::setRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
}

void TUpDown::setPosition(int position) {
    position_ = std::clamp(position, min_, max_);
}

void TUpDown::associate(TEdit* edit) {
    if (edit_)
        edit_->removeEventFilter(this);
    edit_ = edit;
    if (edit_)
        edit_->installEventFilter(this);
}

void TUpDown::step(int delta) {
    int value = position_;
    if (edit_) {
        bool ok = false;
        const int typed = Trim(edit_->text()).toInt(&ok, 10);
        if (ok)
            value = typed;
    }
    long long next = static_cast<long long>(value) + delta;
    if (next > max_)
        next = wrap_ ? min_ : max_;
    else if (next < min_)
        next = wrap_ ? max_ : min_;
    position_ = static_cast<int>(next);
    if (edit_)
        edit_->setInt(position_);
}

bool TUpDown::stepForKey(int key) {
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    periodix::guard([this, key] { step(key == Qt::Key_Up ? +1 : -1); });
    return true;
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress &&
        stepForKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    if (!stepForKey(event->key()))
        QWidget::keyPressEvent(event);
}
