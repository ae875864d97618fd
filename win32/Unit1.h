#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Chart.h"
#include "ChartWindow.h"
#include "FocusMemory.h"
#include "Form1Layout.h"
#include "Form1Runner.h"
#include "Form1Texts.h"
#include "TickTimer.h"

// The main window on Windows, built from the system's own controls. It runs as Form1Runner
// says, on the controls, clock and wake-up it gives: Timer1 wakes it once a display frame
// while the runner has work. The controls keep their designer names; they, the chart's title
// and the message box speak `language`.
// The program file's full name.
std::wstring ModulePath();

class TForm1 : private Form1Frontend {
  public:
    explicit TForm1(HINSTANCE instance,
                    form1_texts::Language language = form1_texts::kDefaultLanguage);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Shows the window centred on the screen, the focus on the first tab stop.
    void Show(int showCommand);
    HWND Handle() const { return Form1; }
    // The window's handlers and its Timer1.
    Form1Runner& Runner() { return *runner_; }
    const PivotModel& Model() const { return runner_->Model(); }
    // A control's window, by its row in the layout table; null for Chart1, a ChartWindow.
    HWND Item(form1_layout::Control control) const {
        return controls_[static_cast<std::size_t>(control)];
    }

    HWND Form1 = nullptr;
    Chart Chart1;
    std::unique_ptr<TickTimer> Timer1;

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    // Makes the button Enter clicks with the focus on `focus` the default one, emphasis and all.
    void SetEnterButton(std::optional<form1_layout::Control> focus);
    HWND CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, int id, int left,
                       int top, int width, int height, HFONT font, DWORD exStyle = 0);
    HWND CreateLabel(const wchar_t* text, int left, int top, HFONT font);
    // Each label beside an edit box moved down so its text stands on the box's baseline.
    void PlaceLabelsBesideEdits();
    void DrawItem(const DRAWITEMSTRUCT& item);
    void ReadDecimalSeparator();

    // Form1Frontend.
    Time Now() const override;
    void WakeAt(std::optional<Time> when) override;
    std::string Text(form1_layout::Control edit) const override;
    void SetText(form1_layout::Control edit, const std::string& text) override;
    bool Checked(form1_layout::Control radio) const override;
    void Check(form1_layout::Control radio) override;
    void HoldChart() override;
    void PaintChart() override;
    void ShowMessage(const std::string& title, const std::string& text) override;
    std::string LocaleDecimalSeparator() const override { return decimalSeparator_; }
    std::string ProgramFilePath() const override;

    HINSTANCE instance_;
    form1_texts::Language language_;
    std::array<HWND, form1_layout::kControls.size()> controls_{};
    HFONT windowFont_ = nullptr;
    HFONT largeFont_ = nullptr;
    HBITMAP emblem_ = nullptr;
    HICON smallIcon_ = nullptr;
    std::string decimalSeparator_;
    std::unique_ptr<ChartWindow> chartWindow_;
    std::unique_ptr<Form1Runner> runner_;
    std::optional<FocusMemory> focusMemory_;
};
