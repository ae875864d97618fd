#include "Unit1.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ApplicationTitle.h"
#include "DialogKeys.h"
#include "Form1Layout.h"
#include "OwnerDrawn.h"
#include "PngResource.h"
#include "WideText.h"
#include "WindowPlacement.h"

namespace {

namespace layout = form1_layout;
using layout::Control;

constexpr wchar_t kClassName[] = L"VeldranaForm";
constexpr UINT kTickMessage = WM_APP + 1;

// The controls' identifiers, in the order of the layout's rows, clear of IDOK and IDCANCEL,
// which the dialog keys send.
constexpr int kFirstControlId = 100;

constexpr int IdOf(Control control) {
    return kFirstControlId + static_cast<int>(control);
}

std::optional<Control> ControlOfId(int id) {
    const int index = id - kFirstControlId;
    if (index < 0 || index >= static_cast<int>(layout::kControls.size())) {
        return std::nullopt;
    }
    return static_cast<Control>(index);
}

std::wstring Wide(std::string_view text) {
    return ToWide(std::string(text));
}

HFONT CreateLayoutFont(const layout::FontEntry& entry) {
    // A negative height is the character height in pixels, whatever the screen's resolution.
    return CreateFontW(-entry.PixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, Wide(entry.Face).c_str());
}

// The order the controls are created in. The dialog manager tabs in creation order, and a
// control created earlier lies over a later one: the tab stops in their order first, then
// what the layout draws on the window's own surface, then the other windowed controls (the
// panel) from the highest down, beneath everything over them.
std::vector<const layout::ControlEntry*> CreationOrder() {
    auto rank = [](const layout::ControlEntry* entry) {
        if (entry->TabStop) {
            return std::pair{0, entry->TabOrder};
        }
        if (entry->Stacking == layout::kNone) {
            return std::pair{1, 0};
        }
        return std::pair{2, -entry->Stacking};
    };
    std::vector<const layout::ControlEntry*> order;
    for (const layout::ControlEntry& entry : layout::kControls) {
        order.push_back(&entry);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&rank](const auto* a, const auto* b) { return rank(a) < rank(b); });
    return order;
}

std::wstring WindowText(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

std::wstring ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

namespace {

// Frames a second of the primary display; 0 or 1 when it tells none.
double DisplayRefreshRate() {
    HDC screen = GetDC(nullptr);
    const int rate = GetDeviceCaps(screen, VREFRESH);
    ReleaseDC(nullptr, screen);
    return rate;
}

}  // namespace

TForm1::TForm1(HINSTANCE instance, form1_texts::Language language)
    : instance_(instance), language_(language) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    // A window of the dialog kind (DefDlgProcW, DLGWINDOWEXTRA): the system's own dialog
    // manager then keeps the default button and its emphasis as the focus moves.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &TForm1::WindowProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, L"IDI_ICON1");
    smallIcon_ = static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    wc.hIconSm = smallIcon_;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    ChartWindow::RegisterClass(instance);

    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT frame{0, 0, layout::kClientWidth, layout::kClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Centred, frame and all, in the work area of the primary monitor, where it first shows.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const ScreenPoint client =
        CentredClientPosition({work.left, work.top, work.right - work.left, work.bottom - work.top},
                              layout::kClientWidth, layout::kClientHeight,
                              {-frame.left, -frame.top, frame.right - layout::kClientWidth,
                               frame.bottom - layout::kClientHeight});
    const int left = client.X + frame.left;
    const int top = client.Y + frame.top;
    Form1 = CreateWindowExW(0, kClassName, Wide(layout::kCaption).c_str(), style, left, top, width,
                            height, nullptr, nullptr, instance, this);
    if (!Form1) {
        throw std::runtime_error("cannot create Form1");
    }
    focusMemory_.emplace(Form1);
    windowFont_ = CreateLayoutFont(layout::kWindowFont);
    largeFont_ = CreateLayoutFont(layout::kLargeFont);
    SendMessageW(Form1, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), FALSE);
    emblem_ = LoadPngResource(instance, L"EMBLEM");
    CreateControls();
    ReadDecimalSeparator();
    runner_ = std::make_unique<Form1Runner>(static_cast<Form1Frontend&>(*this), Chart1, language_);
    // Timer1 wakes the window once a display frame, in whole milliseconds, rounded down so
    // that no frame goes without a wake-up; the runner keeps the ticks' own rhythm.
    runner_->SetRefreshRate(DisplayRefreshRate());
    const auto wakeInterval =
        std::chrono::duration_cast<std::chrono::milliseconds>(runner_->FrameInterval()).count();
    Timer1 = std::make_unique<TickTimer>(Form1, kTickMessage,
                                         static_cast<int>(std::max<long long>(wakeInterval, 1)));
    runner_->FormCreate();
}

