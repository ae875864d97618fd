#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Form1Controls.h"
#include "Form1Layout.h"
#include "Form1Logic.h"
#include "Form1Texts.h"
#include "FramePacer.h"
#include "MachineDescription.h"

class Chart;

// What a front-end gives the running window: a steady clock, a wake-up, its controls and
// its chart's surface. Everything else a running window does is Form1Runner's.
class Form1Frontend {
  public:
    using Time = FramePacer::Time;

    // Any steady clock, the same one for every call.
    virtual Time Now() const = 0;
    // Calls Form1Runner::Wake once `when` has come (a time already past: soon); none: no
    // wake-up is wanted. A later call replaces an earlier one.
    virtual void WakeAt(std::optional<Time> when) = 0;

    // An edit box's text (UTF-8).
    virtual std::string Text(form1_layout::Control edit) const = 0;
    // Sets an edit box's text, which then shows its beginning.
    virtual void SetText(form1_layout::Control edit, const std::string& text) = 0;
    virtual bool Checked(form1_layout::Control radio) const = 0;
    // Selects a radio button, which clears the others of its group.
    virtual void Check(form1_layout::Control radio) = 0;

    // While held, Chart1's changes wait for PaintChart instead of being painted on their own.
    virtual void HoldChart() = 0;
    // Paints what Chart1 changed since it was last painted, and releases the hold.
    virtual void PaintChart() = 0;

    // A modal box with the text and one OK button; returns once the operator has closed it.
    virtual void ShowMessage(const std::string& title, const std::string& text) = 0;
    // The decimal separator of the user's regional settings, empty when they give none.
    virtual std::string LocaleDecimalSeparator() const = 0;
    // The program file's full name (the page's own file, for the page): the message box is
    // titled after it.
    virtual std::string ProgramFilePath() const = 0;

    // The chart described in words (machine_description::Describe), for a screen reader's
    // live region; called only when the text changes. A front-end without one ignores it.
    virtual void SetChartDescription(const std::string& text) { static_cast<void>(text); }

  protected:
    ~Form1Frontend() = default;
};

// The main window while it runs, whatever draws it: the window's handlers (Form1Logic) on the
// front-end's controls, and Timer1 paced to the display (FramePacer): the model ticks every
// Timer1 interval, every tick in order, while the relative time and the chart are shown at
// most once a display frame with the latest tick's state, and always before the message box
// opens, so the box stands over the state that brought it.
class Form1Runner : private Form1Controls {
  public:
    using Time = FramePacer::Time;

    // Gives Chart1 its settings (it must hold no series yet). Neither the front-end nor the
    // chart is used before FormCreate; both outlive the runner. The chart's title and the
    // message box speak `language`; the front-end's controls, made from the text table, too.
    Form1Runner(Form1Frontend& frontend, Chart& chart1,
                form1_texts::Language language = form1_texts::kDefaultLanguage);

    // The handlers, once the front-end's controls exist: FormCreate first, once.
    void FormCreate();
    // Whether the window takes the operator's actions now (a click, a restart, a direction,
    // a language): not while a wake-up waits for the message box, the tick that opened it
    // still running. The actions below are refused then; a front-end whose controls stay
    // usable behind the box (the page) asks here before it calls anything.
    bool TakesActions() const { return !waking_; }
    void Button1Click();
    void Button2Click();
    // Whichever of the two buttons `control` is; nothing for any other control.
    void Click(form1_layout::Control control);
    // One tick at once, outside the timer's rhythm; shown at the next frame.
    void Timer1Timer();
    // Everything back to how the window first showed (Form1Logic::Reset), shown at the next
    // frame and described at once.
    void Reset();
    // The operator selected a radio button: the description follows at once.
    void DirectionChosen();

    // The front-end's wake-up: the ticks that fell due, then the picture if a frame is due.
    void Wake();
    // Something shown changed outside a tick (the chart zoomed, a repaint): it is painted at
    // the next display frame.
    void Changed();
    // Paints what waits to be shown now, frame or not.
    void PaintNow();

    // Timer1: created switched on (FormCreate switches it off), ticking every kTimerInterval.
    bool Timer1Enabled() const { return enabled_; }
    void SetTimer1Enabled(bool enabled) override;
    int Timer1Interval() const;
    void SetTimer1Interval(int milliseconds);
    // Milliseconds until the next tick, rounded up; none while the timer does not tick.
    std::optional<int> Timer1Remaining() const;
    // The refresh rate of the display the window is on, frames a second (0: unknown).
    void SetRefreshRate(double rate);
    Time FrameInterval() const { return pacer_.FrameInterval(); }
    // A window nobody can see (a hidden page) runs no tick; seen again, its ticks start one
    // interval on, without those that fell due meanwhile.
    void SetVisible(bool visible);

    // Speaks `language` from now on, the run untouched: the chart's title, its description and
    // the message box at once, and `setCaption` for each control whose caption is a text of the
    // table (not the edit boxes, which keep what the operator typed and the run showed).
    // Whether it was taken (TakesActions).
    bool SetLanguage(
        form1_texts::Language language,
        const std::function<void(form1_layout::Control, std::string_view)>& setCaption);

    const PivotModel& Model() const { return logic_.Model(); }
    // The ticks the timer has run.
    long long TicksRun() const { return ticksRun_; }

    // While the machine runs, the chart's description is renewed no oftener than this.
    static constexpr std::chrono::seconds kDescriptionInterval{5};

  private:
    // Form1Controls, on the front-end's controls.
    std::string Edit4Text() const override;
    void SetEdit4Text(const std::string& text) override;
    void SetEdit5Text(const std::string& text) override;
    bool RadioButton1Checked() const override;
    bool RadioButton2Checked() const override;
    void CheckRadioButton2() override;
    void ShowMessage(const std::string& text) override;
    std::string DecimalSeparator() const override;

    void Tick();
    void Paint();
    void UpdateTicking();
    // Tells the front-end when to wake next; not while a wake-up runs, which asks at its end.
    void Arm();
    // Hands the front-end the chart's description when the machine was switched on or off,
    // changed direction, or `now` is set; while it runs, also once kDescriptionInterval has
    // passed since the last one. Nothing when the text would be the same.
    void Describe(bool now = false);

    Form1Frontend& frontend_;
    form1_texts::Language language_;
    Form1Logic logic_;
    FramePacer pacer_;
    bool enabled_ = true;
    bool visible_ = true;
    bool waking_ = false;
    long long ticksRun_ = 0;
    std::optional<std::string> edit5Text_;  // set by a tick, not yet shown
    bool resetting_ = false;                // the description waits for the whole reset
    std::optional<machine_description::MachineState> described_;
    Time describedAt_{};
};
