#include "BuiltinTemplates.h"

#include "BuiltinTemplateText.h"

#include <QFile>

#include <algorithm>

namespace larkspan::jobs {

namespace {

// A template file larger than this is no template.
constexpr qint64 kLargestTemplate = 1 << 20;

// The columns pattern's placeholders name, each once, in order; optional
// when inside {?...}.
void collect(std::string_view pattern, std::vector<TemplateColumn>& columns)
{
    int depth = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            ++i;
        } else if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '?') {
            ++depth;
            ++i;
        } else if (c == '{') {
            const std::size_t close = pattern.find('}', i);
            if (close == std::string_view::npos)
                return;
            const std::string name(pattern.substr(i + 1, close - i - 1));
            const auto known = std::find_if(columns.begin(), columns.end(),
                                            [&](const TemplateColumn& column) { return column.name == name; });
            if (known == columns.end())
                columns.push_back({name, depth > 0});
            else
                known->optional = known->optional && depth > 0;
            i = close;
        } else if (c == '}' && depth > 0) {
            --depth;
        }
    }
}

} // namespace

std::span<const BuiltinTemplate> builtinTemplates()
{
    return detail::kBuiltinTemplates;
}

const BuiltinTemplate* findBuiltinTemplate(std::string_view name)
{
    for (const BuiltinTemplate& builtin : builtinTemplates()) {
        if (builtin.name == name)
            return &builtin;
    }
    return nullptr;
}

std::vector<TemplateColumn> templateColumns(const LabelTemplate& model)
{
    std::vector<TemplateColumn> columns;
    // In the order a reader meets them: texts first, as a label reads.
    for (const TemplateText& text : model.texts)
        collect(text.text, columns);
    for (const TemplateBarcode& barcode : model.barcodes)
        collect(barcode.data, columns);
    return columns;
}

std::variant<LabelTemplate, std::string> loadTemplate(const std::string& nameOrPath)
{
    if (const BuiltinTemplate* builtin = findBuiltinTemplate(nameOrPath))
        return parseTemplate(builtin->toml, std::string(builtin->name) + ".toml");
    QFile file(QString::fromStdString(nameOrPath));
    if (!file.open(QIODevice::ReadOnly)) {
        std::string names;
        for (const BuiltinTemplate& builtin : builtinTemplates())
            names += (names.empty() ? "" : ", ") + std::string(builtin.name);
        return "cannot read the template " + nameOrPath + ": " + file.errorString().toStdString() +
               " (the built-in ones are " + names + ")";
    }
    if (file.size() > kLargestTemplate)
        return "cannot read the template " + nameOrPath + ": it is larger than 1 MiB";
    const QByteArray bytes = file.read(kLargestTemplate + 1);
    return parseTemplate(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), nameOrPath);
}

} // namespace larkspan::jobs
