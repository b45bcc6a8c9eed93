/*
 * Turns the labels window's setup into a ready label job, or into one line saying why there is
 * none. prepareJob first picks the content. It is either one barcode read from a chosen column, or
 * a loaded template whose fields are filled through mappedData, which rebuilds the data table
 * under the template's column names. It then builds the stock's cell grid with stockGridOf at
 * kDpi, puts the roll or sheet on the job, and lets jobs::jobProblem make the last check. The job
 * points at the table that PreparedJob::jobData owns on the heap, so that pointer stays valid when
 * the PreparedJob is moved.
 */
#include "LabelsSetup.h"

#include "jobs/BuiltinTemplates.h"
#include "label/Stock.h"

#include <algorithm>

namespace larkspan {

namespace {

// The one resolution at which prepareJob lays out every grid and roll.
constexpr int kDpi = 300;

// Returns the position of the first column whose header equals name exactly, or nullopt when no
// header matches, including when the table has no columns at all.
std::optional<std::size_t> columnIndex(const DataTable& data, const std::string& name)
{
    const auto at = std::find(data.columns.begin(), data.columns.end(), name);
    if (at == data.columns.end())
        return std::nullopt;
    return static_cast<std::size_t>(at - data.columns.begin());
}

// The data with the template's column names, each filled from the column
// the setup maps it to; or the first required field left without one.
std::variant<DataTable, QString> mappedData(const LabelsSetup& setup,
                                            const std::vector<jobs::TemplateColumn>& wanted)
{
    DataTable mapped;
    mapped.separator = setup.data.separator;
    mapped.recordLines = setup.data.recordLines;
    std::vector<std::optional<std::size_t>> sources;
    for (const jobs::TemplateColumn& column : wanted) {
        const auto chosen = setup.fields.find(column.name);
        // A field with no entry in setup.fields falls back to the data column of its own name. A
        // field mapped to an empty string takes no column, even when a column of that name exists.
        const std::string& source = chosen != setup.fields.end() ? chosen->second : column.name;
        const std::optional<std::size_t> index =
            source.empty() ? std::nullopt : columnIndex(setup.data, source);
        // An optional field without a column is still kept, and its values come out blank. Only a
        // required field stops the mapping, and the one reported is the first in template order.
        if (!index && !column.optional)
            return QStringLiteral("The template's field \"%1\" takes no column: choose one under \"Fields\"")
                .arg(QString::fromStdString(column.name));
        sources.push_back(index);
        mapped.columns.push_back(column.name);
    }
    mapped.records.reserve(setup.data.records.size());
    // Each output record holds one value per template column, in template order. A record too
    // short for its source index gives an empty string rather than reading past its end: sources
    // {2, nullopt} on the record {"a","b","c"} give {"c",""}.
    for (const std::vector<std::string>& record : setup.data.records) {
        std::vector<std::string>& fields = mapped.records.emplace_back();
        for (const std::optional<std::size_t>& source : sources)
            fields.push_back(source && *source < record.size() ? record[*source] : std::string());
    }
    return mapped;
}

} // namespace

std::variant<LabelGrid, QString> stockGridOf(const StockChoice& stock, int dpi)
{
    switch (stock.kind) {
    case StockKind::Named:
        if (const Stock* named = findStock(stock.name)) {
            LabelGrid grid = stockGrid(*named, dpi);
            // startAt counts from 1, so it is clamped into 1..cells and then made 0-based. On a 3
            // x 8 stock, startAt 0 gives cell 0 and startAt 30 gives cell 23.
            grid.firstCell = std::clamp(stock.startAt, 1, grid.columns * grid.rows) - 1;
            return grid;
        }
        return QStringLiteral("There is no stock named \"%1\"").arg(QString::fromStdString(stock.name));
    case StockKind::Roll:
        if (stock.widthMm <= 0 || stock.heightMm <= 0)
            return QStringLiteral("A roll's labels need a width and a height");
        return labelRoll(stock.widthMm, stock.heightMm, dpi);
    // A sheet breaks out of the switch and is built below, where labelSheet may find no room for
    // its cells.
    case StockKind::Sheet:
        break;
    }
    std::optional<LabelGrid> grid = labelSheet(QPageSize(stock.page), stock.columns, stock.rows, stock.topMm,
                                               stock.sideMm, stock.gapAcrossMm, stock.gapDownMm, dpi);
    if (!grid)
        return QStringLiteral("%1 x %2 labels leave no room inside those margins and gaps")
            .arg(stock.columns)
            .arg(stock.rows);
    // The clamp uses the setup's own columns and rows, which are the counts the sheet was built
    // from.
    grid->firstCell = std::clamp(stock.startAt, 1, stock.columns * stock.rows) - 1;
    return *grid;
}

std::variant<PreparedJob, QString> prepareJob(const LabelsSetup& setup)
{
    PreparedJob prepared;
    jobs::LabelJob& job = prepared.job;
    // An empty template name means one barcode per label. The barcode text is the chosen column's
    // name in braces, and the whole data table is copied unchanged into the job.
    if (setup.templateName.empty()) {
        if (!columnIndex(setup.data, setup.barcodeColumn))
            return QStringLiteral("Choose the column the barcode takes its text from");
        jobs::OneBarcode one;
        one.symbology = setup.symbology;
        one.data = "{" + setup.barcodeColumn + "}";
        one.moduleMm = setup.moduleMm;
        one.degrees = setup.degrees;
        job.content = one;
        prepared.jobData = std::make_unique<DataTable>(setup.data);
    } else {
        std::variant<LabelTemplate, std::string> loaded = jobs::loadTemplate(setup.templateName);
        if (const auto* problem = std::get_if<std::string>(&loaded))
            return QString::fromStdString(*problem);
        // A template's job data is the remapped table rather than the raw one, so its columns
        // carry the template's field names.
        LabelTemplate model = std::get<LabelTemplate>(std::move(loaded));
        prepared.templateColumns = jobs::templateColumns(model);
        std::variant<DataTable, QString> mapped = mappedData(setup, prepared.templateColumns);
        if (const auto* problem = std::get_if<QString>(&mapped))
            return *problem;
        prepared.jobData = std::make_unique<DataTable>(std::get<DataTable>(std::move(mapped)));
        job.content = std::move(model);
    }
    // The job only points at the table; PreparedJob keeps ownership of it.
    job.data = prepared.jobData.get();
    // Copies of zero or below become one.
    job.copies = std::max(1, setup.copies);
    // The grid is computed for a roll too, so that a roll without a width or height is reported
    // here. For a roll the grid itself is then discarded in favour of jobs::LabelSheet::roll,
    // which also takes the gap.
    std::variant<LabelGrid, QString> grid = stockGridOf(setup.stock, kDpi);
    if (const auto* problem = std::get_if<QString>(&grid))
        return *problem;
    if (setup.stock.kind == StockKind::Roll) {
        job.sheet =
            jobs::LabelSheet::roll(setup.stock.widthMm, setup.stock.heightMm, setup.stock.gapMm, kDpi);
    } else {
        job.sheet.grid = std::get<LabelGrid>(grid);
    }
    // This final check on the assembled job can still refuse it after every earlier step has
    // passed.
    if (std::optional<std::string> problem = jobs::jobProblem(job))
        return QString::fromStdString(*problem);
    return prepared;
}

QString stockTitle(const Stock& stock)
{
    // Any page other than A4 is titled Letter.
    const QString page = stock.page == QPageSize::A4 ? QStringLiteral("A4") : QStringLiteral("Letter");
    // The 'g' format with 4 significant digits prints 70 as "70" and 63.5 as "63.5".
    return QStringLiteral("%1  (%2 x %3 mm, %4 x %5 on %6)")
        .arg(QString::fromLatin1(stock.name.data(), static_cast<qsizetype>(stock.name.size())))
        .arg(stock.widthMm, 0, 'g', 4)
        .arg(stock.heightMm, 0, 'g', 4)
        .arg(stock.columns)
        .arg(stock.rows)
        .arg(page);
}

} // namespace larkspan
