#include "VectorOutput.h"

#include "LabelPainter.h"
#include "PdfDocument.h"

#include <QPageSize>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace larkspan {

namespace {

// Device units of the single-page PDF: fine enough that rounding a font to
// whole units changes nothing visible.
constexpr int kPdfUnitsPerInch = 1200;
constexpr double kMmPerInch = 25.4;

// The document, written into one buffer: a batch writes thousands of these,
// and building each attribute as a string of its own cost more than the
// rest of the file.
class SvgText
{
public:
    explicit SvgText(std::size_t expected) { bytes_.resize(expected); }

    template <std::size_t N>
    SvgText& operator<<(const char (&literal)[N])
    {
        return append(literal, N - 1);
    }
    SvgText& operator<<(std::string_view text) { return append(text.data(), text.size()); }

    // The last length written through it, as written: bars repeat their
    // tops, widths and heights.
    struct Repeat
    {
        double value = std::numeric_limits<double>::quiet_NaN(); // equal to nothing
        char text[16]{};
        std::size_t size = 0;
    };

    // mm(value), taken from repeat when value is the one it holds.
    SvgText& mm(double value, Repeat& repeat)
    {
        if (value == repeat.value)
            return append(repeat.text, repeat.size);
        const std::size_t before = used_;
        mm(value);
        repeat.size = std::min(used_ - before, sizeof repeat.text);
        repeat.value = repeat.size == used_ - before ? value : std::numeric_limits<double>::quiet_NaN();
        std::memcpy(repeat.text, bytes_.data() + before, repeat.size);
        return *this;
    }

    // A length in mm with up to four decimals, no locale (a comma would
    // break the file): the digits std::to_chars gives at a precision of
    // four, trailing zeros and point dropped.
    SvgText& mm(double value)
    {
        // Whole ten-thousandths in integers, where rounding the scaled value
        // cannot land otherwise than rounding the exact one: clear of a
        // half, and small enough that the scaling errs by far less than the
        // margin (and fits 32 bits). to_chars is several times slower.
        const double scaled = value * 10000;
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (!(value >= 0 && scaled < 4e9 && std::abs(fraction - 0.5) > 1e-3))
            return slowMm(value);
        const auto units = static_cast<std::uint32_t>(whole) + (fraction > 0.5 ? 1u : 0u);
        char* const start = reinterpret_cast<char*>(room(16));
        char* out = start;
        std::uint32_t integer = units / 10000;
        char reversed[8];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + integer % 10);
            integer /= 10;
        } while (integer > 0);
        while (count > 0)
            *out++ = reversed[--count];
        if (const std::uint32_t decimals = units % 10000) {
            *out++ = '.';
            out[0] = static_cast<char>('0' + decimals / 1000);
            out[1] = static_cast<char>('0' + decimals / 100 % 10);
            out[2] = static_cast<char>('0' + decimals / 10 % 10);
            out[3] = static_cast<char>('0' + decimals % 10);
            int places = 4;
            while (out[places - 1] == '0')
                --places;
            out += places;
        }
        used_ += static_cast<std::size_t>(out - start);
        return *this;
    }

    std::vector<std::uint8_t> take()
    {
        bytes_.resize(used_);
        return std::move(bytes_);
    }

private:
    SvgText& append(const char* text, std::size_t size)
    {
        std::memcpy(room(size), text, size);
        used_ += size;
        return *this;
    }

    SvgText& slowMm(double value)
    {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
        const char* end = result.ptr;
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
        const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
        return *this << (text == "-0" ? std::string_view("0") : text);
    }

    std::uint8_t* room(std::size_t more)
    {
        if (bytes_.size() - used_ < more)
            bytes_.resize(std::max(2 * bytes_.size(), used_ + more));
        return bytes_.data() + used_;
    }

    std::vector<std::uint8_t> bytes_;
    std::size_t used_ = 0;
};

void appendEscaped(SvgText& out, const QString& text)
{
    const std::string utf8 = text.toStdString();
    std::size_t start = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char* entity = utf8[i] == '&' ? "&amp;" : utf8[i] == '<' ? "&lt;" : utf8[i] == '>' ? "&gt;" : nullptr;
        if (!entity)
            continue;
        out << std::string_view(utf8).substr(start, i - start) << entity;
        start = i + 1;
    }
    out << std::string_view(utf8).substr(start);
}

