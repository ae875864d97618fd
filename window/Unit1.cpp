#include "Unit1.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "AltKeyFilter.h"
#include "ApplicationTitle.h"
#include "DialogKeys.h"
#include "Form1Layout.h"
#include "LabelText.h"
#include "PlainMessageBox.h"
#include "WindowPlacement.h"

namespace {

namespace layout = form1_layout;

// How long after the first showing a window manager may take to frame the window, and how
// often the window looks for the frame meanwhile: often at first, when the frame nearly
// always comes, then seldom, for a window manager slowed by a busy machine.
constexpr int kFrameWait = 10000;      // milliseconds
constexpr int kFrameCheck = 20;        // milliseconds, for the first kFrameCheckFast
constexpr int kFrameCheckFast = 2000;  // milliseconds
constexpr int kFrameCheckSlow = 250;   // milliseconds, after that

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont LayoutFont(const layout::FontEntry& entry) {
    QFont font(Text(entry.Face));
    // A character height in pixels, whatever the screen's resolution.
    font.setPixelSize(entry.PixelHeight);
    return font;
}

QWidget* CreateControl(const layout::ControlEntry& entry, QWidget* parent) {
    const QString text = Text(entry.Text);
    QWidget* control = nullptr;
    switch (entry.Kind) {
        case layout::ControlKind::Panel: {
            auto* panel = new CaptionPanel(parent);
            panel->setCaption(text);
            control = panel;
            break;
        }
        case layout::ControlKind::Button:
            control = new QPushButton(text, parent);
            control->setFocusPolicy(Qt::StrongFocus);
            break;
        case layout::ControlKind::RadioButton: {
            auto* radio = new TabStopRadioButton(parent);
            radio->setText(text);
            control = radio;
            break;
        }
        case layout::ControlKind::Label:
        case layout::ControlKind::Image: {
            auto* label = new QLabel(text, parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            control = label;
            break;
        }
        case layout::ControlKind::Edit:
            control = new QLineEdit(text, parent);
            break;
        case layout::ControlKind::Chart:
            control = new ChartWidget(parent);
            control->setFocusPolicy(Qt::StrongFocus);
            break;
    }
    control->setObjectName(Text(entry.Name));
    const layout::Rect& r = entry.Bounds;
    control->setGeometry(r.Left, r.Top, r.Width, r.Height);
    if (entry.Font != layout::FontRole::None) {
        control->setFont(LayoutFont(layout::FontOf(entry.Font)));
    }
    return control;
}

}  // namespace

template <typename Widget>
Widget* TForm1Layout::Find(layout::Control control) const {
    return findChild<Widget*>(Text(layout::Entry(control).Name), Qt::FindDirectChildrenOnly);
}

TForm1Layout::TForm1Layout(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Text(layout::kCaption));
    resize(layout::kClientWidth, layout::kClientHeight);
    setFont(LayoutFont(layout::kWindowFont));
    // A later child lies over an earlier one: first what is drawn on the window's surface,
    // then the windowed controls from the lowest up.
    std::vector<const layout::ControlEntry*> order;
    for (const layout::ControlEntry& entry : layout::kControls) {
        order.push_back(&entry);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        return a->Stacking < b->Stacking;  // kNone, the surface, sorts first
    });
    for (const layout::ControlEntry* entry : order) {
        CreateControl(*entry, this);
    }
    Panel1 = Find<CaptionPanel>(layout::Control::Panel1);
    Button1 = Find<QPushButton>(layout::Control::Button1);
    Button2 = Find<QPushButton>(layout::Control::Button2);
    RadioButton1 = Find<TabStopRadioButton>(layout::Control::RadioButton1);
    RadioButton2 = Find<TabStopRadioButton>(layout::Control::RadioButton2);
    Label7 = Find<QLabel>(layout::Control::Label7);
    Edit4 = Find<QLineEdit>(layout::Control::Edit4);
    Label3 = Find<QLabel>(layout::Control::Label3);
    Edit5 = Find<QLineEdit>(layout::Control::Edit5);
    Label1 = Find<QLabel>(layout::Control::Label1);
    Label6 = Find<QLabel>(layout::Control::Label6);
    Label2 = Find<QLabel>(layout::Control::Label2);
    Label8 = Find<QLabel>(layout::Control::Label8);
    Image1 = Find<QLabel>(layout::Control::Image1);
    Chart1 = Find<ChartWidget>(layout::Control::Chart1);

    // The tab stops chained in their order; Qt wraps around at either end.
    std::vector<const layout::ControlEntry*> stops;
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (entry.TabStop) {
            stops.push_back(&entry);
        }
    }
    std::sort(stops.begin(), stops.end(),
              [](const auto* a, const auto* b) { return a->TabOrder < b->TabOrder; });
    for (std::size_t i = 1; i < stops.size(); ++i) {
        setTabOrder(Find<QWidget>(stops[i - 1]->Id), Find<QWidget>(stops[i]->Id));
    }
}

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

    // Enter clicks the button the focus is on, else the default one; the emphasis shows which.
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this] { UpdateDefaultButton(); });
    UpdateDefaultButton();

    Timer1->SetInterval(layout::kTimerInterval);
    connect(Timer1, &MessageTimer::fired, this, &TForm1::Timer1Timer);
    connect(Timer1, &MessageTimer::frame, this, &TForm1::PaintFrame);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

