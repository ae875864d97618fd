#include "AltKeyFilter.h"

#include <QKeyEvent>

bool AltKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = key->modifiers();
        if ((held & Qt::AltModifier) && !(held & Qt::ControlModifier) && !key->text().isEmpty() &&
            key->text().front().isPrint()) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
