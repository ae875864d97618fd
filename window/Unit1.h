#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "CaptionPanel.h"
#include "ChartWidget.h"
#include "Form1Layout.h"
#include "Form1Runner.h"
#include "Form1Texts.h"
#include "PivotModel.h"
#include "TabStopRadioButton.h"

// The window with every control of the layout table (form1_layout) created, named, placed,
// stacked and chained in the tab order, each showing its text of the text table
// (form1_texts) in `language`. A control is found by its row: the kind of widget each
// accessor returns is the one its row's kind is made as.
class TForm1Layout : public QWidget {
  public:
    TForm1Layout(QWidget* parent, form1_texts::Language language);

    QWidget* Item(form1_layout::Control control) const;
    CaptionPanel* Panel(form1_layout::Control control) const;
    QPushButton* Button(form1_layout::Control control) const;
    TabStopRadioButton* Radio(form1_layout::Control control) const;
    // A label, or the picture, which is a label showing a pixmap.
    QLabel* Label(form1_layout::Control control) const;
    QLineEdit* Edit(form1_layout::Control control) const;
    ChartWidget* Chart1() const;

  private:
    template <typename Widget>
    Widget* Of(form1_layout::Control control, form1_layout::ControlKind kind) const;

    std::array<QWidget*, form1_layout::kControls.size()> controls_{};
};

// The main window: the operator's controls, the credit block and the chart of the machine.
// It runs as Form1Runner says, on the Qt controls, clock and wake-up it gives, and speaks
// `language`.
class TForm1 : public TForm1Layout, private Form1Frontend {
  public:
    explicit TForm1(QWidget* parent = nullptr,
                    form1_texts::Language language = form1_texts::kDefaultLanguage);
    ~TForm1() override;

    // The window's handlers and its Timer1.
    Form1Runner& Runner() { return runner_; }
    const PivotModel& Model() const { return runner_.Model(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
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
    // Asked for on every tick, so that any change Qt learns of reaches the next one (Linux
    // itself announces no change of the regional settings to a running program).
    std::string LocaleDecimalSeparator() const override;
    std::string ProgramFilePath() const override;

    void SetUpControls();
    void PlaceLabelTexts();
    // The button Enter clicks from where the focus is, and that shows the default emphasis.
    QPushButton* EnterTarget() const;
    void UpdateDefaultButton();
    void CentreOnScreen();
    void WaitForFrame();

    QElapsedTimer clock_;
    QTimer wake_;
    Form1Runner runner_;
    bool shownOnce_ = false;
    bool centredWithFrame_ = false;  // the centring counted the window manager's frame
    QMetaObject::Connection focusWatch_;
};
