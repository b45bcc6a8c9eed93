#pragma once

// One record's label made for a run (LabelRun.cpp): laid out, its barcodes
// read back, its file made for a folder, and how many copies it takes.

#include "LabelRun.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace larkspan::jobs::detail {

// The most copies of a label --copies and a copies column each give.
inline constexpr std::uint64_t kMostCopies = 10000;

struct MadeLabel
{
    std::size_t record = 0;
    std::uint64_t copies = 1;
    std::optional<LaidOutLabel> label; // none: refused
    QString refusal;                   // "row N: ..."
    QStringList warnings;              // "row N: warning: ..."
    std::vector<std::uint8_t> file;    // a folder's file of it
};

class LabelMaker
{
public:
    // job outlives the maker; jobProblem(job) found nothing.
    explicit LabelMaker(const LabelJob& job);

    // Safe from several threads once warmUp() has run on one.
    MadeLabel make(std::size_t record, bool withFile) const;
    // Copies of record, or nullopt with why not in problem.
    std::optional<std::uint64_t> copiesOf(std::size_t record, QString* problem = nullptr) const;
    // Loads the fonts the labels use on the calling thread: Qt's font
    // database is filled lazily, and not safely from several at once.
    void warmUp() const;
    const LabelTemplate& model() const { return *model_; }

private:
    const LabelJob& job_;
    LabelTemplate oneBarcode_;
    const LabelTemplate* model_ = nullptr;
    std::optional<std::size_t> copiesColumn_;
};

// The template standing for one barcode on a label of sizeMm: its box the
// whole label.
LabelTemplate oneBarcodeTemplate(const OneBarcode& barcode, QSizeF sizeMm);

// An SVG document of the label (mm): lines, boxes, texts as text, each
// barcode as encodeSvg draws it.
std::vector<std::uint8_t> labelSvg(const LaidOutLabel& label);

} // namespace larkspan::jobs::detail
