/*
 * Backs the environment with Qt: modal message boxes with line ends made uniform, the system
 * clipboard, and the primary screen's twips per pixel.
 */
#include "Environment.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace larkspan {

void QtMessageBoxes::show(const QString& text, const QString& title, MessageIcon icon)
{
    QString shown = text;
    // CR LF goes first, or each pair would become two line breaks.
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

void QtClipboard::setImage(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }

double screenTwipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // At 96 dpi: 1440 / 96 = 15 twips per pixel; a dpi of zero or less falls back to 15.
    return dpi > 0.0 ? 1440.0 / dpi : 15.0;
}

} // namespace larkspan
