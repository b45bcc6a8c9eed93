/*
 * Moves data between the data QTableWidget and DataTable. fillDataTable loads records into the
 * table and leaves an empty row at the end. dataOfTable reads the non-empty rows back, with their
 * row numbers counted from 1. installDataEditing connects typing, pasting and clearing to one
 * change callback. selectRecord and markRefusedRows number records by counting only non-empty
 * rows, in the same order as dataOfTable, so a record number from a run finds its row again. Bulk
 * changes block the table's signals so that itemChanged does not fire once for every cell.
 */
#include "LabelsData.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QObject>
#include <QShortcut>
#include <QTableWidget>

#include <memory>

namespace larkspan {

namespace {

// A cell that has no item reads as empty text.
QString cellText(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text() : QString();
}

// A row counts as empty when every cell's text is empty, and this includes cells that have no
// item.
bool rowIsEmpty(const QTableWidget& table, int row)
{
    for (int column = 0; column < table.columnCount(); ++column) {
        if (!cellText(table, row, column).isEmpty())
            return false;
    }
    return true;
}

// Adds a row when the table has no rows or its last row holds text, so one empty row waits at the
// end. Extra empty rows above it are never removed.
void keepOneEmptyRow(QTableWidget& table)
{
    if (table.rowCount() == 0 || !rowIsEmpty(table, table.rowCount() - 1))
        table.setRowCount(table.rowCount() + 1);
}

// Typed data's columns are numbered, as plain lines' one field is.
void widenTo(QTableWidget& table, int columns)
{
    // Adds one column at a time so each new column gets a numbered header. For example, widening 2
    // columns to 4 adds headers "3" and "4". It never narrows the table.
    for (int column = table.columnCount(); column < columns; ++column) {
        table.setColumnCount(column + 1);
        table.setHorizontalHeaderItem(column, new QTableWidgetItem(QString::number(column + 1)));
    }
}

void paste(QTableWidget& table)
{
    QString text = QApplication::clipboard()->text();
    // Windows line ends become \n and a single trailing newline is dropped, so a copy of 2
    // spreadsheet rows splits into 2 lines, not 3.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty())
        return;
    // With no current cell (index -1), the paste starts at row 0, column 0.
    const int top = std::max(0, table.currentRow());
    const int left = std::max(0, table.currentColumn());
    const QStringList lines = text.split(QLatin1Char('\n'));
    // itemChanged stays silent during the paste; the Ctrl+V handler calls changed once afterwards.
    const QSignalBlocker quiet(&table);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        const int row = top + static_cast<int>(i);
        if (row >= table.rowCount())
            table.setRowCount(row + 1);
        // For example, pasting "a\tb\tc" with column 1 current widens the table to at least 4
        // columns.
        widenTo(table, left + static_cast<int>(cells.size()));
        for (qsizetype j = 0; j < cells.size(); ++j)
            table.setItem(row, left + static_cast<int>(j), new QTableWidgetItem(cells[j]));
    }
}

void clearSelected(QTableWidget& table)
{
    const QSignalBlocker quiet(&table);
    // Only existing items can be selected, so cells are emptied but their items are kept.
    for (QTableWidgetItem* item : table.selectedItems())
        item->setText(QString());
}

} // namespace

void fillDataTable(QTableWidget& table, const DataTable& data)
{
    const QSignalBlocker quiet(&table);
    // clear() removes both the cells and the header items before the new column count and header
    // are set.
    table.clear();
    table.setColumnCount(static_cast<int>(data.columns.size()));
    QStringList header;
    for (const std::string& column : data.columns)
        header << QString::fromStdString(column);
    table.setHorizontalHeaderLabels(header);
    // The one row beyond the records is the empty row for typing the next record.
    table.setRowCount(static_cast<int>(data.records.size()) + 1);
    for (std::size_t row = 0; row < data.records.size(); ++row) {
        const std::vector<std::string>& fields = data.records[row];
        // Fields beyond the header's column count are dropped. A short record leaves its remaining
        // cells without items, and these read as empty.
        for (std::size_t column = 0; column < fields.size() && column < data.columns.size(); ++column)
            table.setItem(static_cast<int>(row), static_cast<int>(column),
                          new QTableWidgetItem(QString::fromStdString(fields[column])));
    }
}

