#include "Environment.h"

#include "BarcodeRequest.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace larkspan {

void QtMessageBoxes::show(const QString& text, const QString& title, MessageIcon icon)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(parent_);
    box.setWindowTitle(title);
    box.setText(shown);
    box.setStandardButtons(QMessageBox::Ok);
    switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    }
    box.exec();
}

double screenTwipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0.0 ? 1440.0 / dpi : 15.0;
}

std::optional<Symbology> symbologyFromName(std::string_view name)
{
    if (name == "code128")
        return Symbology::Code128;
    if (name == "code39")
        return Symbology::Code39;
    if (name == "upca")
        return Symbology::UpcA;
    if (name == "upce")
        return Symbology::UpcE;
    return std::nullopt;
}

std::string_view symbologyName(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Code128: return "code128";
    case Symbology::Code39: return "code39";
    case Symbology::UpcA: return "upca";
    case Symbology::UpcE: return "upce";
    }
    return {};
}

} // namespace larkspan
