#include "DataRun.h"

#include "OutputTarget.h"

#include "jobs/BuiltinTemplates.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <thread>

namespace larkspan::cli {

namespace {

// Refusals and warnings listed before the rest are only counted.
constexpr std::uint64_t kListed = 100;

std::string mm(double value)
{
    return QString::number(std::round(value * 100) / 100).toStdString();
}

// Each refused row and warning on standard error, the first hundred of each.
class DataReport final : public jobs::RunEvents
{
public:
    explicit DataReport(std::ostream& err) : err_(err) {}

    void written(std::uint64_t, std::size_t) override {}
    void refused(std::size_t, std::uint64_t, const QString& message) override
    {
        if (++refusedRows_ <= kListed)
            err_ << message.toStdString() << '\n';
    }
    void warned(std::size_t, const QString& message) override
    {
        if (++warnings_ <= kListed)
            err_ << message.toStdString() << '\n';
    }
    void unlisted() const
    {
        if (refusedRows_ > kListed)
            err_ << "larkspan-cli: " << refusedRows_ - kListed << " more refused rows not listed\n";
        if (warnings_ > kListed)
            err_ << "larkspan-cli: " << warnings_ - kListed << " more warnings not listed\n";
    }

private:
    std::ostream& err_;
    std::uint64_t refusedRows_ = 0;
    std::uint64_t warnings_ = 0;
};

// The data file read whole, or why not in one line.
std::variant<DataTable, std::string> readData(const DataOptions& options)
{
    QFile file(QString::fromStdString(options.data));
    if (!file.open(QIODevice::ReadOnly))
        return "cannot read " + options.data + ": " + file.errorString().toStdString();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return "cannot read " + options.data + ": " + file.errorString().toStdString();
    auto table = readDataTable(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                               dataFormatOf(options.data), options.separator);
    if (const auto* problem = std::get_if<DataProblem>(&table))
        return "cannot read " + options.data + ": line " + std::to_string(problem->line) + ", column " +
               std::to_string(problem->column) + ": " + problem->message;
    return std::get<DataTable>(std::move(table));
}

int drawingThreads(int asked)
{
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return asked > 0 ? std::min(asked, std::max(4, 2 * processors)) : processors;
}

std::string summary(const jobs::RunOutcome& outcome, const DataOptions& options)
{
    const std::string refused = std::to_string(outcome.refused) + " refused (" +
                                std::to_string(outcome.refusedRows) + " row" +
                                (outcome.refusedRows == 1 ? "" : "s") + ")";
    if (!outcome.stopped())
        return std::to_string(outcome.written) + (outcome.written == 1 ? " label" : " labels") + " written, " +
               refused;
    if (options.outputDirectory.empty())
        return "the run stopped: no PDF was made; " + refused;
    return "the run stopped: " + std::to_string(outcome.written) + " files made before it are in " +
           options.outputDirectory + "; " + refused;
}

} // namespace

jobs::LabelSheet dataSheet(const DataOptions& options, QSizeF templateSize)
{
    const LabelOptions& label = options.label;
    if (label.stock || label.sheet) {
        jobs::LabelSheet sheet;
        sheet.grid = label.grid();
        return sheet;
    }
    const QSizeF size = label.label ? QSizeF(label.label->first, label.label->second) : templateSize;
    return jobs::LabelSheet::roll(size.width(), size.height(), label.labelGapMm, label.effectiveDpi());
}

std::string dataMedia(const DataOptions& options)
{
    QSizeF size;
    if (!options.templateName.empty()) {
        auto loaded = jobs::loadTemplate(options.templateName);
        if (const auto* model = std::get_if<LabelTemplate>(&loaded))
            size = model->sizeMm;
    }
    const jobs::LabelSheet sheet = dataSheet(options, size);
    if (!sheet.isRoll())
        return sheet.grid.page.id() == QPageSize::Letter ? "Letter" : "A4";
    const QSizeF page = sheet.pageMm();
    return "Custom." + mm(page.width()) + "x" + mm(page.height()) + "mm";
}

int runData(const DataOptions& options, std::ostream& err)
{
    auto data = readData(options);
    if (const auto* problem = std::get_if<std::string>(&data)) {
        err << "larkspan-cli: " << *problem << '\n';
        return 1;
    }
    const DataTable& table = std::get<DataTable>(data);
    jobs::LabelJob job;
    QSizeF templateSize;
    if (!options.templateName.empty()) {
        auto loaded = jobs::loadTemplate(options.templateName);
        if (const auto* problem = std::get_if<std::string>(&loaded)) {
            err << "larkspan-cli: " << *problem << '\n';
            return 1;
        }
        templateSize = std::get<LabelTemplate>(loaded).sizeMm;
        job.content = std::get<LabelTemplate>(std::move(loaded));
    } else {
        // One barcode a label, of the first column.
        job.content = jobs::OneBarcode{options.request.symbology, "{" + table.columns.front() + "}", true};
    }
    job.data = &table;
    job.copies = options.label.copies;
    job.copiesColumn = options.copiesColumn;
    job.sheet = dataSheet(options, templateSize);
    job.output.pdfPath = options.output;
    job.output.folder = options.outputDirectory;
    job.output.format = options.format;
    job.output.replace = options.force;
    job.verify = options.verify;
    job.checking = options.label.gs1Checking;
    job.jobs = drawingThreads(options.jobs);
    if (const std::optional<std::string> problem = jobs::jobProblem(job)) {
        err << "larkspan-cli: " << *problem << '\n';
        return 1;
    }
    if (!options.output.empty()) {
        if (const std::optional<std::string> refusal = outputRefusal(options.output, OutputFormat::Pdf, options.force, -1)) {
            err << *refusal << '\n';
            return 1;
        }
    }
    DataReport report(err);
    const jobs::RunOutcome outcome = jobs::runLabels(job, report);
    report.unlisted();
    if (outcome.stopped())
        err << "larkspan-cli: " << outcome.writeError << '\n';
    err << "larkspan-cli: " << summary(outcome, options) << '\n';
    return outcome.stopped() || outcome.refused > 0 || outcome.written == 0 ? 1 : 0;
}

void listTemplates(std::ostream& out)
{
    for (const jobs::BuiltinTemplate& builtin : jobs::builtinTemplates()) {
        auto loaded = jobs::loadTemplate(std::string(builtin.name));
        std::string line(builtin.name);
        line.resize(std::max<std::size_t>(line.size() + 2, 16), ' ');
        if (const auto* model = std::get_if<LabelTemplate>(&loaded)) {
            line += mm(model->sizeMm.width()) + " x " + mm(model->sizeMm.height()) + " mm: ";
            std::string columns;
            for (const jobs::TemplateColumn& column : jobs::templateColumns(*model))
                columns += (columns.empty() ? "" : ", ") + column.name + (column.optional ? " (optional)" : "");
            line += columns;
        }
        out << line << '\n';
    }
}

int printTemplate(const std::string& name, std::ostream& out, std::ostream& err)
{
    if (const jobs::BuiltinTemplate* builtin = jobs::findBuiltinTemplate(name)) {
        out << builtin->toml;
        return 0;
    }
    std::string names;
    for (const jobs::BuiltinTemplate& builtin : jobs::builtinTemplates())
        names += (names.empty() ? "" : ", ") + std::string(builtin.name);
    err << "larkspan-cli: unknown template '" << name << "' (the built-in ones are " << names
        << ")\nsee larkspan-cli --help\n";
    return 2;
}

} // namespace larkspan::cli
