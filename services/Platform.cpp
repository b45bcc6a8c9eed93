#include "Platform.h"

#include <QDesktopServices>
#include <QSettings>
#include <QTime>

#include <chrono>

namespace larkspan {

namespace {

const QString kSection = QStringLiteral("Larkspan/");

} // namespace

IniSettingsStore::IniSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvella"),
                                            QStringLiteral("Larkspan")))
{
}

IniSettingsStore::IniSettingsStore(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
}

IniSettingsStore::~IniSettingsStore() = default;

QString IniSettingsStore::read(const QString& key, const QString& defaultValue) const
{
    const QVariant value = settings_->value(kSection + key);
    if (!value.isValid() || !value.canConvert<QString>())
        return defaultValue;
    return value.toString();
}

void IniSettingsStore::write(const QString& key, const QString& value)
{
    settings_->setValue(kSection + key, value);
    settings_->sync(); // at once: a crash right after loses nothing
}

QString IniSettingsStore::fileName() const
{
    return settings_->fileName();
}

double SteadyClock::monotonicSeconds() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SteadyClock::secondsSinceMidnight() const
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

double StdRandomSource::next()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

void DesktopUrlOpener::open(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

} // namespace larkspan
