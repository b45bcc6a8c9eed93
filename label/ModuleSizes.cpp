#include "ModuleSizes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace larkspan {

namespace {

constexpr double kMmPerInch = 25.4;
// A hair past a whole dot still counts as that dot: millimetres given to a
// few decimals rarely make whole dots exactly.
constexpr double kDotTolerance = 1e-6;

// EAN/UPC: 80 % to 200 % of 0.330 mm, bars in proportion (18.28 mm at the
// minimum for EAN-13). ITF-14 and GS1-128 on cartons: 0.495 to 1.016 mm,
// bars at least 31.75 mm. Code 128 and Code 39 (ISO/IEC 15417, 16388) set
// no size; 0.19 mm is the narrowest bar thermal and laser printers keep,
// bars at least 6.35 mm; the largest module the command line takes.
constexpr ModuleSizes kRetail{0.264, 0.330, 0.660, 0, {}};
constexpr ModuleSizes kLogistics{0.495, 0.495, 1.016, 31.75, {}};
constexpr ModuleSizes kGeneral{0.19, 0.330, 5.0, 6.35, {}};
// QR Code and Data Matrix (ISO/IEC 18004 and 16022 set no size): 0.5 mm by
// default, which a phone reads from arm's length; the same printable floor
// as Code 128's; never cut. GS1 QR Code and GS1 DataMatrix at the till: 1.5
// times EAN/UPC's X, 0.396 to 0.990 mm, 0.495 mm by default (the GS1
// standard, 5.12.3, table 1's 2D X-dimension).
constexpr ModuleSizes kMatrix{0.19, 0.5, 5.0, 0, {}};
constexpr ModuleSizes kMatrixRetail{0.396, 0.495, 0.990, 0, {}};

constexpr std::array<ModuleSizes, 13> kTable = [] {
    std::array<ModuleSizes, 13> table{};
    const auto set = [&](Symbology s, ModuleSizes sizes, std::string_view name) {
        sizes.name = name;
        table[static_cast<std::size_t>(s)] = sizes;
    };
    set(Symbology::Code128, kGeneral, "Code 128");
    set(Symbology::Code39, kGeneral, "Code 39");
    set(Symbology::UpcA, kRetail, "UPC-A");
    set(Symbology::UpcE, kRetail, "UPC-E");
    set(Symbology::Ean13, kRetail, "EAN-13");
    set(Symbology::Ean8, kRetail, "EAN-8");
    set(Symbology::Itf14, kLogistics, "ITF-14");
    set(Symbology::Gs1128, kLogistics, "GS1-128");
    set(Symbology::Code128Auto, kGeneral, "Code 128");
    set(Symbology::Qr, kMatrix, "QR Code");
    set(Symbology::Gs1Qr, kMatrixRetail, "GS1 QR Code");
    set(Symbology::DataMatrix, kMatrix, "Data Matrix");
    set(Symbology::Gs1DataMatrix, kMatrixRetail, "GS1 DataMatrix");
    return table;
}();

double dotsOf(double mm, int dpi) { return mm * dpi / kMmPerInch; }

} // namespace

const ModuleSizes& moduleSizes(Symbology symbology)
{
    return kTable.at(static_cast<std::size_t>(symbology));
}

ModuleRange moduleRange(Symbology symbology, bool allowUndersize)
{
    const ModuleSizes& sizes = moduleSizes(symbology);
    return {allowUndersize ? 0.0 : sizes.minimumMm, sizes.maximumMm};
}

int minimumDots(int dpi, const ModuleRange& range)
{
    return std::max(1, static_cast<int>(std::ceil(dotsOf(range.minimumMm, dpi) - kDotTolerance)));
}

int maximumDots(int dpi, const ModuleRange& range)
{
    const double most = std::min(dotsOf(range.maximumMm, dpi), 1e6);
    return std::max(minimumDots(dpi, range), static_cast<int>(std::floor(most + kDotTolerance)));
}

int moduleDots(double moduleMm, int dpi, const ModuleRange& range)
{
    const auto nearest = static_cast<int>(std::lround(std::min(dotsOf(moduleMm, dpi), 1e6)));
    return std::clamp(nearest, minimumDots(dpi, range), maximumDots(dpi, range));
}

} // namespace larkspan
