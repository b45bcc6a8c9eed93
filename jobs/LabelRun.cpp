#include "LabelRun.h"

#include "Crew.h"
#include "LabelMaking.h"

#include "output/AtomicFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cmath>

namespace larkspan::jobs {

using detail::LabelMaker;
using detail::MadeLabel;

namespace {

// Records made together, while the window before them is written.
constexpr std::size_t kWindow = 256;
// A hair over a whole mm still fits.
constexpr double kFitTolerance = 0.005;

int cellsPerPage(const LabelGrid& grid)
{
    return grid.columns * grid.rows;
}

std::string fileName(std::uint64_t label, unsigned width, OutputFormat format)
{
    std::string number = std::to_string(label);
    if (number.size() < width)
        number.insert(0, width - number.size(), '0');
    return number + "." + extensionOf(format);
}

unsigned digitsOf(std::uint64_t n)
{
    return static_cast<unsigned>(std::to_string(std::max<std::uint64_t>(n, 1)).size());
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Makes the records window by window on the crew and hands each made label
// to write, in record order, on the calling thread; write returns false to
// stop.
template <typename Write>
void eachLabel(const LabelJob& job, const LabelMaker& maker, bool withFiles, Write write)
{
    const std::size_t records = job.data->records.size();
    maker.warmUp();
    detail::Crew crew(std::clamp(job.jobs, 1, 256));
    std::vector<MadeLabel> ready;
    std::vector<MadeLabel> next;
    const auto startWindow = [&](std::size_t first) {
        next.assign(std::min(kWindow, records - first), MadeLabel{});
        crew.start(next.size(), [&, first](std::size_t i) { next[i] = maker.make(first + i, withFiles); });
    };
    if (records == 0)
        return;
    startWindow(0);
    for (std::size_t first = 0; first < records; first += kWindow) {
        crew.wait();
        std::swap(ready, next);
        if (first + kWindow < records)
            startWindow(first + kWindow);
        for (MadeLabel& made : ready) {
            if (!write(made)) {
                crew.wait();
                return;
            }
        }
    }
}

// Tells the run's events about a made label that is not placed.
bool toldRefused(const MadeLabel& made, RunEvents& events, RunOutcome& outcome)
{
    for (const QString& warning : made.warnings)
        events.warned(made.record, warning);
    if (made.label)
        return false;
    outcome.refused += made.copies;
    ++outcome.refusedRows;
    events.refused(made.record, made.copies, made.refusal);
    return true;
}

RunOutcome runIntoPdf(const LabelJob& job, const LabelMaker& maker, RunEvents& events)
{
    RunOutcome outcome;
    std::uint64_t label = 0;
    const ContentWriter content = [&](int fd) -> std::error_code {
        LabelPdfWriter pdf(fd, job.sheet.grid);
        std::error_code error;
        eachLabel(job, maker, false, [&](const MadeLabel& made) {
            if (toldRefused(made, events, outcome))
                return true;
            for (std::uint64_t copy = 0; copy < made.copies && !error; ++copy) {
                error = pdf.place(*made.label);
                if (!error)
                    events.written(++label, made.record);
            }
            return !error;
        });
        if (error)
            return error;
        if (pdf.placed() == 0)
            return std::make_error_code(std::errc::operation_canceled); // no labels: no file
        return pdf.finish();
    };
    const std::error_code error = writeFileAtomically(
        job.output.pdfPath, content, {job.output.replace ? Existing::Replace : Existing::Keep});
    outcome.written = error ? 0 : label;
    if (error == std::errc::file_exists)
        outcome.writeError = job.output.pdfPath + " already exists; nothing was written. Use --force to replace it.";
    else if (error && error != std::errc::operation_canceled)
        outcome.writeError = "cannot write " + job.output.pdfPath + ": " + error.message();
    return outcome;
}

RunOutcome runIntoFolder(const LabelJob& job, const LabelMaker& maker, RunEvents& events)
{
    RunOutcome outcome;
    const std::string& folder = job.output.folder;
    const unsigned width = digitsOf(labelCount(job));
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        outcome.writeError = "cannot make the folder " + folder + ": " + std::strerror(errno);
        return outcome;
    }
    OutputFolder files(folder);
    std::uint64_t label = 0; // refused rows' labels keep their numbers
    eachLabel(job, maker, true, [&](const MadeLabel& made) {
        if (toldRefused(made, events, outcome)) {
            label += made.copies;
            return true;
        }
        for (std::uint64_t copy = 0; copy < made.copies; ++copy) {
            const std::string name = fileName(++label, width, job.output.format);
            const std::error_code error = writeFileAtomically(
                files, name, made.file, {job.output.replace ? Existing::Replace : Existing::Keep});
            if (error == std::errc::file_exists) {
                outcome.writeError = joinPath(folder, name) + " already exists (--force replaces files)";
                return false;
            }
            if (error) {
                outcome.writeError = "cannot write " + joinPath(folder, name) + ": " + error.message();
                return false;
            }
            ++outcome.written;
            events.written(label, made.record);
        }
        return true;
    });
    if (!outcome.stopped() && outcome.written > 0) {
        if (const std::error_code error = syncFolder(folder))
            outcome.writeError = "cannot make " + folder + " durable: " + error.message();
    }
    return outcome;
}

} // namespace

LabelSheet LabelSheet::roll(double widthMm, double heightMm, double gapMm, int dpi)
{
    LabelSheet sheet;
    sheet.grid = labelRoll(widthMm, heightMm, dpi);
    sheet.gapMm = gapMm;
    if (gapMm > 0)
        sheet.grid.page = QPageSize(QSizeF(widthMm, heightMm + gapMm), QPageSize::Millimeter, QString(),
                                    QPageSize::ExactMatch);
    return sheet;
}

LabelSheet LabelSheet::stock(const Stock& stock, int startAt, int dpi)
{
    LabelSheet sheet;
    sheet.grid = stockGrid(stock, dpi);
    sheet.grid.firstCell = std::clamp(startAt, 1, stock.columns * stock.rows) - 1;
    return sheet;
}

QSizeF LabelSheet::pageMm() const
{
    if (isRoll())
        return {grid.labelWidthMm, grid.labelHeightMm + gapMm};
    return grid.page.size(QPageSize::Millimeter);
}

std::optional<std::string> jobProblem(const LabelJob& job)
{
    if (job.data == nullptr)
        return "there is no data";
    if (!job.copiesColumn.empty() &&
        std::find(job.data->columns.begin(), job.data->columns.end(), job.copiesColumn) == job.data->columns.end()) {
        std::string names;
        for (const std::string& n : job.data->columns)
            names += (names.empty() ? "" : ", ") + n;
        return "--copies-column: no column '" + job.copiesColumn + "' (the columns are " + names + ")";
    }
    if (const auto* model = std::get_if<LabelTemplate>(&job.content)) {
        const LabelGrid& grid = job.sheet.grid;
        if (model->sizeMm.width() > grid.labelWidthMm + kFitTolerance ||
            model->sizeMm.height() > grid.labelHeightMm + kFitTolerance) {
            const auto n = [](double v) { return QString::number(std::round(v * 100) / 100).toStdString(); };
            return "the template's label is " + n(model->sizeMm.width()) + " x " + n(model->sizeMm.height()) +
                   " mm; the labels it goes on are " + n(grid.labelWidthMm) + " x " + n(grid.labelHeightMm) + " mm";
        }
    }
    return std::nullopt;
}

std::uint64_t labelCount(const LabelJob& job)
{
    const LabelMaker maker(job);
    std::uint64_t labels = 0;
    for (std::size_t record = 0; record < job.data->records.size(); ++record)
        labels += maker.copiesOf(record).value_or(static_cast<std::uint64_t>(std::max(1, job.copies)));
    return labels;
}

std::uint64_t pageCount(const LabelJob& job)
{
    const auto cells = static_cast<std::uint64_t>(cellsPerPage(job.sheet.grid));
    const std::uint64_t used = static_cast<std::uint64_t>(job.sheet.grid.firstCell) + labelCount(job);
    return (used + cells - 1) / cells;
}

RunOutcome runLabels(const LabelJob& job, RunEvents& events)
{
    std::optional<std::string> problem = jobProblem(job);
    if (!problem && job.output.pdfPath.empty() == job.output.folder.empty())
        problem = "a run writes a PDF or a folder of files: give one";
    if (problem) {
        RunOutcome outcome;
        outcome.writeError = *problem;
        return outcome;
    }
    const LabelMaker maker(job);
    return job.output.pdfPath.empty() ? runIntoFolder(job, maker, events) : runIntoPdf(job, maker, events);
}

RunOutcome checkLabels(const LabelJob& job, RunEvents& events)
{
    RunOutcome outcome;
    if (std::optional<std::string> problem = jobProblem(job)) {
        outcome.writeError = *problem;
        return outcome;
    }
    const LabelMaker maker(job);
    eachLabel(job, maker, false, [&](const MadeLabel& made) {
        if (toldRefused(made, events, outcome))
            return true;
        for (std::uint64_t copy = 0; copy < made.copies; ++copy)
            events.written(++outcome.written, made.record);
        return true;
    });
    return outcome;
}

std::uint64_t paintPage(QPainter& painter, const LabelJob& job, std::uint64_t page, RunEvents* events)
{
    if (jobProblem(job) || job.data == nullptr)
        return 0;
    const LabelMaker maker(job);
    maker.warmUp();
    const LabelGrid& grid = job.sheet.grid;
    const auto cells = static_cast<std::uint64_t>(cellsPerPage(grid));
    std::uint64_t cell = static_cast<std::uint64_t>(grid.firstCell);
    std::uint64_t painted = 0;
    for (std::size_t record = 0; record < job.data->records.size() && cell / cells <= page; ++record) {
        const MadeLabel made = maker.make(record, false);
        if (events) {
            for (const QString& warning : made.warnings)
                events->warned(record, warning);
            if (!made.label)
                events->refused(record, made.copies, made.refusal);
        }
        if (!made.label)
            continue;
        for (std::uint64_t copy = 0; copy < made.copies && cell / cells <= page; ++copy, ++cell) {
            if (cell / cells < page)
                continue;
            paintInCell(painter, grid, cellCorner(grid, static_cast<int>(cell % cells)), *made.label);
            ++painted;
        }
    }
    return painted;
}

QImage renderPage(const LabelJob& job, std::uint64_t page)
{
    const QSizeF mm = job.sheet.pageMm();
    const double dots = job.sheet.grid.dpi / 25.4;
    QImage image(static_cast<int>(std::lround(mm.width() * dots)), static_cast<int>(std::lround(mm.height() * dots)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintPage(painter, job, page);
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace larkspan::jobs
