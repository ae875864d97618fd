#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ChartWindow.h"
#include "PivotModel.h"
#include "TickTimer.h"

// The main window on Windows, built from the system's own controls. It owns the model, the
// chart and the timer, and drives one tick of the model per timer message. The controls keep
// their designer names.
class TForm1 {
  public:
    explicit TForm1(HINSTANCE instance);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Shows the window centred on the screen, the focus on the first tab stop.
    void Show(int showCommand);
    HWND Handle() const { return Form1; }
    const PivotModel& Model() const { return model_; }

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
    std::unique_ptr<ChartWindow> Chart1;
    std::unique_ptr<TickTimer> Timer1;

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    HWND CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, int id, int left,
                       int top, int width, int height, HFONT font, DWORD exStyle = 0);
    HWND CreateLabel(const wchar_t* text, int left, int top, HFONT font);
    void DrawItem(const DRAWITEMSTRUCT& item);
    void ReadDecimalSeparator();
    void ShowInvalidValueMessage();

    HINSTANCE instance_;
    HFONT windowFont_ = nullptr;
    HFONT largeFont_ = nullptr;
    HBITMAP emblem_ = nullptr;
    HICON smallIcon_ = nullptr;
    std::string decimalSeparator_ = ".";
    PivotModel model_;
};
