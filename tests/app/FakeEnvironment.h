#pragma once

#include "FakeHost.h"

#include "app/Environment.h"

#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace larkspan::test {

// A save dialog that answers with a prepared name ("" = cancel).
class ScriptedSaveDialog final : public SaveFileDialog
{
public:
    QString askSaveFileName(const QString& title, const QString& filter, const QString& fileName) override;
    QString answer;
    struct Call
    {
        QString title, filter, fileName;
    };
    std::vector<Call> calls;
};

// A printer that records what it was asked to do.
class RecordingPrinter final : public Printer
{
public:
    void setScaleMode(ScaleMode mode) override { calls.push_back(QStringLiteral("scale %1").arg(int(mode))); }
    void setCopies(int copies) override { calls.push_back(QStringLiteral("copies %1").arg(copies)); }
    void paintPicture(const QImage& picture, double x, double y, double width, double height) override;
    void endDoc() override { calls.push_back(QStringLiteral("end")); }
    std::vector<QString> calls;
    QImage painted;
};

// Settings in memory.
class MemorySettings final : public SettingsStore
{
public:
    QString read(const QString& key, const QString& defaultValue) const override;
    void write(const QString& key, const QString& value) override;
    std::map<QString, QString> values;
    std::vector<std::pair<QString, QString>> writes;
};

// A clock that moves only when told, or by `step` on every reading.
class ManualClock final : public Clock
{
public:
    double monotonicSeconds() const override
    {
        now += step;
        return now;
    }
    double secondsSinceMidnight() const override { return timeOfDay; }
    mutable double now = 1000.0;
    double step = 0.5; // so that every wait ends
    double timeOfDay = 45296.5; // 12:34:56.5
};

// Random numbers from a script; seeds are recorded.
class ScriptedRandom final : public RandomSource
{
public:
    void seed(std::uint32_t s) override { seeds.push_back(s); }
    double next() override { return value; }
    double value = 0.5;
    std::vector<std::uint32_t> seeds;
};

class RecordingUrlOpener final : public UrlOpener
{
public:
    void open(const QUrl& url) override { opened.push_back(url); }
    std::vector<QUrl> opened;
};

class RecordingClipboard final : public Clipboard
{
public:
    void setImage(const QImage& image) override { images.push_back(image); }
    std::vector<QImage> images;
};

// Everything the main window is given, as recorders.
class FakeEnvironment
{
public:
    FakeEnvironment();
    RecordingMessageBoxes boxes;
    ScriptedSaveDialog saveDialog;
    RecordingPrinter printer;
    MemorySettings settings;
    ManualClock clock;
    ScriptedRandom random;
    RecordingUrlOpener urlOpener;
    RecordingClipboard clipboard;
    AppEnvironment environment;
};

} // namespace larkspan::test
