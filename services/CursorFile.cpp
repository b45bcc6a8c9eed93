#include "CursorFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspan {

namespace {

constexpr int kHeaderSize = 6;     // reserved, type, count
constexpr int kEntrySize = 16;     // one directory entry
constexpr int kMaxCursorSide = 256; // a cursor larger than this is not a cursor
constexpr qint64 kMaxCursorFileBytes = 1 << 20;

std::uint16_t u16(const QByteArray& b, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::uint32_t u32(const QByteArray& b, qsizetype at)
{
    return static_cast<std::uint32_t>(u16(b, at)) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

} // namespace

std::optional<CursorPicture> readCursorFile(const QByteArray& bytes)
{
    try {
        if (bytes.size() < kHeaderSize + kEntrySize)
            return std::nullopt;
        if (u16(bytes, 0) != 0 || u16(bytes, 2) != 2 || u16(bytes, 4) == 0)
            return std::nullopt;
        const qsizetype entry = kHeaderSize;
        const QPoint hotSpot(u16(bytes, entry + 4), u16(bytes, entry + 6));
        const std::uint32_t size = u32(bytes, entry + 8);
        const std::uint32_t offset = u32(bytes, entry + 12);
        if (size == 0 || offset < kHeaderSize + kEntrySize || offset > static_cast<std::uint64_t>(bytes.size()) ||
            size > static_cast<std::uint64_t>(bytes.size()) - offset)
            return std::nullopt;

        // Qt's icon reader decodes the image; only the first entry is offered
        // to it, so a directory that lies about further entries does no harm.
        QByteArray single = bytes.left(kHeaderSize + kEntrySize);
        single[4] = 1;
        single[5] = 0;
        const std::uint32_t newOffset = kHeaderSize + kEntrySize;
        for (int i = 0; i < 4; ++i)
            single[entry + 12 + i] = static_cast<char>((newOffset >> (8 * i)) & 0xFF);
        single.append(bytes.mid(offset, size));

        QBuffer buffer(&single);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "cur");
        reader.setAllocationLimit(4); // megabytes; a cursor is tiny
        const QSize declared = reader.size();
        if (declared.isValid() && (declared.width() > kMaxCursorSide || declared.height() > kMaxCursorSide))
            return std::nullopt;
        QImage image = reader.read();
        if (image.isNull() || image.width() > kMaxCursorSide || image.height() > kMaxCursorSide)
            return std::nullopt;
        if (!image.rect().contains(hotSpot))
            return std::nullopt;
        return CursorPicture{std::move(image), hotSpot};
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<CursorPicture> readCursorFileAt(const QString& path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a
    // writer, and start-up with it. What was opened is checked, not the
    // name, so nothing can be swapped in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    return readCursorFile(file.read(kMaxCursorFileBytes));
}

} // namespace larkspan
