#pragma once
// The test print queue scripts/cups-test-printer.sh makes: where cups-pdf
// writes its jobs, and a lock so that one test process prints at a time and
// the new PDF in the folder is its own.

#include <QDir>
#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <cstdlib>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace larkspan::test {

inline QString printedPdfFolder()
{
    const char* configured = std::getenv("LARKSPAN_CUPS_PDF_DIR");
    return configured ? QString::fromLocal8Bit(configured) : QStringLiteral("/var/spool/cups-pdf/larkspan");
}

// A page size of a queue as its PPD in /etc/cups/ppd/ gives it, in points:
// the paper, and the imageable area with its origin at the paper's top-left
// corner (the PPD counts from the bottom-left).
struct PpdPage
{
    QSizeF paper;
    QRectF imageable;
};

// The page size named pageKey ("A4") of queue; nullopt when the PPD cannot be
// read or lacks it.
inline std::optional<PpdPage> ppdPage(const QString& queue, const QString& pageKey)
{
    QFile ppd(QStringLiteral("/etc/cups/ppd/%1.ppd").arg(queue));
    if (!ppd.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromLatin1(ppd.readAll());
    const auto numbers = [&](const char* keyword) {
        const QRegularExpression line(QStringLiteral("^\\*%1 %2(/[^:]*)?:\\s*\"([^\"]*)\"")
                                          .arg(QLatin1String(keyword), QRegularExpression::escape(pageKey)),
                                      QRegularExpression::MultilineOption);
        QList<double> values;
        for (const QString& value : line.match(text).captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            values << value.toDouble();
        return values;
    };
    const QList<double> paper = numbers("PaperDimension");
    const QList<double> area = numbers("ImageableArea"); // left, bottom, right, top
    if (paper.size() != 2 || area.size() != 4)
        return std::nullopt;
    return PpdPage{QSizeF(paper[0], paper[1]),
                   QRectF(QPointF(area[0], paper[1] - area[3]), QPointF(area[2], paper[1] - area[1]))};
}

// Holds the queue for its lifetime.
class QueueLock
{
public:
    QueueLock()
        : fd_(::open(QDir(printedPdfFolder()).filePath(QStringLiteral(".larkspan-print.lock")).toUtf8().constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    QueueLock(const QueueLock&) = delete;
    QueueLock& operator=(const QueueLock&) = delete;
    ~QueueLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }

private:
    int fd_;
};

} // namespace larkspan::test
