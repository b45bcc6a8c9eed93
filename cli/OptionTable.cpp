/*
 * Reads option values from the shared option table, checks which of the given options may go
 * together, and builds the usage errors and --help text. readValue turns typed text into an
 * OptionValue according to the row's ValueKind, or returns a one-line message instead;
 * parseLabelOption and applyLabelValue then store that value in LabelOptions. checkTogether runs
 * its rules in a fixed order (exclusions, needs, symbology, mode, then required options and output
 * format) and returns the first failure. checkLabelOptions builds a partial CommandLine from
 * LabelOptions so it can reuse those rules. Misspellings get a suggestion from nearestName, which
 * uses a case-insensitive edit distance and stays silent on ties.
 */
#include "OptionTable.h"

#include "ArgumentValues.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace larkspan::cli {

namespace {

using enum OptionId;

// What was typed, fit to quote in a one-line message: control characters (a
// line break in a value would split the message) shown as '?', and a long
// value cut short.
std::string quoted(std::string_view typed)
{
    // At most 60 characters are shown. A 100-character value shows its first 60 followed by "...".
    constexpr std::size_t kLongest = 60;
    std::string shown;
    for (const char c : typed.substr(0, kLongest))
        shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (typed.size() > kLongest)
        shown += "...";
    return shown;
}

// Where --help's option text starts, after "  --margins TOP,SIDE ".
constexpr std::size_t kTextColumn = 21;

// ASCII only and independent of locale: bytes outside A to Z compare exactly.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

// Returns the index of the first choice that matches ignoring case, or nullopt. Empty text matches
// only an empty choice.
std::optional<int> choiceIndex(std::string_view text, std::span<const std::string_view> choices)
{
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (sameIgnoringCase(text, choices[i]))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

// Edits from a to b, ignoring case; a swap of neighbours is one.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    // A full (a+1) by (b+1) table. Row 0 and column 0 hold the cost of inserting or deleting every
    // character.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // This transposition step makes a swap count as one edit. For "teh" against "the",
            // plain edits give 2, but at i=3, j=3 this step takes d[1][1]+1 = 1.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

std::string number(double value)
{
    char text[32];
    // to_chars without a format writes the shortest text that reads back as the same double, so
    // 0.5 gives "0.5" and 200 gives "200". 32 bytes is enough for any double.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// {"a","b","c"} with ", " and " and " gives "a, b and c". One name gives just that name, and none
// gives an empty string.
std::string joined(std::span<const std::string_view> names, std::string_view separator, std::string_view last)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? last : separator;
        text += names[i];
    }
    return text;
}

// Builds the refusal for a numeric, pair or sheet value: the row's noun, the quoted value, then
// what it should be with its range. Sheet lists every page choice followed by ":" and expected,
// joined with " or ".
std::string refusal(const OptionSpec& row, std::string_view text)
{
    std::string message = std::string(row.noun) + " '" + quoted(text) + "' is not ";
    const std::string low = number(row.low);
    const std::string high = number(row.high);
    switch (row.kind) {
    case ValueKind::Pair:
        return message + std::string(row.expected) + ", each from " + low + " to " + high + " (" +
               std::string(row.example) + ")";
    case ValueKind::Sheet: {
        std::string forms;
        for (const std::string_view page : row.choices)
            forms += (forms.empty() ? "" : " or ") + std::string(page) + ":" + std::string(row.expected);
        return message + forms + ", " + low + " to " + high + " each (" + std::string(row.example) + ")";
    }
    default:
        return message + std::string(row.expected) + " from " + low + " to " + high;
    }
}

std::optional<int> wholeIn(std::string_view text, double low, double high)
{
    // Nine digits cannot overflow, and leading zeros are harmless.
    const auto value = wholeNumber(text, 9);
    // Both bounds are inclusive and are compared as doubles, since the table stores low and high
    // as double.
    return value && *value >= low && *value <= high ? value : std::nullopt;
}

std::optional<double> decimalIn(std::string_view text, double low, double high)
{
    const auto value = decimalNumber(text);
    return value && *value >= low && *value <= high ? value : std::nullopt;
}

// Splits at the first separator. Both halves must parse and fall in the same low to high range.
std::optional<std::pair<double, double>> pairIn(std::string_view text, char separator, double low,
                                                double high)
{
    const auto at = text.find(separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    const auto first = decimalIn(text.substr(0, at), low, high);
    const auto second = decimalIn(text.substr(at + 1), low, high);
    if (!first || !second)
        return std::nullopt;
    return std::pair{*first, *second};
}

// Expects PAGE:CxR. The page is the text before the first colon, matched to the choices ignoring
// case. Columns and rows are split at row.separator and share one range.
std::optional<SheetValue> sheetIn(const OptionSpec& row, std::string_view text)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto page = choiceIndex(text.substr(0, colon), row.choices);
    const std::string_view grid = text.substr(colon + 1);
    const auto x = grid.find(row.separator);
    if (!page || x == std::string_view::npos)
        return std::nullopt;
    const auto columns = wholeIn(grid.substr(0, x), row.low, row.high);
    const auto rows = wholeIn(grid.substr(x + 1), row.low, row.high);
    if (!columns || !rows)
        return std::nullopt;
    return SheetValue{*page, *columns, *rows};
}

// The names of the options listed, "--a, --b and --c".
std::string namesOf(auto&& listed)
{
    std::vector<std::string_view> names;
    for (const OptionSpec& row : optionTable()) {
        if (listed(row))
            names.push_back(row.name);
    }
    return joined(names, ", ", " and ");
}

// Only rules whose modes include the current mode are tried, in kRules order. The first offending
// option makes the message name every option the rule lists, not just the one given.
std::string modeRefusal(const CommandLine& line)
{
    // Each command's own words; the options they list come from the table.
    struct Rule
    {
        // The commands in which this rule applies.
        unsigned modes;
        bool (*listed)(const OptionSpec&);
        std::string_view tail;
    };
    static constexpr Rule kRules[] = {
        {kFolder | kPages,
         [](const OptionSpec& s) {
             // Options for a single barcode that the batch folder does not take, leaving out the
             // Label and Data groups.
             return (s.modes & kSingle) && !(s.modes & kFolder) && s.group != HelpGroup::Label &&
                    s.group != HelpGroup::Data;
         },
         " do not go with --batch: each line is a text, and --output-dir names the folder "
         "(--output names the PDF of --label or --sheet)"},
        {kPages, [](const OptionSpec& s) { return (s.modes & kFolder) && !(s.modes & kPages); },
         " do not go with --label or --sheet: the labels go into the one PDF --output names"},
        {kSingle,
         [](const OptionSpec& s) { return (s.modes & (kFolder | kPages)) && !(s.modes & kSingle) && s.id != Batch; },
         " go with --batch only"},
    };
    // An option offends when it was given, has modes (0 means it is answered before anything
    // else), and none of its modes is the current one.
    const auto offends = [&](const OptionSpec& row) {
        return line.given[static_cast<std::size_t>(row.id)] && row.modes != 0 && !(row.modes & line.mode);
    };
    for (const Rule& rule : kRules) {
        if (!(rule.modes & line.mode))
            continue;
        for (const OptionSpec& row : optionTable()) {
            if (rule.listed(row) && offends(row))
                return namesOf(rule.listed) + std::string(rule.tail);
        }
    }
    // Fallback for any offending option no rule caught. It names only that option, worded for data
    // or convert mode or generically otherwise.
    for (const OptionSpec& row : optionTable()) {
        if (offends(row) && line.mode == kData)
            return std::string(row.name) + " does not go with --data: each record is a label the template or " +
                   "--symbology makes";
        if (offends(row) && line.mode == kConvert)
            return std::string(row.name) + " does not go with --gs1-to-dl or --dl-to-gs1: they print the "
                                          "conversion and draw nothing";
        if (offends(row))
            return std::string(row.name) + " does not go with this command";
    }
    return {};
}

// An option given with a symbology it does not go with, in one line.
std::string symbologyRefusal(const CommandLine& line)
{
    if (!line.symbology)
        return {};
    // The bit sits at the symbology's enum value, the same index used into kSymbologyNames, so the
    // list built below is in that order.
    const unsigned bit = symbologyBit(*line.symbology);
    for (const auto& row : optionTable()) {
        // Finds the first given option, in table order, whose mask leaves out the chosen
        // symbology. A mask of 0 means any symbology is accepted.
        if (!line.given[static_cast<std::size_t>(row.id)] || row.symbologies == 0 || (row.symbologies & bit))
            continue;
        if (!row.symbologyWhy.empty())
            return std::string(row.name) + " does not go with --symbology " +
                   std::string(kSymbologyNames[static_cast<std::size_t>(*line.symbology)]) + ": " +
                   std::string(row.symbologyWhy);
        std::vector<std::string_view> names;
        // For a mask of 0b101, the names at indexes 0 and 2 are listed and joined with " or ".
        for (std::size_t i = 0; i < kSymbologyNames.size(); ++i) {
            if (row.symbologies & (1u << i))
                names.push_back(kSymbologyNames[i]);
        }
        return std::string(row.name) + " goes with --symbology " + joined(names, ", ", " or ") + " only";
    }
    return {};
}

// The names after lead, as an option line's text: from the 22nd column,
// wrapped before the 79th.
std::string wrapped(std::string_view lead, const std::vector<std::string_view>& names)
{
    constexpr std::size_t kWidth = 78;
    std::string text(lead);
    // Pads lead to column 21 with at least one space. "  and, as above" (15 characters) becomes 21
    // characters.
    text.resize(std::max(kTextColumn, text.size() + 1), ' ');
    std::size_t column = text.size();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string word = std::string(names[i]) + (i + 1 == names.size() ? "" : ",");
        // The first name never wraps. Later names move to a new line indented to kTextColumn when
        // the space plus the name would pass column 78.
        if (i > 0 && column + 1 + word.size() > kWidth) {
            text += "\n" + std::string(kTextColumn, ' ');
            column = kTextColumn;
        } else if (i > 0) {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
    }
    return text + "\n";
}

} // namespace

