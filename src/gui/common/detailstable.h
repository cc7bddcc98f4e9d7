#pragma once

#include <QString>
#include <QTableWidget>

#include <vector>

// One quantity as the table shows it.
struct DetailRow {
    QString name;    // the key ("leg.plan")
    QString value;   // in the result format
    QString unit;    // "度", "mm"
    QString slope;   // the 寸勾配 reading, "-" for a length
    QString meaning; // a short phrase
};

// Every quantity of a calculation, one to a row, its meaning first and its
// key last, hidden (it shows in the row's tooltip); read-only. Ctrl+C (or the Copy shortcut of the platform) copies
// the heading, then the quantities as tab-separated text in the shell's
// order (key, value, unit, reading, meaning) under a header line, each line
// ended by a line feed.
class DetailsTable : public QTableWidget {
    Q_OBJECT

public:
    explicit DetailsTable(QWidget* parent = nullptr);

    void setRows(const std::vector<DetailRow>& rows);
    // Lines put before the quantities on a copy, each ended by a line feed.
    void setHeading(const QString& heading) { heading_ = heading; }
    // The quantities as copied, without the heading.
    [[nodiscard]] QString tabSeparatedText() const;
    // What a copy puts on the clipboard.
    [[nodiscard]] QString copiedText() const { return heading_ + tabSeparatedText(); }

    enum Column { MeaningColumn, ValueColumn, UnitColumn, SlopeColumn, KeyColumn };

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<DetailRow> rows_;
    QString heading_;
};
