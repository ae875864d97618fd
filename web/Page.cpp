// The page's side in WebAssembly: the window's controls made from the layout table, run by
// Form1Runner on the page's clock, and the chart painted from its frames. The page's script
// (page.js) owns the elements, the wake-ups on the browser's clock and the message box; it calls
// the functions below and answers the calls this file makes of it.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Chart.h"
#include "ChartPaint.h"
#include "DialogKeys.h"
#include "Form1CompactLayout.h"
#include "Form1Layout.h"
#include "Form1Runner.h"
#include "Form1Texts.h"
#include "PageContract.h"

namespace layout = form1_layout;
namespace compact = form1_compact_layout;

// clang-format off
EM_JS(void, js_create_window, (const char* caption, int width, int height, const char* face,
                               int pixels), {
    VeldranaPage.createWindow(UTF8ToString(caption), width, height, UTF8ToString(face), pixels);
});
EM_JS(void, js_create_control, (int id, int kind, const char* name, const char* text, int left,
                                int top, int width, int height, const char* face, int pixels,
                                int tabOrder, int tabStop, int stacking, int isDefault), {
    VeldranaPage.createControl({id: id, kind: kind, name: UTF8ToString(name),
                                text: UTF8ToString(text), left: left, top: top, width: width,
                                height: height, face: UTF8ToString(face), pixels: pixels,
                                tabOrder: tabOrder, tabStop: !!tabStop, stacking: stacking,
                                isDefault: !!isDefault});
});
EM_JS(void, js_arrange, (int width, int height, int compact), {
    VeldranaPage.arrange(width, height, !!compact);
});
EM_JS(void, js_place_control, (int id, int left, int top, int width, int height, int pixels), {
    VeldranaPage.placeControl(id, left, top, width, height, pixels);
});
EM_JS(void, js_align_label_with_edit, (int label, int edit), {
    VeldranaPage.alignLabelWithEdit(label, edit);
});
EM_JS(void, js_set_caption, (int id, const char* text), {
    VeldranaPage.setCaption(id, UTF8ToString(text));
});
EM_JS(char*, js_control_text, (int id), {
    return allocateUTF8(VeldranaPage.controlText(id));
});
EM_JS(void, js_set_control_text, (int id, const char* text), {
    VeldranaPage.setControlText(id, UTF8ToString(text));
});
EM_JS(int, js_checked, (int id), { return VeldranaPage.checked(id) ? 1 : 0; });
EM_JS(void, js_check, (int id), { VeldranaPage.check(id); });
EM_JS(void, js_wake_at, (double when), { VeldranaPage.wakeAt(when); });
EM_JS(double, js_now, (), { return performance.now(); });
EM_JS(char*, js_decimal_separator, (), {
    return allocateUTF8(VeldranaPage.decimalSeparator());
});
EM_JS(char*, js_page_file_path, (), { return allocateUTF8(VeldranaPage.pageFilePath()); });
EM_ASYNC_JS(void, js_show_message, (const char* title, const char* text), {
    await VeldranaPage.showMessage(UTF8ToString(title), UTF8ToString(text));
});
EM_JS(void, js_set_chart_description, (const char* text), {
    VeldranaPage.setChartDescription(UTF8ToString(text));
});
EM_JS(void, js_paint_chart, (const std::int32_t* ops, int count), {
    VeldranaPage.paintChart(ops >> 2, count);
});
EM_JS(int, js_line_height, (const char* family, int pixels, int points), {
    return VeldranaPage.lineHeight(UTF8ToString(family), pixels, points);
});
EM_JS(int, js_text_width, (const char* family, int pixels, int points, const char* text), {
    return VeldranaPage.textWidth(UTF8ToString(family), pixels, points, UTF8ToString(text));
});
// clang-format on

