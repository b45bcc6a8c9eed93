#pragma once

// The data labels are made from: CSV (RFC 4180) or TSV with a header row,
// or plain lines, and the placeholders of a template's texts filled from a
// record.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace larkspan {

enum class DataFormat {
    Csv,   // a header row, then records; quotes, commas and line breaks in quotes
    Tsv,   // a header row, then records split at tabs, no quoting
    Lines, // one record a line, its one field named 1
};

struct DataTable
{
    std::vector<std::string> columns; // the header's names; {"1"} for lines
    std::vector<std::vector<std::string>> records;
    std::vector<std::size_t> recordLines; // the line each record starts on, for messages
    char separator = ',';
};

// Where and why the data cannot be read: the file's line and column (from 1).
struct DataProblem
{
    std::size_t line = 0;
    std::size_t column = 0;
    std::string message;
};

// The format a file's name asks for: .csv, .tsv (any case), else lines.
DataFormat dataFormatOf(std::string_view fileName);

// Reads bytes (UTF-8, a byte order mark and CRLF line ends allowed). A CSV
// is split at separator when given, else at ';' when the header has more of
// them than commas outside quotes, else at ','. Blank lines are skipped.
std::variant<DataTable, DataProblem> readDataTable(std::string_view bytes, DataFormat format,
                                                   std::optional<char> separator = std::nullopt);

// pattern with each {name} replaced by the record's field of that column
// ({1}, {2} ... by place), "{{" and "}}" standing for braces, and each
// optional part {?...} (text and placeholders) put in only when none of its
// fields is empty: "(02){gtin}{?(10){batch}}"; or why not,
// in one line: "no column 'skuu' (the columns are sku, name, price)",
// "the record has 2 fields; {price} is the 3rd", "a { at character 7 is not
// closed".
struct Filled
{
    std::string text;
    std::string problem; // empty when filled
};
Filled fillPlaceholders(std::string_view pattern, const DataTable& table, std::size_t record);

} // namespace larkspan
