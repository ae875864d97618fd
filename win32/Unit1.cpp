#include "Unit1.h"

#include <commctrl.h>
#include <wincodec.h>

#include <algorithm>
#include <stdexcept>

#include "ApplicationTitle.h"
#include "WideText.h"

namespace {

constexpr wchar_t kClassName[] = L"VeldranaForm";
constexpr int kClientWidth = 1234;
constexpr int kClientHeight = 749;
constexpr int kTimerInterval = 5;  // milliseconds
constexpr UINT kTickMessage = WM_APP + 1;

// Control identifiers, clear of IDOK and IDCANCEL, which the dialog keys send.
enum ControlId : int {
    kButton1 = 100,
    kButton2,
    kRadioButton1,
    kRadioButton2,
    kEdit4,
    kEdit5,
    kChart1,
    kPanel1,
    kImage1,
};

HFONT Tahoma(int pixels) {
    // A negative height is the character height in pixels, whatever the screen's resolution.
    return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}

std::wstring WindowText(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The program file's full name.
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

// The emblem, a PNG among the program's resources, decoded by the Windows Imaging Component
// into a bitmap of its own size.
HBITMAP LoadEmblem(HINSTANCE instance) {
    HRSRC found = FindResourceW(instance, L"EMBLEM", MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    auto* data = loaded ? static_cast<BYTE*>(LockResource(loaded)) : nullptr;
    if (!data) {
        return nullptr;
    }
    const DWORD size = SizeofResource(instance, found);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HBITMAP bitmap = nullptr;
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    UINT width = 0;
    UINT height = 0;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(data, size)) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnLoad,
                                                   &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                        nullptr, 0, WICBitmapPaletteTypeCustom))) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = static_cast<LONG>(width);
        info.bmiHeader.biHeight = -static_cast<LONG>(height);
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap && FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                                   static_cast<BYTE*>(bits)))) {
            DeleteObject(bitmap);
            bitmap = nullptr;
        }
    }
    for (IUnknown* object :
         std::initializer_list<IUnknown*>{converter, frame, decoder, stream, factory}) {
        if (object) {
            object->Release();
        }
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return bitmap;
}

}  // namespace

TForm1::TForm1(HINSTANCE instance) : instance_(instance) {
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
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Centred on the screen.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    Form1 = CreateWindowExW(0, kClassName, L"Veldrana", style, left, top, width, height, nullptr,
                            nullptr, instance, this);
    if (!Form1) {
        throw std::runtime_error("cannot create Form1");
    }
    windowFont_ = Tahoma(11);
    largeFont_ = Tahoma(16);
    SendMessageW(Form1, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), FALSE);
    emblem_ = LoadEmblem(instance);
    CreateControls();
    Timer1 = std::make_unique<TickTimer>(Form1, kTickMessage, kTimerInterval);
    ReadDecimalSeparator();
    logic_ = std::make_unique<Form1Logic>(static_cast<Form1Controls&>(*this), Chart1);
    FormCreate();
}

