#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "Chart.h"
#include "ChartWindow.h"
#include "FocusMemory.h"
#include "Form1Controls.h"
#include "Form1Layout.h"
#include "Form1Logic.h"
#include "FramePacer.h"
#include "TickTimer.h"

// The main window on Windows, built from the system's own controls. It reads and writes
// them for the window's logic (Form1Logic), which owns the model, and paints Chart1. Its
// timer wakes it once a display frame to run the ticks that fell due and paint what they
// changed (FramePacer). The controls keep their designer names.
class TForm1 : private Form1Controls {
  public:
    explicit TForm1(HINSTANCE instance);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Shows the window centred on the screen, the focus on the first tab stop.
    void Show(int showCommand);
    HWND Handle() const { return Form1; }
    const PivotModel& Model() const { return logic_->Model(); }

    // The event handlers.
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();

    HWND Form1 = nullptr;
    HWND Panel1 = nullptr;
    HWND Button1 = nullptr;
    HWND Button2 = nullptr;
    HWND RadioButton1 = nullptr;
    HWND RadioButton2 = nullptr;
    HWND Label7 = nullptr;
    HWND Edit4 = nullptr;
    HWND Label3 = nullptr;
    HWND Edit5 = nullptr;
    HWND Label1 = nullptr;
    HWND Label6 = nullptr;
    HWND Label2 = nullptr;
    HWND Label8 = nullptr;
    HWND Image1 = nullptr;
    Chart Chart1;
    std::unique_ptr<TickTimer> Timer1;

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    // Makes the button Enter clicks with the focus on `focus` the default one, emphasis and all.
    void SetEnterButton(std::optional<form1_layout::Control> focus);
    // Where the handle of a control goes; null for Chart1, which is a ChartWindow.
    HWND* Slot(form1_layout::Control control);
    HWND CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, int id, int left,
                       int top, int width, int height, HFONT font, DWORD exStyle = 0);
    HWND CreateLabel(const wchar_t* text, int left, int top, HFONT font);
    void DrawItem(const DRAWITEMSTRUCT& item);
    void ReadDecimalSeparator();

    // Form1Controls.
    std::string Edit4Text() const override;
    void SetEdit5Text(const std::string& text) override;
    bool RadioButton1Checked() const override;
    bool RadioButton2Checked() const override;
    void CheckRadioButton2() override;
    void SetTimer1Enabled(bool enabled) override;
    void ShowMessage(const std::string& text) override;
    std::string DecimalSeparator() const override { return decimalSeparator_; }

    HINSTANCE instance_;
    HFONT windowFont_ = nullptr;
    HFONT largeFont_ = nullptr;
    HBITMAP emblem_ = nullptr;
    HICON smallIcon_ = nullptr;
    std::string decimalSeparator_ = ".";
    std::unique_ptr<ChartWindow> chartWindow_;
    std::unique_ptr<Form1Logic> logic_;
    std::optional<FocusMemory> focusMemory_;

    // The timer and paint path.
    void Wake();
    // Shows the latest tick's text and chart: once a display frame while the machine runs.
    void PaintFrame();
    // Timer1 wakes the window while the pacer has work.
    void KeepWaking();
    FramePacer pace_{std::chrono::milliseconds(form1_layout::kTimerInterval),
                     FramePacer::FrameOf(0)};
    std::optional<std::string> edit5Text_;  // set by a tick, not yet shown
};
