#pragma once

#include "picture/DrawingSurface.h"

#include <QImage>

#include <memory>

namespace larkspan {

// The system's default printer, as the print command uses it: one document of
// one page, no dialog. Failures throw std::runtime_error with a description.
class Printer
{
public:
    virtual ~Printer() = default;
    // Unit of the coordinates of paintPicture: twips, or the printer's own dots.
    virtual void setScaleMode(ScaleMode mode) = 0;
    virtual void setCopies(int copies) = 0;
    // Paints picture stretched into the rectangle; (0, 0) is the top-left
    // corner of the printable area.
    virtual void paintPicture(const QImage& picture, double x, double y, double width, double height) = 0;
    // Ends the document and sends the page to the printer.
    virtual void endDoc() = 0;
};

// The default CUPS printer through QPrinter.
class QtPrinter final : public Printer
{
public:
    QtPrinter();
    ~QtPrinter() override;
    void setScaleMode(ScaleMode mode) override;
    void setCopies(int copies) override;
    void paintPicture(const QImage& picture, double x, double y, double width, double height) override;
    void endDoc() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace larkspan