TForm1::~TForm1() {
    Timer1.reset();
    if (Form1) {
        DestroyWindow(Form1);
    }
    logic_.reset();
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

void TForm1::CreateControls() {
    // Creation order is the tab order and, among overlapping controls, top to bottom: Panel1
    // comes last, beneath the six controls that lie over it.
    Button1 = CreateControl(L"BUTTON", L"Ligar", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, kButton1,
                            120, 121, 98, 25, largeFont_);
    Edit4 = CreateControl(L"EDIT", L"100", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, kEdit4, 224, 312,
                          48, 27, largeFont_, WS_EX_CLIENTEDGE);
    Edit5 = CreateControl(L"EDIT", L"", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, kEdit5, 216, 410,
                          72, 27, largeFont_, WS_EX_CLIENTEDGE);
    for (HWND edit : {Edit4, Edit5}) {
        SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);  // no length limit
    }
    // One group: only the selected one is a tab stop, the arrows move the selection.
    RadioButton1 = CreateControl(L"BUTTON", L"Horário", WS_GROUP | BS_AUTORADIOBUTTON,
                                 kRadioButton1, 130, 237, 138, 25, largeFont_);
    RadioButton2 = CreateControl(L"BUTTON", L"anti-horário", BS_AUTORADIOBUTTON, kRadioButton2, 132,
                                 268, 136, 25, largeFont_);
    chartWindow_ = std::make_unique<ChartWindow>(Form1, kChart1, RECT{448, 32, 448 + 650, 32 + 650},
                                                 WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS, Chart1);
    Button2 = CreateControl(L"BUTTON", L"Desligar", WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, kButton2,
                            122, 177, 97, 25, largeFont_);
    SendMessageW(Form1, DM_SETDEFID, kButton1, 0);

    Label7 = CreateLabel(L"Percetímetro", 129, 312, largeFont_);
    Label3 = CreateLabel(L"Tempo relativo", 103, 412, largeFont_);
    Label1 = CreateLabel(L"Universidade Livre de Veldrana", 59, 537, windowFont_);
    Label6 = CreateLabel(L"Instituto de Ciências Agrárias", 160, 565, windowFont_);
    Label2 = CreateLabel(L"Departamento de Engenharia Rural", 160, 597, windowFont_);
    Label8 = CreateLabel(L"Autoria: equipe Veldrana", 160, 630, windowFont_);
    Image1 = CreateControl(L"STATIC", L"", SS_OWNERDRAW, kImage1, 48, 556, 89, 113, nullptr);
    Panel1 =
        CreateControl(L"STATIC", L"painel", SS_OWNERDRAW, kPanel1, 99, 88, 189, 300, largeFont_);
}

void TForm1::Show(int showCommand) {
    ShowWindow(Form1, showCommand);
    UpdateWindow(Form1);
    // The first tab stop has the focus when the window first appears.
    SendMessageW(Form1, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Button1), TRUE);
}

void TForm1::FormCreate() {
    logic_->FormCreate();
}

void TForm1::Button1Click() {
    logic_->Button1Click();
}

void TForm1::Button2Click() {
    logic_->Button2Click();
}

void TForm1::Timer1Timer() {
    logic_->Timer1Timer();
}

std::string TForm1::Edit4Text() const {
    return ToUtf8(WindowText(Edit4));
}

void TForm1::SetEdit5Text(const std::string& text) {
    SetWindowTextW(Edit5, ToWide(text).c_str());
}

bool TForm1::RadioButton1Checked() const {
    return SendMessageW(RadioButton1, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool TForm1::RadioButton2Checked() const {
    return SendMessageW(RadioButton2, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TForm1::CheckRadioButton2() {
    CheckRadioButton(Form1, kRadioButton1, kRadioButton2, kRadioButton2);
}

void TForm1::SetTimer1Enabled(bool enabled) {
    Timer1->SetEnabled(enabled);
}

void TForm1::ShowMessage(const std::string& text) {
    // Titled as a program that sets no title of its own: after its file's name.
    const std::wstring title = ToWide(DefaultApplicationTitle(ToUtf8(ModulePath())));
    MessageBoxW(Form1, ToWide(text).c_str(), title.c_str(), MB_OK);
}

void TForm1::ReadDecimalSeparator() {
    // "." when the user's locale gives none.
    wchar_t text[8] = {};
    const bool given = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text, 8) > 1;
    decimalSeparator_ = given ? ToUtf8(text) : std::string(1, '.');
}

void TForm1::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (item.CtlID == kPanel1) {
        // A raised one-pixel bevel and the caption centred on the top line inside it.
        DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT);
        InflateRect(&r, -1, -1);
        HGDIOBJ old = SelectObject(dc, largeFont_);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        DrawTextW(dc, L"painel", -1, &r, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
    } else if (item.CtlID == kImage1 && emblem_) {
        // At its own size, top-left, clipped by the box.
        BITMAP bm{};
        GetObjectW(emblem_, sizeof bm, &bm);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, emblem_);
        BitBlt(dc, r.left, r.top, std::min<LONG>(bm.bmWidth, r.right - r.left),
               std::min<LONG>(bm.bmHeight, r.bottom - r.top), source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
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
    switch (message) {
        case kTickMessage:
            if (Timer1 && Timer1->Accept(wParam)) {
                Timer1Timer();
            }
            return 0;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {
                if (LOWORD(wParam) == kButton1) {
                    Button1Click();
                } else if (LOWORD(wParam) == kButton2) {
                    Button2Click();
                }
            }
            // Escape sends IDCANCEL: there is no cancel button, so it does nothing.
            return 0;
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
