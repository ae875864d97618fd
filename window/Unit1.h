#pragma once

#include <QString>
#include <QWidget>

#include "MessageTimer.h"
#include "PivotChartView.h"
#include "PivotModel.h"
#include "ui_Unit1.h"

// The window with every control of the designed form created, named and placed.
class TForm1Layout : public QWidget, public Ui::TForm1 {
  public:
    explicit TForm1Layout(QWidget* parent) : QWidget(parent) { setupUi(this); }
};

// The main window: the operator's controls, the credit block and the chart of the machine.
// It owns the model and the chart view and drives one tick of the model per timer event.
// The controls keep their designer names and are reachable as members (Button1, Edit4, ...).
class TForm1 : public TForm1Layout {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    MessageTimer* Timer1;

    const PivotModel& Model() const { return model_; }

    // The event handlers, in the order the program binds them.
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();

    // Decimal separator of the user's locale, "." when the locale gives none. Asked for on
    // every tick, so that any change Qt learns of reaches the next one (Linux itself
    // announces no change of the regional settings to a running program).
    static QString DecimalSeparator();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void SetUpControls();
    void PlaceLabelTexts();
    void ShowInvalidValueMessage();
    void UpdateDefaultButton();
    void CentreOnScreen();
    void WaitForFrame();

    PivotModel model_;
    PivotChartView chartView_;
    bool shownOnce_ = false;
    bool centredWithFrame_ = false;  // the centring counted the window manager's frame
    QMetaObject::Connection focusWatch_;
};
