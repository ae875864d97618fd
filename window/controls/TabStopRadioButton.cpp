/*
 * Starts unchecked with click-only focus; each toggled signal then switches the policy to match.
 */
#include "TabStopRadioButton.h"

TabStopRadioButton::TabStopRadioButton(QWidget* parent) : QRadioButton(parent) {
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::toggled, this,
            [this](bool checked) { setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus); });
}
