#include "LabelText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

void PlaceLabelText(QLabel& label, int height, int baseline) {
    const QFontMetrics metrics(label.font());
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setContentsMargins(0, baseline - metrics.ascent(), 0, 0);
    label.resize(label.sizeHint().width(), height);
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
