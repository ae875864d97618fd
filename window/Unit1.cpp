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
#include <chrono>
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

QWidget* CreateControl(const layout::ControlEntry& entry, QWidget* parent,
                       form1_texts::Language language) {
    const QString text = Text(form1_texts::Caption(entry.Id, language));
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
Widget* TForm1Layout::Of(layout::Control control, layout::ControlKind kind) const {
    // A wrong kind is a fault of the caller's, not of the window: caught where it is made.
    Q_ASSERT(layout::Entry(control).Kind == kind);
    (void)kind;
    return static_cast<Widget*>(Item(control));
}

QWidget* TForm1Layout::Item(layout::Control control) const {
    return controls_[static_cast<std::size_t>(control)];
}
CaptionPanel* TForm1Layout::Panel(layout::Control control) const {
    return Of<CaptionPanel>(control, layout::ControlKind::Panel);
}
QPushButton* TForm1Layout::Button(layout::Control control) const {
    return Of<QPushButton>(control, layout::ControlKind::Button);
}
TabStopRadioButton* TForm1Layout::Radio(layout::Control control) const {
    return Of<TabStopRadioButton>(control, layout::ControlKind::RadioButton);
}
QLabel* TForm1Layout::Label(layout::Control control) const {
    const layout::ControlKind kind = layout::Entry(control).Kind;
    return Of<QLabel>(control,
                      kind == layout::ControlKind::Image ? kind : layout::ControlKind::Label);
}
QLineEdit* TForm1Layout::Edit(layout::Control control) const {
    return Of<QLineEdit>(control, layout::ControlKind::Edit);
}
ChartWidget* TForm1Layout::Chart1() const {
    return Of<ChartWidget>(layout::Control::Chart1, layout::ControlKind::Chart);
}

TForm1Layout::TForm1Layout(QWidget* parent, form1_texts::Language language) : QWidget(parent) {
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
        controls_[static_cast<std::size_t>(entry->Id)] = CreateControl(*entry, this, language);
    }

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
        setTabOrder(Item(stops[i - 1]->Id), Item(stops[i]->Id));
    }
}

TForm1::TForm1(QWidget* parent, form1_texts::Language language)
    : TForm1Layout(parent, language), runner_(*this, Chart1()->chart(), language) {
    // The pictures live in this static library; a linker keeps them only when asked for.
    Q_INIT_RESOURCE(window);
    clock_.start();
    wake_.setTimerType(Qt::PreciseTimer);
    wake_.setSingleShot(true);
    connect(&wake_, &QTimer::timeout, this, [this] { runner_.Wake(); });
    SetUpControls();
    runner_.FormCreate();
}

TForm1::~TForm1() {
    // Closing moves the focus while the controls are being destroyed: stop watching first.
    disconnect(focusWatch_);
}

void TForm1::SetUpControls() {
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (entry.Kind == layout::ControlKind::Edit) {
            // The edit boxes take text of any length, and Alt+letter types nothing into them.
            Edit(entry.Id)->setMaxLength(std::numeric_limits<int>::max());
            auto* altKeys = new AltKeyFilter(this);
            altKeys->Watch(Edit(entry.Id));
        } else if (entry.Kind == layout::ControlKind::Button) {
            connect(Button(entry.Id), &QPushButton::clicked, this,
                    [this, id = entry.Id] { runner_.Click(id); });
        } else if (entry.Kind == layout::ControlKind::Image) {
            // The emblem at its own size, at the box's top-left corner, clipped by the box.
            QLabel* image = Label(entry.Id);
            image->setPixmap(QPixmap(QStringLiteral(":/emblem.png")));
            image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            image->setScaledContents(false);
        }
    }
    PlaceLabelTexts();
    setWindowIcon(QIcon(QStringLiteral(":/veldrana.png")));

    // Enter clicks the button the focus is on, else the default one; the emphasis shows which.
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this] { UpdateDefaultButton(); });
    UpdateDefaultButton();
}

Form1Frontend::Time TForm1::Now() const {
    return Time(clock_.nsecsElapsed());
}

void TForm1::WakeAt(std::optional<Time> when) {
    if (!when) {
        wake_.stop();
        return;
    }
    // Whole milliseconds, rounded up: never woken before the work is due.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*when - Now()).count();
    wake_.start(static_cast<int>(std::max<decltype(wait)>(wait, 0)));
}

std::string TForm1::Text(layout::Control edit) const {
    return Edit(edit)->text().toStdString();
}

void TForm1::SetText(layout::Control edit, const std::string& text) {
    QLineEdit* box = Edit(edit);
    box->setText(QString::fromStdString(text));
    box->setCursorPosition(0);  // a long text shows its beginning, as a set text should
}

bool TForm1::Checked(layout::Control radio) const {
    return Radio(radio)->isChecked();
}

void TForm1::Check(layout::Control radio) {
    Radio(radio)->setChecked(true);
}

void TForm1::HoldChart() {
    Chart1()->HoldChanges();
}

void TForm1::PaintChart() {
    Chart1()->PaintChanges();
}

void TForm1::ShowMessage(const std::string& title, const std::string& text) {
    ShowPlainMessage(this, QString::fromStdString(title), QString::fromStdString(text));
}

std::string TForm1::ProgramFilePath() const {
    return QCoreApplication::applicationFilePath().toStdString();
}

std::string TForm1::LocaleDecimalSeparator() const {
    return QLocale::system().decimalPoint().toStdString();
}

void TForm1::PlaceLabelTexts() {
    // Each label keeps the rectangle of the layout (its height as designed, unless its text
    // reaches lower; its width its text's). The layout's Tahoma rises its whole pixel size
    // above the baseline; a label beside an edit box has its baseline level with the box's
    // text.
    auto place = [this](layout::Control id, int baseline) {
        QLabel& label = *Label(id);
        PlaceLabelText(label, layout::LabelHeight(id, LabelTextBottom(label, baseline)), baseline);
    };
    for (const layout::Control line : layout::kCreditLines) {
        place(line, Label(line)->font().pixelSize());
    }
    for (const layout::LabelBesideEdit& pair : layout::kLabelsBesideEdits) {
        place(pair.Label, EditTextBaseline(*Edit(pair.Edit)) - Label(pair.Label)->y());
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
        if (Item(entry.Id)->hasFocus()) {
            focus = entry.Id;
        }
    }
    return Button(EnterButton(focus));
}

void TForm1::UpdateDefaultButton() {
    QPushButton* target = EnterTarget();
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (entry.Kind == layout::ControlKind::Button) {
            QPushButton* button = Button(entry.Id);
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
        runner_.SetRefreshRate(screen() ? screen()->refreshRate() : 0);
        connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) {
            runner_.SetRefreshRate(screen ? screen->refreshRate() : 0);
        });
        // The first tab stop has the focus when the window first appears.
        Item(layout::FirstTabStop())->setFocus(Qt::ActiveWindowFocusReason);
    }
    QWidget::showEvent(event);
}
