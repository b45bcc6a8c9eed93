// The settings file with any contents, read the way start-up reads it, then
// written and read back.
#include "FuzzSupport.h"

#include "services/Platform.h"
#include "services/Splash.h"

#include <QFile>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string written = input.ConsumeRandomLengthString(256);
    const QString value = QString::fromUtf8(written.data(), static_cast<qsizetype>(written.size()));
    const std::string contents = input.ConsumeRemainingBytesAsString();

    // A new name each time: QSettings keeps parsed files in a cache keyed by
    // name and modification time, and a reused name could hand back the last
    // input instead of this one.
    static int serial = 0;
    const QString path = larkspan::fuzz::scratchFolder() + QStringLiteral("/Larkspan-%1.ini").arg(++serial);
    larkspan::fuzz::writeFile(path, QByteArray(contents.data(), static_cast<qsizetype>(contents.size())));
    {
        larkspan::IniSettingsStore store(path);
        // What Form_Load and the splash read.
        const QString barcode = store.read(QStringLiteral("Barcode"), QString());
        const double withCaption =
            larkspan::leadingNumber(store.read(QStringLiteral("With Caption"), QStringLiteral("1")));
        const double showAgain =
            larkspan::leadingNumber(store.read(QStringLiteral("ShowAgain"), QStringLiteral("0")));
        LARKSPAN_FUZZ_CHECK(std::isfinite(withCaption) && std::isfinite(showAgain));
        (void)barcode;

        // Every value the window writes comes back unchanged, whatever the file held.
        store.write(QStringLiteral("Barcode"), value);
        store.write(QStringLiteral("With Caption"),
                    withCaption == 1.0 ? QStringLiteral("1") : QStringLiteral("0"));
        LARKSPAN_FUZZ_CHECK(store.read(QStringLiteral("Barcode"), QStringLiteral("<absent>")) == value);
    }
    // And so does a reader of the file on disk. A copy under a new name:
    // a store on the same name would share Qt's cached copy instead.
    const QString copy = path + QStringLiteral(".copy");
    LARKSPAN_FUZZ_CHECK(QFile::copy(path, copy));
    {
        const larkspan::IniSettingsStore reread(copy);
        LARKSPAN_FUZZ_CHECK(reread.read(QStringLiteral("Barcode"), QStringLiteral("<absent>")) == value);
    }
    QFile::remove(path);
    QFile::remove(copy);
    return 0;
}
