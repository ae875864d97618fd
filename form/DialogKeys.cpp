#include "DialogKeys.h"

#include <algorithm>
#include <cstddef>
#include <vector>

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

layout::Control NextTabStop(std::optional<layout::Control> focus, bool backward,
                            const std::function<bool(layout::Control)>& selected) {
    std::vector<const layout::ControlEntry*> stops;
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (entry.TabStop &&
            (entry.Kind != layout::ControlKind::RadioButton || selected(entry.Id))) {
            stops.push_back(&entry);
        }
    }
    std::sort(stops.begin(), stops.end(),
              [](const auto* a, const auto* b) { return a->TabOrder < b->TabOrder; });
    const auto at = std::find_if(stops.begin(), stops.end(),
                                 [&](const auto* entry) { return focus == entry->Id; });
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t next = 0;
    if (at == stops.end()) {
        next = backward ? n - 1 : 0;
    } else {
        next = (at - stops.begin() + (backward ? n - 1 : 1)) % n;
    }
    return stops[static_cast<std::size_t>(next)]->Id;
}
