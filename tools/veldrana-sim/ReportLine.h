#pragma once

#include <string>
#include <string_view>

#include "NumberText.h"

namespace veldrana_sim {

// One "  label:   value" line of a report, the values lined up in one column.
inline void ReportLine(std::string& out, std::string_view label, const std::string& value) {
    constexpr std::size_t kLabelWidth = 34;
    out += "  ";
    out += label;
    out += ':';
    out.append(label.size() + 1 < kLabelWidth ? kLabelWidth - label.size() - 1 : 1, ' ');
    out += value;
    out += '\n';
}

// A length worked out from the settings, to the centimetre as the report's other lengths are,
// without the zeros that end it: "127.05" and "175", where the arithmetic's last bit would show
// as "127.04999999999998".
inline std::string Metres(double value) {
    std::string text = number_text::Fixed(value, 2);
    while (text.ends_with('0')) {
        text.pop_back();
    }
    if (text.ends_with('.')) {
        text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

}  // namespace veldrana_sim
