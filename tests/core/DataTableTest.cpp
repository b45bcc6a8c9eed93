#include "core/DataTable.h"

#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

// A table as text: "a|b;c|d" for columns a, b and one record c, d.
std::string shown(const DataTable& table)
{
    std::string out;
    const auto row = [&](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            out += (i ? "|" : "") + fields[i];
    };
    row(table.columns);
    for (const auto& record : table.records) {
        out += ";";
        row(record);
    }
    return out;
}

TEST(DataTable, ReadsCsvTsvAndLinesOrSaysWhere)
{
    struct Row
    {
        const char* name;
        std::string bytes;
        DataFormat format;
        const char* table;   // read, or
        const char* problem; // "line:column: message"
    };
    using enum DataFormat;
    const Row rows[] = {
        {"plain", "sku,name\n1,A\n2,B\n", Csv, "sku|name;1|A;2|B", ""},
        {"byte order mark and CRLF", "\xEF\xBB\xBFsku,name\r\n1,A\r\n", Csv, "sku|name;1|A", ""},
        {"quotes: separator, quote and line break inside", "a,b\n\"x,y\",\"say \"\"hi\"\"\"\n\"two\r\nlines\",z\n",
         Csv, "a|b;x,y|say \"hi\";two\nlines|z", ""},
        {"semicolons found from the header", "a;b\n1,5;2\n", Csv, "a|b;1,5|2", ""},
        {"blank lines and no last line end", "a\n\n1\n\n2", Csv, "a;1;2", ""},
        {"a short row is kept short", "a,b,c\n1,2\n", Csv, "a|b|c;1|2", ""},
        {"empty fields", "a,b\n,\n", Csv, "a|b;|", ""},
        {"tabs, quotes as they are", "a\tb\n\"1\"\t2\n", Tsv, "a|b;\"1\"|2", ""},
        {"lines: each one field named 1", "x,y\n\"z\"\n", Lines, "1;x,y;\"z\"", ""},
        {"unclosed quote", "a\n\"open\n", Csv, nullptr, "2:1: the quote here is not closed"},
        {"text after a closing quote", "a,b\n\"x\"y,z\n", Csv, nullptr, "2:4: a quoted field goes on after its closing quote"},
        {"not UTF-8", "a\nca\xE9\n", Csv, nullptr, "2:3: this is not UTF-8"},
        {"no header", "\n\n", Csv, nullptr, "1:1: the data has no header row"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto read = readDataTable(row.bytes, row.format);
        if (row.table) {
            ASSERT_TRUE(std::holds_alternative<DataTable>(read)) << std::get<DataProblem>(read).message;
            EXPECT_EQ(shown(std::get<DataTable>(read)), row.table);
        } else {
            ASSERT_TRUE(std::holds_alternative<DataProblem>(read));
            const DataProblem& p = std::get<DataProblem>(read);
            EXPECT_EQ(std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + p.message, row.problem);
        }
    }
    // Records remember their first line, for "row N" messages that name it.
    const auto lines = std::get<DataTable>(readDataTable("a\n\"1\n2\"\n3\n", Csv)).recordLines;
    EXPECT_EQ(lines, (std::vector<std::size_t>{2, 4}));
    EXPECT_EQ(dataFormatOf("ITEMS.CSV"), Csv);
    EXPECT_EQ(dataFormatOf("items.tsv"), Tsv);
    EXPECT_EQ(dataFormatOf("items.txt"), Lines);
}

TEST(DataTable, PlaceholdersAreFilledFromTheRecord)
{
    const DataTable table = std::get<DataTable>(readDataTable("sscc,gtin,count,batch\n106141411234567897,09501101530003,24,\n1,2\n", DataFormat::Csv));
    const std::pair<const char*, const char*> rows[] = {
        {"(00){sscc}(02){gtin}(37){count}", "(00)106141411234567897(02)09501101530003(37)24"},
        {"{{literal}} {count}", "{literal} 24"},
        {"{skuu}", "no column 'skuu' (the columns are sscc, gtin, count, batch)"},
        {"a {count", "a { at character 3 is not closed"},
        // Optional parts: in when every field in them has something, else left out whole.
        {"(02){gtin}{?(37){count}}", "(02)09501101530003(37)24"},
        {"(02){gtin}{?(10){batch}}{?(37){count}}", "(02)09501101530003(37)24"},
        {"{?BATCH {batch} }{?x{{y}}{count}}", "x{y}24"},
        {"{?(10){batch}", "a {? at character 1 is not closed"},
        {"{?(10){lot}}", "no column 'lot' (the columns are sscc, gtin, count, batch)"},
    };
    for (const auto& [pattern, expected] : rows) {
        const Filled filled = fillPlaceholders(pattern, table, 0);
        EXPECT_EQ(filled.problem.empty() ? filled.text : filled.problem, expected) << pattern;
    }
    EXPECT_EQ(fillPlaceholders("{count}", table, 1).problem, "the record has 2 fields; {count} is field 3");
}

} // namespace
} // namespace larkspan::test
