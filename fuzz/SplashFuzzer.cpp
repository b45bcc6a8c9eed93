// The splash folder holding one file with any name and bytes, and any
// "ShowAgain" value: the folder listing, the picture reader and the layout.
#include "FuzzSupport.h"

#include "services/Splash.h"

#include <QDir>

#include <map>

namespace {

class MemorySettings final : public larkspan::SettingsStore
{
public:
    QString read(const QString& key, const QString& defaultValue) const override
    {
        const auto found = values.find(key);
        return found == values.end() ? defaultValue : found->second;
    }
    void write(const QString& key, const QString& value) override { values[key] = value; }
    std::map<QString, QString> values;
};

// Each reading moves a second on, so the splash's wait ends at once.
class FastClock final : public larkspan::Clock
{
public:
    double monotonicSeconds() const override { return now += 1.0; }
    double secondsSinceMidnight() const override { return 0.0; }

private:
    mutable double now = 0.0;
};

// A file name of the input's characters that stays inside the folder.
QString safeName(const std::string& raw)
{
    QString name = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.remove(QChar(0));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("a.png");
    return name.left(200);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string showAgain = input.ConsumeRandomLengthString(16);
    const QString name = safeName(input.ConsumeRandomLengthString(40));
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const QString programFolder = larkspan::fuzz::scratchFolder() + QStringLiteral("/program");
    const QString splashFolder = programFolder + QStringLiteral("/Splash");
    QDir(splashFolder).removeRecursively();
    LARKSPAN_FUZZ_CHECK(QDir().mkpath(splashFolder));
    larkspan::fuzz::writeFile(splashFolder + QLatin1Char('/') + name,
                              QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));

    const QString first = larkspan::firstSplashPicture(splashFolder);
    // Only a hidden name (a leading dot) is passed over.
    LARKSPAN_FUZZ_CHECK(first.isEmpty() == name.startsWith(QLatin1Char('.')));

    MemorySettings settings;
    if (!showAgain.empty())
        settings.values[QStringLiteral("ShowAgain")] =
            QString::fromUtf8(showAgain.data(), static_cast<qsizetype>(showAgain.size()));
    FastClock clock;
    larkspan::Splash splash(larkspan::SplashContext{settings, clock, {}, programFolder, true, 15.0});
    splash.SplashShow();
    LARKSPAN_FUZZ_CHECK(!splash.isVisible());
    if (splash.wasShown())
        LARKSPAN_FUZZ_CHECK(splash.picturePath() == first);
    return 0;
}
