#include "DialogKeys.h"

namespace layout = form1_layout;

namespace {

constexpr layout::Control kDefaultButton = [] {
    for (const layout::ControlSpec& spec : layout::kControls) {
        if (spec.Default) {
            return spec.Id;
        }
    }
    return layout::Control::Panel1;
}();
static_assert(layout::Spec(kDefaultButton).Default &&
                  layout::Spec(kDefaultButton).Kind == layout::ControlKind::Button,
              "the layout names a default button");

}  // namespace

layout::Control EnterButton(std::optional<layout::Control> focus) {
    if (focus && layout::Spec(*focus).Kind == layout::ControlKind::Button) {
        return *focus;
    }
    return kDefaultButton;
}
