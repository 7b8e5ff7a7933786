#pragma once
// The grid of texts. It never has fewer than one row.

#include <QStringList>
#include <QTableView>
#include <vector>

// A grid of texts addressed by column and row, as the result and holiday lists show them.
class TStringGrid : public QTableView {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    int colCount() const;
    void setColCount(int count);
    int rowCount() const;
    // A request for fewer than one row gives one row.
    void setRowCount(int count);
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // Replaces every row at once; an empty list leaves one empty row.
    void setRows(std::vector<QStringList> rows);
    // The current row, counted from 0.
    int row() const;
    void setColWidths(const std::vector<int>& widths);
    // What each column holds, told to assistive technology with every cell (the grid shows no
    // titles).
    void setColTitles(const QStringList& titles);
    void setDefaultRowHeight(int height);

protected:
    // Shift+F10 opens the context menu, as the Menu key does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Model;
    Model* model_;
};
