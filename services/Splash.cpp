/*
 * Shows an optional start-up picture, the first file in the program folder's Splash subfolder,
 * unless the "ShowAgain" setting reads as a nonzero number. computeSplashLayout places the window,
 * picture, check box and four frame lines in twips, and Splash turns them into pixels through the
 * context's twipsPerPixel. FrameLines paints from a reference to the Splash's layout_, so that
 * layout must be filled by SplashShow before the lines are painted. SplashShow blocks for a timed
 * pause driven by the context clock and pumpEvents, then hides the window. Clicking the check box
 * writes the setting at once.
 */
#include "Splash.h"

#include <algorithm>

#include "WindowServices.h"

#include <QCheckBox>
#include <QDir>
#include <QFont>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace larkspan {

namespace {

// The four frame lines, drawn above the picture.
class FrameLines final : public QWidget
{
public:
    // Keeps a reference, not a copy, to the layout, so it draws whatever SplashShow has stored
    // there by paint time.
    FrameLines(const SplashLayout& layout, double twipsPerPixel, QWidget* parent)
        : QWidget(parent), layout_(layout), twipsPerPixel_(twipsPerPixel)
    {
        // Clicks pass through the lines to the widgets below, and no background is painted over
        // the picture.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // At 15 twips per pixel, a 10000-twip line ends at pixel 667 (10000 / 15 = 666.67,
        // rounded), reaching past the edge of most splash pictures.
        auto px = [this](int twips) { return static_cast<int>(std::lround(twips / twipsPerPixel_)); };
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        for (const QLine& line : layout_.lines)
            painter.drawLine(px(line.x1()), px(line.y1()), px(line.x2()), px(line.y2()));
    }

private:
    const SplashLayout& layout_;
    double twipsPerPixel_;
};

// All of these are in twips.
constexpr int kStrip = 300;       // room under the picture for the check box
constexpr int kCheckHeight = 375; // design height of Check1
constexpr int kCheckLeft = 120;
constexpr int kCheckWidth = 4215;
constexpr int kLineLength = 10000;

} // namespace

// w and h are the picture's size in twips. For w = 3000 and h = 2000, the window is 2300 high and
// the check box top is 2300 - 375 - 20 = 1905. The bottom line lies at y = 2290 and the right line
// at x = 2990.
SplashLayout computeSplashLayout(int w, int h)
{
    SplashLayout layout;
    layout.window = QRect(0, 0, w, h + kStrip);
    layout.image1 = QRect(0, 0, w, h + kStrip);
    layout.check1 = QRect(kCheckLeft, (h + kStrip) - kCheckHeight - 20, kCheckWidth, kCheckHeight);
    layout.lines = {QLine(0, 0, 0, kLineLength), QLine(0, 0, kLineLength, 0), QLine(w - 10, 0, w - 10, kLineLength),
                    QLine(0, h + 290, kLineLength, h + 290)};
    return layout;
}