TForm1::~TForm1() {
    Timer1.reset();
    if (Form1) {
        DestroyWindow(Form1);
    }
    runner_.reset();
    chartWindow_.reset();
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(windowFont_), static_cast<HGDIOBJ>(largeFont_),
                           static_cast<HGDIOBJ>(emblem_)}) {
        if (object) {
            DeleteObject(object);
        }
    }
    if (smallIcon_) {
        DestroyIcon(smallIcon_);
    }
}

HWND TForm1::CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, int id,
                           int left, int top, int width, int height, HFONT font, DWORD exStyle) {
    HWND control = CreateWindowExW(
        exStyle, className, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, left, top, width,
        height, Form1, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    if (!control) {
        throw std::runtime_error("cannot create a control");
    }
    if (font) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return control;
}

HWND TForm1::CreateLabel(const wchar_t* text, int left, int top, HFONT font) {
    // A label takes the size of its text.
    HDC dc = GetDC(Form1);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text, -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(Form1, dc);
    return CreateControl(L"STATIC", text, SS_LEFT | SS_NOPREFIX, -1, left, top, r.right, r.bottom,
                         font);
}

void TForm1::SetEnterButton(std::optional<Control> focus) {
    const Control target = EnterButton(focus);
    SendMessageW(Form1, DM_SETDEFID, static_cast<WPARAM>(IdOf(target)), 0);
    // Windows changes the buttons' look only when asked to.
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (entry.Kind == layout::ControlKind::Button) {
            const DWORD kind = entry.Id == target ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            SendMessageW(GetDlgItem(Form1, IdOf(entry.Id)), BM_SETSTYLE, kind | BS_NOTIFY, TRUE);
        }
    }
}

