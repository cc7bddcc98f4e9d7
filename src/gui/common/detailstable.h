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

// Every quantity of a calculation, one to a row; read-only. Ctrl+C (or the
// Copy shortcut of the platform) copies the whole table as tab-separated
// text, a header line first, each line ended by a line feed.
class DetailsTable : public QTableWidget {
    Q_OBJECT

public:
    explicit DetailsTable(QWidget* parent = nullptr);

    void setRows(const std::vector<DetailRow>& rows);
    [[nodiscard]] QString tabSeparatedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
