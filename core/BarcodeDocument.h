#pragma once

#include "BarcodeRequest.h"
#include "MessageBoxes.h"

#include "picture/Code128Renderer.h"
#include "picture/DrawingSurface.h"

#include <QImage>

namespace larkspan {

// Design sizes of the two pictures, in twips.
inline constexpr int kPicture1WidthTwips = 7725;
inline constexpr int kPicture1HeightTwips = 1515;
inline constexpr int kPicture2WidthTwips = 525;
inline constexpr int kPicture2HeightTwips = 495;

enum class MousePointer { Default, Hourglass, Custom };

// What a command needs of the window that runs it.
class CommandHost
{
public:
    virtual ~CommandHost() = default;
    virtual MessageBoxes& messages() = 0;
    virtual QString supportEmail() const = 0;
    // Lets the window handle pending events in the middle of a command.
    virtual void processEvents() = 0;
    virtual void setMousePointer(MousePointer pointer) = 0;
};

// The state a generation leaves behind for the next command: the preview
// Picture1, the off-screen copy Picture2, the window's scale unit and the
// Code 128 engine's record. The window and the command-line generator both
// hold one, so both draw the same pixels for the same request.
class BarcodeDocument
{
public:
    explicit BarcodeDocument(double twipsPerPixel = kDefaultTwipsPerPixel);

    DrawingSurface picture1;
    DrawingSurface picture2;
    Code128Params code128Record;

    ScaleMode windowScaleMode() const { return windowScaleMode_; }
    // The window's unit is the pictures' container unit.
    void setWindowScaleMode(ScaleMode mode);
    double twipsPerPixel() const { return twipsPerPixel_; }

private:
    ScaleMode windowScaleMode_ = ScaleMode::Twips;
    double twipsPerPixel_;
};

// The generate command ("Start Generating Barcode"): checks the input, prepares
// Picture1, calls the symbology's renderer and, for Code 128 and Code 39,
// copies the result into Picture2. Failing steps are reported and skipped.
// False when the text was refused before Picture1 was touched ("Barcode must
// be all numeric"): the pictures still hold the barcode drawn before.
bool generateBarcode(BarcodeDocument& document, const BarcodeRequest& request, CommandHost& host);

// Makes Picture2 an exact copy of Picture1, size and every pixel, with the
// hourglass pointer up meanwhile.
void CopyPreview(BarcodeDocument& document, CommandHost& host);

// The picture that save and print use: Picture1 for UPC, Picture2 otherwise.
const QImage& outputImage(const BarcodeDocument& document, Symbology symbology);

// True when text is one or more of the ASCII digits 0 to 9 and nothing else.
bool isAllDigits(QStringView text);

} // namespace larkspan