void TForm1::CreateControls() {
    bool afterRadioButton = false;
    for (const layout::ControlEntry* entry : CreationOrder()) {
        const layout::Rect& r = entry->Bounds;
        const int id = IdOf(entry->Id);
        HFONT font = entry->Font == layout::FontRole::Large    ? largeFont_
                     : entry->Font == layout::FontRole::Window ? windowFont_
                                                               : nullptr;
        const std::wstring text = Wide(form1_texts::Caption(entry->Id, language_));
        // Every control starts a group of its own, so the arrows do not wander between
        // buttons, but for the radio buttons, which form one: only the selected one is a tab
        // stop, the arrows move the selection.
        const bool radio = entry->Kind == layout::ControlKind::RadioButton;
        const DWORD group = radio && afterRadioButton ? 0 : WS_GROUP;
        const DWORD tabStop = entry->TabStop && !radio ? WS_TABSTOP : 0;
        afterRadioButton = radio;
        HWND control = nullptr;
        switch (entry->Kind) {
            case layout::ControlKind::Button:
                // BS_NOTIFY: the window hears when a button gains or loses the focus.
                control = CreateControl(L"BUTTON", text.c_str(),
                                        tabStop | group | BS_NOTIFY |
                                            (entry->Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                                        id, r.Left, r.Top, r.Width, r.Height, font);
                if (entry->Default) {
                    SendMessageW(Form1, DM_SETDEFID, static_cast<WPARAM>(id), 0);
                }
                break;
            case layout::ControlKind::Edit:
                control = CreateControl(L"EDIT", text.c_str(), tabStop | group | ES_AUTOHSCROLL, id,
                                        r.Left, r.Top, r.Width, r.Height, font, WS_EX_CLIENTEDGE);
                SendMessageW(control, EM_SETLIMITTEXT, 0, 0);  // no length limit
                break;
            case layout::ControlKind::RadioButton:
                control = CreateControl(L"BUTTON", text.c_str(), group | BS_AUTORADIOBUTTON, id,
                                        r.Left, r.Top, r.Width, r.Height, font);
                break;
            case layout::ControlKind::Chart:
                chartWindow_ = std::make_unique<ChartWindow>(
                    Form1, id, RECT{r.Left, r.Top, r.ExclusiveRight(), r.ExclusiveBottom()},
                    tabStop | group | WS_CLIPSIBLINGS, Chart1);
                break;
            case layout::ControlKind::Label:
                control = CreateLabel(text.c_str(), r.Left, r.Top, font);
                break;
            case layout::ControlKind::Image:
            case layout::ControlKind::Panel:
                // Owner-drawn: the emblem at its own size; the bevel and the caption.
                control = CreateControl(L"STATIC", text.c_str(), SS_OWNERDRAW, id, r.Left, r.Top,
                                        r.Width, r.Height, font);
                break;
        }
        controls_[static_cast<std::size_t>(entry->Id)] = control;
    }
    PlaceLabelsBesideEdits();
}

void TForm1::PlaceLabelsBesideEdits() {
    for (const layout::LabelBesideEdit& pair : layout::kLabelsBesideEdits) {
        // A one-line edit box draws its text at the top of its formatting rectangle.
        RECT format{};
        SendMessageW(Item(pair.Edit), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        POINT textTop{format.left, format.top};
        MapWindowPoints(Item(pair.Edit), Form1, &textTop, 1);
        auto ascent = [this](HWND control) {
            HDC dc = GetDC(Form1);
            HGDIOBJ old =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, old);
            ReleaseDC(Form1, dc);
            return static_cast<int>(metrics.tmAscent);
        };
        const layout::Rect& label = layout::Entry(pair.Label).Bounds;
        const int top = textTop.y + ascent(Item(pair.Edit)) - ascent(Item(pair.Label));
        SetWindowPos(Item(pair.Label), nullptr, label.Left, top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TForm1::Show(int showCommand) {
    ShowWindow(Form1, showCommand);
    UpdateWindow(Form1);
    // The first tab stop has the focus when the window first appears.
    SendMessageW(Form1, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(layout::FirstTabStop())),
                 TRUE);
}

Form1Frontend::Time TForm1::Now() const {
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    const long long f = frequency.QuadPart;
    return Time(counter.QuadPart / f * 1'000'000'000LL +
                counter.QuadPart % f * 1'000'000'000LL / f);
}

void TForm1::WakeAt(std::optional<Time> when) {
    // Timer1 wakes the window once a display frame while there is work at all; the runner
    // runs what fell due by then.
    if (Timer1) {
        Timer1->SetEnabled(when.has_value());
    }
}

std::string TForm1::Text(Control edit) const {
    return ToUtf8(WindowText(Item(edit)));
}

void TForm1::SetText(Control edit, const std::string& text) {
    SetWindowTextW(Item(edit), ToWide(text).c_str());
}

bool TForm1::Checked(Control radio) const {
    return SendMessageW(Item(radio), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TForm1::Check(Control radio) {
    // Every radio button of the window is of the one group.
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (entry.Kind == layout::ControlKind::RadioButton) {
            SendMessageW(Item(entry.Id), BM_SETCHECK,
                         entry.Id == radio ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void TForm1::HoldChart() {
    chartWindow_->HoldChanges();
}

void TForm1::PaintChart() {
    chartWindow_->PaintChanges();
}

void TForm1::ShowMessage(const std::string& title, const std::string& text) {
    MessageBoxW(Form1, ToWide(text).c_str(), ToWide(title).c_str(), MB_OK);
}

std::string TForm1::ProgramFilePath() const {
    return ToUtf8(ModulePath());
}

void TForm1::ReadDecimalSeparator() {
    wchar_t text[8] = {};
    const bool given = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text, 8) > 1;
    decimalSeparator_ = given ? ToUtf8(text) : std::string();
}

void TForm1::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlID == static_cast<UINT>(IdOf(Control::Panel1))) {
        PaintPanel(item.hDC, item.rcItem, largeFont_,
                   Wide(form1_texts::Caption(Control::Panel1, language_)));
    } else if (item.CtlID == static_cast<UINT>(IdOf(Control::Image1))) {
        PaintPicture(item.hDC, item.rcItem, emblem_);
    }
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->Form1 = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->Handle(message, wParam, lParam)
                : DefDlgProcW(window, message, wParam, lParam);
}

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = Form1;
    if (focusMemory_ && focusMemory_->Handle(message, wParam)) {
        return 0;
    }
    switch (message) {
        case kTickMessage:
            if (Timer1 && Timer1->Accept(wParam)) {
                runner_->Wake();
            }
            return 0;
        case WM_COMMAND: {
            const std::optional<Control> control = ControlOfId(LOWORD(wParam));
            switch (HIWORD(wParam)) {
                case BN_CLICKED:
                case BN_DOUBLECLICKED:  // a second click soon after the first is a click too
                    if (control) {
                        runner_->Click(*control);
                    }
                    break;
                // The dialog manager moves the default button along with the focus only when
                // it moves the focus itself (Tab): a click or a restored focus moves it here.
                case BN_SETFOCUS:
                    SetEnterButton(control);
                    break;
                case BN_KILLFOCUS:
                    // A button that takes the focus next says so after this.
                    SetEnterButton(std::nullopt);
                    break;
                default:
                    break;
            }
            // Escape sends IDCANCEL: there is no cancel button, so it does nothing.
            return 0;
        }
        case WM_DRAWITEM:
            DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_SETTINGCHANGE:
            // The user changed the regional settings: the next tick reads and writes with them.
            if (lParam && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
                ReadDecimalSeparator();
            }
            break;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            if (Timer1) {
                Timer1->SetEnabled(false);
            }
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            Form1 = nullptr;
            break;
        default:
            break;
    }
    return DefDlgProcW(window, message, wParam, lParam);
}
