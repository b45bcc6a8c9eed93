#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace larkspan::test {

using QuantTable = std::array<int, 64>; // natural (row by row) order

// A JPEG file taken apart and decoded again with libjpeg-turbo.
struct JpegFile
{
    bool ok = false;
    std::string error;
    int width = 0;
    int height = 0;
    int subsampling = -1; // TJSAMP_*
    int colorspace = -1;  // TJCS_*
    std::vector<int> frameMarkers;         // SOFn markers met before the scan, e.g. 0xC0
    std::map<int, QuantTable> quantTables; // by table number
    int quantPrecision = -1;               // 0 = 8-bit entries, as baseline requires
    QImage pixels;                         // decoded, RGB888
};

JpegFile readJpeg(const QByteArray& bytes);
JpegFile readJpegFile(const QString& path);

// Table K.1 (luminance, table 0) or K.2 (chrominance, table 1) of ITU-T T.81
// scaled for quality as the IJG reference scaling does: 1 to 100, 5000/q
// below 50 and 200 - 2q from 50, entries limited to 1..255 for baseline.
QuantTable standardQuantTable(int table, int quality);

// The picture with every pixel made dark (black) or light (white) at the
// middle grey, to compare barcode pictures across lossy coding.
QImage thresholded(const QImage& image);

} // namespace larkspan::test
