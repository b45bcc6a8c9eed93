// Time per symbol of the renderers, the preview copy, the two image encoders
// and the window's generate command.
#include "core/BarcodeDocument.h"
#include "app/FakeEnvironment.h"
#include "app/Form1.h"
#include "cli/CliRunner.h"
#include "cli/LabelFile.h"
#include "core/HeadlessGenerate.h"
#include "output/JpegExport.h"
#include "label/LabelLayout.h"
#include "label/LabelPainter.h"
#include "output/PngEncoder.h"
#include "reader/ScanCheck.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace larkspan {
namespace {

// 21 characters, the longest text the window's box takes for Code 128.
const QString kText21 = QStringLiteral("Coca Cola 12pk $6.991");
const QString kCode39Text21 = QStringLiteral("HELLO WORLD 123456789");

BarcodeRequest requestFor(Symbology symbology, const QString& text)
{
    BarcodeRequest request;
    request.symbology = symbology;
    request.text = text;
    return request;
}

class SilentHost final : public CommandHost
{
    class Boxes final : public MessageBoxes
    {
    public:
        void show(const QString&, const QString&, MessageIcon) override {}
    };

public:
    MessageBoxes& messages() override { return boxes_; }
    QString supportEmail() const override { return {}; }
    void processEvents() override {}
    void setMousePointer(MousePointer) override {}

private:
    Boxes boxes_;
};

// The engine alone: DrawCode128 into a picture the generate command prepared.
void BM_DrawCode128_21WithCaption(benchmark::State& state)
{
    DrawingSurface picture;
    picture.setScaleMode(ScaleMode::Pixels);
    picture.setPixelSize(427, 73);
    Code128Params record;
    const Code128WindowInput input{kText21, true, 0, 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawCode128(picture, input, record));
}
BENCHMARK(BM_DrawCode128_21WithCaption);

// The whole generate command on a fresh document, as the command line runs it.
void BM_Generate(benchmark::State& state, Symbology symbology, QString text)
{
    const BarcodeRequest request = requestFor(symbology, text);
    for (auto _ : state) {
        BarcodeDocument document;
        SilentHost host;
        generateBarcode(document, request, host);
        benchmark::DoNotOptimize(outputImage(document, symbology).constBits());
    }
}
BENCHMARK_CAPTURE(BM_Generate, Code128_21WithCaption, Symbology::Code128, kText21);
BENCHMARK_CAPTURE(BM_Generate, Code39_21, Symbology::Code39, kCode39Text21);
BENCHMARK_CAPTURE(BM_Generate, UpcA, Symbology::UpcA, QStringLiteral("036000291452"));
BENCHMARK_CAPTURE(BM_Generate, UpcE, Symbology::UpcE, QStringLiteral("123456"));

// The scan check alone, on the picture the save command would write.
void BM_ScanCheck(benchmark::State& state, Symbology symbology, QString text)
{
    const BarcodeRequest request = requestFor(symbology, text);
    const QImage picture = renderRequest(request).image;
    for (auto _ : state) {
        const ScanVerdict verdict = checkScan(picture, symbology, text);
        if (!verdict.scans)
            state.SkipWithError("the symbol did not scan");
        benchmark::DoNotOptimize(verdict.scans);
    }
}
BENCHMARK_CAPTURE(BM_ScanCheck, Code128_21WithCaption, Symbology::Code128, kText21)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScanCheck, Code39_21, Symbology::Code39, kCode39Text21)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScanCheck, UpcA, Symbology::UpcA, QStringLiteral("036000291452"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScanCheck, UpcE, Symbology::UpcE, QStringLiteral("123456"))->Unit(benchmark::kMicrosecond);

// The largest preview the window makes: Code 128 of 21 characters with
// caption (the text box takes no more).
void BM_CopyPreview_Largest(benchmark::State& state)
{
    BarcodeDocument document;
    SilentHost host;
    generateBarcode(document, requestFor(Symbology::Code128, kText21), host);
    for (auto _ : state) {
        CopyPreview(document, host);
        benchmark::DoNotOptimize(document.picture2.image().constBits());
    }
}
BENCHMARK(BM_CopyPreview_Largest);

// SavePictureAsJPG at quality 80, file writing included.
void BM_SavePictureAsJPG_Q80(benchmark::State& state)
{
    const QImage preview = renderRequest(requestFor(Symbology::Code128, kText21)).image;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preview.jpg"));
    for (auto _ : state)
        SavePictureAsJPG(preview, path, 80);
}
BENCHMARK(BM_SavePictureAsJPG_Q80);

void BM_EncodePng(benchmark::State& state, bool withCaption)
{
    BarcodeRequest request = requestFor(Symbology::Code128, kText21);
    request.withCaption = withCaption;
    const QImage preview = renderRequest(request).image;
    for (auto _ : state) {
        const auto bytes = encodePng(preview);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK_CAPTURE(BM_EncodePng, Caption, true);
BENCHMARK_CAPTURE(BM_EncodePng, NoCaption, false);

// Lines like a batch's: 5 to 21 characters of letters, space, '-' and '.',
// from a fixed seed so every run times the same texts.
QStringList batchLines(int count)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz -.";
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u; // Numerical Recipes LCG
        return (seed >> 8) % below;
    };
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        QString line;
        const int length = 5 + static_cast<int>(next(17));
        for (int c = 0; c < length; ++c)
            line.append(QLatin1Char(kAlphabet[next(sizeof(kAlphabet) - 1)]));
        lines.append(line);
    }
    return lines;
}

