#pragma once

// The labels window's data table: typed or pasted into, or filled from a
// file, one row a label, and read back as a DataTable.

#include "core/DataTable.h"

#include <functional>
#include <set>

class QTableWidget;

namespace larkspan {

// Fills table with data: its columns as the header, one row a record, and
// an empty row to type the next one into.
void fillDataTable(QTableWidget& table, const DataTable& data);

// The table's rows that hold anything, as records of its header's columns.
DataTable dataOfTable(const QTableWidget& table);

// Keeps an empty row at the end to type into, pastes tab-separated text
// (a spreadsheet's copy) at the current cell with Ctrl+V, adding rows and
// columns as needed, deletes the selected cells' text with Delete, and calls
// changed after each edit.
void installDataEditing(QTableWidget& table, std::function<void()> changed);

// Makes the row of record (from 0) current and shows it.
void selectRecord(QTableWidget& table, std::size_t record);

// Marks the rows (records, from 0) whose labels were refused, and no other.
void markRefusedRows(QTableWidget& table, const std::set<std::size_t>& records);

} // namespace larkspan
