#pragma once

#include "core/BarcodeRequest.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace larkspan {

// What a reader makes of a drawn barcode.
struct ScanVerdict
{
    bool scans = false;
    QString read;   // what the reader reported, control characters named ("<GS>")
    QString format; // the reader's symbology: "Code 128", "UPC-A", ...
    QString reason; // why it does not scan: "no barcode found", "reads as X", ...

    // "Scans as 036000291452 (UPC-A)" or "Will not scan: <reason>".
    QString statusText() const;
};

// The content a reader must report for a text drawn in a symbology, as the
// symbology's standard has readers transmit it:
//  - Code 128: the text in Windows-1252. The function characters the window
//    draws are not data: FNC1 (¹) first in the symbol makes a GS1 symbol
//    (identifier ]C1) and second, after a single letter, an application
//    indicator (]C2); anywhere else it is sent as GS (29). FNC2 (²) and FNC3
//    (³) are not sent. FNC4 (¼) adds 128 to the next data character; two in a
//    row do so until two more, where a single one exempts the next character.
//  - code128-auto: the Latin-1 text with its escapes, as code128AutoReading
//    (symbology/Code128AutoText.h) says.
//  - Code 39: the text in capitals (no extended mode, no check character).
//  - UPC-A: the 12 digits typed. UPC-E: "0", the six digits and the check
//    digit computed for them.
//  - The matrix symbols at their default options: what core/MatrixPayload.h
//    says, UTF-8 text or GS1's data with GS ('1'; '3' for GS1 QR Code, '2'
//    for GS1 DataMatrix).
struct IntendedContent
{
    std::string bytes;          // in the reader's byte form
    char identifierMode = 0;    // Code 128: '0', '1' (GS1) or '2' (]C2); matrix symbols as above; else 0
};
IntendedContent intendedContent(Symbology symbology, const QString& text);

// For UPC-A, the arithmetic check every scanner makes: "the check digit
// should be 2, not 3" when the twelfth of 12 digits is wrong; nullopt when it
// is right or the text is not 12 digits.
std::optional<QString> upcACheckDigitProblem(const QString& text);

// Reads image with libzxing, as a scanner would, and compares what it reads
// with what text drawn in symbology must read as. Any linear symbology is
// looked for, so a symbol read as another symbology fails too (a matrix
// symbology: checkMatrixScan with the default options). Never throws
// for a bad picture; an empty one gives "no barcode found".
// A picture whose rows are all the same (a scan band) is read along one of
// them, as checkScanLine reads a line.
ScanVerdict checkScan(const QImage& image, Symbology symbology, const QString& text);

// Reads a matrix symbol (QR Code, Data Matrix) drawn for request: picture is the
// symbol with its quiet zone and nothing else, as a generated picture is, so
// libzxing reads it in its pure mode first (and as a scanner would when that
// fails), on white with room around it. It must read as
// core/MatrixPayload.h says: the text exactly (UTF-8 after any ECI), the
// Digital Link's URI, or GS1's element strings with GS after each
// variable-length field but the last and the identifier ]Q3 or ]d2. Never
// throws.
ScanVerdict checkMatrixScan(const QImage& picture, const BarcodeRequest& request);

// One scan line across the symbol, grey levels a byte a pixel (0 black, 255
// white), read once along its length by every linear reader, forwards and
// backwards, and judged as checkScan judges a picture.
ScanVerdict checkScanLine(std::span<const std::uint8_t> line, Symbology symbology, const QString& text);

} // namespace larkspan
