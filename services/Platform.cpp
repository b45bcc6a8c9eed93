#include "Platform.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTime>

#include <chrono>
#include <optional>
#include <sys/stat.h>

namespace larkspan {

namespace {


// A settings file larger than this is not a settings file the window wrote:
// reading it would only cost time and memory before the window shows.
constexpr qint64 kMaxSettingsBytes = 1 << 20;

// The file the settings live in: a symlink's target (so the link is kept and
// its target replaced), or path itself. nullopt when what stands there is no
// settings file (a FIFO, a device, a folder, an oversized file): it counts as
// absent and is never written through.
std::optional<QString> usableSettingsFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        // Nothing there yet, or a dangling link: QSettings makes the file.
        return info.isSymLink() ? std::optional<QString>(info.symLinkTarget()) : std::optional<QString>(path);
    }
    const QString target = info.isSymLink() ? info.canonicalFilePath() : path;
    struct stat status {};
    if (::stat(QFile::encodeName(target).constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kMaxSettingsBytes)
        return std::nullopt;
    return target;
}

// The values of section [NAME] that are unquoted yet hold a comma or a
// semicolon, whole and trimmed, by key. QSettings quotes every value it
// writes with one, so these come from a hand edit, and QSettings would read
// "A, B" as a list and "A;B" as "A" followed by a comment.
std::map<QString, QString> handEditedValues(const QString& file, const QString& section)
{
    std::map<QString, QString> values;
    QFile ini(file);
    if (!ini.open(QIODevice::ReadOnly))
        return values;
    bool ours = false;
    for (const QByteArray& raw : ini.read(kMaxSettingsBytes).split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            ours = close > 0 && QUrl::fromPercentEncoding(line.mid(1, close - 1)).trimmed() == section;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!ours || equals <= 0 || line.startsWith(';'))
            continue;
        const QString key = QUrl::fromPercentEncoding(line.left(equals).trimmed());
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (value.startsWith('"') || (!value.contains(',') && !value.contains(';')))
            values.erase(key); // the last line of a key is the one read
        else
            values[key] = QString::fromUtf8(value);
    }
    return values;
}

} // namespace

// Where QSettings keeps the per-user INI file of Corvella/Larkspan. Named
// here rather than asked of a QSettings object, which would read whatever
// stands at the name, a FIFO included, before it could be looked at.
QString IniSettingsStore::userFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvella/Larkspan.ini");
}

IniSettingsStore::IniSettingsStore() : IniSettingsStore(userFile(), QStringLiteral("Larkspan")) {}

IniSettingsStore::IniSettingsStore(const QString& path) : IniSettingsStore(path, QStringLiteral("Larkspan")) {}

IniSettingsStore::IniSettingsStore(const QString& path, const QString& section)
    : path_(path), section_(section + QLatin1Char('/'))
{
    if (const std::optional<QString> file = usableSettingsFile(path)) {
        settings_ = std::make_unique<QSettings>(*file, QSettings::IniFormat);
        handEdited_ = handEditedValues(*file, section);
    }
}

IniSettingsStore::~IniSettingsStore() = default;

QString IniSettingsStore::read(const QString& key, const QString& defaultValue) const
{
    if (!settings_) {
        const auto kept = unsaved_.find(key);
        return kept != unsaved_.end() ? kept->second : defaultValue;
    }
    if (const auto edited = handEdited_.find(key); edited != handEdited_.end())
        return edited->second;
    const QVariant value = settings_->value(section_ + key);
    if (!value.isValid() || !value.canConvert<QString>())
        return defaultValue;
    return value.toString();
}

void IniSettingsStore::write(const QString& key, const QString& value)
{
    if (!settings_) {
        // No file to write through: kept for this run, as with a folder
        // that cannot be written.
        unsaved_[key] = value;
        return;
    }
    // Writing what is stored already would rewrite the file for nothing,
    // and lose its comments.
    const QVariant stored = settings_->value(section_ + key);
    const bool storedAlready = stored.isValid() && stored.canConvert<QString>() && stored.toString() == value;
    const auto edited = handEdited_.find(key);
    if (edited != handEdited_.end() ? edited->second == value : storedAlready)
        return;
    // The rewrite writes every key as QSettings read it: hand-edited values
    // go in whole, and quoted.
    for (const auto& [handKey, handValue] : handEdited_)
        settings_->setValue(section_ + handKey, handValue);
    handEdited_.clear();
    settings_->setValue(section_ + key, value);
    settings_->sync(); // at once: a crash right after loses nothing
}

QString IniSettingsStore::fileName() const
{
    return path_;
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
