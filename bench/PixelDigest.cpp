// Prints one line per rendering of a fixed set of requests (every symbology,
// and for Code 128 every caption position and style) with its size and a
// SHA-1 of its pixels. An optimisation must leave the output unchanged:
// bench/pixel-digest.txt holds the committed digest, and a test compares.
#include "cli/CliOptions.h"
#include "core/HeadlessGenerate.h"

#include <QCryptographicHash>
#include <QGuiApplication>

#include <iostream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const char* texts[] = {"Coca Cola 12pk $6.99", "Coca Cola 12pk $6.991", "x", "A", "HELLO 123", "hello world",
                           "0123456789", "036000291452", "123456", "12345", "1234567", "abc", "A#B", "",
                           "~!@#$%^&*()_+{}|:<>?", "Caf\xC3\xA9 \xE2\x82\xAC", "WWWWWWWWWWWWWWWWWWWWW",
                           "iiiiiiiiiiiiiiiiiiiii", "    spaces   ", "-.$/+%", "000000000000", "999999", "12a456",
                           "A very long text that goes on and on beyond the twenty one characters of the box 0123456789"};
    for (const auto symbology : {larkspan::Symbology::Code128, larkspan::Symbology::Code39,
                                 larkspan::Symbology::UpcA, larkspan::Symbology::UpcE}) {
        // Caption choices change only Code 128.
        const int variants = symbology == larkspan::Symbology::Code128 ? 2 * 2 * 5 : 1;
        for (const char* text : texts) {
            for (int v = 0; v < variants; ++v) {
                larkspan::BarcodeRequest request;
                request.symbology = symbology;
                request.text = QString::fromUtf8(text);
                request.withCaption = v / 10 == 1 || variants == 1;
                request.captionPosition = v / 5 % 2;
                request.captionStyle = v % 5;
                const larkspan::Rendering out = larkspan::renderRequest(request);
                const QImage image = out.image.convertToFormat(QImage::Format_RGB32);
                QCryptographicHash hash(QCryptographicHash::Sha1);
                for (int y = 0; y < image.height(); ++y)
                    hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                                image.width() * 4));
                std::cout << larkspan::cli::symbologyName(symbology) << ' ' << request.withCaption
                          << request.captionPosition << request.captionStyle << " [" << text << "] " << image.width()
                          << 'x' << image.height() << ' ' << hash.result().toHex().toStdString() << ' '
                          << out.messages.join(QLatin1Char('|')).toStdString() << '\n';
            }
        }
    }
    return 0;
}
