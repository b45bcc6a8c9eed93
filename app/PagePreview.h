#pragma once

#include <QImage>
#include <QWidget>

namespace larkspan {

// One page of labels as drawn for the screen, on a grey desk, at the size
// its picture was drawn (the window draws it at the zoom's true size).
class PagePreview final : public QWidget
{
    Q_OBJECT
public:
    explicit PagePreview(QWidget* parent = nullptr);
    void setPage(const QImage& page);
    const QImage& page() const { return page_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage page_;
};

} // namespace larkspan
