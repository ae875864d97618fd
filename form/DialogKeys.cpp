#include "DialogKeys.h"

namespace layout = form1_layout;

namespace {

constexpr layout::Control kDefaultButton = [] {
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (entry.Default) {
            return entry.Id;
        }
    }
    return layout::Control::Panel1;
}();
static_assert(layout::Entry(kDefaultButton).Default &&
                  layout::Entry(kDefaultButton).Kind == layout::ControlKind::Button,
              "the layout names a default button");

}  // namespace

layout::Control EnterButton(std::optional<layout::Control> focus) {
    if (focus && layout::Entry(*focus).Kind == layout::ControlKind::Button) {
        return *focus;
    }
    return kDefaultButton;
}
