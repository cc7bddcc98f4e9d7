#include "detailstable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <array>

using namespace Qt::StringLiterals;

DetailsTable::DetailsTable(QWidget* parent)
    : QTableWidget(0, 5, parent)
{
    setHorizontalHeaderLabels({u"名前"_s, u"値"_s, u"単位"_s, u"寸勾配"_s, u"意味"_s});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false); // Tab leaves the table, as it leaves every other control
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
}

void DetailsTable::setRows(const std::vector<DetailRow>& rows)
{
    setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const DetailRow& row = rows[std::size_t(r)];
        const std::array<QString, 5> cells = {row.name, row.value, row.unit, row.slope, row.meaning};
        for (int c = 0; c < int(cells.size()); ++c) {
            QTableWidgetItem* cell = item(r, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                setItem(r, c, cell);
            }
            cell->setText(cells[std::size_t(c)]);
            if (c == 1 || c == 3)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

QString DetailsTable::tabSeparatedText() const
{
    QString text;
    QStringList header;
    for (int c = 0; c < columnCount(); ++c)
        header << horizontalHeaderItem(c)->text();
    text += header.join(u'\t') + u'\n';
    for (int r = 0; r < rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < columnCount(); ++c) {
            const QTableWidgetItem* cell = item(r, c);
            line << (cell ? cell->text() : QString());
        }
        text += line.join(u'\t') + u'\n';
    }
    return text;
}

void DetailsTable::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(tabSeparatedText());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
