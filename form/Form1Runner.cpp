#include "Form1Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "ApplicationTitle.h"

namespace {

using form1_layout::Control;

}  // namespace

Form1Runner::Form1Runner(Form1Frontend& frontend, Chart& chart1, form1_texts::Language language)
    : frontend_(frontend),
      language_(language),
      logic_(*this, chart1, language),
      pacer_(std::chrono::milliseconds(form1_layout::kTimerInterval), FramePacer::FrameOf(0)) {}

void Form1Runner::FormCreate() {
    logic_.FormCreate();
    Changed();  // the first picture
    Describe(true);
}

void Form1Runner::Reset() {
    if (!TakesActions()) {
        return;
    }
    resetting_ = true;
    logic_.Reset();
    resetting_ = false;
    Changed();
    Describe(true);
}

void Form1Runner::DirectionChosen() {
    if (TakesActions()) {
        Describe();
    }
}

void Form1Runner::Button1Click() {
    if (TakesActions()) {
        logic_.Button1Click();
    }
}

void Form1Runner::Button2Click() {
    if (TakesActions()) {
        logic_.Button2Click();
    }
}

void Form1Runner::Click(Control control) {
    if (control == Control::Button1) {
        Button1Click();
    } else if (control == Control::Button2) {
        Button2Click();
    }
}

bool Form1Runner::SetLanguage(form1_texts::Language language,
                              const std::function<void(Control, std::string_view)>& setCaption) {
    if (!TakesActions()) {
        return false;
    }
    language_ = language;
    logic_.SetLanguage(language);
    for (const form1_texts::CaptionRow& row : form1_texts::kCaptions) {
        if (form1_layout::Entry(row.Id).Kind != form1_layout::ControlKind::Edit) {
            setCaption(row.Id, form1_texts::Caption(row.Id, language));
        }
    }
    Changed();
    // The same state, said again in the new language.
    described_.reset();
    Describe(true);
    return true;
}

void Form1Runner::Timer1Timer() {
    // Its tick may open the message box too, and the box's wait is a wake-up's.
    const bool outer = !waking_;
    waking_ = true;
    Tick();
    if (outer) {
        waking_ = false;
    }
    Changed();
}

void Form1Runner::Tick() {
    frontend_.HoldChart();
    logic_.Timer1Timer();
}

void Form1Runner::Wake() {
    // A wake-up inside a tick (a message box's own event loop) finds the pacer busy and
    // returns at once; only the outermost asks for the next one.
    const bool outer = !waking_;
    waking_ = true;
    pacer_.Wake(
        frontend_.Now(),
        [this] {
            Tick();
            ++ticksRun_;
        },
        [this] { Paint(); });
    if (outer) {
        waking_ = false;
        Describe();
        Arm();
    }
}

void Form1Runner::Changed() {
    pacer_.Changed();
    Arm();
}

void Form1Runner::PaintNow() {
    pacer_.PaintNow(frontend_.Now(), [this] { Paint(); });
    Arm();
}

void Form1Runner::Paint() {
    if (edit5Text_) {
        frontend_.SetText(Control::Edit5, *edit5Text_);
        edit5Text_.reset();
    }
    frontend_.PaintChart();
}

void Form1Runner::SetTimer1Enabled(bool enabled) {
    enabled_ = enabled;
    UpdateTicking();
    Describe();
}

int Form1Runner::Timer1Interval() const {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(pacer_.TickInterval()).count());
}

void Form1Runner::SetTimer1Interval(int milliseconds) {
    pacer_.SetTickInterval(std::chrono::milliseconds(milliseconds), frontend_.Now());
    Arm();
}

std::optional<int> Form1Runner::Timer1Remaining() const {
    const std::optional<Time> next = pacer_.NextTick();
    if (!next) {
        return std::nullopt;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - frontend_.Now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
}

void Form1Runner::SetRefreshRate(double rate) {
    pacer_.SetFrameInterval(FramePacer::FrameOf(rate));
}

void Form1Runner::SetVisible(bool visible) {
    visible_ = visible;
    UpdateTicking();
}

void Form1Runner::UpdateTicking() {
    pacer_.SetTicking(enabled_ && visible_, frontend_.Now());
    Arm();
}

void Form1Runner::Arm() {
    if (!waking_) {
        frontend_.WakeAt(pacer_.NextWake());
    }
}

void Form1Runner::Describe(bool now) {
    if (resetting_) {
        return;
    }
    const std::int32_t direction = frontend_.Checked(Control::RadioButton1)
                                       ? pivot_constants::kClockwise
                                       : pivot_constants::kCounterClockwise;
    const machine_description::MachineState state =
        machine_description::StateOf(Model(), enabled_, direction);
    const Time at = frontend_.Now();
    const bool due = now || !described_ || state.Running != described_->Running ||
                     state.Direction != described_->Direction ||
                     (state.Running && at - describedAt_ >= kDescriptionInterval);
    if (!due || (described_ && state == *described_)) {
        return;
    }
    described_ = state;
    describedAt_ = at;
    frontend_.SetChartDescription(machine_description::Describe(state, language_));
}

std::string Form1Runner::Edit4Text() const {
    return frontend_.Text(Control::Edit4);
}

void Form1Runner::SetEdit4Text(const std::string& text) {
    frontend_.SetText(Control::Edit4, text);
}

void Form1Runner::SetEdit5Text(const std::string& text) {
    // Shown with the chart at the next frame: setting an edit box's text lays it out and
    // repaints it, too dear to do two hundred times a second.
    edit5Text_ = text;
    Changed();
}

bool Form1Runner::RadioButton1Checked() const {
    return frontend_.Checked(Control::RadioButton1);
}

bool Form1Runner::RadioButton2Checked() const {
    return frontend_.Checked(Control::RadioButton2);
}

void Form1Runner::CheckRadioButton2() {
    frontend_.Check(Control::RadioButton2);
}

void Form1Runner::ShowMessage(const std::string& text) {
    // The box may stay open a while: the window shows the latest state behind it meanwhile,
    // and nothing wakes it until the box closes (the tick that opened it is still running).
    pacer_.PaintNow(frontend_.Now(), [this] { Paint(); });
    frontend_.WakeAt(std::nullopt);
    frontend_.ShowMessage(DefaultApplicationTitle(frontend_.ProgramFilePath()), text);
}

std::string Form1Runner::DecimalSeparator() const {
    std::string separator = frontend_.LocaleDecimalSeparator();
    return separator.empty() ? std::string(".") : separator;
}