const OptionSpec& optionSpec(OptionId id)
{
    // Indexes by enum value, so the table's row i must have id i. This is also why --help's order
    // and OptionId's order must agree.
    return optionTable()[static_cast<std::size_t>(id)];
}

const OptionSpec* findOption(std::string_view name)
{
    for (const OptionSpec& row : optionTable()) {
        // Names match exactly, including case, unlike the choices. An empty alias is skipped so an
        // empty name cannot match every row without one.
        if (row.name == name || (!row.alias.empty() && row.alias == name))
            return &row;
    }
    return nullptr;
}

// Whole, Decimal, Pair and Sheet break out of the switch into refusal. Text returns a view into
// text, so the caller's string must outlive the OptionValue.
std::variant<OptionValue, std::string> readValue(const OptionSpec& row, std::string_view text)
{
    switch (row.kind) {
    case ValueKind::None:
        return OptionValue{};
    case ValueKind::Text:
        // Empty text is refused only when the row says what it should have named. Otherwise an
        // empty value is accepted.
        if (text.empty() && !row.emptyRefusal.empty())
            return "option '" + std::string(row.name) + "' needs " + std::string(row.emptyRefusal);
        return OptionValue{text};
    case ValueKind::Whole:
        if (const auto value = wholeIn(text, row.low, row.high))
            return OptionValue{*value};
        break;
    case ValueKind::Decimal:
        if (const auto value = decimalIn(text, row.low, row.high))
            return OptionValue{*value};
        break;
    case ValueKind::Pair:
        if (const auto value = pairIn(text, row.separator, row.low, row.high))
            return OptionValue{*value};
        break;
    case ValueKind::Sheet:
        if (const auto value = sheetIn(row, text))
            return OptionValue{*value};
        break;
    // Choice writes its own message: a suggestion when exactly one choice is near, or else every
    // choice joined with ", ", with no final "and" or "or".
    case ValueKind::Choice: {
        if (const auto index = choiceIndex(text, row.choices))
            return OptionValue{*index};
        const std::string unknown = "unknown " + std::string(row.noun) + " '" + quoted(text) + "'";
        if (const auto near = nearestName(text, row.choices))
            return unknown + "; did you mean '" + std::string(*near) + "'?";
        return unknown + " (" + joined(row.choices, ", ", ", ") + ")";
    }
    }
    return refusal(row, text);
}

