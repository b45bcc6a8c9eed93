#pragma once

// What a written file must be, for the harnesses that make them.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace larkspan::fuzz {

// A PNG (png) or JPEG file of width x height pixels that records dpi when
// given; else a finding.
void checkPicture(const QByteArray& bytes, bool png, std::int64_t width, std::int64_t height, std::optional<int> dpi);

// Well-formed XML whose svg element is widthMm x heightMm (to four decimals,
// as written); else the run stops as a finding.
void checkSvg(const QByteArray& bytes, double widthMm, double heightMm);

// A complete PDF whose page tree counts pages pages; else a finding.
void checkPdf(const QByteArray& bytes, int pages);

} // namespace larkspan::fuzz