namespace {

// A text the page made for this side, freed once read.
std::string Take(char* text) {
    std::string result = text != nullptr ? text : "";
    std::free(text);
    return result;
}

// The page is made in Portuguese; the page's script then asks for the language chosen.
constexpr form1_texts::Language kLanguage = form1_texts::kDefaultLanguage;
// The language the page speaks now.
form1_texts::Language pageLanguage = kLanguage;

int Id(layout::Control control) {
    return static_cast<int>(control);
}

// The control a code from the page names; none for -1 (no control of the window) or any
// code the table does not hold.
std::optional<layout::Control> ControlOf(int id) {
    if (id < 0 || id >= static_cast<int>(layout::kControls.size())) {
        return std::nullopt;
    }
    return static_cast<layout::Control>(id);
}

// The canvas the chart is painted on, as the chart measures it.
class CanvasSurface final : public ChartSurface {
  public:
    int Width() const override { return layout::Entry(layout::Control::Chart1).Bounds.Width; }
    int Height() const override { return layout::Entry(layout::Control::Chart1).Bounds.Height; }
    int LineHeight(const ChartFont& font) const override {
        return js_line_height(font.Family.c_str(), font.PixelSize, font.PointSize);
    }
    int TextWidth(const ChartFont& font, const std::string& text) const override {
        return js_text_width(font.Family.c_str(), font.PixelSize, font.PointSize, text.c_str());
    }
};

// The browser's clock, performance.now(), in milliseconds, as the runner takes it.
Form1Frontend::Time PageTime(double milliseconds) {
    return std::chrono::duration_cast<Form1Frontend::Time>(
        std::chrono::duration<double, std::milli>(milliseconds));
}

// The window on the page: the elements the page's script made, its clock and wake-ups.
class PageForm1 final : private Form1Frontend {
  public:
    PageForm1() : runner_(*this, chart_, kLanguage) {
        CreateControls();
        chart_.SetSurface(&surface_);
        chart_.SetChangedHandler([this] { runner_.Changed(); });
        runner_.FormCreate();
    }

    Form1Runner& Runner() { return runner_; }
    Chart& Chart1() { return chart_; }
    // The canvas was cleared (the page gave it another size): paint it whole at the next frame.
    void ChartCleared() {
        painted_ = false;
        runner_.Changed();
    }

  private:
    static void CreateControls() {
        const layout::FontEntry& windowFont = layout::kWindowFont;
        js_create_window(std::string(layout::kCaption).c_str(), layout::kClientWidth,
                         layout::kClientHeight, std::string(windowFont.Face).c_str(),
                         windowFont.PixelHeight);
        for (const layout::ControlEntry& entry : layout::kControls) {
            const layout::FontEntry& font = layout::FontOf(entry.Font);
            const layout::Rect& r = entry.Bounds;
            js_create_control(
                Id(entry.Id), static_cast<int>(entry.Kind), std::string(entry.Name).c_str(),
                std::string(form1_texts::Caption(entry.Id, kLanguage)).c_str(), r.Left, r.Top,
                r.Width, r.Height, std::string(font.Face).c_str(), font.PixelHeight, entry.TabOrder,
                entry.TabStop ? 1 : 0, entry.Stacking, entry.Default ? 1 : 0);
        }
        for (const layout::LabelBesideEdit& pair : layout::kLabelsBesideEdits) {
            js_align_label_with_edit(Id(pair.Label), Id(pair.Edit));
        }
    }

    // Form1Frontend.
    Time Now() const override { return PageTime(js_now()); }
    void WakeAt(std::optional<Time> when) override {
        js_wake_at(when ? std::chrono::duration<double, std::milli>(*when).count() : -1);
    }
    std::string Text(layout::Control edit) const override {
        return Take(js_control_text(Id(edit)));
    }
    void SetText(layout::Control edit, const std::string& text) override {
        js_set_control_text(Id(edit), text.c_str());
    }
    bool Checked(layout::Control radio) const override { return js_checked(Id(radio)) != 0; }
    void Check(layout::Control radio) override { js_check(Id(radio)); }
    // The canvas is painted only here: there is nothing to hold.
    void HoldChart() override {}
    void PaintChart() override {
        std::vector<ChartRect> dirty = chart_.TakeFrame();
        if (!painted_) {
            dirty.assign(1, chart_.Frame().Whole());
            painted_ = true;
        }
        ops_.clear();
        chart_paint::PaintFrame(chart_.Frame(), dirty, ops_);
        js_paint_chart(ops_.data(), static_cast<int>(ops_.size()));
    }
    void ShowMessage(const std::string& title, const std::string& text) override {
        js_show_message(title.c_str(), text.c_str());
    }
    std::string LocaleDecimalSeparator() const override { return Take(js_decimal_separator()); }
    // The page stands for the program file: the box is titled after the page's file.
    std::string ProgramFilePath() const override { return Take(js_page_file_path()); }
    void SetChartDescription(const std::string& text) override {
        js_set_chart_description(text.c_str());
    }