QString firstSplashPicture(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // Files only: no folders, and without QDir::Hidden and QDir::System no
    // hidden files, pipes or devices either.
    const QStringList names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    if (names.isEmpty())
        return {};
    // First by name as a person reads a listing, ignoring case; names equal
    // but for case by their exact characters, so the choice never varies.
    const auto first = std::min_element(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return dir.filePath(*first);
}

// Takes the longest leading decimal number, like a Val function. " -.5e3z" gives -500, "2abc"
// gives 2, and "1e" gives 1, because an exponent without digits is dropped. "", "abc" and "." give
// 0.
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    auto digitsFrom = [&](qsizetype at) {
        while (at < t.size() && t[at].isDigit() && t[at].unicode() < 128)
            ++at;
        return at;
    };
    if (end < t.size() && (t[end] == QLatin1Char('+') || t[end] == QLatin1Char('-')))
        ++end;
    const qsizetype intStart = end;
    end = digitsFrom(end);
    bool any = end > intStart;
    if (end < t.size() && t[end] == QLatin1Char('.')) {
        const qsizetype fracEnd = digitsFrom(end + 1);
        any = any || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!any)
        return 0.0;
    if (end < t.size() && (t[end] == QLatin1Char('e') || t[end] == QLatin1Char('E'))) {
        qsizetype e = end + 1;
        if (e < t.size() && (t[e] == QLatin1Char('+') || t[e] == QLatin1Char('-')))
            ++e;
        const qsizetype expEnd = digitsFrom(e);
        if (expEnd > e)
            end = expEnd;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    // A number too large to be finite, such as "1e999", gives 0 rather than infinity.
    return ok && std::isfinite(value) ? value : 0.0;
}

// Builds the child widgets but shows nothing; layout_ stays empty until SplashShow.
Splash::Splash(SplashContext context, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window), context_(std::move(context))
{
    setObjectName(QStringLiteral("Splash"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lines_ = new FrameLines(layout_, context_.twipsPerPixel, this);

    check1_ = new QCheckBox(QStringLiteral("Hide this at next startup"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9);
    font.setBold(true);
    check1_->setFont(font);
    check1_->setPalette(palette);
    check1_->setAutoFillBackground(true);
    connect(check1_, &QCheckBox::clicked, this, &Splash::Check1_Click);
}

int Splash::px(double twips) const
{
    return static_cast<int>(std::lround(twips / context_.twipsPerPixel));
}

void Splash::SplashShow()
{
    // A missing setting, or text with no leading number, reads as 0, so the splash shows.
    if (leadingNumber(context_.settings.read(QStringLiteral("ShowAgain"), QStringLiteral("0"))) != 0.0)
        return;
    const QString path = firstSplashPicture(context_.programFolder + QStringLiteral("/Splash/"));
    if (path.isEmpty() || !FileExists(path))
        return;

    QImageReader reader(path);
    reader.setAllocationLimit(64); // megabytes: a splash picture, not a poster
    const QImage picture = reader.read();
    if (picture.isNull())
        return; // not a picture we can show: start-up goes on without one

    setWindowTitle(QStringLiteral("Larkspan"));
    picturePath_ = path;
    // Converts the picture's pixels to twips. For 400 x 300 pixels at 15 twips per pixel, w = 6000
    // and h = 4500, so the window is 4800 twips, or 320 pixels, high.
    const int w = static_cast<int>(std::lround(picture.width() * context_.twipsPerPixel));
    const int h = static_cast<int>(std::lround(picture.height() * context_.twipsPerPixel));
    layout_ = computeSplashLayout(w, h);

    image1_->setPixmap(QPixmap::fromImage(picture));
    image1_->setGeometry(0, 0, picture.width(), px(layout_.image1.height()));
    setFixedSize(picture.width(), px(layout_.window.height()));
    check1_->setChecked(false);
    check1_->setGeometry(px(layout_.check1.left()), px(layout_.check1.top()), px(layout_.check1.width()),
                         px(layout_.check1.height()));
    // The lines are stacked over the picture, and the check box over the lines.
    lines_->setGeometry(rect());
    lines_->raise();
    check1_->raise();

    show();
    shown_ = true;
    CenterForm(*this);
    // Blocks for 4 seconds, or 0.4 in a development run.
    Pause(context_.developmentRun ? 0.4 : 4.0);
    hide();
}

void Splash::Pause(double seconds)
{
    const double start = context_.clock.monotonicSeconds();
    // Spins on the clock; without pumpEvents no events are handled while it waits.
    while (context_.clock.monotonicSeconds() - start < seconds) {
        if (context_.pumpEvents)
            context_.pumpEvents();
    }
}

void Splash::Check1_Click()
{
    // Saved on every click, and "1" makes the next SplashShow return early.
    context_.settings.write(QStringLiteral("ShowAgain"), check1_->isChecked() ? QStringLiteral("1")
                                                                              : QStringLiteral("0"));
}


} // namespace larkspan
