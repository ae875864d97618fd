#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "CaptionPanel.h"
#include "ChartWidget.h"
#include "Form1Controls.h"
#include "Form1Layout.h"
#include "Form1Logic.h"
#include "MessageTimer.h"
#include "PivotModel.h"
#include "TabStopRadioButton.h"

// The window with every control of the layout table (form1_layout) created, named, placed,
// stacked and chained in the tab order.
class TForm1Layout : public QWidget {
  public:
    explicit TForm1Layout(QWidget* parent);

    CaptionPanel* Panel1;
    QPushButton* Button1;
    QPushButton* Button2;
    TabStopRadioButton* RadioButton1;
    TabStopRadioButton* RadioButton2;
    QLabel* Label7;
    QLineEdit* Edit4;
    QLabel* Label3;
    QLineEdit* Edit5;
    QLabel* Label1;
    QLabel* Label6;
    QLabel* Label2;
    QLabel* Label8;
    QLabel* Image1;
    ChartWidget* Chart1;

  protected:
    template <typename Widget>
    Widget* Find(form1_layout::Control control) const;
};

// The main window: the operator's controls, the credit block and the chart of the machine.
// Its handlers are the platform-free Form1Logic's; the window reads and writes the controls
// for it and drives one tick per timer event. The controls keep their designer names and
// are reachable as members (Button1, Edit4, ...).
class TForm1 : public TForm1Layout, private Form1Controls {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    MessageTimer* Timer1;

    const PivotModel& Model() const { return logic_.Model(); }

    // The event handlers, in the order the program binds them.
    void FormCreate() { logic_.FormCreate(); }
    void Button1Click() { logic_.Button1Click(); }
    void Button2Click() { logic_.Button2Click(); }
    // Chart1 and Edit5 show the tick's changes at the next display frame.
    void Timer1Timer();

    // Decimal separator of the user's locale, "." when the locale gives none. Asked for on
    // every tick, so that any change Qt learns of reaches the next one (Linux itself
    // announces no change of the regional settings to a running program).
    static QString LocaleDecimalSeparator();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Form1Controls.
    std::string Edit4Text() const override;
    void SetEdit5Text(const std::string& text) override;
    bool RadioButton1Checked() const override;
    bool RadioButton2Checked() const override;
    void CheckRadioButton2() override;
    void SetTimer1Enabled(bool enabled) override;
    void ShowMessage(const std::string& text) override;
    std::string DecimalSeparator() const override;

    void SetUpControls();
    void PlaceLabelTexts();
    // The button Enter clicks from where the focus is, and that shows the default emphasis.
    QPushButton* EnterTarget() const;
    void UpdateDefaultButton();
    // Shows the latest tick's text and chart: once a display frame while the machine runs.
    void PaintFrame();
    void CentreOnScreen();
    void WaitForFrame();

    Form1Logic logic_;
    std::optional<std::string> edit5Text_;  // set by a tick, not yet shown
    bool shownOnce_ = false;
    bool centredWithFrame_ = false;  // the centring counted the window manager's frame
    QMetaObject::Connection focusWatch_;
};