// The faces by name, each with the metric-compatible face Debian has.
void appendFontAttributes(SvgText& out, const LayoutText& text)
{
    switch (text.face) {
    case TextFace::OcrB:
        out << "font-family=\"OCR B, OCRB, monospace\"";
        return;
    case TextFace::Window:
        out << "font-family=\"Arial, Liberation Sans, sans-serif\" font-weight=\"bold\"";
        return;
    case TextFace::Caption:
        break;
    }
    out << "font-family=\"Courier New, Liberation Mono, monospace\"";
    if (text.style & 1)
        out << " font-weight=\"bold\"";
    if (text.style & 2)
        out << " font-style=\"italic\"";
    if (text.style & 4)
        out << " text-decoration=\"underline\"";
}

// A matrix symbol's bars as one path: a renderer fills it as one shape, so
// the edges where two rows' runs meet are no edges at all, where separate
// rectangles each blend their edge with the white and leave a grey seam.
void appendMatrixPath(SvgText& svg, const SymbolLayout& layout, double x)
{
    svg << "<path d=\"";
    SvgText::Repeat width;
    SvgText::Repeat height;
    for (const LayoutBar& bar : layout.bars) {
        svg << "M";
        svg.mm(bar.x * x) << " ";
        svg.mm(bar.top * x) << "h";
        svg.mm(bar.width * x, width) << "v";
        svg.mm(bar.height * x, height) << "h-";
        svg.mm(bar.width * x, width) << "z";
    }
    svg << "\"/>\n";
}

} // namespace

std::vector<std::uint8_t> encodeSvg(const SymbolLayout& layout, double moduleMm, int degrees)
{
    const double x = moduleMm;
    const bool across = degrees == 90 || degrees == 270;
    const double pageWidth = (across ? layout.height : layout.width) * x;
    const double pageHeight = (across ? layout.width : layout.height) * x;
    // Room for the longest lengths: one allocation a file.
    SvgText svg(500 + layout.bars.size() * 96 + layout.texts.size() * 200);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    svg.mm(pageWidth) << "mm\" height=\"";
    svg.mm(pageHeight) << "mm\" viewBox=\"0 0 ";
    svg.mm(pageWidth) << " ";
    svg.mm(pageHeight) << "\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n<g fill=\"#000000\"";
    // Turned about the origin, then moved back onto the page.
    if (degrees == 90) {
        svg << " transform=\"translate(";
        svg.mm(pageWidth) << " 0) rotate(90)\"";
    } else if (degrees == 180) {
        svg << " transform=\"translate(";
        svg.mm(pageWidth) << " ";
        svg.mm(pageHeight) << ") rotate(180)\"";
    } else if (degrees == 270) {
        svg << " transform=\"translate(0 ";
        svg.mm(pageHeight) << ") rotate(270)\"";
    }
    svg << ">\n";
    SvgText::Repeat top;
    SvgText::Repeat width;
    SvgText::Repeat height;
    if (layout.matrix) {
        appendMatrixPath(svg, layout, x);
    } else {
        for (const LayoutBar& bar : layout.bars) {
            svg << "<rect x=\"";
            svg.mm(bar.x * x) << "\" y=\"";
            svg.mm(bar.top * x, top) << "\" width=\"";
            svg.mm(bar.width * x, width) << "\" height=\"";
            svg.mm(bar.height * x, height) << "\"/>\n";
        }
    }
    for (const LayoutText& text : layout.texts) {
        svg << "<text x=\"";
        svg.mm(text.centreX * x) << "\" y=\"";
        svg.mm(text.baseline * x) << "\" font-size=\"";
        svg.mm(text.size * x) << "\" ";
        appendFontAttributes(svg, text);
        svg << " text-anchor=\"middle\" xml:space=\"preserve\">";
        appendEscaped(svg, text.text);
        svg << "</text>\n";
    }
    svg << "</g>\n</svg>\n";
    return svg.take();
}

std::vector<std::uint8_t> encodePdf(const SymbolLayout& layout, double moduleMm, int degrees)
{
    const bool across = degrees == 90 || degrees == 270;
    const QSizeF page = across ? QSizeF(layout.height * moduleMm, layout.width * moduleMm)
                               : QSizeF(layout.width * moduleMm, layout.height * moduleMm);
    const QPageSize size(page, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    PdfDocument pdf(-1, size, kPdfUnitsPerInch);
    const double units = moduleMm * kPdfUnitsPerInch / kMmPerInch;
    turnPainter(pdf.painter(), QPointF(0, 0), QSizeF(layout.width * units, layout.height * units), degrees);
    paintLayout(pdf.painter(), layout, QPointF(0, 0), units, false);
    pdf.finish();
    return pdf.takeBytes();
}

} // namespace larkspan
