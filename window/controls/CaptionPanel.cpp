#include "CaptionPanel.h"

#include <QPainter>

CaptionPanel::CaptionPanel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

void CaptionPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void CaptionPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    // Raised: light on the top and left sides, dark on the bottom and right sides.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());

    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(r.adjusted(1, 1, -1, -1), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     caption_);
}