    Chart chart_;
    CanvasSurface surface_;
    Form1Runner runner_;
    bool painted_ = false;
    std::vector<std::int32_t> ops_;
};

PageForm1* form = nullptr;

// The arrangement the page's elements stand in: the window as designed when made.
compact::Fit arranged;

void Arrange(const compact::Fit& fit) {
    arranged = fit;
    const compact::Size size = compact::SizeOf(fit);
    js_arrange(size.Width, size.Height, fit.Kind == compact::Arrangement::Window ? 0 : 1);
    for (const layout::ControlEntry& entry : layout::kControls) {
        const layout::Rect r = compact::BoundsIn(fit, entry.Id);
        js_place_control(Id(entry.Id), r.Left, r.Top, r.Width, r.Height,
                         compact::FontPixelsIn(fit.Kind, entry.Id));
    }
    for (const layout::LabelBesideEdit& pair : layout::kLabelsBesideEdits) {
        js_align_label_with_edit(Id(pair.Label), Id(pair.Edit));
    }
}

using page_contract::ToChartButton;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void veldrana_start() {
    if (form == nullptr) {
        form = new PageForm1();
    }
}

EMSCRIPTEN_KEEPALIVE void veldrana_click(int control) {
    if (control >= 0 && control < static_cast<int>(layout::kControls.size())) {
        form->Runner().Click(static_cast<layout::Control>(control));
    }
}

// The page's wake-up, at the time asked or later: the ticks due, then the picture if a frame
// is due. It may wait for the message box.
EMSCRIPTEN_KEEPALIVE void veldrana_wake() {
    form->Runner().Wake();
}

// One tick straight away, outside the timer (the tests' pictures of many ticks).
EMSCRIPTEN_KEEPALIVE void veldrana_tick() {
    form->Runner().Timer1Timer();
}

// The ticks the timer has run so far, for the tests and the benchmark.
EMSCRIPTEN_KEEPALIVE double veldrana_ticks_run() {
    return static_cast<double>(form->Runner().TicksRun());
}

// "Reiniciar": the model, the controls and the chart's view back to how the page opened.
EMSCRIPTEN_KEEPALIVE void veldrana_reset() {
    form->Runner().Reset();
}

// Whether the machine is switched on (the page asks before a restart).
EMSCRIPTEN_KEEPALIVE int veldrana_running() {
    return form->Runner().Timer1Enabled() ? 1 : 0;
}

// A radio button was selected: the chart's description follows.
EMSCRIPTEN_KEEPALIVE void veldrana_direction_chosen() {
    form->Runner().DirectionChosen();
}

// A text of the page's own (its toolbar, dialogs and names) by its code in
// VeldranaContract.Phrase, in the page's language; empty for a code the table does not hold.
// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* veldrana_phrase(int phrase) {
    static std::string text;
    text.clear();
    if (phrase >= 0 && phrase < static_cast<int>(form1_texts::kPhrases.size())) {
        text = form1_texts::Text(static_cast<form1_texts::Phrase>(phrase), pageLanguage);
    }
    return text.c_str();
}

// The page's language as a document's lang attribute names it.
EMSCRIPTEN_KEEPALIVE const char* veldrana_language_tag() {
    return form1_texts::TagOf(pageLanguage).data();  // a literal of the table, so ended by NUL
}

EMSCRIPTEN_KEEPALIVE void veldrana_visible(int visible) {
    form->Runner().SetVisible(visible != 0);
}

// The control Enter clicks while `focus` has the focus (-1: none of the window's).
EMSCRIPTEN_KEEPALIVE int veldrana_enter_button(int focus) {
    return Id(EnterButton(ControlOf(focus)));
}

