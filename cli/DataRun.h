#pragma once

// Labels from data on the command line: the options made into a label run
// (jobs/LabelRun.h), its refusals and summary on standard error.

#include "CliOptions.h"

#include "jobs/LabelRun.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace larkspan::cli {

// The sheet the labels go on: --stock, --sheet or --label, else a roll of
// the template's own size (templateSize).
jobs::LabelSheet dataSheet(const DataOptions& options, QSizeF templateSize);

// The media a PDF of these labels is printed on: "A4", "Letter", or a roll's
// page "Custom.WxHmm".
std::string dataMedia(const DataOptions& options);

// Reads the data and the template, runs the labels into the PDF or folder,
// and tells each refused row ("row N: ...") and the summary on err. Returns
// 0 when every label was written, 1 otherwise. Needs a QGuiApplication.
int runData(const DataOptions& options, std::ostream& err);

// --list-templates: each built-in's name and columns, a line each.
void listTemplates(std::ostream& out);
// --print-template: the built-in's file on out; 2 and a usage line on err
// for a name that is none.
int printTemplate(const std::string& name, std::ostream& out, std::ostream& err);

} // namespace larkspan::cli
