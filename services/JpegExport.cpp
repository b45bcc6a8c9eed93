#include "JpegExport.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <turbojpeg.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace larkspan {

namespace {

const std::string kFailureText = "Cannot save the image. GDI+ Error:";

// TurboJPEG reports a fatal error with this code; it also stands for a
// handle that could not be created, where there is no handle to ask.
constexpr int kEncoderFatal = TJERR_FATAL;

struct TjHandleDeleter
{
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjHandleDeleter>;

struct TjBufferDeleter
{
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};
using TjBuffer = std::unique_ptr<unsigned char, TjBufferDeleter>;

// A file descriptor closed on every path.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now so that a failing close (delayed write errors) is seen.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Removes the temporary file unless it was renamed into place.
class TemporaryName
{
public:
    explicit TemporaryName(std::string path) : path_(std::move(path)) {}
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    ~TemporaryName()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }
    void release() { path_.clear(); }

private:
    std::string path_;
};

[[noreturn]] void fail(int failureCode)
{
    throw JpegExportError(failureCode, kFailureText + std::to_string(failureCode));
}

[[noreturn]] void failWithErrno()
{
    fail(errno != 0 ? errno : EIO);
}

struct Encoded
{
    TjBuffer data;
    unsigned long size = 0;
};

Encoded encode(const QImage& picture, int quality)
{
    TjHandle handle(tjInitCompress());
    if (!handle)
        fail(kEncoderFatal);

    // The encoder refuses a 0 x 0 picture itself (null buffer, zero size), so
    // an empty picture fails like any other bad input and no file is made.
    QImage rgb;
    if (!picture.isNull())
        rgb = picture.convertToFormat(QImage::Format_RGB888);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // 4:4:4: the bars are one pixel at their narrowest, and chroma
    // subsampling would only average colour over 2 x 2 blocks for nothing;
    // keeping all three planes at full size stores any colour a picture may
    // carry exactly as drawn and stays a plain baseline JFIF file.
    const int result = tjCompress2(handle.get(), rgb.isNull() ? nullptr : rgb.constBits(), rgb.width(),
                                   static_cast<int>(rgb.bytesPerLine()), rgb.height(), TJPF_RGB, &out,
                                   &outSize, TJSAMP_444, quality, 0);
    Encoded encoded{TjBuffer(out), outSize};
    if (result != 0) {
        const int code = tjGetErrorCode(handle.get());
        fail(code != TJERR_WARNING ? code : kEncoderFatal);
    }
    return encoded;
}

void writeAll(int fd, const unsigned char* data, unsigned long size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failWithErrno();
        }
        data += written;
        size -= static_cast<unsigned long>(written);
    }
}

// A new file beside the target, created exclusively with the usual
// permissions (0666 less the umask), or those of the file it replaces.
FileDescriptor createTemporary(const std::string& folder, const std::string& target, std::string& pathOut)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = folder + "/.larkspan-" +
                                 std::to_string(QRandomGenerator::global()->generate64()) + ".tmp";
        FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.get() < 0) {
            if (errno == EEXIST)
                continue;
            failWithErrno();
        }
        pathOut = path;
        struct stat existing {};
        if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
            ::fchmod(fd.get(), existing.st_mode & 07777);
        return fd;
    }
    fail(EEXIST);
}

} // namespace

JpegExportError::JpegExportError(int failureCode, const std::string& description)
    : std::runtime_error(description), failureCode_(failureCode)
{
}

void SavePictureAsJPG(const QImage& picture, const QString& fileName, std::uint8_t quality)
{
    // Encode first: a picture the encoder refuses never touches the disk.
    const Encoded encoded = encode(picture, quality > 100 ? 100 : quality);

    const std::string target = fileName.toUtf8().toStdString();
    if (target.empty())
        fail(ENOENT);
    const std::string folder = QFileInfo(fileName).absolutePath().toUtf8().toStdString();

    std::string temporaryPath;
    FileDescriptor fd = createTemporary(folder, target, temporaryPath);
    TemporaryName temporary(temporaryPath);

    writeAll(fd.get(), encoded.data.get(), encoded.size);
    if (::fsync(fd.get()) != 0)
        failWithErrno();
    if (fd.close() != 0)
        failWithErrno();
    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        failWithErrno();
    temporary.release();

    // Makes the rename itself durable; the file is complete either way.
    FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() >= 0)
        ::fsync(folderFd.get());
}

} // namespace larkspan
