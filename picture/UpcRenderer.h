#pragma once

#include "DrawingSurface.h"

#include <QStringView>

namespace larkspan {

// Which UPC button of the main window is selected; DrawUPC asks it, as the
// window's own routine reads the option buttons.
class UpcVariantSource
{
public:
    virtual ~UpcVariantSource() = default;
    virtual bool upcASelected() const = 0;
    virtual bool upcESelected() const = 0;
};

// A fixed answer, for callers that know the variant without a window.
class FixedUpcVariant final : public UpcVariantSource
{
public:
    FixedUpcVariant(bool upcA, bool upcE) : upcA_(upcA), upcE_(upcE) {}
    bool upcASelected() const override { return upcA_; }
    bool upcESelected() const override { return upcE_; }

private:
    bool upcA_;
    bool upcE_;
};

// Draws a UPC-A (12 digits) or UPC-E (6 digits) symbol with its digits into
// picture (pixels, height as the caller left it; width set to 200 or 116).
// Throws std::runtime_error("Type mismatch") when a used position of text is
// not an ASCII digit or is missing; what was drawn up to then stays.
void DrawUPC(DrawingSurface& picture, QStringView text, const UpcVariantSource& options);

} // namespace larkspan
