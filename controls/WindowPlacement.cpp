#include "WindowPlacement.h"

QPoint CentredClientPosition(const QRect& available, const QSize& client, const QMargins& frame) {
    QRect whole(QPoint(0, 0), client.grownBy(frame));
    whole.moveCenter(available.center());
    return whole.topLeft() + QPoint(frame.left(), frame.top());
}
