#include "WindowServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace larkspan {

bool FileExists(const QString& path) noexcept
{
    try {
        if (path.isEmpty())
            return false;
        const QFileInfo info(path);
        return info.exists() && info.lastModified().isValid();
    } catch (...) {
        return false;
    }
}

bool IsDevelopmentRun() noexcept
{
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

bool isOrdinaryFile(const QString& path) noexcept
{
    try {
        if (path.isEmpty())
            return false;
        const QFileInfo info(path);
        // isFile() follows links to their target; a pipe or device is not a file.
        return info.isFile() && !info.isHidden();
    } catch (...) {
        return false;
    }
}

QPointF centeredPosition(QSizeF screen, QSizeF window)
{
    const float left = (static_cast<float>(screen.width()) - static_cast<float>(window.width())) / 2.0f;
    const float top = (static_cast<float>(screen.height()) - static_cast<float>(window.height())) / 2.0f;
    return {left, top};
}

void CenterForm(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    const QPointF at = centeredPosition(area.size(), window.frameGeometry().size());
    window.move(area.topLeft() + QPoint(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y()))));
}

QVariant StyleSheetSkin::get(int member) const
{
    switch (member) {
    case 1: return options_;
    case 5: return member5_;
    case 10: return member10_;
    default: throw std::invalid_argument("Object doesn't support this property or method");
    }
}

void StyleSheetSkin::set(int member, const QVariant& value)
{
    switch (member) {
    case 1: options_ = value.toInt(); break;
    case 5: member5_ = value.toBool(); break;
    case 10: member10_ = value.toBool(); break;
    default: throw std::invalid_argument("Object doesn't support this property or method");
    }
}

void StyleSheetSkin::call(int member, const QVariantList& arguments)
{
    if (member == 2 && !arguments.isEmpty()) {
        QFile file(arguments.front().toString());
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("The skin file cannot be read");
        // A style sheet is text; bytes that are not UTF-8 become replacement characters.
        styleSheet_ = QString::fromUtf8(file.read(1 << 20));
        return;
    }
    if (member == 3 && !arguments.isEmpty()) {
        if (auto* window = arguments.front().value<QWidget*>()) {
            // A sheet may give any widget a minimum or maximum size: a
            // "min-width: 99999px" would grow the fixed-size main window or
            // one of its controls, and the backing store or the style's
            // pixmaps with it, to gigabytes. The skin changes looks only;
            // every widget keeps its design size.
            struct Sizes
            {
                QPointer<QWidget> widget;
                QSize size, minimum, maximum;
            };
            QList<QWidget*> widgets = window->findChildren<QWidget*>();
            widgets.append(window);
            std::vector<Sizes> design;
            for (QWidget* widget : widgets)
                design.push_back({widget, widget->size(), widget->minimumSize(), widget->maximumSize()});
            window->setStyleSheet(styleSheet_);
            window->ensurePolished(); // the sheet's sizes are set now, not at show
            for (const Sizes& sizes : design) {
                if (!sizes.widget)
                    continue;
                sizes.widget->setMinimumSize(sizes.minimum);
                sizes.widget->setMaximumSize(sizes.maximum);
                sizes.widget->resize(sizes.size);
            }
        }
        return;
    }
    throw std::invalid_argument("Object doesn't support this property or method");
}

QString skinFilePath(const QString& programFolder)
{
    return programFolder + QStringLiteral("/x/o.cjs");
}

void ApplySkin(QWidget& mainWindow, const QString& programFolder, SkinFramework& skin)
{
    const QString path = skinFilePath(programFolder);
    if (!isOrdinaryFile(path))
        return;

    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    auto recolour = [&](QWidget* widget) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, buttonFace);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    };
    recolour(&mainWindow);
    for (QWidget* child : mainWindow.findChildren<QWidget*>()) {
        if (qobject_cast<QRadioButton*>(child) || qobject_cast<QCheckBox*>(child) ||
            qobject_cast<QGroupBox*>(child) || qobject_cast<QLabel*>(child))
            recolour(child);
    }

    skin.call(2, {path, QString()});
    skin.set(1, skin.get(1).toInt() | 1);
    skin.set(5, true);
    skin.set(10, true);
    skin.call(3, {QVariant::fromValue(&mainWindow)});
}

void OpenHomePageAtRandom(RandomSource& random, const Clock& clock, UrlOpener& opener, const QString& homePage)
{
    random.seed(static_cast<std::uint32_t>(clock.secondsSinceMidnight()));
    const int n = static_cast<int>(std::floor(random.next() * 100.0)) + 1;
    if (n == 7)
        opener.open(QUrl(homePage));
}

} // namespace larkspan