std::optional<std::string_view> nearestName(std::string_view typed, std::span<const std::string_view> names)
{
    // Up to four typed characters allow one edit, and longer ones allow two. best starts one past
    // the allowance, so only distances within it can win.
    const std::size_t allowed = typed.size() <= 4 ? 1 : 2;
    std::optional<std::string_view> nearest;
    std::size_t best = allowed + 1;
    bool tie = false;
    for (const std::string_view name : names) {
        const std::size_t distance = editDistance(typed, name);
        // A strictly closer name clears an earlier tie. An equal one sets it, and this includes a
        // name listed twice.
        if (distance < best) {
            best = distance;
            nearest = name;
            tie = false;
        } else if (distance == best) {
            tie = true;
        }
    }
    // Two names as near say nothing about which was meant.
    return tie ? std::nullopt : nearest;
}

std::string unknownArgument(std::string_view argument)
{
    // Only "--" marks an option. "-x" is called an unexpected argument, but its single dash still
    // earns a suggestion below.
    const bool option = argument.starts_with("--");
    // Drops "=value", so "--dpii=300" is reported as '--dpii'.
    const std::string_view name = option ? argument.substr(0, argument.find('=')) : argument;
    std::string message = option ? "unknown option '" + quoted(name) + "'"
                                 : "unexpected argument '" + quoted(name) + "'";
    // For an argument made only of dashes, find_first_not_of returns npos. The min caps it at the
    // name's length, so an empty remainder is compared.
    const std::size_t dashes = std::min(name.find_first_not_of('-'), name.size());
    if (dashes == 0)
        return message; // a value without its option, not a misspelt option
    std::vector<std::string_view> bare;
    // Takes each row's name without its leading two characters to compare with the typed name
    // without its dashes.
    for (const OptionSpec& row : optionTable())
        bare.push_back(row.name.substr(2));
    if (const auto near = nearestName(name.substr(dashes), bare))
        message += "; did you mean '--" + std::string(*near) + "'?";
    return message;
}

