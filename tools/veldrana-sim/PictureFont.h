#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace veldrana_sim {

// The face of every text in the pictures, by its height in pixels.
inline QFont PictureFont(int pixels, bool bold = false) {
    QFont font;
    font.setFamilies({"DejaVu Sans", "Liberation Sans", "Arial"});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The same face at `pixels`, or smaller down to `least` where `text` would be wider than
// `width`: a long title stays whole.
inline QFont FittingFont(int pixels, bool bold, const QString& text, double width, int least = 12) {
    QFont font = PictureFont(pixels, bold);
    while (pixels > least && QFontMetricsF(font).horizontalAdvance(text) > width) {
        font = PictureFont(--pixels, bold);
    }
    return font;
}

}  // namespace veldrana_sim
