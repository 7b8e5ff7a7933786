/*
 * Shows rows of strings in a read-only table view with hidden headers, where whole rows are
 * selected. The view's calls pass to a private model, which holds the texts and emits the signals
 * the view refreshes from. A row may hold fewer texts than there are columns: reading past its end
 * gives an empty text, and writing there fills the gap. The calls here take the column first,
 * while Qt's own indexes take the row first.
 */
#include "platform/string_grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <algorithm>
#include <utility>

class TStringGrid::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        // A table's cells have no children, so Qt's questions about a valid parent are answered
        // with 0.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : cols_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return cell(index.column(), index.row());
        if (role == Qt::AccessibleDescriptionRole)
            return title(index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < titles_.size())
            return titles_.at(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QString title(int col) const { return col < titles_.size() ? titles_.at(col) : QString(); }
    void setTitles(const QStringList& titles) {
        titles_ = titles;
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, cols_ - 1));
    }

    QString cell(int col, int row) const {
        if (row < 0 || row >= static_cast<int>(rows_.size()))
            return {};
        const QStringList& r = rows_[static_cast<size_t>(row)];
        return col >= 0 && col < r.size() ? r.at(col) : QString();
    }
    void setCell(int col, int row, const QString& text) {
        // A position outside the grid is passed over without a word; writing never adds rows or
        // columns.
        if (row < 0 || row >= static_cast<int>(rows_.size()) || col < 0 || col >= cols_)
            return;
        QStringList& r = rows_[static_cast<size_t>(row)];
        // Rows start out with no texts. Writing column 3 of a row that holds one text appends
        // three empty ones, making its size 4, before r[3] is set.
        while (r.size() <= col)
            r.append(QString());
        r[col] = text;
        emit dataChanged(index(row, col), index(row, col));
    }
    void setColCount(int count) {
        // The reset clears the view's selection and current cell, so row() then gives 0. Texts in
        // columns cut off stay in their rows and are seen again if the count grows.
        beginResetModel();
        cols_ = std::max(1, count);
        endResetModel();
    }
    void setRowCount(int count) {
        // Rows come and go at the end only, so those that stay keep their texts and no reset is
        // needed. Qt wants the first and last row affected: going from 3 rows to 5 inserts 3 to 4,
        // and going back removes 3 to 4.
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
        // Keeps the rule of at least one row before the view hears of the change.
        if (rows_.empty())
            rows_.resize(1);
        endResetModel();
    }

private:
    int cols_ = 2;
    std::vector<QStringList> rows_ = std::vector<QStringList>(1);
    QStringList titles_;
};

// setModel() does not take ownership; the model is deleted with the grid because the grid is its
// parent.
TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), model_(new Model(this)) {
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The style would otherwise set the least size of a section and keep callers from asking for
    // smaller rows and columns.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of moving from cell to cell.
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
    // With no current cell the answer is 0, the same as for the first row.
    return current.isValid() ? current.row() : 0;
}

void TStringGrid::setColWidths(const std::vector<int>& widths) {
    for (size_t i = 0; i < widths.size(); ++i)
        setColumnWidth(static_cast<int>(i), widths[i]);
}

void TStringGrid::setColTitles(const QStringList& titles) {
    model_->setTitles(titles);
}

void TStringGrid::setDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    // Shift must be the only modifier, the keypad flag aside: Ctrl+Shift+F10 goes to the base
    // class.
    if (event->key() == Qt::Key_F10 &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        // At the current row, where the eye is, as for a menu opened from the keyboard anywhere.
        const QRect cell = visualRect(currentIndex());
        // visualRect() is in the viewport's coordinates and the event needs the grid's. With no
        // current cell, or one scrolled out of sight, the menu opens at the middle of the grid.
        const QPoint at = cell.isValid() && viewport()->rect().intersects(cell)
                              ? viewport()->mapTo(this, cell.center())
                              : rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, mapToGlobal(at),
                               event->modifiers());
        // sendEvent() returns only when the event has been handled, so the event can live on the
        // stack.
        QApplication::sendEvent(this, &menu);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
