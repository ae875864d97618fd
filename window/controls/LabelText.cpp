#include "LabelText.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

void PlaceLabelText(QLabel& label, int height, int baseline) {
    const QFontMetrics metrics(label.font());
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setContentsMargins(0, baseline - metrics.ascent(), 0, 0);
    label.resize(label.sizeHint().width(), height);
}

int LabelTextBottom(const QLabel& label, int baseline) {
    // The pixels the letters cover, drawn as the label draws them: the font's whole line, or
    // the outlines' bounding box, reach a row lower than the designed texts' ink, and the
    // designed boxes hold their texts.
    const QFontMetrics metrics(label.font());
    QImage ink(metrics.horizontalAdvance(label.text()) + 2 * metrics.height(),
               baseline + 2 * metrics.height(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        QPainter painter(&ink);
        painter.setFont(label.font());
        painter.setPen(Qt::black);
        painter.drawText(metrics.height(), baseline, label.text());
    }
    for (int y = ink.height() - 1; y >= 0; --y) {
        for (int x = 0; x < ink.width(); ++x) {
            if (qAlpha(ink.pixel(x, y)) != 0) {
                return y + 1;
            }
        }
    }
    return 0;
}

int EditTextBaseline(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                               .marginsRemoved(edit.textMargins());
    // QLineEdit keeps one pixel free above and below its text line.
    const QRect line = contents.adjusted(0, 1, 0, -1);
    const QFontMetrics metrics(edit.font());
    return edit.y() + line.y() + (line.height() - metrics.height() + 1) / 2 + metrics.ascent();
}
