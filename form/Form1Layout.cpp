#include "Form1Layout.h"

namespace form1_layout {

const FontEntry& FontOf(FontRole role) {
    return role == FontRole::Large ? kLargeFont : kWindowFont;
}

}  // namespace form1_layout
