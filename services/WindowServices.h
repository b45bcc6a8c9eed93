#pragma once

#include "Platform.h"

#include <QSize>
#include <QString>
#include <QVariant>

class QWidget;

namespace larkspan {

// True when the path names something the file system can report a
// modification time for (a file or a folder); false for an empty or malformed
// path or any other failure. Never throws.
bool FileExists(const QString& path) noexcept;

// True in a development (debug) build, false in a release build.
bool IsDevelopmentRun() noexcept;

// True for an ordinary file: not a folder, not hidden (a leading dot), not a
// device, pipe or socket. A plain listing of the name finds only these.
bool isOrdinaryFile(const QString& path) noexcept;

// Where the centred window's top-left corner goes: (screen - window) / 2 in
// single precision, no clamping, in the unit of the arguments.
QPointF centeredPosition(QSizeF screen, QSizeF window);

// Centres the window (its outer size, frame included) on the primary screen.
void CenterForm(QWidget& window);

// The skin component, reached by member numbers as its dispatch interface is.
class SkinFramework
{
public:
    virtual ~SkinFramework() = default;
    virtual QVariant get(int member) const = 0;
    virtual void set(int member, const QVariant& value) = 0;
    virtual void call(int member, const QVariantList& arguments) = 0;
};

// Our skin: the skin file is a Qt style sheet. Member 2 loads it (path, then
// a name that is not used), 1 holds option bits, 5 and 10 switches, and 3
// applies the loaded sheet to the window passed (a QWidget*).
class StyleSheetSkin final : public SkinFramework
{
public:
    QVariant get(int member) const override;
    void set(int member, const QVariant& value) override;
    void call(int member, const QVariantList& arguments) override;
    const QString& styleSheet() const { return styleSheet_; }

private:
    QString styleSheet_;
    int options_ = 0;
    bool member5_ = false;
    bool member10_ = false;
};

// The skin file beside the program: folder + "/x/o.cjs".
QString skinFilePath(const QString& programFolder);

// Applies the optional skin to the main window: when the skin file is an
// ordinary file, the window and its option buttons, check boxes, frames and
// labels take the button-face colour, and the skin component gets the file
// and the window. Absent: nothing happens and skin is never touched.
// Errors of the component reach the caller.
void ApplySkin(QWidget& mainWindow, const QString& programFolder, SkinFramework& skin);

// On about one call in a hundred opens the maker's home page: reseeds random
// from the seconds since midnight, draws n = floor(r * 100) + 1 and opens the
// page only for n = 7. Never waits for the browser.
void OpenHomePageAtRandom(RandomSource& random, const Clock& clock, UrlOpener& opener, const QString& homePage);

} // namespace larkspan
