/*
 * Shows a cut list as a table of text cells and puts the same texts on the clipboard. The
 * constructor fixes the columns from CutListCaptions, setRows then fills the cells and keeps the
 * input lines, and tabSeparatedText reads both back when the shortcut or the menu command calls
 * copy. The copied text is taken from the cells, so it matches what the table shows.
 */
#include "cutlisttable.h"

#include "cutlist.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace {

QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

} // namespace

CutListTable::CutListTable(QWidget* parent)
    : QTableWidget(0, int(mokusan::CutListCaptions.size()), parent)
{
    QStringList header;
    for (const std::u16string_view caption : mokusan::CutListCaptions)
        header << Q(caption);
    setHorizontalHeaderLabels(header);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab moves on to the next widget of the window instead of going from cell to cell.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
    auto* copyAction = new QAction(u"木取り表をコピー(&C)"_s, this);
    connect(copyAction, &QAction::triggered, this, [this] { copy(); });
    addAction(copyAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CutListTable::setRows(const std::vector<std::vector<std::u16string>>& rows, const QStringList& inputLines)
{
    inputLines_ = inputLines;
    // Dropped rows lose their items and new rows start without any, so the loop below makes an
    // item just where none is left from the last call.
    setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const std::vector<std::u16string>& cells = rows[std::size_t(r)];
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* cell = item(r, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                setItem(r, c, cell);
            }
            // A row shorter than the header is filled up with empty cells, which also wipes texts
            // left from the last call.
            cell->setText(std::size_t(c) < cells.size() ? QString::fromStdU16String(cells[std::size_t(c)]) : QString());
            // The numbers line up on their decimal points.
            if (c >= 1 && c <= 4)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

QString CutListTable::tabSeparatedText() const
{
    QString text;
    for (const QString& line : inputLines_)
        text += line + u'\n';
    // A blank line parts the inputs from the table; without inputs the text starts at the header.
    if (!inputLines_.isEmpty())
        text += u'\n';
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

void CutListTable::copy() const { QGuiApplication::clipboard()->setText(tabSeparatedText()); }

void CutListTable::keyPressEvent(QKeyEvent* event)
{
    // Caught before the base class, whose own copy would take the current cell alone.
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
