#include "DataTable.h"

#include <algorithm>
#include <cctype>

namespace larkspan {

namespace {

bool endsWithCaseless(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The first byte that does not start or continue a UTF-8 sequence, or npos.
std::size_t badUtf8At(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > s.size())
            return i;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return i;
        i += length;
    }
    return std::string_view::npos;
}

// The header's separator: ';' when it has more of them than commas outside quotes.
char guessSeparator(std::string_view bytes)
{
    std::size_t commas = 0, semicolons = 0;
    bool quoted = false;
    for (const char c : bytes) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted)
            commas += c == ',', semicolons += c == ';';
    }
    return semicolons > commas ? ';' : ',';
}

struct Reader
{
    std::string_view bytes;
    char separator;
    bool quoting;
    std::size_t at = 0;
    std::size_t line = 1;
    std::size_t lineStart = 0;

    DataProblem problem(std::string message) const { return {line, at - lineStart + 1, std::move(message)}; }

    void newLine()
    {
        if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
            ++at;
        ++at;
        ++line;
        lineStart = at;
    }

    // One record's fields, the reader past its line end.
    std::variant<std::vector<std::string>, DataProblem> record()
    {
        std::vector<std::string> fields(1);
        while (at < bytes.size()) {
            const char c = bytes[at];
            if (c == '\n' || c == '\r') {
                newLine();
                return fields;
            }
            if (c == separator) {
                fields.emplace_back();
                ++at;
            } else if (quoting && c == '"' && fields.back().empty()) {
                if (auto problem = quotedField(fields.back()))
                    return *problem;
            } else {
                fields.back() += c;
                ++at;
            }
        }
        return fields;
    }

    // A field in quotes, "" standing for one; the reader past its closing quote.
    std::optional<DataProblem> quotedField(std::string& field)
    {
        const DataProblem opened = problem("the quote here is not closed");
        ++at;
        for (;;) {
            if (at == bytes.size())
                return opened;
            const char c = bytes[at];
            if (c == '"' && at + 1 < bytes.size() && bytes[at + 1] == '"') {
                field += '"';
                at += 2;
            } else if (c == '"') {
                ++at;
                if (at < bytes.size() && bytes[at] != separator && bytes[at] != '\n' && bytes[at] != '\r')
                    return problem("a quoted field goes on after its closing quote");
                return std::nullopt;
            } else if (c == '\n' || c == '\r') {
                field += '\n';
                newLine();
            } else {
                field += c;
                ++at;
            }
        }
    }
};

} // namespace

DataFormat dataFormatOf(std::string_view fileName)
{
    if (endsWithCaseless(fileName, ".csv"))
        return DataFormat::Csv;
    if (endsWithCaseless(fileName, ".tsv"))
        return DataFormat::Tsv;
    return DataFormat::Lines;
}

std::variant<DataTable, DataProblem> readDataTable(std::string_view bytes, DataFormat format,
                                                   std::optional<char> separator)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (const std::size_t bad = badUtf8At(bytes); bad != std::string_view::npos) {
        const std::size_t lineStart = bytes.rfind('\n', bad == 0 ? 0 : bad - 1);
        const std::size_t line = static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bad), '\n')) + 1;
        return DataProblem{line, lineStart == std::string_view::npos ? bad + 1 : bad - lineStart,
                           "this is not UTF-8"};
    }
    DataTable table;
    table.separator = format == DataFormat::Tsv ? '\t' : separator.value_or(guessSeparator(bytes));
    Reader reader{bytes, format == DataFormat::Lines ? '\n' : table.separator, format == DataFormat::Csv};
    if (format == DataFormat::Lines)
        table.columns = {"1"};
    bool header = format != DataFormat::Lines;
    while (reader.at < bytes.size()) {
        const std::size_t line = reader.line;
        auto read = reader.record();
        if (auto* problem = std::get_if<DataProblem>(&read))
            return *problem;
        std::vector<std::string>& fields = std::get<std::vector<std::string>>(read);
        if (fields.size() == 1 && fields[0].empty())
            continue; // a blank line
        if (header) {
            table.columns = std::move(fields);
            header = false;
            continue;
        }
        table.records.push_back(std::move(fields));
        table.recordLines.push_back(line);
    }
    if (header)
        return DataProblem{1, 1, "the data has no header row"};
    return table;
}

namespace {

// Where the optional part that opens at pattern[open] ("{?") closes: its
// own '}', past the placeholders and doubled braces inside it; npos when
// it does not.
std::size_t optionalEnd(std::string_view pattern, std::size_t open)
{
    for (std::size_t j = open + 2; j < pattern.size(); ++j) {
        const char c = pattern[j];
        if ((c == '{' || c == '}') && j + 1 < pattern.size() && pattern[j + 1] == c) {
            ++j;
        } else if (c == '{') {
            j = pattern.find('}', j);
            if (j == std::string_view::npos)
                return j;
        } else if (c == '}') {
            return j;
        }
    }
    return std::string_view::npos;
}

// The pattern filled; anyEmpty is set when a field put in was empty. offset
// is where pattern starts in the whole one, for messages.
Filled fill(std::string_view pattern, const DataTable& table, std::size_t record, std::size_t offset,
            bool& anyEmpty)
{
    const std::vector<std::string>& fields = table.records.at(record);
    Filled filled;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            filled.text += c;
            ++i;
            continue;
        }
        if (c != '{') {
            filled.text += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '?') {
            // An optional part: left out whole when a field in it is empty.
            const std::size_t close = optionalEnd(pattern, i);
            if (close == std::string_view::npos)
                return {{}, "a {? at character " + std::to_string(offset + i + 1) + " is not closed"};
            bool emptyInside = false;
            Filled part = fill(pattern.substr(i + 2, close - i - 2), table, record, offset + i + 2, emptyInside);
            if (!part.problem.empty())
                return part;
            if (!emptyInside)
                filled.text += part.text;
            i = close;
            continue;
        }
        const std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos)
            return {{}, "a { at character " + std::to_string(offset + i + 1) + " is not closed"};
        const std::string_view name = pattern.substr(i + 1, close - i - 1);
        const auto column = std::find(table.columns.begin(), table.columns.end(), name);
        if (column == table.columns.end()) {
            std::string names;
            for (const std::string& n : table.columns)
                names += (names.empty() ? "" : ", ") + n;
            return {{}, "no column '" + std::string(name) + "' (the columns are " + names + ")"};
        }
        const auto place = static_cast<std::size_t>(column - table.columns.begin());
        if (place >= fields.size())
            return {{}, "the record has " + std::to_string(fields.size()) + " field" +
                            (fields.size() == 1 ? "" : "s") + "; {" + std::string(name) + "} is field " +
                            std::to_string(place + 1)};
        anyEmpty = anyEmpty || fields[place].empty();
        filled.text += fields[place];
        i = close;
    }
    return filled;
}

} // namespace

Filled fillPlaceholders(std::string_view pattern, const DataTable& table, std::size_t record)
{
    bool anyEmpty = false;
    return fill(pattern, table, record, 0, anyEmpty);
}

} // namespace larkspan
