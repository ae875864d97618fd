#include "Unit1.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <limits>

#include "AltKeyFilter.h"
#include "ApplicationTitle.h"
#include "LabelText.h"
#include "PlainMessageBox.h"
#include "WindowPlacement.h"

namespace {

constexpr int kTimerInterval = 5;  // milliseconds
constexpr int kWindowFontPixels = 11;
constexpr int kLargeFontPixels = 16;
// How long after the first showing a window manager may take to frame the window, and how
// often the window looks for the frame meanwhile.
constexpr int kFrameWait = 2000;  // milliseconds
constexpr int kFrameCheck = 20;   // milliseconds

QFont Tahoma(int pixels) {
    QFont font(QStringLiteral("Tahoma"));
    // A character height in pixels, whatever the screen's resolution.
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : TForm1Layout(parent), Timer1(new MessageTimer(this)), logic_(*this, Chart1->Model()) {
    // The pictures live in this static library; a linker keeps them only when asked for.
    Q_INIT_RESOURCE(window);
    SetUpControls();
    FormCreate();
}

TForm1::~TForm1() {
    // Closing moves the focus while the controls are being destroyed: stop watching first.
    disconnect(focusWatch_);
}

void TForm1::SetUpControls() {
    setFont(Tahoma(kWindowFontPixels));
    for (QWidget* control : std::initializer_list<QWidget*>{
             Panel1, Button1, Button2, RadioButton1, RadioButton2, Label7, Edit4, Label3, Edit5}) {
        control->setFont(Tahoma(kLargeFontPixels));
    }
    // The edit boxes take text of any length.
    Edit4->setMaxLength(std::numeric_limits<int>::max());
    Edit5->setMaxLength(std::numeric_limits<int>::max());
    PlaceLabelTexts();
    // Alt+letter types nothing into an edit box.
    auto* altKeys = new AltKeyFilter(this);
    altKeys->Watch(Edit4);
    altKeys->Watch(Edit5);
    // The emblem at its own size, at the box's top-left corner, clipped by the box.
    Image1->setPixmap(QPixmap(QStringLiteral(":/emblem.png")));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(false);
    setWindowIcon(QIcon(QStringLiteral(":/veldrana.png")));

    // Enter clicks Button1 from anywhere but Button2; the emphasis shows which one it is.
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this] { UpdateDefaultButton(); });
    UpdateDefaultButton();

    Timer1->SetInterval(kTimerInterval);
    connect(Timer1, &MessageTimer::fired, this, &TForm1::Timer1Timer);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

std::string TForm1::Edit4Text() const {
    return Edit4->text().toStdString();
}

void TForm1::SetEdit5Text(const std::string& text) {
    Edit5->setText(QString::fromStdString(text));
    Edit5->setCursorPosition(0);  // a long text shows its beginning, as a set text should
}

bool TForm1::RadioButton1Checked() const {
    return RadioButton1->isChecked();
}

bool TForm1::RadioButton2Checked() const {
    return RadioButton2->isChecked();
}

void TForm1::CheckRadioButton2() {
    RadioButton2->setChecked(true);
}

void TForm1::SetTimer1Enabled(bool enabled) {
    Timer1->SetEnabled(enabled);
}

void TForm1::ShowMessage(const std::string& text) {
    const std::string title =
        DefaultApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
    ShowPlainMessage(this, QString::fromStdString(title), QString::fromStdString(text));
}

std::string TForm1::DecimalSeparator() const {
    return LocaleDecimalSeparator().toStdString();
}

QString TForm1::LocaleDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QStringLiteral(".") : point;
}

void TForm1::PlaceLabelTexts() {
    // Each label keeps the rectangle of the layout (its height as designed, its width its
    // text's). The layout's Tahoma rises its whole pixel size above the baseline; a label
    // beside an edit box has its baseline level with the box's text.
    for (QLabel* label : {Label1, Label6, Label2, Label8}) {
        PlaceLabelText(*label, label->height(), label->font().pixelSize());
    }
    PlaceLabelText(*Label7, Label7->height(), EditTextBaseline(*Edit4) - Label7->y());
    PlaceLabelText(*Label3, Label3->height(), EditTextBaseline(*Edit5) - Label3->y());
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        (Button2->hasFocus() ? Button2 : Button1)->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::UpdateDefaultButton() {
    const bool onButton2 = Button2->hasFocus();
    Button1->setDefault(!onButton2);
    Button2->setDefault(onButton2);
}

void TForm1::CentreOnScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    centredWithFrame_ = !frame.isNull();
    setGeometry(QRect(CentredClientPosition(screen->availableGeometry(), size(), frame), size()));
}

void TForm1::WaitForFrame() {
    // A window manager frames the window only once it is on the screen, and no event tells
    // when Qt has learnt the frame's size: look for it for a while, and centre the window
    // again, frame and all, once it is known. Without a window manager there is none.
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [this, watch, checks = 0]() mutable {
        if (windowHandle() && !windowHandle()->frameMargins().isNull()) {
            CentreOnScreen();
        }
        if (centredWithFrame_ || ++checks * kFrameCheck >= kFrameWait) {
            watch->stop();
            watch->deleteLater();
        }
    });
    watch->start(kFrameCheck);
}

void TForm1::showEvent(QShowEvent* event) {
    if (!shownOnce_) {
        shownOnce_ = true;
        // Centred on the screen when first shown; later showings keep where it was put.
        CentreOnScreen();
        if (!centredWithFrame_) {
            WaitForFrame();
        }
        // The first tab stop has the focus when the window first appears.
        Button1->setFocus(Qt::ActiveWindowFocusReason);
    }
    QWidget::showEvent(event);
}
