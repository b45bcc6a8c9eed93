#include "Form1.h"

#include "FrameBox.h"
#include "OutputCommands.h"
#include "reader/ScanCheck.h"
#include "core/StepRunner.h"
#include "SurfaceView.h"

#include "services/CursorFile.h"

#include "picture/Fonts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QKeyEvent>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <limits>

namespace larkspan {

namespace {

// Where a cut of text at `at` code units may fall: one unit earlier when it
// would split a surrogate pair, so a character beyond the BMP (an emoji)
// that does not fit whole is left out rather than halved.
qsizetype wholeCharacters(QStringView text, qsizetype at)
{
    const bool splitsPair =
        at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate();
    return splitsPair ? at - 1 : at;
}

// Holds the keyboard limit over one edit by the user, from the text before it
// to the one now in the box: what was deleted stays deleted, what was
// inserted (typed, typed over a selection, pasted, dropped) is cut to what
// still fits, so a text the program set longer than the limit can shrink but
// never grow. The limit counts UTF-16 code units, as the box always has (an
// emoji counts two); the cut never falls inside a pair. limit 0: no limit.
void enforceKeyboardLimit(QLineEdit& edit, int limit, const QString& before)
{
    const QString after = edit.text();
    if (limit <= 0 || after.size() <= limit)
        return;
    // The edit replaced before[prefix, before.size() - suffix) by
    // after[prefix, after.size() - suffix), both ends between whole characters
    // (two emoji may share their first unit).
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    prefix = wholeCharacters(after, prefix);
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    if (wholeCharacters(after, after.size() - suffix) != after.size() - suffix)
        --suffix;
    const qsizetype inserted = after.size() - prefix - suffix;
    const qsizetype kept = after.size() - inserted;
    const qsizetype room =
        wholeCharacters(after, prefix + std::clamp<qsizetype>(limit - kept, 0, inserted)) - prefix;
    if (room == inserted)
        return;
    edit.setText(after.left(prefix + room) + after.right(suffix));
    edit.setCursorPosition(static_cast<int>(prefix + room));
}

// True for a picture with nothing on it: none at all, or one colour only.
bool isBlank(const QImage& picture)
{
    if (picture.isNull())
        return true;
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != first)
                return false;
    return true;
}

// The window's icon: a few bars, drawn rather than shipped.
QIcon applicationIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    int x = 4;
    for (const int width : {2, 1, 3, 1, 2, 1, 1, 3, 2, 1}) {
        painter.fillRect(x, 4, width, 24, Qt::black);
        x += width + 1;
    }
    return QIcon(pixmap);
}

QFont windowFont(double points)
{
    QFont font(resolveFontFamily(QStringLiteral("Arial")));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

void paintWhite(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    // Buttons fill with their button colour by default; the design's back
    // colour is the window colour, which the skin may change.
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

} // namespace

Form1::Form1(AppEnvironment& environment, QWidget* parent)
    : QWidget(parent),
      environment_(environment),
      previewFirstMessages_(environment.messages, *this),
      document_(environment.twipsPerPixel),
      skinFramework1_(std::make_unique<StyleSheetSkin>())
{
    setObjectName(QStringLiteral("Form1"));
    setFont(windowFont(9));
    paintWhite(this);
    buildControls();
    // A fixed single border: the user cannot resize the window.
    setFixedSize(twipsToPixels(kFormClientWidthTwips),
                 twipsToPixels(kFormClientHeightTwips) + twipsToPixels(kScanStatusHeightTwips));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

Form1::~Form1() = default;

int Form1::twipsToPixels(double twips) const
{
    return static_cast<int>(std::lround(twips / environment_.twipsPerPixel));
}

namespace {

QWidget* placeControl(QWidget* widget, const char* name, QRect geometry, bool white)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    if (white)
        paintWhite(widget);
    // A caption wider than its design box is shown whole: the design's
    // sizes come from another system's font, and "Alignment:" lost its
    // colon to the width of Liberation Sans bold.
    if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget))
        widget->resize(std::max(geometry.width(), widget->sizeHint().width()), geometry.height());
    return widget;
}

} // namespace

