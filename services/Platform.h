#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>
#include <map>
#include <memory>
#include <random>

class QSettings;

namespace larkspan {

// The per-user settings of application "Corvella", section "Larkspan"; every
// value a string. Reading never fails: a missing or unreadable value gives the
// default. A write that cannot be stored is dropped (the program keeps working).
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    virtual QString read(const QString& key, const QString& defaultValue) const = 0;
    virtual void write(const QString& key, const QString& value) = 0;
};

// Settings in an INI file: $XDG_CONFIG_HOME/Corvella/Larkspan.ini (by default
// ~/.config/Corvella/Larkspan.ini), section [Larkspan], written at once. A
// write of the value already stored leaves the file alone. Only a regular
// file of at most 1 MiB, or one a symlink leads to, is read and written (the
// link is kept, its target replaced); anything else at the name (a FIFO, a
// device, a folder, a larger file) counts as absent and is never written
// through: writes are then kept for the run only. A value is read as
// QSettings writes it (quoted when it holds a comma or semicolon, with
// backslash escapes), except that an unquoted value holding a comma or
// semicolon, which only a hand edit makes, is taken whole: QSettings would
// make a list of it or cut it at the semicolon.
class IniSettingsStore final : public SettingsStore
{
public:
    IniSettingsStore();                             // the user's file
    explicit IniSettingsStore(const QString& path); // a given file
    // A section of its own in the file, for another window ("Labels").
    IniSettingsStore(const QString& path, const QString& section);
    // $XDG_CONFIG_HOME/Corvella/Larkspan.ini
    static QString userFile();
    ~IniSettingsStore() override;
    QString read(const QString& key, const QString& defaultValue) const override;
    void write(const QString& key, const QString& value) override;
    QString fileName() const;

private:
    QString path_;
    QString section_; // "Larkspan/"
    std::unique_ptr<QSettings> settings_; // none: the name holds no settings file
    std::map<QString, QString> unsaved_;  // writes kept for this run without one
    std::map<QString, QString> handEdited_; // values QSettings misreads, read whole
};

// The time: a monotonic clock for waits, and the local time of day.
class Clock
{
public:
    virtual ~Clock() = default;
    // Seconds from an arbitrary start; never goes back.
    virtual double monotonicSeconds() const = 0;
    // Seconds since local midnight, 0 to 86400.
    virtual double secondsSinceMidnight() const = 0;
};

class SteadyClock final : public Clock
{
public:
    double monotonicSeconds() const override;
    double secondsSinceMidnight() const override;
};

// The pseudo-random generator the home-page draw uses.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint32_t seed) = 0;
    // Uniform in [0, 1).
    virtual double next() = 0;
};

class StdRandomSource final : public RandomSource
{
public:
    void seed(std::uint32_t seed) override { engine_.seed(seed); }
    double next() override;

private:
    std::mt19937 engine_;
};

// Opens a web address in the user's browser without waiting for it.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener
{
public:
    void open(const QUrl& url) override;
};

} // namespace larkspan
