#pragma once

#include "Platform.h"

#include <QLine>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;

namespace larkspan {

// Where the splash's parts go for a picture of the given natural size, all in
// twips: the picture with a 300-twip strip below it, the check box in that
// strip, and four frame lines 10000 twips long.
struct SplashLayout
{
    QRect window;
    QRect image1;
    QRect check1;
    std::array<QLine, 4> lines; // Line1 left, Line2 top, Line3 right, Line4 bottom
};

SplashLayout computeSplashLayout(int pictureWidthTwips, int pictureHeightTwips);

// The first ordinary file (not hidden, not a folder) of folder by name, or
// the empty string.
QString firstSplashPicture(const QString& folder);

// What the splash needs of the program around it.
struct SplashContext
{
    SettingsStore& settings;
    const Clock& clock;
    std::function<void()> pumpEvents; // handles pending events; may wait briefly
    QString programFolder;
    bool developmentRun = false;
    double twipsPerPixel = 15.0;
};

// The start-up splash: a picture from the "Splash" folder beside the program,
// shown for a few seconds with a box that turns it off for good.
class Splash : public QWidget
{
    Q_OBJECT
public:
    explicit Splash(SplashContext context, QWidget* parent = nullptr);

    // Shows the splash if it is due, waits, hides it and returns. Returns at
    // once when it is switched off ("ShowAgain" not 0) or no readable picture
    // is found. Shows no message.
    void SplashShow();
    // Waits seconds on the monotonic clock, handling events meanwhile.
    void Pause(double seconds);

    bool wasShown() const { return shown_; }
    const SplashLayout& layout() const { return layout_; }
    QString picturePath() const { return picturePath_; }

public slots:
    void Check1_Click();

private:
    int px(double twips) const;

    SplashContext context_;
    SplashLayout layout_;
    QString picturePath_;
    bool shown_ = false;
    QLabel* image1_ = nullptr;    // owned by this
    QCheckBox* check1_ = nullptr; // owned by this
    QWidget* lines_ = nullptr;    // owned by this
};

// The numeric value of a setting the way the runtime's lenient conversion
// reads it: the leading number (blanks skipped, sign, digits, decimal point,
// exponent), 0 when there is none.
double leadingNumber(const QString& text);

} // namespace larkspan
