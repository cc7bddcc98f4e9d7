/*
 * Shows the quantities of a calculation in a read-only table and copies them as text. The
 * constructor fixes the columns and how they share the width, and setRows fills them and keeps the
 * rows as given. A copy is built from those kept rows and not from the cells, so column order,
 * hidden columns and the selection have no effect on it.
 */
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
    // The labels stand in the order of the Column enum.
    setHorizontalHeaderLabels({u"意味"_s, u"値"_s, u"単位"_s, u"寸勾配"_s, u"名前"_s});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false); // Tab leaves the table, as it leaves every other control
    verticalHeader()->hide();
    // The meaning takes what the numbers leave; cut short, it is read whole in its tooltip.
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call for all sections, which would otherwise overwrite it.
    horizontalHeader()->setSectionResizeMode(MeaningColumn, QHeaderView::Stretch);
    horizontalHeader()->setStretchLastSection(false);
    setTextElideMode(Qt::ElideRight);
    // The keys are the shell's: in each row's tooltip and in a copy, not taking the meaning's room.
    setColumnHidden(KeyColumn, true);
    setWordWrap(false);
}

void DetailsTable::setRows(const std::vector<DetailRow>& rows)
{
    rows_ = rows;
    // Drops the surplus rows with their cells; cells that remain are reused below, and new ones
    // belong to the table once set.
    setRowCount(int(rows.size()));
    const QColor quiet = palette().color(QPalette::Disabled, QPalette::Text);
    for (int r = 0; r < int(rows.size()); ++r) {
        const DetailRow& row = rows[std::size_t(r)];
        // Must keep the order of the Column enum, since c is compared with its values.
        const std::array<QString, 5> cells = {row.meaning, row.value, row.unit, row.slope, row.name};
        for (int c = 0; c < int(cells.size()); ++c) {
            QTableWidgetItem* cell = item(r, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                setItem(r, c, cell);
            }
            cell->setText(cells[std::size_t(c)]);
            if (c == ValueColumn || c == SlopeColumn)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == MeaningColumn || c == KeyColumn)
                cell->setToolTip(row.meaning + u" ("_s + row.name + u')');
            if (c == KeyColumn)
                cell->setForeground(quiet);
        }
    }
}

QString DetailsTable::tabSeparatedText() const
{
    // The key comes first here, unlike on the screen, and the values below follow this header's
    // order.
    QString text = u"名前\t値\t単位\t寸勾配\t意味\n"_s;
    for (const DetailRow& row : rows_)
        text += QStringList{row.name, row.value, row.unit, row.slope, row.meaning}.join(u'\t') + u'\n';
    return text;
}

void DetailsTable::keyPressEvent(QKeyEvent* event)
{
    // Taken before the base class sees the key, so that the whole table is copied and not just the
    // current cell.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(copiedText());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
