#include "SurfaceView.h"

#include "picture/DrawingSurface.h"

#include <QPainter>

namespace larkspan {

SurfaceView::SurfaceView(const DrawingSurface& surface, QWidget* parent) : QWidget(parent), surface_(surface)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    refresh();
}

void SurfaceView::refresh()
{
    const QSize size(surface_.pixelWidth(), surface_.pixelHeight());
    if (this->size() != size)
        resize(size);
    update();
}

void SurfaceView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, surface_.image());
}

} // namespace larkspan