std::string TForm1::Edit4Text() const {
    return Edit4->text().toStdString();
}

void TForm1::Timer1Timer() {
    Chart1->HoldChanges();
    logic_.Timer1Timer();
    Timer1->Changed();
}

void TForm1::SetEdit5Text(const std::string& text) {
    edit5Text_ = text;
    Timer1->Changed();
}

void TForm1::PaintFrame() {
    if (edit5Text_) {
        Edit5->setText(QString::fromStdString(*edit5Text_));
        Edit5->setCursorPosition(0);  // a long text shows its beginning, as a set text should
        edit5Text_.reset();
    }
    Chart1->PaintChanges();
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
    // The box may stay open a while: the window shows the latest state behind it meanwhile.
    Timer1->PaintNow();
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
    for (const layout::LabelBesideEdit& pair : layout::kLabelsBesideEdits) {
        auto* label = Find<QLabel>(pair.Label);
        PlaceLabelText(*label, label->height(),
                       EditTextBaseline(*Find<QLineEdit>(pair.Edit)) - label->y());
    }
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        EnterTarget()->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QPushButton* TForm1::EnterTarget() const {
    std::optional<layout::Control> focus;
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (Find<QWidget>(entry.Id)->hasFocus()) {
            focus = entry.Id;
        }
    }
    return Find<QPushButton>(EnterButton(focus));
}

void TForm1::UpdateDefaultButton() {
    QPushButton* target = EnterTarget();
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (entry.Kind == layout::ControlKind::Button) {
            auto* button = Find<QPushButton>(entry.Id);
            button->setDefault(button == target);
        }
    }
}

void TForm1::CentreOnScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    centredWithFrame_ = !frame.isNull();
    const QRect area = screen->availableGeometry();
    const ScreenPoint at =
        CentredClientPosition({area.x(), area.y(), area.width(), area.height()}, width(), height(),
                              {frame.left(), frame.top(), frame.right(), frame.bottom()});
    setGeometry(QRect(QPoint(at.X, at.Y), size()));
}

void TForm1::WaitForFrame() {
    // A window manager frames the window only once it is on the screen, and no event tells
    // when Qt has learnt the frame's size: look for it for a while, and centre the window
    // again, frame and all, once it is known. Without a window manager there is none.
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [this, watch, waited = 0]() mutable {
        if (windowHandle() && !windowHandle()->frameMargins().isNull()) {
            CentreOnScreen();
        }
        waited += watch->interval();
        if (centredWithFrame_ || waited >= kFrameWait) {
            watch->stop();
            watch->deleteLater();
        } else if (waited >= kFrameCheckFast) {
            watch->setInterval(kFrameCheckSlow);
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
        // Painted at the pace of the display the window is on.
        Timer1->SetRefreshRate(screen() ? screen()->refreshRate() : 0);
        connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) {
            Timer1->SetRefreshRate(screen ? screen->refreshRate() : 0);
        });
        // The first tab stop has the focus when the window first appears.
        Button1->setFocus(Qt::ActiveWindowFocusReason);
    }
    QWidget::showEvent(event);
}
