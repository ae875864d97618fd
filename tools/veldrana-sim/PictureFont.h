#pragma once

#include <QFont>

namespace veldrana_sim {

// The face of every text in the pictures, by its height in pixels.
inline QFont PictureFont(int pixels, bool bold = false) {
    QFont font;
    font.setFamilies({"DejaVu Sans", "Liberation Sans", "Arial"});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace veldrana_sim