QRect Form1::twipsRect(int left, int top, int width, int height) const
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

void Form1::buildControls()
{
    auto makeButton = [this](const char* name, const QString& caption, QRect geometry) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setFont(windowFont(11.25));
        button->setGeometry(geometry);
        return button;
    };
    auto makeFrame = [this](const char* name, const QString& caption, QRect geometry) {
        auto* frame = new FrameBox(caption, this);
        frame->setObjectName(QLatin1String(name));
        frame->setGeometry(geometry);
        paintWhite(frame);
        return frame;
    };
    const auto place = placeControl;

    pushButton4_ = makeButton("PushButton4", QStringLiteral("Help"), twipsRect(120, 120, 3840, 405));
    pushButton5_ =
        makeButton("PushButton5", QStringLiteral("Load Sample/Example Barcode"), twipsRect(4080, 120, 3840, 405));

    frame1_ = makeFrame("Frame1", QStringLiteral("Barcode Type"), twipsRect(120, 600, 7800, 700));
    option1_ = new QRadioButton(QStringLiteral("Code 128"), frame1_);
    option2_ = new QRadioButton(QStringLiteral("Code 39"), frame1_);
    option3_ = new QRadioButton(QStringLiteral("UPC - A"), frame1_);
    option4_ = new QRadioButton(QStringLiteral("UPC - E"), frame1_);
    place(option1_, "Option1", twipsRect(240, 300, 1185, 225), true);
    place(option2_, "Option2", twipsRect(1680, 300, 1185, 225), true);
    place(option3_, "Option3", twipsRect(3000, 300, 1185, 225), true);
    place(option4_, "Option4", twipsRect(4320, 300, 1185, 225), true);
    option1_->setChecked(true);

    frame3_ = makeFrame("Frame3", QStringLiteral("Text To Barcode"), twipsRect(120, 1395, 7800, 800));
    text1_ = new QLineEdit(frame3_);
    place(text1_, "Text1", twipsRect(180, 300, 7420, 345), false);
    // The box holds any text the program puts in (a restored one may be long);
    // the keyboard limit is enforced separately.
    text1_->setMaxLength(std::numeric_limits<int>::max());

    frame2_ = makeFrame("Frame2", QStringLiteral("Barcode 128 Options"), twipsRect(120, 2280, 7800, 1160));
    check4_ = new QCheckBox(QStringLiteral(" With Caption"), frame2_);
    place(check4_, "Check4", twipsRect(225, 300, 1725, 240), true);
    label2_ = new QLabel(QStringLiteral("Alignment:"), frame2_);
    place(label2_, "Label2", twipsRect(225, 695, 900, 225), true);
    combo1_ = new QComboBox(frame2_);
    place(combo1_, "Combo1", twipsRect(1215, 650, 2370, 345), false);
    label3_ = new QLabel(QStringLiteral("Style:"), frame2_);
    place(label3_, "Label3", twipsRect(4200, 690, 465, 225), true);
    combo2_ = new QComboBox(frame2_);
    place(combo2_, "Combo2", twipsRect(4770, 650, 2370, 345), false);

    pushButton2_ =
        makeButton("PushButton2", QStringLiteral("Start Generating Barcode"), twipsRect(120, 3555, 7800, 405));

    shape1_ = new QFrame(this);
    place(shape1_, "Shape1", twipsRect(120, 4080, 7800, 1725), true);
    shape1_->setFrameShape(QFrame::Box);

    // The preview is clipped inside Shape1's border, as a picture box clips
    // its picture: a UPC symbol is taller than the box.
    auto* previewClip = new QWidget(this);
    previewClip->setObjectName(QStringLiteral("PreviewClip"));
    previewClip->setGeometry(shape1_->geometry().adjusted(1, 1, -1, -1));
    picture1_ = new SurfaceView(document_.picture1, previewClip);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->move(QPoint(twipsToPixels(160), twipsToPixels(4200)) - previewClip->pos());

    pushButton1_ = makeButton("PushButton1", QStringLiteral("Save As JPG"), twipsRect(120, 5925, 3840, 405));
    pushButton3_ = makeButton("PushButton3", QStringLiteral("Print Barcode"), twipsRect(4080, 5925, 3840, 405));

    buildScanStatus();

    // Below the client area: never seen, it keeps the copy that is saved and printed.
    picture2_ = new SurfaceView(document_.picture2, this);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture2_->move(twipsToPixels(120), twipsToPixels(7320));

    connectControls();
}