std::optional<std::string> checkTogether(const CommandLine& line, const LabelOptions& label)
{
    const auto given = [&](OptionId id) { return line.given[static_cast<std::size_t>(id)]; };
    // Each row checks only its own excludes, so a pair is reported once, at the first of its rows
    // in table order.
    for (const OptionSpec& row : optionTable()) {
        if (row.excludes && given(row.id) && given(*row.excludes))
            return std::string(row.name) + " and " + std::string(optionSpec(*row.excludes).name) +
                   " do not go together" +
                   (row.excludesWhy.empty() ? "" : ": " + std::string(row.excludesWhy));
    }
    for (const OptionSpec& row : optionTable()) {
        // needsOr lets a second option satisfy the need. The message names every option that needs
        // the same one, given or not, in singular or plural.
        if (row.needs && given(row.id) && !given(*row.needs) && !(row.needsOr && given(*row.needsOr))) {
            const OptionId needed = *row.needs;
            const auto needing = [&](const OptionSpec& s) { return s.needs == needed; };
            const bool one = std::ranges::count_if(optionTable(), needing) == 1;
            const std::string either =
                row.needsOr ? " or " + std::string(optionTable()[static_cast<std::size_t>(*row.needsOr)].name)
                            : std::string();
            return namesOf(needing) + (one ? " goes with " : " go with ") + std::string(optionSpec(needed).name) +
                   either + " only";
        }
    }
    if (std::string refused = symbologyRefusal(line); !refused.empty())
        return refused;
    if (std::string refused = modeRefusal(line); !refused.empty())
        return refused;
    // whole is false for label options alone, so required options and the output name are not
    // checked.
    if (line.whole) {
        for (const OptionSpec& row : optionTable()) {
            // Reports the first missing required option in table order. The suffix is added only
            // when the option is not required in all three of kSingle, kFolder and kPages.
            if ((row.requiredIn & line.mode) && !given(row.id)) {
                std::string message = std::string(row.name) + " is required";
                if (row.requiredIn != kEveryMode && line.mode == kFolder)
                    message += " with --batch";
                else if (row.requiredIn != kEveryMode && line.mode == kPages)
                    message += " with --label or --sheet";
                return message;
            }
        }
        // Standard output has no name to tell its format.
        if (line.standardOutput && !given(Format))
            return "--format is required with --output -";
        if (line.mode == kSingle && !line.format)
            return "the output name must end in .png, .jpg, .jpeg, .svg or .pdf";
        if (line.asked && line.format && *line.asked != *line.format)
            return "--format " + std::string(extensionOf(*line.asked)) +
                   " does not match the output name, which writes " + formatNameOf(*line.format);
    }
    // Without a known format the remaining checks assume PNG.
    const OutputFormat format = line.format.value_or(OutputFormat::Png);
    // named means an output name exists to carry the format, so the message tells about the name
    // instead of --format.
    const bool named = line.mode != kFolder && !line.standardOutput;
    if (given(Quality) && format != OutputFormat::Jpeg)
        return named ? "--quality applies to JPEG output (.jpg or .jpeg) only"
                     : "--quality applies to JPEG output (--format jpg) only";
    if (label.pages() && format != OutputFormat::Pdf)
        return named ? "--label and --sheet write one PDF: the output name must end in .pdf"
                     : "--label and --sheet write one PDF: give --format pdf";
    if (!label.labelGrade(format) && (label.dpi || label.quietZone || label.heightMm))
        return "--dpi, --quiet-zone and --height need --module or --scale for PNG and JPEG";
    return label.sizeProblem(format);
}

