#include "PagePreview.h"

#include <QPainter>

namespace larkspan {

namespace {

constexpr int kDesk = 12; // pixels of desk around the page

} // namespace

PagePreview::PagePreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PagePreview"));
    setAccessibleName(QStringLiteral("Page preview"));
    setFocusPolicy(Qt::StrongFocus);
}

void PagePreview::setPage(const QImage& page)
{
    page_ = page;
    const qreal ratio = page.isNull() ? 1.0 : page.devicePixelRatio();
    const QSize shown = (QSizeF(page_.size()) / ratio).toSize();
    setMinimumSize(shown + QSize(2 * kDesk, 2 * kDesk));
    resize(minimumSize().expandedTo(size()));
    update();
}

QSize PagePreview::sizeHint() const
{
    return minimumSize();
}

void PagePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    if (page_.isNull())
        return;
    const QSizeF shown = QSizeF(page_.size()) / page_.devicePixelRatio();
    const QPointF corner((width() - shown.width()) / 2, kDesk);
    painter.fillRect(QRectF(corner + QPointF(3, 3), shown), palette().color(QPalette::Shadow));
    painter.drawImage(QRectF(corner, shown), page_);
}

} // namespace larkspan