void Form1::buildScanStatus()
{
    // The scan check, one line below the buttons; empty until a barcode is drawn.
    scanStatus_ = new QWidget(this);
    scanStatus_->setObjectName(QStringLiteral("ScanStatus"));
    scanStatus_->setGeometry(twipsToPixels(120), twipsToPixels(kFormClientHeightTwips),
                             twipsToPixels(7800), twipsToPixels(kScanStatusHeightTwips));
    paintWhite(scanStatus_);
    scanIcon_ = new QLabel(scanStatus_);
    scanIcon_->setObjectName(QStringLiteral("ScanStatusIcon"));
    scanIcon_->setGeometry(0, (scanStatus_->height() - 16) / 2, 16, 16);
    scanText_ = new QLabel(scanStatus_);
    scanText_->setObjectName(QStringLiteral("ScanStatusText"));
    scanText_->setGeometry(22, 0, scanStatus_->width() - 22, scanStatus_->height());
    scanText_->setAccessibleName(QStringLiteral("Scan check"));
    scanText_->setTextFormat(Qt::PlainText);
    paintWhite(scanText_);
}

void Form1::connectControls()
{
    // The surfaces whose mouse moves set the pointer: the hand over the push
    // buttons, the default over the window, its frames, labels, check box,
    // preview and input box. Other controls leave it as it is.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             this, frame1_, frame2_, frame3_, label2_, label3_, check4_, picture1_, text1_, pushButton1_,
             pushButton2_, pushButton3_, pushButton4_, pushButton5_}) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }

    connect(text1_, &QLineEdit::textEdited, this, [this] {
        enforceKeyboardLimit(*text1_, textLimit_, textBefore_);
    });
    connect(text1_, &QLineEdit::textChanged, this, [this] {
        textBefore_ = text1_->text();
        Text1_Change();
    });
    connect(check4_, &QCheckBox::toggled, this, &Form1::Check4_Click);
    connect(pushButton4_, &QPushButton::clicked, this, &Form1::PushButton4_Click);
    connect(pushButton5_, &QPushButton::clicked, this, &Form1::PushButton5_Click);
    connect(pushButton1_, &QPushButton::clicked, this, &Form1::PushButton1_Click);
    connect(pushButton2_, &QPushButton::clicked, this, &Form1::PushButton2_Click);
    // Enter in the text box generates, as the button does.
    connect(text1_, &QLineEdit::returnPressed, this, &Form1::PushButton2_Click);
    // Ctrl+C: the text box copies its selection itself; with none, or
    // anywhere else in the window, the picture goes on the clipboard.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    copy->setContext(Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, this, &Form1::copyPicture);
    text1_->installEventFilter(this);
    // Ctrl+Q and Ctrl+W close the window, as on any desktop.
    for (const QKeySequence::StandardKey key : {QKeySequence::Quit, QKeySequence::Close}) {
        auto* closing = new QShortcut(key, this);
        closing->setContext(Qt::WindowShortcut);
        connect(closing, &QShortcut::activated, this, &QWidget::close);
    }
    auto* copyAction = new QAction(QStringLiteral("Copy"), picture1_);
    copyAction->setObjectName(QStringLiteral("CopyPicture"));
    connect(copyAction, &QAction::triggered, this, &Form1::copyPicture);
    picture1_->addAction(copyAction);
    // The labels window, from the preview's menu or Ctrl+L anywhere.
    auto* labelsAction = new QAction(QStringLiteral("Labels…"), picture1_);
    labelsAction->setObjectName(QStringLiteral("OpenLabels"));
    connect(labelsAction, &QAction::triggered, this, &Form1::openLabels);
    picture1_->addAction(labelsAction);
    auto* labels = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    labels->setContext(Qt::WindowShortcut);
    connect(labels, &QShortcut::activated, this, &Form1::openLabels);
    picture1_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(pushButton3_, &QPushButton::clicked, this, &Form1::PushButton3_Click);
    connect(option1_, &QRadioButton::toggled, this, [this](bool on) { if (on) Option1_Click(); });
    connect(option2_, &QRadioButton::toggled, this, [this](bool on) { if (on) Option2_Click(); });
    connect(option3_, &QRadioButton::toggled, this, [this](bool on) { if (on) Option3_Click(); });
    connect(option4_, &QRadioButton::toggled, this, [this](bool on) { if (on) Option4_Click(); });
}

