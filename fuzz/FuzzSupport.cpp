#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdlib>
#include <unistd.h>

namespace larkspan::fuzz {

QString consumeText(FuzzedDataProvider& input, std::size_t maxBytes)
{
    const bool utf16 = input.ConsumeBool();
    const std::string bytes = input.ConsumeRandomLengthString(maxBytes);
    if (utf16)
        return QString(reinterpret_cast<const QChar*>(bytes.data()),
                       static_cast<qsizetype>(bytes.size() / 2));
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString consumeRemainingText(FuzzedDataProvider& input)
{
    const bool utf16 = input.ConsumeBool();
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    if (utf16)
        return QString(reinterpret_cast<const QChar*>(bytes.data()),
                       static_cast<qsizetype>(bytes.size() / 2));
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

const QString& scratchFolder()
{
    static const QString folder = [] {
        const QString base =
            QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString path = base + QStringLiteral("/larkspan-fuzz-%1").arg(::getpid());
        QDir(path).removeRecursively();
        if (!QDir().mkpath(path))
            std::abort();
        // Fuzzing processes end by signal or exit; leave no folder behind.
        std::atexit([] { QDir(scratchFolder()).removeRecursively(); });
        return path;
    }();
    return folder;
}

QtArguments& headlessQt()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt's own warnings (bad style sheets, unreadable pictures) are expected
    // for fuzzed input and would only flood the log.
    setenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false", 0);
    // Qt gets only the program name: libFuzzer's flags are not Qt's to take.
    static char name[] = "larkspan-fuzz";
    static char* argv[] = {name, nullptr};
    static QtArguments arguments{1, argv};
    return arguments;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

} // namespace larkspan::fuzz
