#pragma once

#include <string>

// What the main window's logic needs of the controls of a front-end: the texts of the two
// edit boxes, the radio buttons, the timer and the message box. Texts are UTF-8.
class Form1Controls {
  public:
    // The percent-timer box.
    virtual std::string Edit4Text() const = 0;
    // Sets the percent-timer box's text (a restart puts back the one it starts with).
    virtual void SetEdit4Text(const std::string& text) = 0;
    // The relative-time box.
    virtual void SetEdit5Text(const std::string& text) = 0;
    // "Horário" and "anti-horário".
    virtual bool RadioButton1Checked() const = 0;
    virtual bool RadioButton2Checked() const = 0;
    // Selects RadioButton2, which clears RadioButton1.
    virtual void CheckRadioButton2() = 0;
    // Switching it on while on keeps the rhythm of the ticks; on from off starts a fresh
    // interval.
    virtual void SetTimer1Enabled(bool enabled) = 0;
    // A modal box with the text and one OK button, titled with the application title;
    // returns when the operator has closed it.
    virtual void ShowMessage(const std::string& text) = 0;
    // The decimal separator of the user's regional settings, "." when they give none; asked
    // for on every tick.
    virtual std::string DecimalSeparator() const = 0;

  protected:
    ~Form1Controls() = default;
};
