// The skin file "x/o.cjs" with any bytes, applied by start-up to the real
// main window, which is then shown and painted.
#include "FuzzSupport.h"

#include "app/Form1.h"
#include "services/WindowServices.h"

#include <QDir>

namespace {

// The window's outside world, inert: start-up only needs it to exist.
struct QuietMessages final : larkspan::MessageBoxes
{
    void show(const QString&, const QString&, larkspan::MessageIcon) override {}
};
struct NoSaveDialog final : larkspan::SaveFileDialog
{
    QString askSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};
struct NoPrinter final : larkspan::Printer
{
    void setScaleMode(larkspan::ScaleMode) override {}
    void setCopies(int) override {}
    void paintPicture(const QImage&, double, double, double, double) override {}
    void endDoc() override {}
};
struct NoSettings final : larkspan::SettingsStore
{
    QString read(const QString&, const QString& defaultValue) const override { return defaultValue; }
    void write(const QString&, const QString&) override {}
};
struct FixedClock final : larkspan::Clock
{
    double monotonicSeconds() const override { return now += 1.0; }
    double secondsSinceMidnight() const override { return 0.0; }
    mutable double now = 0.0;
};
struct NeverSeven final : larkspan::RandomSource
{
    void seed(std::uint32_t) override {}
    double next() override { return 0.5; }
};
struct NoBrowser final : larkspan::UrlOpener
{
    void open(const QUrl&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString programFolder = larkspan::fuzz::scratchFolder() + QStringLiteral("/program");
    static const bool made = QDir().mkpath(programFolder + QStringLiteral("/x"));
    LARKSPAN_FUZZ_CHECK(made);
    larkspan::fuzz::writeFile(larkspan::skinFilePath(programFolder),
                              QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    QuietMessages messages;
    NoSaveDialog saveDialog;
    NoPrinter printer;
    NoSettings settings;
    FixedClock clock;
    NeverSeven random;
    NoBrowser browser;
    larkspan::AppEnvironment environment{messages, saveDialog, printer,       settings, clock,
                                         random,   browser,    programFolder, 15.0};
    larkspan::Form1 form(environment);
    const QSize designSize = form.size();
    // Start-up applies the skin first: member 2 loads the file, 3 applies it.
    form.Form_Load();
    form.show();
    // Painting is where a style sheet's rules are finally used.
    const QPixmap painted = form.grab();
    LARKSPAN_FUZZ_CHECK(!painted.isNull());
    // A skin styles the window; the window keeps its fixed design size.
    LARKSPAN_FUZZ_CHECK(form.size() == designSize);
    return 0;
}