void Form1::Form_Load()
{
    ApplySkin(*this, environment_.programFolder, *skinFramework1_);
    CenterForm(*this);
    loadCursorFile();
    OpenHomePageAtRandom(environment_.random, environment_.clock, environment_.urlOpener, environment_.homePage);

    SplashContext splashContext{environment_.settings, environment_.clock,
                                [] {
                                    QApplication::processEvents();
                                    QThread::msleep(10); // a responsive wait, not a spinning one
                                },
                                environment_.programFolder, IsDevelopmentRun(), environment_.twipsPerPixel};
    splash_ = new Splash(std::move(splashContext), this);
    splash_->SplashShow();

    setWindowTitle(kApplicationTitle);
    setWindowIcon(applicationIcon());
    combo1_->clear();
    combo1_->addItems({QStringLiteral("Bottom"), QStringLiteral("Top")});
    combo1_->setCurrentIndex(0);
    combo2_->clear();
    combo2_->addItems({QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                       QStringLiteral("BoldItalic"), QStringLiteral("Underline")});
    combo2_->setCurrentIndex(0);

    text1_->setText(environment_.settings.read(QStringLiteral("Barcode"), QString()));
    const double withCaption =
        leadingNumber(environment_.settings.read(QStringLiteral("With Caption"), QStringLiteral("1")));
    check4_->setChecked(withCaption == 1.0);

    QPalette palette = shape1_->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    shape1_->setPalette(palette);
    // Typing after start-up goes into the text box.
    text1_->setFocus(Qt::OtherFocusReason);
}

void Form1::copyPicture()
{
    const QImage& picture = outputImage(document_, request().symbology);
    if (environment_.clipboard && !picture.isNull())
        environment_.clipboard->setImage(picture);
}

void Form1::loadCursorFile()
{
    const QString path = environment_.programFolder + QStringLiteral("/HAND-M.CUR");
    if (!FileExists(path))
        return;
    // A cursor file that cannot be read leaves the default arrow; start-up goes on.
    const auto cursor = readCursorFileAt(path);
    if (!cursor)
        return;
    customPointer_ = QCursor(QPixmap::fromImage(cursor->image), cursor->hotSpot.x(), cursor->hotSpot.y());
    hasCursorFile_ = true;
}

BarcodeRequest Form1::request() const
{
    BarcodeRequest request;
    request.text = text1_->text();
    if (option2_->isChecked())
        request.symbology = Symbology::Code39;
    else if (option3_->isChecked())
        request.symbology = Symbology::UpcA;
    else if (option4_->isChecked())
        request.symbology = Symbology::UpcE;
    else
        request.symbology = Symbology::Code128;
    request.withCaption = check4_->isChecked();
    request.captionPosition = std::max(0, combo1_->currentIndex());
    request.captionStyle = std::max(0, combo2_->currentIndex());
    return request;
}

void Form1::PushButton1_Click()
{
    runSaveCommand(document_, request().symbology, environment_.saveDialog, *this);
}

void Form1::PushButton3_Click()
{
    runPrintCommand(document_, request().symbology, environment_.printer, *this);
}

void Form1::PushButton2_Click()
{
    const BarcodeRequest drawn = request();
    const bool redrawn = generateBarcode(document_, drawn, *this);
    refreshPreviews();
    // A text refused before the preview was touched leaves the barcode there,
    // which Save and Print still output: the line goes on describing it.
    if (redrawn)
        showScanCheck(drawn);
}