DataTable dataOfTable(const QTableWidget& table)
{
    DataTable data;
    for (int column = 0; column < table.columnCount(); ++column) {
        const QTableWidgetItem* header = table.horizontalHeaderItem(column);
        // A column without a header item is named by its number counted from 1, as widenTo names
        // them.
        data.columns.push_back(header ? header->text().toStdString() : std::to_string(column + 1));
    }
    for (int row = 0; row < table.rowCount(); ++row) {
        if (rowIsEmpty(table, row))
            continue;
        std::vector<std::string>& fields = data.records.emplace_back();
        for (int column = 0; column < table.columnCount(); ++column)
            fields.push_back(cellText(table, row, column).toStdString());
        data.recordLines.push_back(static_cast<std::size_t>(row) + 1);
    }
    return data;
}

void installDataEditing(QTableWidget& table, std::function<void()> changed)
{
    // The three handlers share the callback through one shared_ptr, and each lambda's copy keeps
    // it alive as long as the connection lasts.
    auto shared = std::make_shared<std::function<void()>>(std::move(changed));
    // keepOneEmptyRow runs with signals blocked, so the row it adds does not re-enter this
    // handler.
    QObject::connect(&table, &QTableWidget::itemChanged, &table, [&table, shared] {
        const QSignalBlocker quiet(&table);
        keepOneEmptyRow(table);
        (*shared)();
    });
    auto* pasting = new QShortcut(QKeySequence::Paste, &table);
    // WidgetShortcut limits both keys to when the table itself has focus.
    pasting->setContext(Qt::WidgetShortcut);
    QObject::connect(pasting, &QShortcut::activated, &table, [&table, shared] {
        paste(table);
        keepOneEmptyRow(table);
        (*shared)();
    });
    auto* clearing = new QShortcut(QKeySequence::Delete, &table);
    clearing->setContext(Qt::WidgetShortcut);
    QObject::connect(clearing, &QShortcut::activated, &table, [&table, shared] {
        // There is no keepOneEmptyRow call here, because emptying cells cannot put text into the
        // last row.
        clearSelected(table);
        (*shared)();
    });
}

void selectRecord(QTableWidget& table, std::size_t record)
{
    std::size_t seen = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (rowIsEmpty(table, row))
            continue;
        // Counts non-empty rows from 0. For example, with rows 0 and 2 filled, record 1 selects
        // row 2. A record past the last one does nothing.
        if (seen++ == record) {
            // Keeps the current column, or uses column 0 when no column is current.
            table.setCurrentCell(row, std::max(0, table.currentColumn()));
            table.scrollToItem(table.item(row, 0));
            return;
        }
    }
}

void markRefusedRows(QTableWidget& table, const std::set<std::size_t>& records)
{
    const QSignalBlocker quiet(&table);
    std::size_t record = 0;
    const QBrush refused(QColor(255, 205, 205));
    for (int row = 0; row < table.rowCount(); ++row) {
        if (rowIsEmpty(table, row))
            continue;
        // Every non-empty row gets either the refused colour or an empty brush, so marks from an
        // earlier run are cleared.
        const bool mark = records.count(record++) > 0;
        for (int column = 0; column < table.columnCount(); ++column) {
            QTableWidgetItem* item = table.item(row, column);
            // Missing items are created so the whole row is coloured; signals are blocked above,
            // so this does not count as an edit.
            if (!item) {
                item = new QTableWidgetItem;
                table.setItem(row, column, item);
            }
            item->setBackground(mark ? refused : QBrush());
        }
    }
}

} // namespace larkspan
