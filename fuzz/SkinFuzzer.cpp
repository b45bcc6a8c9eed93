// The skin file "x/o.cjs" with any bytes, applied to a small window holding
// one control of each kind the skin recolours.
#include "FuzzSupport.h"

#include "services/WindowServices.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString programFolder = larkspan::fuzz::scratchFolder() + QStringLiteral("/program");
    static const bool made = QDir().mkpath(programFolder + QStringLiteral("/x"));
    LARKSPAN_FUZZ_CHECK(made);
    larkspan::fuzz::writeFile(larkspan::skinFilePath(programFolder),
                              QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    QWidget window;
    window.setObjectName(QStringLiteral("Form1"));
    auto* layout = new QVBoxLayout(&window);
    auto* frame = new QGroupBox(QStringLiteral("Frame1"), &window);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(new QRadioButton(QStringLiteral("Code 128"), frame));
    frameLayout->addWidget(new QCheckBox(QStringLiteral(" With Caption"), frame));
    layout->addWidget(frame);
    layout->addWidget(new QLabel(QStringLiteral("Style:"), &window));
    layout->addWidget(new QLineEdit(QStringLiteral("Text1"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("Start Generating Barcode"), &window));
    window.resize(240, 200);

    larkspan::StyleSheetSkin skin;
    // Member 2 (load) then 3 (apply), as start-up calls them.
    larkspan::ApplySkin(window, programFolder, skin);
    LARKSPAN_FUZZ_CHECK((skin.get(1).toInt() & 1) == 1);
    LARKSPAN_FUZZ_CHECK(window.styleSheet() == skin.styleSheet());
    // Painting is where a style sheet's rules are finally used.
    window.show();
    const QPixmap painted = window.grab();
    LARKSPAN_FUZZ_CHECK(!painted.isNull());
    return 0;
}
