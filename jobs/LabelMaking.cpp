#include "LabelMaking.h"

#include "ReadBack.h"

#include "label/LabelPainter.h"
#include "label/TemplateText.h"

#include <algorithm>
#include <charconv>

namespace larkspan::jobs::detail {

namespace {

QString row(std::size_t record)
{
    return QStringLiteral("row %1: ").arg(record + 1);
}

// The first barcode that would not scan, as "barcode 2 (ean13) will not
// scan: ...", or empty.
QString unreadable(const LaidOutLabel& label)
{
    for (const LaidOutBarcode& barcode : label.barcodes) {
        BarcodeRequest request;
        request.symbology = barcode.symbology;
        request.text = barcode.text;
        request.withCaption = false;
        const ScanVerdict verdict =
            readBack(barcode.symbol.layout, checkedUnits(barcode.symbol.dotsPerModule), request);
        if (!verdict.scans)
            return QStringLiteral("barcode %1 (%2) will not scan: %3")
                .arg(barcode.element + 1)
                .arg(QLatin1String(kSymbologyNames[static_cast<std::size_t>(barcode.symbology)]), verdict.reason);
    }
    return {};
}

std::vector<std::uint8_t> pngOf(const LaidOutLabel& label)
{
    std::vector<std::uint8_t> bytes = encodeImage(renderLabel(label), OutputFormat::Png, 0, PngEffort::Fast);
    setResolution(bytes, OutputFormat::Png, label.dpi);
    return bytes;
}

} // namespace

LabelTemplate oneBarcodeTemplate(const OneBarcode& barcode, QSizeF sizeMm)
{
    LabelTemplate model;
    model.sizeMm = sizeMm;
    TemplateBarcode element;
    element.symbology = barcode.symbology;
    element.data = barcode.data;
    element.box = QRectF(QPointF(0, 0), sizeMm);
    element.humanReadable = barcode.humanReadable;
    element.moduleMm = barcode.moduleMm;
    element.degrees = barcode.degrees;
    model.barcodes.push_back(std::move(element));
    return model;
}

LabelMaker::LabelMaker(const LabelJob& job) : job_(job)
{
    if (const auto* one = std::get_if<OneBarcode>(&job.content)) {
        const LabelGrid& grid = job.sheet.grid;
        oneBarcode_ = oneBarcodeTemplate(*one, QSizeF(grid.labelWidthMm, grid.labelHeightMm));
        model_ = &oneBarcode_;
    } else {
        model_ = &std::get<LabelTemplate>(job.content);
    }
    if (!job.copiesColumn.empty()) {
        const auto& columns = job.data->columns;
        const auto at = std::find(columns.begin(), columns.end(), job.copiesColumn);
        if (at != columns.end())
            copiesColumn_ = static_cast<std::size_t>(at - columns.begin());
    }
}

std::optional<std::uint64_t> LabelMaker::copiesOf(std::size_t record, QString* problem) const
{
    const auto copies = static_cast<std::uint64_t>(std::max(1, job_.copies));
    if (!copiesColumn_)
        return copies;
    const std::vector<std::string>& fields = job_.data->records.at(record);
    const std::string field = *copiesColumn_ < fields.size() ? fields[*copiesColumn_] : std::string();
    std::uint64_t each = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), each);
    if (field.empty() || error != std::errc() || end != field.data() + field.size() || each > kMostCopies) {
        if (problem)
            *problem = row(record) + QStringLiteral("copies column '%1': '%2' is not a whole number from 0 to %3")
                                         .arg(QString::fromStdString(job_.copiesColumn),
                                              QString::fromStdString(field).left(40))
                                         .arg(kMostCopies);
        return std::nullopt;
    }
    return copies * each;
}

MadeLabel LabelMaker::make(std::size_t record, bool withFile) const
{
    MadeLabel made;
    made.record = record;
    const std::optional<std::uint64_t> copies = copiesOf(record, &made.refusal);
    if (!copies) {
        made.copies = static_cast<std::uint64_t>(std::max(1, job_.copies)); // --copies' labels are refused
        return made;
    }
    made.copies = *copies;
    try {
        auto laid = layOutLabel(*model_, *job_.data, record, job_.sheet.grid.dpi, job_.checking);
        if (QString* refusal = std::get_if<QString>(&laid)) {
            made.refusal = std::move(*refusal);
            return made;
        }
        LaidOutLabel& label = std::get<LaidOutLabel>(laid);
        if (job_.verify) {
            if (const QString problem = unreadable(label); !problem.isEmpty()) {
                made.refusal = row(record) + problem;
                return made;
            }
        }
        for (const QString& warning : label.warnings)
            made.warnings.append(row(record) + QStringLiteral("warning: ") + warning);
        if (withFile && made.copies > 0)
            made.file = job_.output.format == OutputFormat::Svg ? labelSvg(label) : pngOf(label);
        made.label = std::move(label);
    } catch (const std::exception& error) {
        made.refusal = row(record) + QStringLiteral("could not be made: ") + QString::fromUtf8(error.what());
    }
    return made;
}

void LabelMaker::warmUp() const
{
    prepareLabelFacesForThreads();
    for (std::size_t i = 0; i < model_->texts.size(); ++i)
        (void)layout::fitText(model_->texts[i], QStringLiteral("Ag"), QStringLiteral("text"));
}

} // namespace larkspan::jobs::detail
