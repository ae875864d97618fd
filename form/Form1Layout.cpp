#include "Form1Layout.h"

#include <algorithm>

namespace form1_layout {

const FontEntry& FontOf(FontRole role) {
    return role == FontRole::Large ? kLargeFont : kWindowFont;
}

Columns TextRoom(Control control) {
    const ControlEntry& entry = Entry(control);
    const Rect& r = entry.Bounds;
    if (entry.Kind == ControlKind::Panel) {
        return {r.Left + 1, r.ExclusiveRight() - 1};
    }
    if (entry.Kind != ControlKind::Label) {
        return {r.Left, r.ExclusiveRight()};
    }
    int right = kClientWidth;
    for (const ControlEntry& other : kControls) {
        const Rect& b = other.Bounds;
        const bool rowsMeet = b.Top < r.ExclusiveBottom() && r.Top < b.ExclusiveBottom();
        if (other.Id == control || !rowsMeet) {
            continue;
        }
        if (other.Kind == ControlKind::Panel && b.Left <= r.Left && r.Left < b.ExclusiveRight()) {
            right = std::min(right, b.ExclusiveRight() - 1);
        } else if (b.Left > r.Left) {
            right = std::min(right, b.Left);
        }
    }
    return {r.Left, right};
}

}  // namespace form1_layout
