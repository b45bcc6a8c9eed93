#include "PdfDocument.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPdfWriter>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

namespace larkspan {

namespace {

// Gathers the PDF writer's many small pieces and hands them on in large ones,
// keeping the first error: the writer does not look at failures.
class PieceDevice final : public QIODevice
{
public:
    explicit PieceDevice(int fd) : fd_(fd) { open(QIODevice::WriteOnly); }

    std::error_code handOn()
    {
        // Qt writes the document's information as it starts, so the first
        // piece handed on (64 KiB, or the whole file) holds its date.
        if (!dateRemoved_) {
            removePdfCreationDate(buffer_.data(), buffer_.size());
            dateRemoved_ = true;
        }
        if (fd_ < 0) {
            kept_.insert(kept_.end(), buffer_.begin(), buffer_.end());
            buffer_.clear();
            return error_;
        }
        const char* data = buffer_.data();
        std::size_t left = buffer_.size();
        while (left > 0 && !error_) {
            const ssize_t written = ::write(fd_, data, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0) {
                error_ = std::error_code(errno, std::generic_category());
                break;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        buffer_.clear();
        return error_;
    }
    std::error_code error() const { return error_; }
    std::vector<std::uint8_t> takeKept() { return std::move(kept_); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (error_)
            return -1;
        buffer_.insert(buffer_.end(), data, data + size);
        // In memory the date is removed once, from the whole file at the end.
        if (fd_ >= 0 && buffer_.size() >= kPiece)
            handOn();
        return size;
    }

private:
    static constexpr std::size_t kPiece = 1 << 16;
    int fd_;
    std::vector<char> buffer_;
    std::vector<std::uint8_t> kept_;
    std::error_code error_;
    bool dateRemoved_ = false;
};

} // namespace

struct PdfDocument::State
{
    explicit State(int fd) : device(fd), writer(&device) {}

    PieceDevice device;
    QPdfWriter writer;
    QPainter painter;
};

PdfDocument::PdfDocument(int fd, const QPageSize& page, int unitsPerInch) : state_(std::make_unique<State>(fd))
{
    QPdfWriter& writer = state_->writer;
    writer.setCreator(QStringLiteral("Larkspan"));
    writer.setResolution(unitsPerInch);
    if (!writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF())))
        throw std::runtime_error("PDF: the page size is out of range");
}

PdfDocument::~PdfDocument()
{
    if (state_->painter.isActive())
        state_->painter.end();
}

QPainter& PdfDocument::painter()
{
    if (!state_->painter.isActive() && !state_->painter.begin(&state_->writer))
        throw std::runtime_error("PDF: cannot start the page");
    return state_->painter;
}

void PdfDocument::newPage()
{
    state_->writer.newPage();
}

std::error_code PdfDocument::error() const
{
    return state_->device.error();
}

std::error_code PdfDocument::finish()
{
    if (state_->painter.isActive())
        state_->painter.end();
    return state_->device.handOn();
}

std::vector<std::uint8_t> PdfDocument::takeBytes()
{
    return state_->device.takeKept();
}

void removePdfCreationDate(char* data, std::size_t size)
{
    const std::string_view head(data, std::min<std::size_t>(size, 4096));
    const std::size_t start = head.find("/CreationDate (");
    if (start == std::string_view::npos)
        return;
    // Qt's date is digits, a sign, quotes and Z: no parenthesis inside.
    const std::size_t end = head.find(')', start);
    if (end == std::string_view::npos)
        return;
    std::fill(data + start, data + end + 1, ' ');
}

} // namespace larkspan