// One batch line to PNG bytes as the command line makes it: a fresh
// rendering, then the encoder (unless encode is false, to time the rendering
// alone); file writing is not included.
void BM_BatchLine(benchmark::State& state, bool withCaption, bool encode)
{
    const QStringList lines = batchLines(1000);
    BarcodeRequest request = requestFor(Symbology::Code128, {});
    request.withCaption = withCaption;
    qsizetype i = 0;
    for (auto _ : state) {
        request.text = lines[i];
        i = (i + 1) % lines.size();
        const Rendering rendering = renderRequest(request);
        benchmark::DoNotOptimize(rendering.image.constBits());
        if (encode) {
            const auto png = encodePng(rendering.image);
            benchmark::DoNotOptimize(png.data());
        }
    }
}
BENCHMARK_CAPTURE(BM_BatchLine, Code128_NoCaption_Png, false, true);
BENCHMARK_CAPTURE(BM_BatchLine, Code128_Caption_Png, true, true);
BENCHMARK_CAPTURE(BM_BatchLine, Code128_NoCaption_RenderOnly, false, false);

// One batch line as a label-grade file, as the command line makes it with
// the options given (quiet zones, standard height, caption below): the
// window's check of the text, the layout and the file's bytes; the reader
// check only when `checked`. File writing is not included.
void BM_LabelLine(benchmark::State& state, OutputFormat format, bool checked)
{
    const QStringList lines = batchLines(1000);
    BarcodeRequest request = requestFor(Symbology::Code128, {});
    cli::LabelOptions options;
    if (format == OutputFormat::Png)
        options.scale = 2;
    else
        options.moduleMm = 0.33;
    qsizetype i = 0;
    for (auto _ : state) {
        request.text = lines[i];
        i = (i + 1) % lines.size();
        const cli::LineOutcome file = cli::makeLabelFile(
            request, options, format, 80, checked ? cli::Verification::Quick : cli::Verification::None);
        benchmark::DoNotOptimize(file.bytes.data());
    }
}
BENCHMARK_CAPTURE(BM_LabelLine, Png_Scale2, OutputFormat::Png, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LabelLine, Png_Scale2_Checked, OutputFormat::Png, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LabelLine, Svg, OutputFormat::Svg, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LabelLine, Pdf, OutputFormat::Pdf, false)->Unit(benchmark::kMicrosecond);

// The retail and logistics family at its nominal module and 300 dpi (4 or 6
// pixels a module): the layout and the picture only, then the whole PNG line
// as a batch makes it, reader check included, file writing not.
void BM_RetailRender(benchmark::State& state, Symbology symbology, const char* text, double moduleMm)
{
    BarcodeRequest request = requestFor(symbology, QString::fromLatin1(text));
    LayoutOptions layout;
    layout.moduleMm = moduleMm;
    const int pixels = static_cast<int>(std::lround(moduleMm * 300 / 25.4));
    layout.wideModules = wideForPixels(pixels);
    for (auto _ : state) {
        const QImage picture = rasterizeLayout(layOutSymbol(request, layout), pixels);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
void BM_RetailLine(benchmark::State& state, Symbology symbology, const char* text, double moduleMm)
{
    const BarcodeRequest request = requestFor(symbology, QString::fromLatin1(text));
    cli::LabelOptions options;
    options.moduleMm = moduleMm;
    for (auto _ : state) {
        const cli::LineOutcome file =
            cli::makeLabelFile(request, options, OutputFormat::Png, 80, cli::Verification::Quick);
        benchmark::DoNotOptimize(file.bytes.data());
    }
}
#define RETAIL(name, symbology, text, module)                                                                  \
    BENCHMARK_CAPTURE(BM_RetailRender, name, symbology, text, module)->Unit(benchmark::kMicrosecond);          \
    BENCHMARK_CAPTURE(BM_RetailLine, name, symbology, text, module)->Unit(benchmark::kMicrosecond)
RETAIL(Ean13, Symbology::Ean13, "590123412345", 0.33);
RETAIL(Ean8, Symbology::Ean8, "9638507", 0.33);
RETAIL(Itf14, Symbology::Itf14, "1540014128876", 0.495);
RETAIL(Gs1128, Symbology::Gs1128, "(01)09501101530003(17)261231(10)AB-12", 0.495);
RETAIL(Code128Auto, Symbology::Code128Auto, "ABC1234567890", 0.33);

// "Start Generating Barcode" on the real window, offscreen, previews included.
void BM_Form1_PushButton2_Click(benchmark::State& state, int option, QString text)
{
    test::FakeEnvironment fake;
    Form1 form(fake.environment);
    form.Form_Load();
    form.findChild<QRadioButton*>(QStringLiteral("Option%1").arg(option))->setChecked(true);
    form.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(text);
    for (auto _ : state)
        form.PushButton2_Click();
    if (!fake.boxes.shown.empty())
        state.SkipWithError("the window showed a message");
}
BENCHMARK_CAPTURE(BM_Form1_PushButton2_Click, Code128_21WithCaption, 1, kText21)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Form1_PushButton2_Click, Code39_21, 2, kCode39Text21)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Form1_PushButton2_Click, UpcA, 3, QStringLiteral("036000291452"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Form1_PushButton2_Click, UpcE, 4, QStringLiteral("123456"))->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace larkspan

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
