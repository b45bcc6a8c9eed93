#include "HeadlessGenerate.h"

#include "BarcodeDocument.h"

namespace larkspan {

namespace {

class RecordedMessages final : public MessageBoxes
{
public:
    void show(const QString& text, const QString&, MessageIcon) override { texts.append(text); }
    QStringList texts;
};

class HeadlessHost final : public CommandHost
{
public:
    MessageBoxes& messages() override { return messages_; }
    QString supportEmail() const override { return QStringLiteral(LARKSPAN_SUPPORT_EMAIL); }
    void processEvents() override {}
    void setMousePointer(MousePointer) override {}
    QStringList texts() const { return messages_.texts; }

private:
    RecordedMessages messages_;
};

} // namespace

Rendering renderRequest(const BarcodeRequest& request)
{
    BarcodeDocument document(kDefaultTwipsPerPixel);
    HeadlessHost host;
    generateBarcode(document, request, host);
    return {outputImage(document, request.symbology), host.texts()};
}

void prepareForThreads()
{
    BarcodeRequest request;
    request.text = QStringLiteral("Warm up 0123");
    for (int style = 0; style < 5; ++style) {
        request.captionStyle = style;
        renderRequest(request);
    }
    request.symbology = Symbology::Code39;
    renderRequest(request);
    request.symbology = Symbology::UpcA;
    request.text = QStringLiteral("036000291452");
    renderRequest(request);
}

} // namespace larkspan
