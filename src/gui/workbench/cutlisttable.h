#pragma once

#include <QStringList>
#include <QTableWidget>

#include <string>
#include <vector>

// A piece's cut list, one part to a row; read-only. Ctrl+C (or the Copy
// command of its context menu) copies the piece's inputs, then the table as
// tab-separated text under its header line, each line ended by a line feed.
class CutListTable : public QTableWidget {
    Q_OBJECT

public:
    explicit CutListTable(QWidget* parent = nullptr);

    // Each row's texts in the columns' order; the inputs go before the table when copied.
    void setRows(const std::vector<std::vector<std::u16string>>& rows, const QStringList& inputLines);
    [[nodiscard]] QString tabSeparatedText() const;
    void copy() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringList inputLines_;
};
