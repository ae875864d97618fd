#pragma once

#include <QRadioButton>

// A radio button that is a tab stop only while it is selected, so an exclusive group takes
// one place in the tab cycle: its selected button. A click still gives it the focus.
class TabStopRadioButton : public QRadioButton {
    Q_OBJECT

  public:
    explicit TabStopRadioButton(QWidget* parent = nullptr);
};
