#pragma once

// The templates compiled into the program (jobs/templates/*.toml): each a
// template file like any other, which --print-template writes out as a
// starting point for one's own.

#include "label/Template.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace larkspan::jobs {

struct BuiltinTemplate
{
    std::string_view name; // "shelf"
    std::string_view toml; // the file's text, UTF-8
};

// In --list-templates' order.
std::span<const BuiltinTemplate> builtinTemplates();
// The one of that name (exactly), or nullptr.
const BuiltinTemplate* findBuiltinTemplate(std::string_view name);

// The columns a template's placeholders name, in the order first named;
// those only inside optional parts ({?...}) marked by optional.
struct TemplateColumn
{
    std::string name;
    bool optional = false;
};
std::vector<TemplateColumn> templateColumns(const LabelTemplate& model);

// --template's value: a built-in's name, else a file's path; the template
// or the one-line reason it cannot be read (FILE:LINE:COLUMN: what).
std::variant<LabelTemplate, std::string> loadTemplate(const std::string& nameOrPath);

} // namespace larkspan::jobs
