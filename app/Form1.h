#pragma once

#include "core/BarcodeDocument.h"
#include "Environment.h"

#include "services/Splash.h"
#include "services/WindowServices.h"

#include <QCursor>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace larkspan {

class SurfaceView;

// Positions and sizes of the window's design, in twips.
inline constexpr int kFormClientWidthTwips = 8040;
inline constexpr int kFormClientHeightTwips = 6450;
// The scan-check line added below the design's client area.
inline constexpr int kScanStatusHeightTwips = 360;

// The main window: the request controls, the preview Picture1, the off-screen
// copy Picture2 and the command buttons. Controls keep their design names as
// object names, so tests and the skin find them.
class Form1 : public QWidget, public CommandHost
{
    Q_OBJECT
public:
    explicit Form1(AppEnvironment& environment, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up work done before the window first appears.
    void Form_Load();

    // The request as the controls hold it now.
    BarcodeRequest request() const;
    BarcodeDocument& document() { return document_; }
    const BarcodeDocument& document() const { return document_; }
    MousePointer mousePointer() const { return pointer_; }
    // Longest text the keyboard may enter into Text1; 0 = no limit.
    int textLimit() const { return textLimit_; }
    // Pixels of a length in twips, as the layout converts it.
    int twipsToPixels(double twips) const;

    // The window's custom pointer (the hand), and whether it came from the
    // cursor file; without one it looks like the default arrow.
    QCursor customPointer() const { return customPointer_; }
    bool hasCursorFile() const { return hasCursorFile_; }
    Splash* splash() const { return splash_; }
    SkinFramework& skinFramework() { return *skinFramework1_; }

    // CommandHost
    MessageBoxes& messages() override { return previewFirstMessages_; }
    QString supportEmail() const override { return environment_.supportEmail; }
    void processEvents() override;
    void setMousePointer(MousePointer pointer) override;

public slots:
    void PushButton1_Click();
    void PushButton2_Click();
    void PushButton3_Click();
    void PushButton4_Click();
    void PushButton5_Click();
    void Check4_Click();
    // Opens the labels window (Ctrl+L, "Labels…" in the preview's menu).
    void openLabels();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    // Every change of Text1, by the user or by the program.
    void Text1_Change();
    // Puts the picture "Save As JPG" would write on the clipboard.
    void copyPicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Passes message boxes on once the window shows the preview as it stands:
    // a box is modal, and a barcode the command has just cleared must not
    // stay on screen behind it, nor its scan line.
    class PreviewFirstMessages final : public MessageBoxes
    {
    public:
        PreviewFirstMessages(MessageBoxes& shown, Form1& window) : shown_(shown), window_(window) {}
        void show(const QString& text, const QString& title, MessageIcon icon) override
        {
            window_.showPreviewAsItStands();
            shown_.show(text, title, icon);
        }

    private:
        MessageBoxes& shown_;
        Form1& window_;
    };

    void buildControls();
    void buildScanStatus();
    void connectControls();
    // The line under the buttons: what a reader makes of the picture Save and
    // Print would output, drawn for this request, or nothing when it is blank.
    void showScanCheck(const BarcodeRequest& drawn);
    void clearScanCheck();
    // Repaints the previews and, when Picture1 has been cleared, the scan line.
    void showPreviewAsItStands();
    void loadCursorFile();
    void chooseSymbology(int cutTo, int limit, bool code128Options);
    void refreshPreviews();
    QRect twipsRect(int left, int top, int width, int height) const;

    AppEnvironment& environment_;
    PreviewFirstMessages previewFirstMessages_;
    BarcodeDocument document_;
    std::unique_ptr<SkinFramework> skinFramework1_;
    MousePointer pointer_ = MousePointer::Default;
    QCursor customPointer_{Qt::ArrowCursor};
    bool hasCursorFile_ = false;
    int textLimit_ = 0;
    QString textBefore_; // Text1 before the edit being made

    // Owned by their Qt parents.
    QPushButton* pushButton1_ = nullptr;
    QPushButton* pushButton2_ = nullptr;
    QPushButton* pushButton3_ = nullptr;
    QPushButton* pushButton4_ = nullptr;
    QPushButton* pushButton5_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QGroupBox* frame3_ = nullptr;
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QRadioButton* option3_ = nullptr;
    QRadioButton* option4_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QCheckBox* check4_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QFrame* shape1_ = nullptr;
    SurfaceView* picture1_ = nullptr;
    SurfaceView* picture2_ = nullptr;
    QWidget* scanStatus_ = nullptr;
    QLabel* scanIcon_ = nullptr;
    QLabel* scanText_ = nullptr;
    Splash* splash_ = nullptr;
};

// The example text of "Load Sample/Example Barcode".
inline const QString kExampleText = QStringLiteral("Coca Cola 12pk $6.99");

} // namespace larkspan