// The control Tab (backward: Shift+Tab) moves the focus to from `focus` (-1: none of the
// window's), the page having no tab order of its own that follows the table.
EMSCRIPTEN_KEEPALIVE int veldrana_next_tab_stop(int focus, int backward) {
    return Id(NextTabStop(ControlOf(focus), backward != 0,
                          [](layout::Control radio) { return js_checked(Id(radio)) != 0; }));
}

// Whether the window takes the operator's actions now (Form1Runner::TakesActions). The page
// asks before every action it hands over: while the box waits, nothing else may run in here.
EMSCRIPTEN_KEEPALIVE int veldrana_takes_actions() {
    return form->Runner().TakesActions() ? 1 : 0;
}

// Speaks the language at `index` of VeldranaContract.Languages from now on, the run
// untouched: whether it was taken (an index the table holds, at a moment the window takes
// actions). The page finds the index itself: no text of the address or the browser's storage
// comes in here.
EMSCRIPTEN_KEEPALIVE int veldrana_set_language(int index) {
    if (index < 0 || index >= static_cast<int>(form1_texts::kLanguages.size())) {
        return 0;
    }
    const form1_texts::Language language =
        form1_texts::kLanguages[static_cast<std::size_t>(index)].Id;
    const bool taken =
        form->Runner().SetLanguage(language, [](layout::Control control, std::string_view text) {
            js_set_caption(Id(control), std::string(text).c_str());
        });
    if (taken) {
        pageLanguage = language;
    }
    return taken ? 1 : 0;
}

// The page's viewport is `width` x `height` CSS pixels, the browser draws no text smaller
// than `minimumFont` pixels, and the screen is worked by `touch` or not: the elements are
// placed in the arrangement for it, and the scale to show that arrangement at is returned.
EMSCRIPTEN_KEEPALIVE double veldrana_fit(double width, double height, double minimumFont,
                                         int touch) {
    const compact::Fit fit = compact::FitScreen(width, height, minimumFont, touch != 0);
    // Another scale alone moves nothing within the arrangement.
    if (fit.Kind != arranged.Kind || fit.Chart != arranged.Chart ||
        fit.Credits != arranged.Credits) {
        Arrange(fit);
    }
    // The chart's texts stay readable however small the chart is shown.
    const int title = compact::ChartTitlePixels(fit);
    if (form->Chart1().TitleFontHeight() != title) {
        form->Chart1().SetTitleFontHeight(title);
    }
    return fit.Scale;
}

EMSCRIPTEN_KEEPALIVE void veldrana_chart_cleared() {
    form->ChartCleared();
}

// A key pressed while the chart has the focus, by the browser's name for it: whether the
// chart used it (arrows scroll, + and - zoom, 0 and Home show the limits).
EMSCRIPTEN_KEEPALIVE int veldrana_chart_key(const char* key) {
    for (const page_contract::ChartKeyName& entry : page_contract::kChartKeys) {
        if (entry.Name == key) {
            return form->Chart1().Key(entry.Key) ? 1 : 0;
        }
    }
    return 0;
}

// Two fingers on the chart moved apart by `factor` (closer, below 1) around (x, y).
EMSCRIPTEN_KEEPALIVE int veldrana_chart_pinch(int x, int y, double factor) {
    return form->Chart1().Pinch({x, y}, factor) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void veldrana_chart_focus(int focused) {
    form->Chart1().SetFocused(focused != 0);
}

// Buttons as page_contract::kChartButtons codes them. Each returns whether the chart used it.
EMSCRIPTEN_KEEPALIVE int veldrana_chart_press(int button, int x, int y) {
    return form->Chart1().MousePress(ToChartButton(button), {x, y}) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int veldrana_chart_move(int x, int y) {
    return form->Chart1().MouseMove({x, y}) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int veldrana_chart_release(int button, int x, int y) {
    return form->Chart1().MouseRelease(ToChartButton(button), {x, y}) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int veldrana_chart_wheel(int angleDelta) {
    return form->Chart1().Wheel(angleDelta) ? 1 : 0;
}

}  // extern "C"
