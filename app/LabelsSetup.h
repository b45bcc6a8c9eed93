#pragma once

// What the labels window's controls hold, apart from the widgets: the data,
// what each label holds, the stock, copies, module size and rotation; and
// the label run they ask for, the same one the command line makes.

#include "core/DataTable.h"
#include "jobs/BuiltinTemplates.h"
#include "jobs/LabelRun.h"

#include <QPageSize>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace larkspan {

enum class StockKind { Named, Roll, Sheet };

struct StockChoice
{
    StockKind kind = StockKind::Named;
    std::string name = "a4-3x8-70x37"; // a built-in stock's name, for Named
    double widthMm = 50;               // Roll: one label
    double heightMm = 25;
    double gapMm = 0;                           // Roll: feed under each label
    QPageSize::PageSizeId page = QPageSize::A4; // Sheet
    int columns = 3;
    int rows = 8;
    double topMm = 10;
    double sideMm = 10;
    double gapAcrossMm = 0;
    double gapDownMm = 0;
    int startAt = 1; // sheets: labels already used on the first, plus one
};

struct LabelsSetup
{
    DataTable data; // columns {"1"} when typed without a header
    // One barcode a label (templateName empty), or a template: a built-in's
    // name or a file's path.
    std::string templateName;
    Symbology symbology = Symbology::Code128;
    std::string barcodeColumn = "1";
    std::optional<double> moduleMm; // nullopt: the largest that fits
    int degrees = 0;
    // A template's column to the data's column that fills it; a column not
    // named here is filled from the data's column of the same name.
    std::map<std::string, std::string> fields;
    StockChoice stock;
    int copies = 1;
};

// The job the setup asks for, writing nowhere yet (output is the caller's),
// or why there is none in one line: a template that cannot be read, a
// template field with no column, a sheet whose cells have no room, a start
// position past the sheet. The job keeps a pointer to its data: jobData.
struct PreparedJob
{
    jobs::LabelJob job;
    std::unique_ptr<DataTable> jobData;                // the data as the template's columns name it
    std::vector<jobs::TemplateColumn> templateColumns; // none for one barcode
};
std::variant<PreparedJob, QString> prepareJob(const LabelsSetup& setup);

// The stock's cell grid at dpi, or why there is none.
std::variant<LabelGrid, QString> stockGridOf(const StockChoice& stock, int dpi);

// Every named stock for the stock list: "a4-3x8-70x37  (70 x 37 mm, 3 x 8 on A4)".
QString stockTitle(const Stock& stock);

} // namespace larkspan
