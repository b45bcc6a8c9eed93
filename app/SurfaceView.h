#pragma once

#include <QWidget>

namespace larkspan {

class DrawingSurface;

// Shows a drawing surface's persistent image at its own size, with no border,
// as the picture boxes of the main window do.
class SurfaceView : public QWidget
{
    Q_OBJECT
public:
    SurfaceView(const DrawingSurface& surface, QWidget* parent);

    // Matches the widget's size to the surface and repaints it.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const DrawingSurface& surface_;
};

} // namespace larkspan