void Form1::showScanCheck(const BarcodeRequest& drawn)
{
    const QImage& picture = outputImage(document_, drawn.symbology);
    if (isBlank(picture)) {
        clearScanCheck();
        return;
    }
    const ScanVerdict verdict = checkScan(picture, drawn.symbology, drawn.text);
    const QStyle::StandardPixmap icon =
        verdict.scans ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxWarning;
    scanIcon_->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(16, 16));
    QPalette palette = scanText_->palette();
    palette.setColor(QPalette::WindowText, verdict.scans ? QColor(Qt::black) : QColor(0xA0, 0x30, 0x00));
    scanText_->setPalette(palette);
    scanText_->setText(verdict.statusText());
    scanText_->setAccessibleDescription(verdict.statusText());
}

void Form1::clearScanCheck()
{
    scanIcon_->clear();
    scanText_->clear();
    scanText_->setAccessibleDescription(QString());
}

void Form1::showPreviewAsItStands()
{
    refreshPreviews();
    if (isBlank(document_.picture1.image()))
        clearScanCheck();
}

void Form1::chooseSymbology(int cutTo, int limit, bool code128Options)
{
    // The cut comes before the limit and is an edit like any other.
    if (cutTo > 0 && text1_->text().size() > cutTo)
        text1_->setText(text1_->text().left(wholeCharacters(text1_->text(), cutTo)));
    textLimit_ = limit;
    frame2_->setEnabled(code128Options);
}

void Form1::Text1_Change()
{
    environment_.settings.write(QStringLiteral("Barcode"), text1_->text());
}

void Form1::Check4_Click()
{
    environment_.settings.write(QStringLiteral("With Caption"),
                                check4_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Form1::PushButton4_Click()
{
    StepRunner run(QStringLiteral("PushButton4_Click"), environment_.messages, environment_.supportEmail);
    run.step(100, [this] {
        environment_.messages.show(QStringLiteral("Questions? Please contact Team Corvella at ") +
                                       environment_.homePage + QStringLiteral("/contact/"),
                                   kApplicationTitle, MessageIcon::None);
    });
}

void Form1::PushButton5_Click()
{
    StepRunner run(QStringLiteral("PushButton5_Click"), environment_.messages, environment_.supportEmail);
    run.step(100, [this] { text1_->setText(kExampleText); });
}

void Form1::Option1_Click() { chooseSymbology(0, 21, true); }
void Form1::Option2_Click() { chooseSymbology(0, 21, false); }
void Form1::Option3_Click() { chooseSymbology(12, 12, false); }
void Form1::Option4_Click() { chooseSymbology(6, 6, false); }

void Form1::processEvents()
{
    refreshPreviews();
    QApplication::processEvents();
}

void Form1::setMousePointer(MousePointer pointer)
{
    pointer_ = pointer;
    switch (pointer) {
    case MousePointer::Default: unsetCursor(); break;
    case MousePointer::Hourglass: setCursor(Qt::WaitCursor); break;
    case MousePointer::Custom: setCursor(customPointer_); break;
    }
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // The text box takes Ctrl+C for its own copy even with nothing selected;
    // then the picture is copied instead.
    if (watched == text1_ && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) && !text1_->hasSelectedText()) {
            copyPicture();
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* move = static_cast<QMouseEvent*>(event);
        // Only the surface itself: a move over a child control is the child's.
        const bool onSurface = widget && widget->childAt(move->position().toPoint()) == nullptr;
        if (onSurface && pointer_ != MousePointer::Hourglass) {
            const bool button = qobject_cast<QPushButton*>(widget) != nullptr;
            setMousePointer(button ? MousePointer::Custom : MousePointer::Default);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::refreshPreviews()
{
    picture1_->refresh();
    picture2_->refresh();
}

void Form1::openLabels()
{
    if (environment_.openLabels)
        environment_.openLabels();
}

} // namespace larkspan