// The variant must hold the type the option's kind reads, or std::get throws bad_variant_access.
// Ids this switch does not list are ignored.
void applyLabelValue(OptionId id, const OptionValue& value, LabelOptions& options)
{
    switch (id) {
    case Module:
        options.moduleMm = std::get<double>(value);
        break;
    case Dpi:
        options.dpi = std::get<int>(value);
        break;
    case Scale:
        options.scale = std::get<int>(value);
        break;
    case QuietZone:
        options.quietZone = std::get<int>(value);
        break;
    case Height:
        options.heightMm = std::get<double>(value);
        break;
    case Rotate: {
        // Choice indexes 0 to 3 give 0 to 270 degrees. Index 4 means auto, which gives 0 degrees
        // and turnWhenNeeded.
        const int turn = std::get<int>(value); // 0, 90, 180, 270, auto
        options.degrees = turn < 4 ? turn * 90 : 0;
        options.turnWhenNeeded = turn == 4;
        break;
    }
    case Label:
        options.label = std::get<std::pair<double, double>>(value);
        break;
    case Sheet: {
        const SheetValue sheet = std::get<SheetValue>(value);
        // Page choice 0 is A4, and any other index is Letter.
        options.sheet = LabelOptions::Sheet{QPageSize(sheet.page == 0 ? QPageSize::A4 : QPageSize::Letter),
                                            sheet.columns, sheet.rows};
        break;
    }
    case Stock:
        // The Stock choice index is used directly into kStockTable, so the two must list stocks in
        // the same order.
        options.stock = &kStockTable[static_cast<std::size_t>(std::get<int>(value))];
        break;
    case StartAt:
        options.startAt = std::get<int>(value);
        break;
    case Copies:
        options.copies = std::get<int>(value);
        break;
    case LabelGap:
        options.labelGapMm = std::get<double>(value);
        break;
    case Margins:
        options.margins = std::get<std::pair<double, double>>(value);
        // The flag records that the option was given, which checkLabelOptions reads back as given.
        options.haveMargins = true;
        break;
    case Gap:
        options.gap = std::get<std::pair<double, double>>(value);
        options.haveGap = true;
        break;
    default:
        break;
    }
}

