#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace larkspan {

// A failed JPEG save. number() is the run-time error number (5, invalid
// procedure call or argument); what() is "Cannot save the image. GDI+ Error:"
// followed directly by the encoder's failure code in decimal: TurboJPEG's
// error code (1, fatal) when the picture cannot be encoded, or the errno of
// the file operation that failed (2 for a missing folder, 13 without write
// permission, 28 for a full disk) and then the system's words for it in
// brackets (saveFailureText).
class JpegExportError : public std::runtime_error
{
public:
    JpegExportError(int failureCode, const std::string& description);
    int number() const { return 5; }
    int failureCode() const { return failureCode_; }

private:
    int failureCode_;
};

// "Cannot save the image. GDI+ Error:2 (No such file or directory)": the
// failure text of a file operation that failed with errorNumber.
std::string saveFailureText(int errorNumber);

// Encodes picture as a baseline JPEG file in memory at quality (0 to 100;
// larger values count as 100). Throws JpegExportError for a picture the
// encoder refuses, an empty one included.
std::vector<std::uint8_t> encodeJpeg(const QImage& picture, std::uint8_t quality);

// Writes picture as a baseline JPEG file at quality (0 to 100; larger values
// count as 100) under exactly fileName (UTF-8 on disk, no extension added).
// The file appears only when it is complete and is on the disk when the call
// returns (writeFileAtomically, replacing, synced), so a failure leaves an
// existing file untouched and no debris. Throws JpegExportError on failure,
// also for an empty (0 x 0) picture.
void SavePictureAsJPG(const QImage& picture, const QString& fileName, std::uint8_t quality);

} // namespace larkspan
