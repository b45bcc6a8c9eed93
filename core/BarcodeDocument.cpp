#include "BarcodeDocument.h"

#include "StepRunner.h"

#include "picture/Code39Renderer.h"
#include "picture/RenderErrors.h"
#include "picture/UpcRenderer.h"

#include <stdexcept>

namespace larkspan {

namespace {

// Restores the default pointer however the copy ends.
class HourglassScope
{
public:
    explicit HourglassScope(CommandHost& host) : host_(host) { host_.setMousePointer(MousePointer::Hourglass); }
    ~HourglassScope() { host_.setMousePointer(MousePointer::Default); }
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;

private:
    CommandHost& host_;
};

void showPlain(CommandHost& host, const QString& text, MessageIcon icon = MessageIcon::None)
{
    host.messages().show(text, kApplicationTitle, icon);
}

// Sets Picture1's height so that its inner area is `pixels` high; the ratio
// of outer to inner size is the unit ratio, also on a picture 0 pixels high.
void setInnerHeight(DrawingSurface& picture, double pixels)
{
    const double inner = picture.scaleHeight();
    const double outerPerInner = inner > 0.0 ? picture.height() / inner : picture.outerPerInnerY();
    picture.setHeight(pixels * outerPerInner);
}

void generateUpc(BarcodeDocument& document, const BarcodeRequest& request, CommandHost& host, StepRunner& run,
                 int firstStep)
{
    // UPC-A runs steps 160 to 174, UPC-E the same actions as 178 to 192.
    const int s = firstStep;
    const int digits = request.symbology == Symbology::UpcA ? 12 : 6;
    DrawingSurface& picture = document.picture1;
    run.step(s, [&] { document.setWindowScaleMode(ScaleMode::Pixels); });
    run.step(s + 2, [&] { picture.setHeight(109); });
    run.step(s + 4, [&] { picture.cls(); });
    run.step(s + 6, [&] { host.processEvents(); });
    run.step(s + 8, [&] { host.processEvents(); });
    if (run.test(s + 10, [&] { return request.text.size() != digits; })) {
        run.step(s + 12, [&] {
            // The preview is left cleared to white: the earlier symbol, kept
            // as the picture's background, would show through the clearing
            // above and be saved as if it were this request's.
            picture.setPicture(std::nullopt);
            picture.cls();
            showPlain(host, request.symbology == Symbology::UpcA ? QStringLiteral("Barcode me be 12 digit")
                                                                 : QStringLiteral("Barcode me be 6 digit"),
                      MessageIcon::Information);
        });
    } else {
        // DrawUPC reads the window's option buttons; here they are the request's.
        const FixedUpcVariant selected(request.symbology == Symbology::UpcA, request.symbology == Symbology::UpcE);
        run.step(s + 14, [&] { DrawUPC(picture, request.text, selected); });
    }
}

} // namespace

BarcodeDocument::BarcodeDocument(double twipsPerPixel) : twipsPerPixel_(twipsPerPixel)
{
    for (DrawingSurface* picture : {&picture1, &picture2})
        picture->setTwipsPerPixel(twipsPerPixel);
    setWindowScaleMode(ScaleMode::Twips);
    picture1.setWidth(kPicture1WidthTwips);
    picture1.setHeight(kPicture1HeightTwips);
    picture2.setWidth(kPicture2WidthTwips);
    picture2.setHeight(kPicture2HeightTwips);
}

void BarcodeDocument::setWindowScaleMode(ScaleMode mode)
{
    windowScaleMode_ = mode;
    picture1.setContainerScaleMode(mode);
    picture2.setContainerScaleMode(mode);
}

bool isAllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool generateBarcode(BarcodeDocument& document, const BarcodeRequest& request, CommandHost& host)
{
    StepRunner run(QStringLiteral("PushButton2_Click"), host.messages(), host.supportEmail());
    DrawingSurface& picture = document.picture1;

    if (run.test(100, [&] { return isUpc(request.symbology); })) {
        // Only plain ASCII digits reach the UPC renderer; signs, separators
        // and exponents would stop it half-way through drawing.
        if (run.test(102, [&] { return !isAllDigits(request.text); })) {
            run.step(104, [&] { showPlain(host, QStringLiteral("Barcode must be all numeric")); });
            return false;
        }
    }

    run.step(106, [&] { picture.setScaleMode(ScaleMode::Pixels); });
    run.step(108, [&] { picture.setAutoRedraw(true); });
    run.step(110, [&] { picture.cls(); });
    run.step(112, [&] { host.processEvents(); });
    run.step(114, [&] { host.processEvents(); });

    if (run.test(116, [&] { return request.symbology == Symbology::Code128; })) {
        run.step(118, [&] { document.setWindowScaleMode(ScaleMode::Twips); });
        run.step(120, [&] { picture.setPicture(std::nullopt); });
        run.step(122, [&] { picture.setHeight(1095); });
        run.step(124, [&] { picture.setWidth(6405); });
        run.step(126, [&] { picture.cls(); });
        run.step(128, [&] { host.processEvents(); });
        run.step(130, [&] { host.processEvents(); });
        run.step(132, [&] {
            const Code128WindowInput input{request.text, request.withCaption, request.captionPosition,
                                           request.captionStyle};
            const std::int32_t result = DrawCode128(picture, input, document.code128Record);
            if (result != 0)
                showPlain(host, Code128ErrorText(result));
        });
        run.step(134, [&] { picture.setWidth(document.code128Record.OutWidth * document.twipsPerPixel()); });
        run.step(136, [&] { picture.setHeight(document.code128Record.OutHeight * document.twipsPerPixel()); });
        run.step(138, [&] { CopyPreview(document, host); });
    } else if (run.test(140, [&] { return request.symbology == Symbology::Code39; })) {
        run.step(142, [&] { document.setWindowScaleMode(ScaleMode::Twips); });
        run.step(144, [&] { setInnerHeight(picture, 1.4 * 40); });
        run.step(146, [&] { picture.setFontSize(10); });
        run.step(148, [&] { picture.cls(); });
        run.step(150, [&] { host.processEvents(); });
        run.step(152, [&] { host.processEvents(); });
        run.step(154, [&] {
            const int result = DrawCode39(request.text, picture);
            if (result != RenderOk)
                showPlain(host, renderErrorText(result));
        });
        run.step(156, [&] { CopyPreview(document, host); });
    } else if (run.test(158, [&] { return request.symbology == Symbology::UpcA; })) {
        generateUpc(document, request, host, run, 160);
    } else if (run.test(176, [&] { return request.symbology == Symbology::UpcE; })) {
        generateUpc(document, request, host, run, 178);
    }
    return true;
}

void CopyPreview(BarcodeDocument& document, CommandHost& host)
{
    const HourglassScope busy(host);
    DrawingSurface& source = document.picture1;
    DrawingSurface& copy = document.picture2;
    copy.setWidth(source.width());
    copy.setHeight(source.height());
    copy.cls();
    // The whole image, row 0 and column 0 included: a pixel-by-pixel copy
    // from 1 cut the first bar column off the saved and printed symbol.
    copy.drawImage(source.image());
}

const QImage& outputImage(const BarcodeDocument& document, Symbology symbology)
{
    return isUpc(symbology) ? document.picture1.image() : document.picture2.image();
}

} // namespace larkspan