std::optional<std::string> parseLabelOption(std::string_view name, std::string_view value,
                                            LabelOptions& options)
{
    const OptionSpec* row = findOption(name);
    // Options outside the Label group are reported as unknown even when they exist.
    if (!row || row->group != HelpGroup::Label)
        return "unknown option '" + quoted(name) + "'";
    auto read = readValue(*row, value);
    // The option is applied only after its value reads without error.
    if (auto* error = std::get_if<std::string>(&read)) {
        // A refused value leaves the options as they were.
        return std::move(*error);
    }
    applyLabelValue(row->id, std::get<OptionValue>(read), options);
    return std::nullopt;
}

std::optional<std::string> checkLabelOptions(const LabelOptions& options, OutputFormat format)
{
    // Only these nine label options are marked given. The symbology stays unset, so
    // symbologyRefusal returns nothing. whole=false skips the required and output-name checks.
    CommandLine line;
    line.given[static_cast<std::size_t>(Module)] = options.moduleMm.has_value();
    line.given[static_cast<std::size_t>(Dpi)] = options.dpi.has_value();
    line.given[static_cast<std::size_t>(Scale)] = options.scale.has_value();
    line.given[static_cast<std::size_t>(QuietZone)] = options.quietZone.has_value();
    line.given[static_cast<std::size_t>(Height)] = options.heightMm.has_value();
    line.given[static_cast<std::size_t>(Label)] = options.label.has_value();
    line.given[static_cast<std::size_t>(Sheet)] = options.sheet.has_value();
    line.given[static_cast<std::size_t>(Margins)] = options.haveMargins;
    line.given[static_cast<std::size_t>(Gap)] = options.haveGap;
    line.mode = options.pages() ? kPages : kSingle;
    line.format = format;
    line.whole = false;
    return checkTogether(line, options);
}

std::string optionHelp(HelpGroup group)
{
    std::string text;
    for (const OptionSpec& row : optionTable()) {
        if (row.group != group)
            continue;
        std::string left = "  " + std::string(row.name);
        if (!row.valueName.empty())
            left += " " + std::string(row.valueName);
        // Name and value name are padded to column 21. A longer left side keeps one space, and the
        // help text starts after it.
        left.resize(std::max(kTextColumn, left.size() + 1), ' ');
        text += left;
        for (const char c : row.help)
            text += c == '\n' ? "\n" + std::string(kTextColumn, ' ') : std::string(1, c);
        text += '\n';
    }
    return text;
}

std::string alsoAsAbove(Mode mode, std::optional<HelpGroup> listedHere, std::initializer_list<OptionId> named)
{
    std::vector<std::string_view> names;
    for (const OptionSpec& row : optionTable()) {
        // A row is listed when its modes include this mode, its group is not listedHere (nullopt
        // excludes no group), and it is not in named.
        if ((row.modes & mode) && row.group != listedHere &&
            std::ranges::find(named, row.id) == named.end())
            names.push_back(row.name);
    }
    return wrapped("  and, as above", names);
}

} // namespace larkspan::cli
